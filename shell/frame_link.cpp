/*
 * Holds the frame's callbacks so handlers can ask for work at once. Each request raises its dirty
 * flag before calling, so with no callback installed the next tick does the work.
 */
#include "shell/frame_link.h"

#include "state/display_state.h"

namespace tav {
namespace {

FrameLink installed;

}  // namespace

void SetFrameLink(const FrameLink& link) { installed = link; }

void LayOutFrameNow() {
    DisplayState.layoutDirty = 1;
    if (installed.layOut != nullptr) installed.layOut();
}

void SwitchToolbarNow() {
    DisplayState.toolbarDirty = 1;
    if (installed.switchToolbar != nullptr) installed.switchToolbar();
}

void RepaintViewNow() {
    DisplayState.pageMarker = -1;
    DisplayState.viewRedrawRequest = 1;
    if (installed.repaintView != nullptr) installed.repaintView();
}

void CloseFrame() {
    // Without a callback, the close and the list page do nothing.
    if (installed.close != nullptr) installed.close();
}

void ShowListPageNow() {
    if (installed.showListPage != nullptr) installed.showListPage();
}

}  // namespace tav
