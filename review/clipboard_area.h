#pragma once

// The part of the view a copy to the clipboard takes: the whole view less
// 20 pixels in width and 30 in height, from 5 pixels in and 2 down.

namespace tav {

struct ViewArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ViewArea&) const = default;
};

// For a view of `width` × `height` pixels; empty when the view is smaller
// than the margins.
ViewArea ClipboardArea(int width, int height);

}  // namespace tav
