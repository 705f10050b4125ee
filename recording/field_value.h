#pragma once

#include <string_view>

// How the text of one record-line field reads as a value.

namespace tav {

// The value of a field's text (the characters between two commas):
// - empty (two adjacent commas): 0;
// - a last character that is a blank: missing (−32767);
// - otherwise the number its characters form with the blanks removed
//   (a leading '+' allowed), or 0 when they form none or hold a second
//   decimal point. "inf", "nan" and numbers beyond a double read as
//   missing, numbers too small for a double as 0.
double FieldValue(std::string_view field);

}  // namespace tav
