/*
 * Copies the part of the view that ClipboardArea picks to the clipboard as an image, returning
 * false when that area is empty in either dimension.
 */
#include "shell/qt/view_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include "review/clipboard_area.h"

namespace tav::qt {

bool CopyViewToClipboard(QWidget& view) {
    const ViewArea area = ClipboardArea(view.width(), view.height());
    if (area.width == 0 || area.height == 0) return false;
    const QImage picture = view.grab(QRect(area.x, area.y, area.width, area.height)).toImage();
    QGuiApplication::clipboard()->setImage(picture);
    return true;
}

}  // namespace tav::qt
