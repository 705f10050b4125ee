#pragma once

#include <cstdint>
#include <string>

// The command handlers: every numbered command of the menu, the toolbars,
// the keys and the file bar arrives here. A command whose enable rule says
// disabled does nothing, wherever it came from.

namespace tav {

// Runs the command if it is enabled; true when it ran.
bool RunCommand(int32_t id);

// Commands whose work belongs to other modules register their handler here
// (the video engine's playback and stills, the review displays). A handler
// returns true when it took the command; the first that takes it ends the
// search.
using CommandHook = bool (*)(int32_t id);
void AddCommandHook(CommandHook hook);
void ClearCommandHooks();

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
