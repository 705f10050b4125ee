#pragma once

#include <cstdint>

#include "shell/commands.h"
#include "video/still_image.h"

// The commands of the video engine as the frame's dispatcher runs them
// (after the enable rule said yes): playback start and end, the playback
// controls, the recording control codes and the two still commands.

namespace tav {

// Carries out the command; true when `id` is one of 32839, 32840, 32845,
// 32846, 32844, 32842, 32849, 32829, 32830, 32850, 32851.
bool RunVideoCommand(int32_t id);

// Whether RunVideoCommand carries out `id` now: playback start always (it
// starts or says that no data file is loaded); playback end while a video
// is replayed; the playback controls while a video is replayed, play, stop
// and pause unless already in that state, and any of them from the printed
// still; the recording control codes and the stills always (their rules
// decide when).
bool HandlesVideoCommand(int32_t id);

// The frame's dispatcher hook of the video commands.
inline constexpr CommandHook kVideoCommandHook{HandlesVideoCommand, RunVideoCommand};

// The view timer's still step: after a still was grabbed, asks for the name
// and saves it (32851) or prints it through the printer-setup dialog
// (32850), then returns to the playback display.
void RunPendingStill();

// True while a grabbed still waits for the view timer.
bool StillPending();

// The window layer's printer of a still page, false when the printer could
// not be opened; without one nothing is printed.
using StillPrinter = bool (*)(const StillPrintPage& page);
void SetStillPrinter(StillPrinter printer);

// Prints the last grabbed still with the shown second's data on the still
// printer; false when nothing was printed.
bool PrintShownStill();

// The text of the playback prompt shown when no data file is loaded.
inline constexpr const char* kNoDataFileForPlaybackText =
    "データファイルが選択されていません！！\r\n\r\n"
    "気象データを同時に表示する場合、記録時のデータファイルを、\r\n"
    "選択してください。\r\n";

}  // namespace tav
