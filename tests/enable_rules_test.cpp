/*
 * Checks which commands the program enables, given the shared link, recording, video, review and
 * access-lock state. Each case writes a small State into the shared state with Apply and then asks
 * IsCommandEnabled, which gives the final answer, or EvaluateCommandRule, which gives the
 * command's rule alone. Some commands are disabled by IsCommandEnabled in every state, even though
 * their rule alone can enable them. Other tests check the lock groups: a set flag closes a guarded
 * command unless the lock is opened, and it has no effect on commands outside every group. The
 * last tests check that each command the menu, toolbars and accelerators can reach has a table
 * entry, and that the toolbars and keys are laid out consistently.
 */
#include "shell/enable_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/access_lock_file.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/video_commands.h"
#include "state/shared_state.h"

namespace tav {
namespace {

// The parts of the shared state that the rules read.
struct State {
    // Apply copies each field to the shared-state member of the same meaning. Zero in every field
    // is the idle state.
    int16_t connected = 0;
    int16_t ready = 0;
    int16_t recording = 0;
    int16_t playing = 0;
    int32_t controlCode = 0;
    // An empty name means no data file is selected. KP correction is enabled only when this is not
    // empty.
    const char* selectedFile = "";
    int32_t unlocked = 0;
    int16_t securityOff = 0;
    int16_t fanOn = 0;
    // lockedGroup sets at most one flag, to 1. The tests that need other flag values write
    // AccessLock.lockFlags directly after calling Apply.
    int lockedGroup = 0;  // 1..20: that group's flag is set
};

// ResetSharedState runs first, so no flag or field from the previous case survives. Only the
// fields a State names are then written: for example, lockedGroup 5 sets lockFlags[4] and leaves
// the other flags reset.
void Apply(const State& s) {
    ResetSharedState();
    LinkState.LinkConnected = s.connected;
    LinkState.LinkReady = s.ready;
    LinkState.FanOn = s.fanOn;
    RecordingState.recording = s.recording;
    VideoState.playing = s.playing;
    VideoState.controlCode = s.controlCode;
    ReviewState.selectedDataFile = s.selectedFile;
    AccessLock.unlocked = s.unlocked;
    AccessLock.securityOff = s.securityOff;
    if (s.lockedGroup != 0) AccessLock.lockFlags[s.lockedGroup - 1] = 1;
}

// The named states below are built from State's zero defaults. kPlaying leaves controlCode at 0,
// unlike kPaused and kPlayingOn, so the video-control cases can tell these three apart.
const State kIdle{};
const State kConnected{.connected = 1};
const State kReady{.connected = 1, .ready = 1};
const State kRecording{.connected = 1, .ready = 1, .recording = 1};
const State kPlaying{.playing = 1};
const State kPaused{.playing = 1, .controlCode = kVideoPause};
const State kPlayingOn{.playing = 1, .controlCode = kVideoPlay};
const State kUnlocked{.unlocked = 1};
const State kFileSelected{.selectedFile = "/data/0401A.DAT"};

// A representative spread of states for the properties below.
const std::vector<State> kStates = {
    kIdle,
    kConnected,
    kReady,
    kRecording,
    kPlaying,
    kPaused,
    kPlayingOn,
    kUnlocked,
    kFileSelected,
    {.connected = 1, .fanOn = 1},
    {.controlCode = kVideoArm},
    {.controlCode = kVideoRun},
    {.unlocked = 1, .securityOff = 1},
};

// The rules only read the shared state; leave it as the next test expects.
// The video commands' hook is registered as the program registers it.
class EnableRulesTest : public ::testing::Test {
  protected:
    // The hook list is cleared before the video hook is added, so the video command is the only
    // hook during every test, whatever an earlier test registered.
    void SetUp() override {
        ClearCommandHooks();
        AddCommandHook(kVideoCommandHook);
    }
    // The shared state is reset on the way out, so CommandTableTest and other later tests do not
    // see a state left behind by one of these cases.
    void TearDown() override {
        ClearCommandHooks();
        ResetSharedState();
    }
};

// what names the case in failure output. state is applied before the check, and enabled is the
// expected result.
struct Case {
    const char* what;
    int32_t id;
    State state;
    bool enabled;
};

// The lock cases show that each flag guards only its own group. Group 5 closes connect and
// disconnect, but group 15 leaves connect alone while it closes record start and stop. KP set
// stays enabled under a lock. An unknown id and the separator id are both disabled.
TEST_F(EnableRulesTest, RulesOverTheSharedState) {
    const std::vector<Case> cases = {
        {"connect when idle", kCmdConnect, kIdle, true},
        {"connect when connected", kCmdConnect, kConnected, false},
        {"connect while a video plays", kCmdConnect, kPlaying, false},
        {"connect, group 5 locked", kCmdConnect, {.lockedGroup = 5}, false},
        {"connect, group 5 locked but unlocked",
         kCmdConnect,
         {.unlocked = 1, .lockedGroup = 5},
         true},
        {"connect, another group locked", kCmdConnect, {.lockedGroup = 15}, true},
        {"disconnect when idle", kCmdDisconnect, kIdle, false},
        {"disconnect when connected", kCmdDisconnect, kConnected, true},
        {"disconnect, group 5 locked", kCmdDisconnect, {.connected = 1, .lockedGroup = 5}, false},
        {"camera display when idle", kCmdCameraDisplay, kIdle, true},
        {"camera display while playing", kCmdCameraDisplay, kPlaying, true},
        {"camera display, group 16 locked", kCmdCameraDisplay, {.lockedGroup = 16}, false},
        {"KP set when recording", kCmdKpSet, kRecording, true},
        {"KP set while playing", kCmdKpSet, kPlaying, false},
        {"KP set ignores every lock", kCmdKpSet, {.lockedGroup = 15}, true},
        {"record start when ready", kCmdRecordStart, kReady, true},
        {"record start connected, not ready", kCmdRecordStart, kConnected, false},
        {"record start when recording", kCmdRecordStart, kRecording, false},
        {"record start ready, group 15 locked",
         kCmdRecordStart,
         {.connected = 1, .ready = 1, .lockedGroup = 15},
         false},
        {"record stop when recording", kCmdRecordStop, kRecording, true},
        {"record stop when not recording", kCmdRecordStop, kReady, false},
        {"record stop, group 15 locked",
         kCmdRecordStop,
         {.connected = 1, .recording = 1, .lockedGroup = 15},
         false},
        {"file selection when idle", kCmdSelectDataFile, kIdle, true},
        {"file selection while recording", kCmdSelectDataFile, kRecording, true},
        {"file selection while playing", kCmdSelectDataFile, kPlaying, false},
        {"KP correction, no file", kCmdKpCorrection, kIdle, false},
        {"KP correction, file selected", kCmdKpCorrection, kFileSelected, true},
        {"data display when idle", kCmdDataDisplay, kIdle, true},
        {"data display while playing", kCmdDataDisplay, kPlaying, false},
        {"data display, group 7 locked", kCmdDataDisplay, {.lockedGroup = 7}, false},
        {"printer setup while recording", kCmdPrintSetup, kRecording, true},
        {"print while recording", kCmdPrint, kRecording, true},
        {"print while playing", kCmdPrint, kPlaying, true},
        {"exit while recording", kCmdExit, kRecording, true},
        {"about, lock closed", kCmdAbout, kIdle, true},
        {"about, unlocked", kCmdAbout, kUnlocked, true},
        {"about, unlocked by security off", kCmdAbout, {.unlocked = 1, .securityOff = 1}, true},
        {"system settings while recording", kCmdSystemSettings, kRecording, true},
        {"system settings while playing", kCmdSystemSettings, kPlaying, true},
        {"playback start when idle", kCmdPlaybackStart, kIdle, true},
        {"playback start when connected", kCmdPlaybackStart, kConnected, false},
        {"playback start while playing", kCmdPlaybackStart, kPlaying, false},
        {"playback end while playing", kCmdPlaybackEnd, kPlaying, true},
        {"playback end, nothing replayed", kCmdPlaybackEnd, kIdle, false},
        {"play, nothing replayed", kCmdVideoPlay, kIdle, false},
        {"play when paused", kCmdVideoPlay, kPaused, true},
        {"stop while playing", kCmdVideoStop, kPlayingOn, true},
        {"pause while playing", kCmdVideoPause, kPlayingOn, true},
        {"play while playing", kCmdVideoPlay, kPlayingOn, false},
        {"pause when paused", kCmdVideoPause, kPaused, false},
        {"step forward when paused", kCmdVideoStepForward, kPaused, true},
        {"step forward while playing on", kCmdVideoStepForward, kPlayingOn, false},
        {"step forward, stopped", kCmdVideoStepForward, {.controlCode = kVideoStop}, false},
        {"step back when paused", kCmdVideoStepBack, kPaused, true},
        {"step back while playing on", kCmdVideoStepBack, kPlayingOn, false},
        {"still print when paused", kCmdStillPrint, kPaused, true},
        {"still save while playing on", kCmdStillSave, kPlayingOn, false},
        {"run when armed", kCmdVideoRun, {.controlCode = kVideoArm}, true},
        {"run when paused", kCmdVideoRun, kPaused, false},
        {"arm when running", kCmdVideoArm, {.controlCode = kVideoRun}, true},
        {"arm when armed", kCmdVideoArm, {.controlCode = kVideoArm}, false},
        {"direction when idle", kCmdDirectionToggle, kIdle, true},
        {"direction when connected", kCmdDirectionToggle, kReady, true},
        {"direction while recording", kCmdDirectionToggle, kRecording, false},
        {"direction while playing", kCmdDirectionToggle, kPlaying, false},
        {"GGA test output when idle", kCmdGgaTestOutput, kIdle, true},
        {"unknown id", 12345, kIdle, false},
        {"id 0 (separator)", kSeparator, kIdle, false},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop. Apply then rebuilds the
    // whole state, so cases do not depend on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Apply(c.state);
        EXPECT_EQ(IsCommandEnabled(c.id), c.enabled);
    }
}

// Every id listed here must be disabled in every state of kStates. Some of them, such as password
// entry or fan on, have rules that enable them in the next test, so it is IsCommandEnabled itself
// that keeps them off.
TEST_F(EnableRulesTest, UnbuiltCommandsAreDisabledInEveryState) {
    const std::vector<int32_t> disabled = {
        // Always disabled by their rule.
        kCmdVisibilityOffset, kCmdKpFileSelect, kCmdKpFileList, kCmdKpFileGraph,
        // Station functions, reached by Ctrl+W, Ctrl+Q, Ctrl+R, Ctrl+F, Ctrl+S and none.
        kCmdPasswordEntry, kCmdCollectAll, kCmdAutoCollectStatus, kCmdDailyAverageGraph,
        kCmdZoomGraph, kCmdPrintPointInfo, kCmdDailyConversionGraph, kCmdPasswordChange,
        kCmdLockSettings, kCmdDailyReport,
        // Menu entries and keys that nothing here carries out.
        kCmdTimeGraph, kCmdKpGraph, kCmdPreviousPage, kCmdNextPage, kCmdEmpty, kCmdFanOn,
        kCmdFanOff, kCmdDirectionCorrection,
        // Keys without a handler.
        kCmdKeyLeft, kCmdKeyRight, kCmdKeyUp, kCmdKeyDown, kCmdEditCopy, kCmdEditCut, kCmdEditPaste,
        kCmdEditUndo};
    // Each state is applied once, and then every listed id is checked against that same state.
    for (const State& s : kStates) {
        Apply(s);
        for (int32_t id : disabled) {
            SCOPED_TRACE(id);
            EXPECT_FALSE(IsCommandEnabled(id));
        }
    }
}

// These cases call EvaluateCommandRule, so they check each command's rule on its own. For several
// of these ids IsCommandEnabled stays false in every state of kStates, as the previous test shows.
TEST_F(EnableRulesTest, RulesAsDesignedForCommandsThisSystemDoesNotCarryOut) {
    const std::vector<Case> cases = {
        {"password entry, lock closed", kCmdPasswordEntry, kIdle, true},
        {"password entry, unlocked", kCmdPasswordEntry, kUnlocked, false},
        {"password entry, security off", kCmdPasswordEntry, {.securityOff = 1}, false},
        {"password change, unlocked", kCmdPasswordChange, kUnlocked, true},
        {"lock settings, lock closed", kCmdLockSettings, kIdle, false},
        {"lock settings, security off", kCmdLockSettings, {.unlocked = 1, .securityOff = 1}, false},
        {"collect all when connected", kCmdCollectAll, kConnected, true},
        {"collect all when idle", kCmdCollectAll, kIdle, false},
        {"collection status, group 3 locked", kCmdAutoCollectStatus, {.lockedGroup = 3}, false},
        {"zoom graph", kCmdZoomGraph, kPlaying, true},
        {"time graph while playing", kCmdTimeGraph, kPlaying, true},
        {"time graph, group 10 locked", kCmdTimeGraph, {.lockedGroup = 10}, false},
        {"KP graph, group 10 locked", kCmdKpGraph, {.lockedGroup = 10}, false},
        {"rename while playing", kCmdRenameFileSet, kPlaying, true},
        {"observation info when idle", kCmdObservationInfo, kIdle, true},
        {"observation info when connected", kCmdObservationInfo, kConnected, false},
        {"observation info, group 19 locked", kCmdObservationInfo, {.lockedGroup = 19}, false},
        {"system settings, group 20 locked", kCmdSystemSettings, {.lockedGroup = 20}, false},
        {"print while playing", kCmdPrint, kPlaying, true},
        {"previous page while playing", kCmdPreviousPage, kPlaying, false},
        {"next page when recording", kCmdNextPage, kRecording, true},
        {"select point when idle", kCmdSelectPoint, kIdle, true},
        {"select point when connected", kCmdSelectPoint, kConnected, false},
        {"select point, group 17 locked", kCmdSelectPoint, {.lockedGroup = 17}, false},
        {"fan on when connected", kCmdFanOn, kConnected, true},
        {"fan on when idle", kCmdFanOn, kIdle, false},
        {"fan on when on", kCmdFanOn, {.connected = 1, .fanOn = 1}, false},
        {"fan on, group 8 locked", kCmdFanOn, {.connected = 1, .lockedGroup = 8}, false},
        {"fan off when on", kCmdFanOff, {.connected = 1, .fanOn = 1}, true},
        {"fan off when off", kCmdFanOff, kConnected, false},
        {"monitor display when connected", kCmdMonitorDisplay, kConnected, true},
        {"monitor display when idle", kCmdMonitorDisplay, kUnlocked, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Apply(c.state);
        EXPECT_EQ(EvaluateCommandRule(c.id), c.enabled);
    }
}

// For every group and every command it guards: with the flag set and the
// lock closed the command is disabled; unlocked (exactly 1) it behaves as if
// the flag were 0. Any non-zero flag locks.
TEST_F(EnableRulesTest, LockGateOverEveryGroup) {
    // Groups are numbered from 1, and group g uses lockFlags[g - 1]. LockGroups gives, for each
    // group, the commands it guards.
    for (int group = 1; group <= kLockGroupCount; ++group) {
        for (int32_t id : LockGroups()[group - 1].commands) {
            bool everOpen = false;
            for (const State& s : kStates) {
                SCOPED_TRACE(testing::Message() << "group " << group << " id " << id);
                Apply(s);
                // The flag is written after Apply, so it wins over anything in kStates. -7 also
                // shows that a negative value locks.
                AccessLock.lockFlags[group - 1] = -7;
                // With the lock closed, both the rule alone and the full check must refuse the
                // command in every state of kStates.
                AccessLock.unlocked = 0;
                EXPECT_FALSE(EvaluateCommandRule(id));
                EXPECT_FALSE(IsCommandEnabled(id));
                // An unlocked value of 2 must leave the command closed as well, so the lock opens
                // only for a value of exactly 1.
                AccessLock.unlocked = 2;
                EXPECT_FALSE(EvaluateCommandRule(id));

                // With the lock open, the result for flag 0 is the reference. Setting the flag to
                // 1 must then give the same result, so an open lock makes the flag have no effect.
                AccessLock.unlocked = 1;
                AccessLock.lockFlags[group - 1] = 0;
                const bool open = EvaluateCommandRule(id);
                AccessLock.lockFlags[group - 1] = 1;
                EXPECT_EQ(EvaluateCommandRule(id), open);
                everOpen = everOpen || open;
            }
            // If a command were closed in every state of kStates, both comparisons above would
            // pass without testing the gate. everOpen makes such a command fail the test.
            EXPECT_TRUE(everOpen) << "command " << id << " never enabled: the gate went untested";
        }
    }
}

// Commands whose LockGroupOf is 0 must give the same answer with every flag set as with none set.
TEST_F(EnableRulesTest, UnguardedCommandsIgnoreEveryLockFlag) {
    for (const State& s : kStates) {
        for (const CommandInfo& command : Commands()) {
            if (LockGroupOf(command.id) != 0) continue;
            SCOPED_TRACE(command.id);
            // Apply is called for each command, not once per state. fill(1) below persists, so
            // without this the before value for the next command would already be taken with every
            // flag set.
            Apply(s);
            const bool before = IsCommandEnabled(command.id);
            AccessLock.lockFlags.fill(1);
            EXPECT_EQ(IsCommandEnabled(command.id), before);
        }
    }
}

// Every command the user can reach through the menu, a toolbar, a key or
// the file bar is a command of the system, so its prompt (or the lack of
// one) and its rule are defined.
TEST(CommandTableTest, EveryBoundCommandHasAnEntry) {
    // bound collects every id a user can reach, and every one of them is then looked up in the
    // command table.
    std::vector<int32_t> bound;
    // The menu tree is walked depth first with an explicit stack. Popups add their children,
    // command nodes give an id, and any other kind of node is skipped.
    std::vector<const MenuNode*> pending;
    for (const MenuNode& node : MainMenu()) pending.push_back(&node);
    while (!pending.empty()) {
        const MenuNode* node = pending.back();
        pending.pop_back();
        if (node->kind == MenuNodeKind::kPopup) {
            // A popup with no items would be an empty submenu, so it fails the test.
            EXPECT_FALSE(node->items.empty());
            for (const MenuNode& item : node->items) pending.push_back(&item);
        } else if (node->kind == MenuNodeKind::kCommand) {
            bound.push_back(node->id);
            EXPECT_FALSE(MenuItemLabel(*node).empty()) << node->id;
        }
    }
    for (auto bar : {NormalToolbar(), PlaybackToolbar(), FileBarButtons()}) {
        for (int32_t id : bar) {
            // Separator entries on the bars are not commands, so they are not looked up.
            if (id != kSeparator) bound.push_back(id);
        }
    }
    for (const Accelerator& a : Accelerators()) bound.push_back(a.id);

    // FindCommand returns nullptr for an id that has no table entry.
    for (int32_t id : bound) EXPECT_NE(FindCommand(id), nullptr) << id;

    // Inserting into the set fails for an id seen before, which catches duplicate table entries.
    // STREQ compares the prompt and tooltip as text, not as pointers.
    std::set<int32_t> ids;
    for (const CommandInfo& command : Commands()) {
        EXPECT_TRUE(ids.insert(command.id).second) << "twice: " << command.id;
        EXPECT_STREQ(command.prompt, command.tooltip);
    }
}

// Apart from its last two entries, the normal toolbar is the front of the playback toolbar. For
// example, with 20 normal entries, common is 18, so entries 0 to 17 must match, and the playback
// bar must have a separator at 18 and playback end at 19.
TEST(CommandTableTest, ToolbarsShareTheirFrontUpToTheKpFileGraph) {
    auto normal = NormalToolbar();
    auto playback = PlaybackToolbar();
    ASSERT_EQ(normal.back(), kCmdPlaybackStart);
    std::size_t common = normal.size() - 2;  // before "| 32839"
    // The last shared entry must be the KP file graph, so the comparison covers exactly the front
    // that both bars are meant to share.
    ASSERT_EQ(normal[common - 1], kCmdKpFileGraph);
    ASSERT_GT(playback.size(), common);
    for (std::size_t i = 0; i < common; ++i) EXPECT_EQ(playback[i], normal[i]) << i;
    EXPECT_EQ(playback[common], kSeparator);
    EXPECT_EQ(playback[common + 1], kCmdPlaybackEnd);
}

TEST(CommandTableTest, AcceleratorKeysAreUniqueAndReadable) {
    std::set<std::string> keys;
    for (const Accelerator& a : Accelerators()) {
        EXPECT_TRUE(keys.insert(AcceleratorText(a)).second) << AcceleratorText(a);
    }
    // Because AcceleratorText is used as the set key, two accelerators that print the same text
    // count as a duplicate. 31 distinct texts are expected.
    EXPECT_EQ(keys.size(), 31u);
    for (const char* key : {"F1", "F12", "PgUp", "PgDown", "Ctrl+P", "Ctrl+W", "Shift+Ins",
                            "Shift+Del", "Alt+Backspace", "Left"}) {
        EXPECT_EQ(keys.count(key), 1u) << key;
    }
}

}  // namespace
}  // namespace tav
