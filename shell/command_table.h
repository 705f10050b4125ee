#pragma once

#include <cstdint>
#include <span>
#include <string>

// The program's numbered commands and where they are bound: menu 128, the
// normal toolbar 128, the video playback toolbar 130, accelerator table 128
// and the file bar's buttons. The window layer walks these tables to build
// its menus, bars and shortcuts; the enable rules are in enable_rules.h.

namespace tav {

// Commands reachable from the menu, a toolbar, a key or the file bar.
inline constexpr int32_t kCmdConnect = 32776;
inline constexpr int32_t kCmdDisconnect = 32777;
inline constexpr int32_t kCmdCameraDisplay = 32828;
inline constexpr int32_t kCmdKpSet = 32833;
inline constexpr int32_t kCmdRecordStart = 32786;
inline constexpr int32_t kCmdRecordStop = 32787;
inline constexpr int32_t kCmdSelectDataFile = 57601;
inline constexpr int32_t kCmdKpCorrection = 32834;
inline constexpr int32_t kCmdDataDisplay = 32792;
inline constexpr int32_t kCmdTimeGraph = 32801;
inline constexpr int32_t kCmdKpGraph = 32855;
inline constexpr int32_t kCmdRenameFileSet = 32857;
inline constexpr int32_t kCmdObservationInfo = 32772;
inline constexpr int32_t kCmdSystemSettings = 32814;
inline constexpr int32_t kCmdPrintSetup = 57606;
inline constexpr int32_t kCmdAbout = 57664;
inline constexpr int32_t kCmdExit = 57665;
inline constexpr int32_t kCmdPlaybackStart = 32839;
inline constexpr int32_t kCmdPlaybackEnd = 32840;
inline constexpr int32_t kCmdVideoPlay = 32845;
inline constexpr int32_t kCmdVideoStop = 32846;
inline constexpr int32_t kCmdVideoPause = 32844;
inline constexpr int32_t kCmdVideoStepForward = 32849;
inline constexpr int32_t kCmdVideoStepBack = 32842;
inline constexpr int32_t kCmdPreviousPage = 32797;
inline constexpr int32_t kCmdNextPage = 32795;
inline constexpr int32_t kCmdDirectionToggle = 1137;
inline constexpr int32_t kCmdMonitorDisplay = 32774;
inline constexpr int32_t kCmdVisibilityOffset = 32852;
inline constexpr int32_t kCmdKpFileSelect = 32836;
inline constexpr int32_t kCmdKpFileList = 32837;
inline constexpr int32_t kCmdKpFileGraph = 32838;
inline constexpr int32_t kCmdPasswordEntry = 32819;
inline constexpr int32_t kCmdCollectAll = 32780;
inline constexpr int32_t kCmdAutoCollectStatus = 32813;
inline constexpr int32_t kCmdDailyAverageGraph = 32800;
inline constexpr int32_t kCmdZoomGraph = 32803;
inline constexpr int32_t kCmdPrint = 57609;

// Commands with no menu entry, key or button (some have a handler or a
// lock group).
inline constexpr int32_t kCmdSelectPoint = 32771;
inline constexpr int32_t kCmdPrintPointInfo = 32818;
inline constexpr int32_t kCmdDailyConversionGraph = 32824;
inline constexpr int32_t kCmdEmpty = 32775;
inline constexpr int32_t kCmdFanOn = 32778;
inline constexpr int32_t kCmdFanOff = 32779;
inline constexpr int32_t kCmdCollectDay = 32781;
inline constexpr int32_t kCmdTerminalDate = 32790;
inline constexpr int32_t kCmdTerminalTime = 32791;
inline constexpr int32_t kCmdMeasurementMode = 32825;
inline constexpr int32_t kCmdTerminalClear = 32826;
inline constexpr int32_t kCmdWeatherMark = 32805;
inline constexpr int32_t kCmdMonthlyReport = 32807;
inline constexpr int32_t kCmdYearlyReport = 32808;
inline constexpr int32_t kCmdDailyReport = 32809;
inline constexpr int32_t kCmdAutoCollectStart = 32811;
inline constexpr int32_t kCmdAutoCollectStop = 32812;
inline constexpr int32_t kCmdPasswordChange = 32820;
inline constexpr int32_t kCmdLockSettings = 32823;
inline constexpr int32_t kCmdGgaTestOutput = 32827;
inline constexpr int32_t kCmdVideoRun = 32829;
inline constexpr int32_t kCmdVideoArm = 32830;
inline constexpr int32_t kCmdKpFileConversion = 32835;
inline constexpr int32_t kCmdStillPrint = 32850;
inline constexpr int32_t kCmdStillSave = 32851;
inline constexpr int32_t kCmdDirectionCorrection = 32856;

// Commands that keys are bound to but that nothing carries out.
inline constexpr int32_t kCmdKeyDown = 32794;
inline constexpr int32_t kCmdKeyUp = 32796;
inline constexpr int32_t kCmdKeyRight = 32798;
inline constexpr int32_t kCmdKeyLeft = 32799;
inline constexpr int32_t kCmdEditCopy = 57634;
inline constexpr int32_t kCmdEditCut = 57635;
inline constexpr int32_t kCmdEditPaste = 57637;
inline constexpr int32_t kCmdEditUndo = 57643;

// Marks a separator in a toolbar or a menu.
inline constexpr int32_t kSeparator = 0;

// Whether a command has a handler is not in this table: the handlers answer
// it themselves (IsCommandHandled in commands.h).
struct CommandInfo {
    int32_t id;
    // The status prompt; empty when the command has no string (then it shows
    // neither prompt nor tooltip).
    const char* prompt;
    // The tooltip: each command has one text, used as prompt and tooltip.
    const char* tooltip;
};

// Every command of the system, reachable or not.
std::span<const CommandInfo> Commands();

// The entry of `id`, or nullptr when the system has no such command.
const CommandInfo* FindCommand(int32_t id);

// Menu 128: top-level popups, each holding commands, separators and popups.
enum class MenuNodeKind { kCommand, kSeparator, kPopup };

struct MenuNode {
    MenuNodeKind kind;
    int32_t id;                       // kCommand only
    const char* text;                 // as shown; empty for a command whose menu text is not set
    std::span<const MenuNode> items;  // kPopup only
};

std::span<const MenuNode> MainMenu();

// The menu text of a command entry, or the command's prompt when the entry
// has no text of its own.
std::string MenuItemLabel(const MenuNode& node);

// Toolbar 128 (normal) and toolbar 130 (video playback mode), left to right;
// kSeparator between button groups.
std::span<const int32_t> NormalToolbar();
std::span<const int32_t> PlaybackToolbar();

// The file bar's buttons, left to right.
std::span<const int32_t> FileBarButtons();

// Accelerator table 128.
enum class KeyModifier { kNone, kCtrl, kShift, kAlt };

enum class Key {
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kPageUp,
    kPageDown,
    kLeft,
    kRight,
    kUp,
    kDown,
    kInsert,
    kDelete,
    kBackspace,
    kC,
    kF,
    kP,
    kQ,
    kR,
    kS,
    kV,
    kW,
    kX,
    kZ,
};

struct Accelerator {
    KeyModifier modifier;
    Key key;
    int32_t id;
};

std::span<const Accelerator> Accelerators();

// A key as portable shortcut text: "F1", "Ctrl+P", "PgUp", "Shift+Ins",
// "Alt+Backspace".
std::string AcceleratorText(const Accelerator& accelerator);

}  // namespace tav
