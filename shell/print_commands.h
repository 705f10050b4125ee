#pragma once

#include <functional>

// Printing the display (Ctrl+P): the numeric list asks for the range of
// records first, then the printer-setup dialog, and only when it is
// confirmed the page is printed with the frame laid out for printing. A
// display with nothing to print says so instead of printing a blank page.

namespace tav {

inline constexpr const char* kNothingToPrintText = "この表示は印刷できません。";
inline constexpr const char* kPrintFailedText = "印刷できませんでした。";

// Ctrl+P (57609). What is printed follows `lastViewCommand`: the numeric
// list (its records, or the box that says none are loaded), the still
// being printed, a graph page and the live monitor. The camera, playback
// and the still being saved have nothing to print.
void PrintDisplay();

// Runs `print` as the framework's print does: `printing` raised and the
// frame laid out for it (no list bar), then lowered and laid out again.
// A failed print (false) is reported.
void PrintWithFrameLaidOut(const std::function<bool()>& print);

}  // namespace tav
