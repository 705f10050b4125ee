#pragma once

#include <QDialog>
#include <array>

#include "config/settings_sheet_forms.h"

class QComboBox;
class QTabWidget;

namespace tav::qt {

// "ｸﾞﾗﾌ画面設定": ten pages "ﾍﾟｰｼﾞ1".."ﾍﾟｰｼﾞ10" (CGrpPg1..CGrpPg10), each
// with the channel lists of its three graphs, filled from a point's record.
class CGrpPg : public QDialog {
    Q_OBJECT

  public:
    CGrpPg(const SiteRecord& site, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }
    QComboBox* slotList(int page, int graph) const { return lists_[page][graph]; }

    // The lists as they stand.
    GraphPageForm form() const;

  private:
    QTabWidget* pages_;
    std::array<std::array<QComboBox*, kGraphsPerPage>, kGraphPages> lists_{};
};

}  // namespace tav::qt
