#pragma once

class QWidget;

namespace tav::qt {

// Copies the view's picture to the clipboard as an image (the area of
// ClipboardArea). False when the view has no area to copy.
bool CopyViewToClipboard(QWidget& view);

}  // namespace tav::qt
