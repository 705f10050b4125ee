/*
 * Decides whether a command may run. Its lock group must be open, then a per-command condition on
 * the link, recording, video and access-lock records must hold, and IsCommandEnabled finally adds
 * whether anything handles the id. Every check only reads shared state.
 */
#include "shell/enable_rules.h"

#include "shell/access_lock_file.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "state/shared_state.h"

namespace tav {
namespace {

// The link flags are compared with exact values, so a value other than 0 or 1 makes both Connected
// and NotConnected false, while NotPlaying holds for anything but 1.
bool Connected() { return LinkState.LinkConnected == 1; }
bool NotConnected() { return LinkState.LinkConnected == 0; }
bool NotPlaying() { return VideoState.playing != 1; }
bool ControlCodeIs(int32_t code) { return VideoState.controlCode == code; }

// The condition that follows the lock gate.
bool RuleCondition(int32_t id) {
    switch (id) {
        case kCmdConnect:
        case kCmdPlaybackStart:
        case kCmdObservationInfo:
        case kCmdSelectPoint:
            return NotConnected() && NotPlaying();
        case kCmdDisconnect:
        case kCmdCollectAll:
        case kCmdMonitorDisplay:
            return Connected();
        case kCmdKpSet:
        case kCmdSelectDataFile:
        case kCmdDataDisplay:
        case kCmdPreviousPage:
        case kCmdNextPage:
            return NotPlaying();
        case kCmdRecordStart:
            return RecordingState.recording == 0 && LinkState.LinkReady == 1;
        case kCmdRecordStop:
            return RecordingState.recording == 1;
        case kCmdKpCorrection:
            return !ReviewState.selectedDataFile.empty();
        case kCmdDirectionToggle:
            return RecordingState.recording == 0 && NotPlaying();
        case kCmdAbout:
            return true;  // the About box is always there, locked or not
        case kCmdVisibilityOffset:
        case kCmdKpFileSelect:
        case kCmdKpFileList:
        case kCmdKpFileGraph:
            return false;
        // Stepping and stills need a paused video. Run and Arm are each enabled only in the
        // other's state, so the two act as a toggle.
        case kCmdVideoStepForward:
        case kCmdVideoStepBack:
        case kCmdStillPrint:
        case kCmdStillSave:
            return ControlCodeIs(kVideoPause);
        case kCmdVideoRun:
            return ControlCodeIs(kVideoArm);
        case kCmdVideoArm:
            return ControlCodeIs(kVideoRun);
        case kCmdFanOn:
            return LinkState.FanOn == 0 && Connected();
        case kCmdFanOff:
            return LinkState.FanOn == 1;
        case kCmdPasswordEntry:
            return AccessLock.unlocked != 1 && AccessLock.securityOff == 0;
        case kCmdPasswordChange:
        case kCmdLockSettings:
            return AccessLock.securityOff == 0 && AccessLock.unlocked == 1;
        // A command with no listed condition passes once it has passed the lock gate.
        default:
            return true;
    }
}

}  // namespace

bool PassesLockGate(int32_t id) {
    int group = LockGroupOf(id);
    if (group == 0) return true;
    // Groups are numbered from 1 and lockFlags is indexed from 0, so group 3 reads lockFlags[2].
    return AccessLock.lockFlags[group - 1] == 0 || AccessLock.unlocked == 1;
}

bool EvaluateCommandRule(int32_t id) {
    // Checked first, so an unknown id gives false instead of reaching the switch's default of
    // true.
    if (FindCommand(id) == nullptr) return false;
    return PassesLockGate(id) && RuleCondition(id);
}

// Because of short-circuiting, IsCommandHandled is asked only when the rule holds.
bool IsCommandEnabled(int32_t id) { return EvaluateCommandRule(id) && IsCommandHandled(id); }

}  // namespace tav
