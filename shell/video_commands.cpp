/*
 * Carries out the video commands for the frame's dispatcher. A still command switches the view
 * into a still mode, keeps the grabbed picture in lastStill and leaves its id in pendingStill. The
 * view timer later calls RunPendingStill, which asks for the file name and moves the saved files,
 * or runs the printer setup and prints through the printer set with SetStillPrinter, then returns
 * to the playback display. HandlesVideoCommand decides from VideoState and the last view command
 * whether a command acts now.
 */
#include "shell/video_commands.h"

#include <atomic>
#include <cstdio>

#include "base/file_io.h"
#include "base/message_services.h"
#include "comm/live_values_reset.h"
#include "comm/replay_position.h"
#include "config/output_folder.h"
#include "config/site_record.h"
#include "shell/command_table.h"
#include "shell/data_list_commands.h"
#include "shell/frame_link.h"
#include "shell/print_commands.h"
#include "state/display_state.h"
#include "state/live_data.h"
#include "state/program_folder.h"
#include "state/review_state.h"
#include "state/video_control.h"
#include "state/video_state.h"
#include "video/video_engine.h"

namespace tav {
namespace {

std::atomic<int32_t> pendingStill{0};  // the still command waiting for the view timer
// Null until SetStillPrinter is called; PrintShownStill then prints nothing and returns false.
std::atomic<StillPrinter> stillPrinter{nullptr};
// The last grabbed picture, kept for printing.
FramePtr lastStill;

void StartPlaybackCommand() {
    // Without loaded records playback does not start; the box only tells the user to select the
    // data file.
    if (ReviewState.recordCount == 0) {
        Ui().ShowBox(kNoDataFileForPlaybackText, "", BoxIcon::Information);
        return;
    }
    StartReplayPositionOutput();
    ResetListPage();
    VideoState.playing = 1;
    StartPlayback();
    SetViewMode(kViewVideoPlayback);
    SwitchToolbarNow();
    LayOutFrameNow();
}

void StopPlaybackCommand() {
    StopPlayback();
    VideoState.playing = 0;
    StopReplayPositionOutput();
    ForgetLiveValues();  // the replayed values are no live readings
    SetViewMode(kViewLiveCamera);
    SwitchToolbarNow();
    LayOutFrameNow();
}

void PlaybackControl(int32_t code) {
    // From the printed still, any playback control just returns to the playback display; its
    // control code is not sent.
    if (DisplayState.lastViewCommand == kViewStillPrint) {
        SetViewMode(kViewVideoPlayback);
        LayOutFrameNow();
        return;
    }
    Control(code);
}

// Enters the still mode (toolbars and video window hidden) and grabs the
// paused picture.
FramePtr EnterStillMode(int32_t mode) {
    SetViewMode(mode);
    LayOutFrameNow();
    DisplayState.viewRedrawRequest = 1;
    return GrabStill();
}

void SaveStillCommand() {
    FramePtr frame = EnterStillMode(kViewStillSave);
    // When the grab returns null, lastStill keeps the earlier picture, so a later print still has
    // one.
    if (frame) lastStill = frame;
    EnterProgramFolder();
    // The bitmap goes to a fixed file in the program folder, and the caption file is written only
    // when the whole bitmap was written; FinishSave later renames both.
    if (frame) {
        const std::string bitmap = EncodeBitmap24(*frame);
        if (std::FILE* f = std::fopen(kStillBitmapName, "wb")) {
            const bool written = std::fwrite(bitmap.data(), 1, bitmap.size(), f) == bitmap.size();
            std::fclose(f);
            if (written) {
                ReplaceFileContents(kStillCaptionName, StillCaptionBytes(LiveData.Snapshot()));
            }
        }
    }
    // Set even when no picture was grabbed, so the view timer still runs the save step and returns
    // to playback.
    pendingStill = kViewStillSave;
}

void PrintStillCommand() {
    FramePtr frame = EnterStillMode(kViewStillPrint);
    if (frame) lastStill = frame;
    pendingStill = kViewStillPrint;
}

void BackToPlayback() {
    SetViewMode(kViewVideoPlayback);
    LayOutFrameNow();
    RepaintViewNow();
}

void FinishSave() {
    const LiveValues texts = LiveData.Snapshot();
    const std::string name = StillFileName(OutputFolderPath(), texts.timeText.data());
    char question[512];
    std::snprintf(question, sizeof question,
                  "画像ﾃﾞｰﾀをﾌｧｲﾙ名：%sで保存します。\nよろしいですか　？　", name.c_str());
    if (Confirm(question) == kConfirmOk) {
        EnterProgramFolder();
        MoveFile(kStillBitmapName, name);
        // The caption's name is the still's name with its last four characters replaced, e.g.
        // "a1234567.abc" becomes "a1234567.doc".
        const std::string doc = name.substr(0, name.size() - 4) + ".doc";
        MoveFile(kStillCaptionName, doc);
    }
}

void FinishPrint() {
    // A cancelled printer setup prints nothing; RunPendingStill still returns to playback.
    if (!Ui().RunPrintSetup()) return;
    PrintWithFrameLaidOut(PrintShownStill);
}

// Whether a playback control changes something now: any control leaves the
// printed still; while a video is replayed, the steps always move and play,
// stop and pause change the state they are not already in.
bool Controllable(int32_t code) {
    if (DisplayState.lastViewCommand == kViewStillPrint) return true;
    return VideoState.playing == 1 && VideoState.controlCode != code;
}

}  // namespace

bool RunVideoCommand(int32_t id) {
    switch (id) {
        case kCmdPlaybackStart:
            StartPlaybackCommand();
            return true;
        case kCmdPlaybackEnd:
            StopPlaybackCommand();
            return true;
        case kCmdVideoPlay:
            PlaybackControl(kVideoPlay);
            return true;
        case kCmdVideoStop:
            PlaybackControl(kVideoStop);
            return true;
        case kCmdVideoPause:
            PlaybackControl(kVideoPause);
            return true;
        case kCmdVideoStepBack:
            PlaybackControl(kVideoStepBack);
            return true;
        case kCmdVideoStepForward:
            PlaybackControl(kVideoStepForward);
            return true;
        case kCmdVideoRun:
            Control(kVideoRun);
            return true;
        case kCmdVideoArm:
            Control(kVideoArm);
            return true;
        case kCmdStillPrint:
            PrintStillCommand();
            return true;
        case kCmdStillSave:
            SaveStillCommand();
            return true;
        default:
            return false;
    }
}

bool HandlesVideoCommand(int32_t id) {
    switch (id) {
        case kCmdPlaybackStart:
        case kCmdVideoRun:
        case kCmdVideoArm:
        case kCmdStillPrint:
        case kCmdStillSave:
            return true;
        case kCmdPlaybackEnd:
            return VideoState.playing == 1;
        case kCmdVideoPlay:
            return Controllable(kVideoPlay);
        case kCmdVideoStop:
            return Controllable(kVideoStop);
        case kCmdVideoPause:
            return Controllable(kVideoPause);
        case kCmdVideoStepBack:
        case kCmdVideoStepForward:
            // The steps pass 0 as their code, so they are refused only when the stored control
            // code is 0 as well.
            return Controllable(0);
        default:
            return false;
    }
}

void RunPendingStill() {
    // exchange takes and clears the pending still in one step, so each grabbed still is finished
    // by one timer tick only.
    const int32_t still = pendingStill.exchange(0);
    if (still == kViewStillSave) {
        FinishSave();
    } else if (still == kViewStillPrint) {
        FinishPrint();
    } else {
        // Nothing pending: the display is left as it is.
        return;
    }
    BackToPlayback();
}

bool StillPending() { return pendingStill != 0; }

void SetStillPrinter(StillPrinter printer) { stillPrinter = printer; }

bool PrintShownStill() {
    const StillPrinter printer = stillPrinter.load();
    if (printer == nullptr) return false;
    // The page is built from lastStill and the live values at print time, with the printer
    // resolution and flag from the system settings.
    return printer(MakeStillPrintPage(lastStill, LiveData.Snapshot(), systemSettings.printerDpi,
                                      systemSettings.printFlag));
}

}  // namespace tav
