/*
 * Builds the frame's slider bar, live bar and file bar. The slider bar holds a film-strip picture,
 * a 0 to 100 slider that starts hidden and a time label, and reports seeks through SeekRequested.
 * The live bar lays out captioned value labels for the kilometre post, GPS position, speed,
 * heading and time. The file bar has four command buttons that emit CommandClicked with their id,
 * a file-name label and a red recording mark. It runs no commands itself. Most widgets carry
 * numeric object names.
 */
#include "shell/qt/frame_bars.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

#include "shell/command_table.h"
#include "shell/commands.h"

namespace tav::qt {
namespace {

// Each value label is a sunken, right-aligned panel in bold 12-point MS Gothic; Qt substitutes
// another family when that font is missing.
QLabel* ValueLabel(QWidget* parent, const char* name, int minimumWidth) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font(QStringLiteral("MS Gothic"));
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* Caption(QWidget* parent, const char* text) {
    return new QLabel(QString::fromUtf8(text), parent);
}

// The slider bar's small picture: a film strip.
QPixmap FilmStrip() {
    // The dark fill covers the whole pixmap, so the transparent fill never shows. Sprocket holes
    // sit at x 2, 7, 12 and 17 on the top and bottom rows, with a light band between them.
    QPixmap pixmap(22, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, 22, 18, QColor(0x37474f));
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    for (int x = 2; x < 22; x += 5) {
        painter.drawRect(x, 1, 3, 3);
        painter.drawRect(x, 14, 3, 3);
    }
    painter.fillRect(3, 6, 16, 6, QColor(0x90caf9));
    return pixmap;
}

// A click on the slider's track puts the handle where it lands instead of
// paging towards it.
class ClickToPositionStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Left and middle presses move the handle straight to the click, and no button pages.
        if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton | Qt::MiddleButton;
        if (hint == SH_Slider_PageSetButtons) return Qt::NoButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

CSliderBar::CSliderBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("1108"));
    picture->setPixmap(FilmStrip());
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("1136"));
    slider_->setRange(0, 100);
    slider_->setMinimumWidth(260);
    slider_->hide();
    time_ = ValueLabel(this, "1109", 170);
    row->addWidget(picture);
    row->addWidget(slider_);
    row->addWidget(time_);
    // The proxy wraps a new style with the name of the slider's current one and is parented to the
    // slider, so it is deleted with it.
    auto* style = new ClickToPositionStyle(slider_->style()->name());
    style->setParent(slider_);
    slider_->setStyle(style);
    // A click or a drag ends in a release; keys move the slider by steps.
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { emit SeekRequested(slider_->value()); });
    // Keys, the wheel and page actions seek at once to sliderPosition, the value about to be
    // applied. A drag, and any action while the handle is held down, waits for the release.
    connect(slider_, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove && !slider_->isSliderDown()) {
            emit SeekRequested(slider_->sliderPosition());
        }
    });
}

CLiveBar::CLiveBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    kp_ = ValueLabel(this, "1111", 90);
    position_ = ValueLabel(this, "1112", 300);
    speed_ = ValueLabel(this, "1116", 70);
    heading_ = ValueLabel(this, "1117", 70);
    // Same object name as the slider bar's time label.
    time_ = ValueLabel(this, "1109", 170);
    row->addWidget(Caption(this, "KP"));
    row->addWidget(kp_);
    row->addWidget(Caption(this, "km"));
    row->addSpacing(8);
    row->addWidget(Caption(this, "GPS"));
    row->addWidget(position_);
    row->addSpacing(8);
    row->addWidget(Caption(this, "速度"));
    row->addWidget(speed_);
    row->addWidget(Caption(this, "km/h"));
    row->addSpacing(8);
    row->addWidget(Caption(this, "車方位"));
    row->addWidget(heading_);
    row->addWidget(Caption(this, "°"));
    row->addStretch(1);
    row->addWidget(time_);
}

CFileBar::CFileBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    // Each button has its command id as its object name and never takes focus, so a click leaves
    // the focus where it was.
    auto make = [this, row](int32_t id, const char* text) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setObjectName(QString::number(id));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, id] { emit CommandClicked(id); });
        row->addWidget(button);
        return button;
    };
    direction_ = make(kCmdDirectionToggle, kDirectionForwardText);
    file_ = make(kCmdSelectDataFile, "ﾌｧｲﾙ");
    previous_ = make(kCmdPreviousPage, "前ﾍﾟｰｼﾞ");
    next_ = make(kCmdNextPage, "次ﾍﾟｰｼﾞ");
    fileName_ = new QLabel(QString(16, QLatin1Char(' ')), this);
    fileName_->setObjectName(QStringLiteral("1126"));
    fileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fileName_->setMinimumWidth(220);
    row->addWidget(fileName_);
    recordingMark_ = new QLabel(this);
    recordingMark_->setObjectName(QStringLiteral("recordingMark"));
    recordingMark_->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: #d00000; font-weight: bold; "
                       "padding: 1px 6px; }"));
    // Hidden until SetRecordingMark gets a non-empty text.
    recordingMark_->hide();
    row->addWidget(recordingMark_);
    row->addStretch(1);
}

void CFileBar::SetRecordingMark(const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // Repeated calls with the same text change nothing; an empty text hides the mark.
    if (recordingMark_->text() != shown) recordingMark_->setText(shown);
    recordingMark_->setVisible(!text.empty());
}

QPushButton* CFileBar::button(int32_t id) const {
    switch (id) {
        case kCmdDirectionToggle:
            return direction_;
        case kCmdSelectDataFile:
            return file_;
        case kCmdPreviousPage:
            return previous_;
        case kCmdNextPage:
            return next_;
        // Ids of other commands give nullptr.
        default:
            return nullptr;
    }
}

}  // namespace tav::qt
