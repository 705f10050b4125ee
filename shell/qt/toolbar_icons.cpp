/*
 * Draws the toolbar icons at run time. A fixed table maps each command id to a glyph and a colour,
 * and each icon is that glyph in white on a rounded 24×24 square.
 */
#include "shell/qt/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "shell/command_table.h"

namespace tav::qt {
namespace {

// One table row: the command id, its UTF-8 glyph and its fill colour as RGB.
struct IconLook {
    int32_t id;
    const char* glyph;
    QRgb colour;
};

// Link commands green/red, recording orange, review blue, video grey-blue.
constexpr IconLook kLooks[] = {
    {kCmdConnect, "接", 0x2e7d32},        {kCmdMonitorDisplay, "監", 0x607d8b},
    {kCmdCameraDisplay, "映", 0x00838f},  {kCmdDisconnect, "断", 0xc62828},
    {kCmdRecordStart, "●", 0xef6c00},     {kCmdRecordStop, "■", 0xef6c00},
    {kCmdKpSet, "KP", 0x6a1b9a},          {kCmdVisibilityOffset, "視", 0x607d8b},
    {kCmdSelectDataFile, "開", 0x1565c0}, {kCmdDataDisplay, "表", 0x1565c0},
    {kCmdKpFileSelect, "K開", 0x607d8b},  {kCmdKpFileList, "K表", 0x607d8b},
    {kCmdKpFileGraph, "Kグ", 0x607d8b},   {kCmdPlaybackStart, "再", 0x37474f},
    {kCmdPlaybackEnd, "終", 0x37474f},    {kCmdVideoStepBack, "◀|", 0x455a64},
    {kCmdVideoPause, "||", 0x455a64},     {kCmdVideoPlay, "▶", 0x455a64},
    {kCmdVideoStop, "■", 0x455a64},       {kCmdVideoStepForward, "|▶", 0x455a64},
};

}  // namespace

// Ids not in the table get "?" on grey. The scan does not stop at the first match, so when an id
// appears more than once, its last row wins.
QIcon CommandIcon(int32_t id) {
    const char* glyph = "?";
    QRgb colour = 0x607d8b;
    for (const IconLook& look : kLooks) {
        if (look.id == id) {
            glyph = look.glyph;
            colour = look.colour;
        }
    }
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    painter.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    QFont font(QStringLiteral("IPAGothic"));
    // Size is chosen by glyph length in UTF-16 units. "KP" or "◀|" has 2 units and gets 10 px; "●"
    // has 1 unit and gets 14 px.
    font.setPixelSize(QString::fromUtf8(glyph).size() > 1 ? 10 : 14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The glyph is drawn centred on the full 24×24 rectangle, not on the inset 22×22 square.
    painter.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QString::fromUtf8(glyph));
    return QIcon(pixmap);
}

}  // namespace tav::qt
