/*
 * Carries out the numbered commands on the user-interface thread. RunCommand is the entry point:
 * it refuses disabled commands and any call made while another command is still running. It then
 * calls Dispatch, which tries its built-in cases first, then the registered hooks, and finally
 * falls back to the data list for kCmdDataDisplay. DispatchHandles mirrors that switch to answer
 * IsCommandHandled without running anything, so the two must change together. A close requested
 * while a command runs is held in closeDeferred and carried out once Dispatch returns. The
 * handlers share state through the global display, KP, link, recording, review and video state
 * objects.
 */
#include "shell/commands.h"

#include <filesystem>
#include <vector>

#include "base/message_services.h"
#include "comm/connection.h"
#include "comm/operator_commands.h"
#include "comm/position_unit.h"
#include "config/output_folder.h"
#include "config/point_list.h"
#include "recording/kp_tracking.h"
#include "recording/recorder.h"
#include "recording/visibility_offset_file.h"
#include "review/file_set_rename.h"
#include "review/kp_conversion.h"
#include "review/kp_correction.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/data_list_commands.h"
#include "shell/enable_rules.h"
#include "shell/frame_link.h"
#include "shell/monitor_commands.h"
#include "shell/print_commands.h"
#include "state/display_state.h"
#include "state/kp_state.h"
#include "state/link_state.h"
#include "state/recording_state.h"
#include "state/review_state.h"
#include "state/video_state.h"
#include "video/video_engine.h"

namespace tav {
namespace {

// Hooks are consulted in registration order, which gives earlier hooks priority for the same id.
std::vector<CommandHook> commandHooks;

// RunCommand's guard (user-interface thread only).
bool commandRunning = false;
// Set by DeferCloseWhileCommandRuns and consumed at the end of RunCommand.
bool closeDeferred = false;

bool HooksHandle(int32_t id) {
    for (const CommandHook& hook : commandHooks) {
        if (hook.handles(id)) return true;
    }
    return false;
}

// A hook that claims `id` but whose run returns false lets later hooks try the same id.
bool RunHooks(int32_t id) {
    for (const CommandHook& hook : commandHooks) {
        if (hook.handles(id) && hook.run(id)) return true;
    }
    return false;
}

// The displays that page through their own contents (list, monitor, graphs).
bool PagingDisplay() {
    // kViewMonitorPending counts as a paging display, so page keys reach the monitor's hook before
    // it is fully shown.
    switch (DisplayState.viewMode) {
        case kViewDataList:
        case kViewMonitor:
        case kViewMonitorPending:
        case kViewGraph:
        case kViewKpGraph:
            return true;
        default:
            return false;
    }
}

// The layout runs immediately after the mode change, so the frame matches the new mode before the
// handler returns.
void EnterDisplayMode(int32_t mode) {
    SetViewMode(mode);
    LayOutFrameNow();
}

// The recording and fan flags and the KP step are reset, and the visibility offset is read, all
// before Connect. The preview and the live camera view follow.
void OnConnect() {
    RecordingState.recording = 0;
    LinkState.FanOn = 0;
    ReadVisibilityOffset();
    KpState.kpStep = 0.0;
    Connect();
    StartPreview();
    EnterDisplayMode(kViewLiveCamera);
}

// Only a shown monitor forces the switch to the live camera, but a redraw is requested in every
// case.
void OnDisconnect() {
    DisconnectLink();
    // The live monitor has nothing to show without the link.
    if (MonitorShown()) {
        SetViewMode(kViewLiveCamera);
        SwitchToolbarNow();
        LayOutFrameNow();
    }
    DisplayState.viewRedrawRequest = 1;
}

void OnCameraDisplay() {
    // Already live, so there is nothing to do; DispatchHandles reports false for this same case.
    if (DisplayState.viewMode == kViewLiveCamera) return;
    SetViewMode(VideoState.playing == 1 ? kViewVideoPlayback : kViewLiveCamera);
    SwitchToolbarNow();
    LayOutFrameNow();
}

void OnKpSet() {
    // The dialog opens pre-filled with the proposal. On cancel the KP is left unchanged, but the
    // page marker is still reset.
    const double proposal = ProposeKpSet(KpState.currentKp, KpState.kpDirection);
    double value = proposal;
    if (Ui().AskKp(proposal, value)) {
        SetCurrentKp(value);  // never lost to the acquisition thread's step
        WriteKpLine(value);
    }
    DisplayState.pageMarker = -1;
}

void OnRecordStart() {
    // Recording goes ahead whether or not the KP dialog was confirmed, because OnKpSet reports
    // nothing back. The preview is stopped before both recorders start.
    OnKpSet();
    StopPreview();
    StartDataRecording();
    StartRecording();
    EnterDisplayMode(kViewLiveCamera);
}

void OnRecordStop() {
    // Stops the two recorders in the reverse of the order OnRecordStart used.
    StopRecording();
    StopDataRecording();
}

// The file-open dialog and the load; 0 when a file was loaded.
int SelectAndLoadDataFile() {
    // An empty path from the dialog returns 27 rather than 0, so OnKpFileConversion stops without
    // an error box.
    const std::string path = Ui().ChooseDataFile(OutputFolderPath());
    if (path.empty()) return 27;
    OpenMessageWindow(kReadingFileText);
    if (LoadDataFileForReview(path) != 0) {
        // The message window is closed before the error box opens, on the failure path as well as
        // on success.
        CloseMessageWindow();
        DropLoadedDrive();  // the failed load left nothing loaded
        ShowError(kDataFileReadErrorText);
        return -1;
    }
    CloseMessageWindow();
    ResetListPage();
    DisplayState.fileBarDirty = 1;
    DisplayState.listRefreshRequest = 1;
    return 0;
}

void OnSelectDataFile() {
    // The result is ignored, and the view is repainted even after a cancel or a failed load.
    SelectAndLoadDataFile();
    RepaintViewNow();
}

// Renames a chosen file set (data file, KP file, video) to the name typed.
void OnRenameFileSet() {
    const std::string path = Ui().ChooseDataFile(OutputFolderPath());
    if (path.empty()) return;
    // The stem becomes the default name; for example, "run01.dat" is offered as "run01".
    const std::string base = std::filesystem::path(path).stem().string();
    std::string newName = base;
    if (!Ui().AskNewFileSetName(base, newName)) return;
    const FileSetRenameResult result = RenameFileSet(path, newName);
    if (!result.ok) ShowError(result.message);
}

void OnKpCorrection() {
    // The same name is used for the KP file that is edited and for the reload afterwards. The
    // redisplay question is asked only when that reload succeeds.
    const std::string dataFile = ReviewState.selectedDataFile;
    if (!Ui().EditKpFile(KpFilePathFor(dataFile))) return;
    if (LoadDataFileForReview(dataFile) != 0) {
        ShowError(kDataFileReadErrorText);
        return;
    }
    DisplayState.fileBarDirty = 1;
    if (Confirm(kRedisplayQuestion) == kConfirmOk) {
        DisplayState.listRefreshRequest = 1;
        RepaintViewNow();
    }
}

void OnKpFileConversion() {
    if (SelectAndLoadDataFile() != 0) return;
    // 0 means cancel and 1 selects TenMetre; any other value selects Sample. Each KP section is
    // confirmed through its own question.
    const int mode = Ui().AskConversionMode();
    if (mode == 0) return;
    OpenMessageWindow(kConvertingFileText);
    ConvertKpFile(
        mode == 1 ? KpConversionMode::TenMetre : KpConversionMode::Sample,
        [](const KpSection& section) { return Confirm(KpSectionQuestion(section)) == kConfirmOk; });
    CloseMessageWindow();
}

void OnDirectionToggle() {
    // Any value other than 1 becomes 1, so the flag settles on 0 or 1 after the first toggle.
    KpState.kpDirection = KpState.kpDirection == 1 ? 0 : 1;
    DisplayState.fileBarDirty = 1;
}

// "観測情報の設定" (the point list) and "観測地点の選択": on OK the chosen
// point becomes current and the drive loaded for the old point is dropped
// (store, file bar, list) and the view is drawn anew; on Cancel the current
// point is reloaded.
void OnPointDialog(int32_t id) {
    std::string entry;
    const bool ok =
        id == kCmdObservationInfo ? Ui().RunPointList(entry) : Ui().RunPointSelection(entry);
    // ClosePointList runs on both OK and Cancel, but the loaded drive is dropped only on OK.
    ClosePointList(ok, entry);
    if (ok) DropLoadedDrive();
    RepaintViewNow();
}

// The list pages through the loaded records; the monitor and graph
// displays page through their own contents and register as command hooks.
void OnPage(bool next) {
    // The data list is paged here. Other paging displays go to the hooks, and any remaining view
    // ignores the page keys.
    if (DisplayState.viewMode == kViewDataList) {
        PageDataList(next);
    } else if (PagingDisplay()) {
        RunHooks(next ? kCmdNextPage : kCmdPreviousPage);
    }
}

// Whether Dispatch carries out `id` in the current state.
bool DispatchHandles(int32_t id) {
    // Each case that returns true unconditionally has a matching case in Dispatch. The remaining
    // cases depend on the view or on the hooks.
    switch (id) {
        case kCmdConnect:
        case kCmdDisconnect:
        case kCmdKpSet:
        case kCmdRecordStart:
        case kCmdRecordStop:
        case kCmdSelectDataFile:
        case kCmdRenameFileSet:
        case kCmdKpCorrection:
        case kCmdKpFileConversion:
        case kCmdDirectionToggle:
        case kCmdObservationInfo:
        case kCmdSelectPoint:
        case kCmdGgaTestOutput:
        case kCmdPrintSetup:
        case kCmdPrint:  // prints, or says that the display has nothing to print
        case kCmdSystemSettings:
        case kCmdAbout:
        case kCmdExit:
            return true;
        case kCmdCameraDisplay:
            return DisplayState.viewMode != kViewLiveCamera;
        case kCmdPreviousPage:
        case kCmdNextPage:
            // The list always pages; another paging display counts only if some hook claims the
            // page id.
            return DisplayState.viewMode == kViewDataList || (PagingDisplay() && HooksHandle(id));
        case kCmdDataDisplay:
            return true;  // the list, or the box that says no data is loaded
        default:
            return HooksHandle(id);
    }
}

// Built-in cases return before the hooks are asked, so a hook cannot take over one of them.
// kCmdDataDisplay is tried on the hooks first and falls back to the data list only if none runs
// it.
bool Dispatch(int32_t id) {
    switch (id) {
        case kCmdConnect:
            OnConnect();
            return true;
        case kCmdDisconnect:
            OnDisconnect();
            return true;
        case kCmdCameraDisplay:
            OnCameraDisplay();
            return true;
        case kCmdKpSet:
            OnKpSet();
            return true;
        case kCmdRecordStart:
            OnRecordStart();
            return true;
        case kCmdRecordStop:
            OnRecordStop();
            return true;
        case kCmdSelectDataFile:
            OnSelectDataFile();
            return true;
        case kCmdRenameFileSet:
            OnRenameFileSet();
            return true;
        case kCmdKpCorrection:
            OnKpCorrection();
            return true;
        case kCmdKpFileConversion:
            OnKpFileConversion();
            return true;
        case kCmdDirectionToggle:
            OnDirectionToggle();
            return true;
        case kCmdObservationInfo:
        case kCmdSelectPoint:
            OnPointDialog(id);
            return true;
        case kCmdGgaTestOutput:
            ToggleTestOutput();
            return true;
        case kCmdPrintSetup:
            Ui().RunPrintSetup();
            // Print setup, system settings and the about box all reset the page marker after their
            // dialog, as OnKpSet does.
            DisplayState.pageMarker = -1;
            return true;
        case kCmdPrint:
            PrintDisplay();
            return true;
        case kCmdSystemSettings:
            Ui().EditSystemSettings();
            DisplayState.pageMarker = -1;
            return true;
        case kCmdAbout:
            Ui().ShowAbout();
            DisplayState.pageMarker = -1;
            return true;
        case kCmdExit:
            CloseFrame();
            return true;
        case kCmdPreviousPage:
            OnPage(false);
            return true;
        case kCmdNextPage:
            OnPage(true);
            return true;
        default:
            break;
    }
    // Any id without a built-in case reaches the hooks here, and the data list fallback below runs
    // only if none of them carries it out.
    if (RunHooks(id)) return true;
    if (id == kCmdDataDisplay) {
        ShowDataList();
        return true;
    }
    return false;
}

}  // namespace

// A hook missing either function is silently dropped. There is no duplicate check, so a hook added
// twice is consulted twice.
void AddCommandHook(const CommandHook& hook) {
    if (hook.handles != nullptr && hook.run != nullptr) commandHooks.push_back(hook);
}

void ClearCommandHooks() { commandHooks.clear(); }

bool RequireLoadedDrive() {
    // Either a monthly load or at least one record counts as loaded; otherwise the no-data message
    // is shown and the caller gets false.
    if (ReviewState.monthlyLoaded == 1 || ReviewState.recordCount != 0) return true;
    ShowError(kNoDataLoadedText);
    return false;
}

void BeepAtPageEnd() { Ui().Beep(1000, 250); }

std::string DirectionButtonText(int kpDirection) {
    // Only 1 selects the reverse text; every other value shows the forward text.
    return kpDirection == 1 ? kDirectionReverseText : kDirectionForwardText;
}

void DisconnectLink() {
    // If the link cannot be acquired, nothing is stopped, and ReleaseLink runs only after a
    // successful acquire.
    if (AcquireLink(false) != 0) return;
    StopDataRecording();
    StopPreview();
    FanOffOwned();
    Disconnect();
    ReleaseLink();
}

bool IsCommandHandled(int32_t id) { return DispatchHandles(id); }

bool CommandRunning() { return commandRunning; }

// A true result tells the caller the close has been queued and must not happen now.
bool DeferCloseWhileCommandRuns() {
    if (!commandRunning) return false;
    closeDeferred = true;
    return true;
}

bool RunCommand(int32_t id) {
    // A nested call made while a command runs returns false instead of dispatching.
    if (commandRunning || !IsCommandEnabled(id)) return false;
    commandRunning = true;
    const bool ran = Dispatch(id);
    // The flag is cleared before the deferred close, so the close runs after the command has fully
    // returned. For example, a close requested during a handler's dialog sets closeDeferred, and
    // CloseFrame then runs right here.
    commandRunning = false;
    if (closeDeferred) {
        closeDeferred = false;
        CloseFrame();
    }
    return ran;
}

}  // namespace tav
