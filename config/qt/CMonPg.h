#pragma once

#include <QDialog>
#include <array>

#include "config/settings_sheet_forms.h"

class QComboBox;
class QRadioButton;
class QTabWidget;

namespace tav::qt {

// "ﾓﾆﾀｰ画面設定": four pages "ﾍﾟｰｼﾞ1".."ﾍﾟｰｼﾞ4" (CMonPg1..CMonPg4), each with
// the page kind ("数値ﾊﾟﾈﾙ表示" / "ｸﾞﾗﾌﾊﾟﾈﾙ表示"), ten value slot lists (left
// column 1..5, right column 6..10) and three trend lists, filled from a
// point's record.
class CMonPg : public QDialog {
    Q_OBJECT

  public:
    CMonPg(const SiteRecord& site, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QRadioButton* numericPanel(int page) const { return numeric_[page]; }
    QRadioButton* graphPanel(int page) const { return graph_[page]; }
    QComboBox* slotList(int page, int slot) const { return slots_[page][slot]; }
    QComboBox* trendList(int page, int trend) const { return trends_[page][trend]; }

    // The controls as they stand.
    MonitorPageForm form() const;

  private:
    QTabWidget* pages_;
    std::array<QRadioButton*, kMonitorPages> numeric_{};
    std::array<QRadioButton*, kMonitorPages> graph_{};
    std::array<std::array<QComboBox*, kMonitorSlots>, kMonitorPages> slots_{};
    std::array<std::array<QComboBox*, kMonitorTrends>, kMonitorPages> trends_{};
};

}  // namespace tav::qt
