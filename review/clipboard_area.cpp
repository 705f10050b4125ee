/*
 * Derives the clipboard rectangle from fixed margins, holding sizes at zero or above.
 */
#include "review/clipboard_area.h"

#include <algorithm>

namespace tav {

ViewArea ClipboardArea(int width, int height) {
    return {5, 2, std::max(width - 20, 0), std::max(height - 30, 0)};
}

}  // namespace tav
