/*
 * Holds the program's fixed command tables: the id-to-text list, the main menu tree, both
 * toolbars, the file bar and the accelerator keys. Every table is a namespace-scope constexpr
 * array, and the public accessors return spans over that storage, so the spans stay valid for the
 * whole run. MenuItemLabel looks up a command's prompt through FindCommand when a menu entry has
 * no text of its own. AcceleratorText joins a modifier prefix and a key name into shortcut text.
 */
#include "shell/command_table.h"

#include <array>

namespace tav {
namespace {

// One text per command serves as prompt and tooltip.
constexpr CommandInfo Cmd(int32_t id, const char* text) { return CommandInfo{id, text, text}; }

// FindCommand walks this list from the start, so if an id appeared twice only its first entry
// would ever be found. An empty text gives a command neither a status prompt nor a tooltip.
constexpr std::array kCommands = {
    // Menu, toolbars, keys and the file bar.
    Cmd(kCmdConnect, "通信を接続する"),
    Cmd(kCmdDisconnect, "通信を切断する"),
    Cmd(kCmdCameraDisplay, "PCカメラをﾓﾆﾀｰ表示する"),
    Cmd(kCmdKpSet, "現在のＫＰの値を設定する"),
    Cmd(kCmdRecordStart, "ﾃﾞｰﾀ記録を開始する"),
    Cmd(kCmdRecordStop, "ﾃﾞｰﾀ記録を終了する"),
    Cmd(kCmdSelectDataFile, "回収ﾃﾞｰﾀﾌｧｲﾙを処理対象として選択する"),
    Cmd(kCmdKpCorrection, "ﾌｧｲﾙに保存されているＫＰの補正値を修正する"),
    Cmd(kCmdDataDisplay, "回収ﾃﾞｰﾀを数値表示する"),
    Cmd(kCmdTimeGraph, "回収ﾃﾞｰﾀを３要素毎にｸﾞﾗﾌ表示する"),
    Cmd(kCmdKpGraph, "KPをX軸としてｸﾞﾗﾌ表示する"),
    Cmd(kCmdRenameFileSet, "データファイル名を変更"),
    Cmd(kCmdObservationInfo, "観測情報を設定する"),
    Cmd(kCmdSystemSettings, "ｼｽﾃﾑの動作条件を設定する"),
    Cmd(kCmdKpFileConversion, "ﾃﾞｰﾀﾌｧｲﾙのＫＰをCSVﾌｧｲﾙに変換する"),
    Cmd(kCmdPrintSetup, "ﾌﾟﾘﾝﾀ/印刷設定の変更"),
    Cmd(kCmdAbout, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"),
    Cmd(kCmdExit, "ｱﾌﾟﾘｹｰｼｮﾝの終了"),
    Cmd(kCmdPlaybackStart, "記録したDVの制御を開始する"),
    Cmd(kCmdPlaybackEnd, "記録したDVの制御を終了する"),
    Cmd(kCmdVideoPlay, ""),
    Cmd(kCmdVideoStop, ""),
    Cmd(kCmdVideoPause, ""),
    Cmd(kCmdVideoStepForward, ""),
    Cmd(kCmdVideoStepBack, ""),
    Cmd(kCmdPreviousPage, ""),
    Cmd(kCmdNextPage, ""),
    Cmd(kCmdDirectionToggle, ""),
    Cmd(kCmdMonitorDisplay, "ﾃﾞｰﾀﾀｰﾐﾅﾙのﾘｱﾙﾀｲﾑﾃﾞｰﾀをﾓﾆﾀｰ表示する"),
    // The visibility offset button carries the KP set's text.
    Cmd(kCmdVisibilityOffset, "現在のＫＰの値を設定する"),
    Cmd(kCmdKpFileSelect, "KPのﾃﾞｰﾀﾌｧｲﾙを処理対象として選択する"),
    Cmd(kCmdKpFileList, "KPのﾃﾞｰﾀﾌｧｲﾙを表示する"),
    Cmd(kCmdKpFileGraph, "KPのﾃﾞｰﾀﾌｧｲﾙをｸﾞﾗﾌ表示する"),
    // Station functions (password, collection, station graphs) and the print
    // preview: nothing here carries them out.
    Cmd(kCmdPasswordEntry, "ﾊﾟｽﾜｰﾄﾞを入力してｾｷｭﾘﾃｨ機能を解除する"),
    Cmd(kCmdCollectAll, "ﾃﾞｰﾀﾀｰﾐﾅﾙより全ﾃﾞｰﾀを回収する"),
    Cmd(kCmdAutoCollectStatus, "自動回収の状態を表示する"),
    Cmd(kCmdDailyAverageGraph, "回収ﾃﾞｰﾀを日毎に平均しｸﾞﾗﾌ表示する"),
    Cmd(kCmdZoomGraph, "回収ﾃﾞｰﾀを任意に拡大しｸﾞﾗﾌ表示する"),
    Cmd(kCmdPrint, "作業中のﾌｧｲﾙを印刷ﾌﾟﾚﾋﾞｭｰ"),

    // No menu entry, key or button.
    Cmd(kCmdSelectPoint, ""),
    Cmd(kCmdPrintPointInfo, ""),
    Cmd(kCmdDailyConversionGraph, ""),
    Cmd(kCmdEmpty, ""),
    Cmd(kCmdFanOn, ""),
    Cmd(kCmdFanOff, ""),
    Cmd(kCmdCollectDay, ""),
    Cmd(kCmdTerminalDate, ""),
    Cmd(kCmdTerminalTime, ""),
    Cmd(kCmdMeasurementMode, ""),
    Cmd(kCmdTerminalClear, ""),
    Cmd(kCmdWeatherMark, ""),
    Cmd(kCmdMonthlyReport, ""),
    Cmd(kCmdYearlyReport, ""),
    Cmd(kCmdDailyReport, ""),
    Cmd(kCmdAutoCollectStart, ""),
    Cmd(kCmdAutoCollectStop, ""),
    Cmd(kCmdPasswordChange, ""),
    Cmd(kCmdLockSettings, ""),
    Cmd(kCmdGgaTestOutput, ""),
    Cmd(kCmdVideoRun, ""),
    Cmd(kCmdVideoArm, ""),
    Cmd(kCmdStillPrint, ""),
    Cmd(kCmdStillSave, ""),
    Cmd(kCmdDirectionCorrection, ""),

    // Keys that nothing carries out.
    Cmd(kCmdKeyDown, ""),
    Cmd(kCmdKeyUp, ""),
    Cmd(kCmdKeyRight, ""),
    Cmd(kCmdKeyLeft, ""),
    Cmd(kCmdEditCopy, ""),
    Cmd(kCmdEditCut, ""),
    Cmd(kCmdEditPaste, ""),
    Cmd(kCmdEditUndo, ""),
};

// Leaving `text` empty makes MenuItemLabel show the command's prompt instead. For example,
// Item(kCmdExit) is labelled with the exit command's prompt.
constexpr MenuNode Item(int32_t id, const char* text = "") {
    return MenuNode{MenuNodeKind::kCommand, id, text, {}};
}
// A separator carries id 0 and empty text, and MenuItemLabel returns that empty text unchanged
// because the node is not a command.
constexpr MenuNode Separator() { return MenuNode{MenuNodeKind::kSeparator, 0, "", {}}; }
// The node keeps only a span over `items`, so the array passed in must outlive the menu; every
// popup here refers to a namespace-scope array.
template <std::size_t N>
constexpr MenuNode Popup(const char* text, const std::array<MenuNode, N>& items) {
    return MenuNode{MenuNodeKind::kPopup, 0, text, items};
}

// The KP conversion's entry is this program's own: without it a drive
// could not be exported from the program.
constexpr std::array kFileMenu = {
    Item(kCmdRenameFileSet),
    Separator(),
    Item(kCmdKpFileConversion, "KPﾌｧｲﾙ変換"),
    Separator(),
    Item(kCmdPrintSetup),
    Separator(),
    Item(kCmdExit),
};

// The settings popup opens the point list and the system settings dialog, with a separator between
// them.
constexpr std::array kSettingsMenu = {
    Item(kCmdObservationInfo),
    Separator(),
    Item(kCmdSystemSettings),
};

constexpr std::array kRecordMenu = {
    Item(kCmdRecordStart, "開始【F5】"),
    Item(kCmdRecordStop, "終了【F6】"),
};

// The record popup nests inside this menu, so the start and stop entries sit one level below the
// link commands.
constexpr std::array kLinkMenu = {
    Item(kCmdConnect, "接続【F1】"),
    Item(kCmdDisconnect, "切断(【F4】"),
    Separator(),
    Item(kCmdCameraDisplay, "ｶﾒﾗ表示【F3】"),
    Separator(),
    Item(kCmdKpSet, "KPの設定【F7】"),
    Separator(),
    Popup("ﾃﾞｰﾀ保存(&R)", kRecordMenu),
};

// The KP correction entry gives no key, while its neighbours show their function keys in the text.
constexpr std::array kDisplayMenu = {
    Item(kCmdSelectDataFile, "ﾃﾞｰﾀﾌｧｲﾙ選択【F9】"),
    Item(kCmdKpCorrection, "KPの修正(&k)"),
    Separator(),
    Item(kCmdDataDisplay, "ﾃﾞｰﾀ表示【F10】"),
    Item(kCmdTimeGraph, "ｸﾞﾗﾌ表示(&G)"),
    Separator(),
    Item(kCmdKpGraph, "KPｸﾞﾗﾌ表示(&P)"),
};

constexpr std::array kHelpMenu = {Item(kCmdAbout)};

// The order here is the left-to-right order of the menu bar.
constexpr std::array kMainMenu = {
    Popup("ﾌｧｲﾙ(&F)", kFileMenu),    Popup("設定(&S)", kSettingsMenu), Popup("通信(&C)", kLinkMenu),
    Popup("表示(&D)", kDisplayMenu), Popup("ﾍﾙﾌﾟ(&H)", kHelpMenu),
};

// The first 17 entries match kPlaybackToolbar exactly. Only the last button differs (playback
// start here, playback end there), so switching toolbars keeps the shared buttons in place.
constexpr auto kNormalToolbar = std::to_array<int32_t>({
    kCmdConnect,
    kCmdMonitorDisplay,
    kCmdCameraDisplay,
    kCmdDisconnect,
    kSeparator,
    kCmdRecordStart,
    kCmdRecordStop,
    kCmdKpSet,
    kCmdVisibilityOffset,
    kSeparator,
    kCmdSelectDataFile,
    kCmdDataDisplay,
    kCmdKpFileSelect,
    kCmdKpFileList,
    kSeparator,
    kCmdKpFileGraph,
    kSeparator,
    kCmdPlaybackStart,
});

// There are 24 entries: the shared 17, then the playback end button, a separator and the five
// video controls.
constexpr auto kPlaybackToolbar = std::to_array<int32_t>({
    kCmdConnect,          kCmdMonitorDisplay, kCmdCameraDisplay,  kCmdDisconnect,
    kSeparator,           kCmdRecordStart,    kCmdRecordStop,     kCmdKpSet,
    kCmdVisibilityOffset, kSeparator,         kCmdSelectDataFile, kCmdDataDisplay,
    kCmdKpFileSelect,     kCmdKpFileList,     kSeparator,         kCmdKpFileGraph,
    kSeparator,           kCmdPlaybackEnd,    kSeparator,         kCmdVideoStepBack,
    kCmdVideoPause,       kCmdVideoPlay,      kCmdVideoStop,      kCmdVideoStepForward,
});

// The file bar uses its own list because the direction toggle and the page buttons are not on
// either toolbar.
constexpr auto kFileBarButtons = std::to_array<int32_t>({
    kCmdDirectionToggle,
    kCmdSelectDataFile,
    kCmdPreviousPage,
    kCmdNextPage,
});

using enum Key;
// Short aliases keep the accelerator rows below aligned as modifier, key and command.
constexpr KeyModifier kPlain = KeyModifier::kNone;
constexpr KeyModifier kCtrl = KeyModifier::kCtrl;
constexpr KeyModifier kShift = KeyModifier::kShift;
constexpr KeyModifier kAlt = KeyModifier::kAlt;

// Several commands here have no menu entry. Paste, cut and undo each have two bindings, so a
// reverse lookup from command to key can find more than one row. For example, {kCtrl, kQ,
// kCmdCollectAll} renders as "Ctrl+Q".
constexpr auto kAccelerators = std::to_array<Accelerator>({
    {kPlain, kF1, kCmdConnect},
    {kPlain, kF2, kCmdMonitorDisplay},
    {kPlain, kF3, kCmdCameraDisplay},
    {kPlain, kF4, kCmdDisconnect},
    {kPlain, kF5, kCmdRecordStart},
    {kPlain, kF6, kCmdRecordStop},
    {kPlain, kF7, kCmdKpSet},
    {kPlain, kF8, kCmdVisibilityOffset},
    {kPlain, kF9, kCmdSelectDataFile},
    {kPlain, kF10, kCmdDataDisplay},
    {kPlain, kF11, kCmdKpFileSelect},
    {kPlain, kF12, kCmdKpFileList},
    {kPlain, kPageUp, kCmdPreviousPage},
    {kPlain, kPageDown, kCmdNextPage},
    {kPlain, kLeft, kCmdKeyLeft},
    {kPlain, kRight, kCmdKeyRight},
    {kPlain, kUp, kCmdKeyUp},
    {kPlain, kDown, kCmdKeyDown},
    {kCtrl, kF, kCmdDailyAverageGraph},
    {kCtrl, kP, kCmdPrint},
    {kCtrl, kQ, kCmdCollectAll},
    {kCtrl, kR, kCmdAutoCollectStatus},
    {kCtrl, kS, kCmdZoomGraph},
    {kCtrl, kW, kCmdPasswordEntry},
    {kCtrl, kC, kCmdEditCopy},
    {kCtrl, kV, kCmdEditPaste},
    {kShift, kInsert, kCmdEditPaste},
    {kCtrl, kX, kCmdEditCut},
    {kShift, kDelete, kCmdEditCut},
    {kCtrl, kZ, kCmdEditUndo},
    {kAlt, kBackspace, kCmdEditUndo},
});

// The switch names every Key enumerator, so the trailing empty string is reached only by a value
// cast from outside the enum.
const char* KeyName(Key key) {
    switch (key) {
        case kF1:
            return "F1";
        case kF2:
            return "F2";
        case kF3:
            return "F3";
        case kF4:
            return "F4";
        case kF5:
            return "F5";
        case kF6:
            return "F6";
        case kF7:
            return "F7";
        case kF8:
            return "F8";
        case kF9:
            return "F9";
        case kF10:
            return "F10";
        case kF11:
            return "F11";
        case kF12:
            return "F12";
        case kPageUp:
            return "PgUp";
        case kPageDown:
            return "PgDown";
        case kLeft:
            return "Left";
        case kRight:
            return "Right";
        case kUp:
            return "Up";
        case kDown:
            return "Down";
        case kInsert:
            return "Ins";
        case kDelete:
            return "Del";
        case kBackspace:
            return "Backspace";
        case kC:
            return "C";
        case kF:
            return "F";
        case kP:
            return "P";
        case kQ:
            return "Q";
        case kR:
            return "R";
        case kS:
            return "S";
        case kV:
            return "V";
        case kW:
            return "W";
        case kX:
            return "X";
        case kZ:
            return "Z";
    }
    return "";
}

// kNone maps to an empty prefix, so a plain key renders as its name alone, such as "F5".
const char* ModifierPrefix(KeyModifier modifier) {
    switch (modifier) {
        case KeyModifier::kNone:
            return "";
        case KeyModifier::kCtrl:
            return "Ctrl+";
        case KeyModifier::kShift:
            return "Shift+";
        case KeyModifier::kAlt:
            return "Alt+";
    }
    return "";
}

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

// Linear search over kCommands, giving a pointer into static storage or nullptr for an unknown id.
const CommandInfo* FindCommand(int32_t id) {
    for (const CommandInfo& command : kCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

std::span<const MenuNode> MainMenu() { return kMainMenu; }

// A popup, a separator or a command with its own text returns `text` as is. Only a command with
// empty text falls back to its prompt, and an id missing from kCommands yields "". `text` must
// never be null, because its first byte is read. For example, Item(kCmdKpFileConversion,
// "KPﾌｧｲﾙ変換") keeps its own text.
std::string MenuItemLabel(const MenuNode& node) {
    if (node.text[0] != '\0' || node.kind != MenuNodeKind::kCommand) return node.text;
    const CommandInfo* command = FindCommand(node.id);
    return command != nullptr ? command->prompt : "";
}

std::span<const int32_t> NormalToolbar() { return kNormalToolbar; }
std::span<const int32_t> PlaybackToolbar() { return kPlaybackToolbar; }
std::span<const int32_t> FileBarButtons() { return kFileBarButtons; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }

// The modifier prefix and the key name are joined directly, as in kPlain with kPageUp giving
// "PgUp".
std::string AcceleratorText(const Accelerator& accelerator) {
    return std::string(ModifierPrefix(accelerator.modifier)) + KeyName(accelerator.key);
}

}  // namespace tav
