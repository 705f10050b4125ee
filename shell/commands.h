#pragma once

#include <cstdint>
#include <string>

// The command handlers: every numbered command of the menu, the toolbars,
// the keys and the file bar arrives here. A command whose enable rule says
// disabled does nothing, wherever it came from.
//
// One command at a time: a command's waits (the link's wait, the message
// window's) let the event loop run, so keys, clicks and the close box can
// arrive while it runs; they start nothing until it has ended.

namespace tav {

// Runs the command if it is enabled and no other command is running; true
// when it ran. User-interface thread only.
bool RunCommand(int32_t id);

// True while RunCommand carries out a command.
bool CommandRunning();

// The frame is asked to close. While a command runs the close is put off:
// returns true, and the frame is closed (CloseFrame) as soon as the command
// has ended. False when no command runs: close now.
bool DeferCloseWhileCommandRuns();

// Whether something in this system carries out `id` in the current state:
// a handler of the dispatcher or a registered hook takes it and it changes
// something. A command that nothing carries out is never enabled.
bool IsCommandHandled(int32_t id);

// Commands whose work belongs to other modules register their handler here
// (the video engine's playback and stills, the review displays). `handles`
// answers whether the hook carries out `id` in the current state and changes
// nothing; `run` carries it out and returns true when it took the command.
// The first hook that handles a command runs it.
struct CommandHook {
    bool (*handles)(int32_t id) = nullptr;
    bool (*run)(int32_t id) = nullptr;
};
void AddCommandHook(const CommandHook& hook);
void ClearCommandHooks();

// The review displays' common steps: whether a drive is loaded to show
// (else the box that says none is, and false), and the beep (1000 Hz,
// 250 ms) at either end of their pages.
bool RequireLoadedDrive();
void BeepAtPageEnd();

// The direction button's text for `kpDirection`.
std::string DirectionButtonText(int kpDirection);

inline constexpr const char* kDirectionForwardText = "起点　→　終点";
inline constexpr const char* kDirectionReverseText = "起点　←　終点";
inline constexpr const char* kNoDataLoadedText = "データファイルがローディングされていません。";
inline constexpr const char* kDataFileReadErrorText = "データファイル読み取り　エラー";
inline constexpr const char* kRedisplayQuestion = "  再表示しますか？ ";
inline constexpr const char* kReadingFileText = "  ファイル読み取り中  ";
inline constexpr const char* kConvertingFileText = "  ファイル変換中  ";

// The disconnect command's work, also done when the frame closes while
// connected: take the link, stop recording, stop the camera, switch the fan
// off, hang up and close the ports, release the link. Nothing when not
// connected.
void DisconnectLink();

}  // namespace tav
