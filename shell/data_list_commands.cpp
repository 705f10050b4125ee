#include "shell/data_list_commands.h"

#include "base/message_services.h"
#include "review/data_list.h"
#include "review/record_store.h"
#include "shell/commands.h"
#include "shell/frame_link.h"
#include "state/display_state.h"
#include "state/review_state.h"

namespace tav {
namespace {

// Shows the current page; a request while a fill runs is ignored. The list
// reads the records in place, so a fill is done at once: F10 announces it
// with the updating message, a page turn does not hold the user for it.
void FillDataList(bool announce) {
    if (DisplayState.listFilling) return;
    DisplayState.listFilling = true;
    if (announce) OpenMessageWindow(kListUpdatingText);
    ShowListPageNow();
    if (announce) CloseMessageWindow();
    DisplayState.listFilling = false;
}

}  // namespace

void ShowDataList() {
    if (!RequireLoadedDrive()) return;
    SetViewMode(kViewDataList);
    LayOutFrameNow();
    ResetListPage();
    FillDataList(true);
}

void PageDataList(bool next) {
    int page = DisplayState.pageIndex;
    const bool moved = next ? NextListPage(page, DataRecords.Count()) : PreviousListPage(page);
    if (!moved) {
        BeepAtPageEnd();
        return;
    }
    DisplayState.pageIndex = static_cast<int16_t>(page);
    DisplayState.listFilling = false;
    FillDataList(false);
}

void ResetListPage() { DisplayState.pageIndex = 0; }

void DropLoadedDrive() {
    DataRecords.Clear();
    ReviewState.recordCount = 0;
    ReviewState.selectedDataFile.clear();
    ResetListPage();
    DisplayState.fileBarDirty = 1;
    if (DisplayState.viewMode == kViewDataList) ShowListPageNow();
}

}  // namespace tav
