#pragma once

#include <atomic>
#include <cstdint>

// What the main window shows, and the dirty flags through which every part
// of the program asks the frame's cycle to refresh something.

namespace tav {

// Display modes are command ids, or 0 / 1 for the live monitor pages.
enum ViewModeId : int32_t {
    kViewMonitor = 0,
    kViewMonitorPending = 1,
    kViewDataList = 32792,
    kViewGraph = 32801,
    kViewLiveCamera = 32828,
    kViewKpGraph = 32838,
    kViewVideoPlayback = 32839,
    kViewStillPrint = 32850,
    kViewStillSave = 32851,
};

struct WindowRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DisplayStateRecord {
    std::atomic<int32_t> viewMode{0};
    std::atomic<int32_t> lastViewCommand{0};

    std::atomic<int16_t> layoutDirty{0};
    std::atomic<int16_t> liveBarDirty{0};
    std::atomic<int16_t> fileBarDirty{0};
    std::atomic<int16_t> toolbarDirty{0};
    std::atomic<int16_t> listRefreshRequest{0};
    std::atomic<int16_t> viewRedrawRequest{0};

    std::atomic<int16_t> printing{0};

    // User-interface thread only.
    WindowRect windowRect;
    int32_t reviewWidth = 0;
    int32_t reviewHeight = 0;
    int16_t pageMarker = 0;    // −1 forces a full repaint
    int16_t pageIndex = 0;     // the list's block of 10 000 rows, or the graph page
    bool listFilling = false;  // a list fill is running

    void Reset();
};

extern DisplayStateRecord DisplayState;

// Sets the display mode chosen by a command (viewMode and lastViewCommand together).
void SetViewMode(int32_t mode);

}  // namespace tav
