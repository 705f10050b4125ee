#pragma once

// What the command handlers ask of the frame at once rather than at its next
// tick: lay the window out again, switch the toolbar set. The frame installs
// its callbacks when it is created; until then (and in the logic's tests) the
// raised dirty flags are left for the next tick.

namespace tav {

struct FrameLink {
    void (*layOut)() = nullptr;         // runs the layout (clears layoutDirty)
    void (*switchToolbar)() = nullptr;  // applies the toolbar set of viewMode
    void (*repaintView)() = nullptr;    // full repaint of the view now
    void (*close)() = nullptr;          // closes the frame (exit command)
    void (*showListPage)() = nullptr;   // the list shows page pageIndex of the records
};

void SetFrameLink(const FrameLink& link);

// Raise layoutDirty and lay out now.
void LayOutFrameNow();
// Raise toolbarDirty and switch the toolbar now.
void SwitchToolbarNow();
// Page marker −1 and repaint the view now.
void RepaintViewNow();
void CloseFrame();
// The data list shows page pageIndex of the loaded records now.
void ShowListPageNow();

}  // namespace tav
