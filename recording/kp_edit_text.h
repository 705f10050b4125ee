#pragma once

#include <string>
#include <string_view>

// The KP file as the KP editor holds it: the file's Shift-JIS bytes turned
// into UTF-8 text with LF line ends, and back. A file is only taken for
// editing when saving it unchanged gives back its exact bytes, so the editor
// never changes a file's encoding behind the user's back.

namespace tav {

struct KpEditText {
    std::string utf8;  // lines end in LF
    bool crlf = true;  // the file's line ends: CR LF, or LF alone
};

enum class KpEditDecode {
    kOk,
    kNotShiftJis,  // bytes that are not Shift-JIS, a NUL, or a lone CR
};

// Decodes a KP file's bytes. The line ends are CR LF when the file holds at
// least as many CR LF ends as bare LF ones (so a file without any line end
// gets CR LF, as every text file the program writes); LF otherwise.
KpEditDecode DecodeKpEditText(std::string_view bytes, KpEditText& out);

// The bytes to write for `text`: Shift-JIS with the file's line ends. False
// (and `bytes` untouched) when the text holds a character that Shift-JIS
// cannot store.
bool EncodeKpEditText(const KpEditText& text, std::string& bytes);

}  // namespace tav
