#pragma once

#include <cstddef>
#include <string_view>

// Byte limits of typed texts. The fields that keep them are measured in CP932
// bytes, so a text typed in UTF-8 is measured by its CP932 form, character by
// character; a character CP932 cannot hold counts as the one byte of the '?'
// it would be stored as.

namespace tav {

// The length of the CP932 form of a UTF-8 text.
std::size_t Cp932Length(std::string_view utf8);

// The longest prefix of `utf8` made of whole characters whose CP932 form is
// at most `maxBytes` long: a double-byte character that would pass the limit
// is left out whole.
std::string_view Cp932Prefix(std::string_view utf8, std::size_t maxBytes);

}  // namespace tav
