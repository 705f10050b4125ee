#pragma once

#include <string>
#include <string_view>

// The number typed into the KP set dialog, and the proposal shown there.

namespace tav {

// Reads a KP in km: an optional sign, digits with at most one decimal point,
// and surrounding spaces. False for anything else (empty text, letters,
// exponents, a second number, infinities).
bool ParseKpEntry(std::string_view text, double& value);

// The proposal as the edit box shows it: the shortest text that reads back
// as the same number ("13", "-1", "12.345").
std::string FormatKpEntry(double value);

}  // namespace tav
