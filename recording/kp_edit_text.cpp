#include "recording/kp_edit_text.h"

#include <algorithm>

#include "base/text_codec.h"

namespace tav {

KpEditDecode DecodeKpEditText(std::string_view bytes, KpEditText& out) {
    std::size_t crlfEnds = 0;
    std::size_t lfEnds = 0;
    std::string lfText;
    lfText.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\0') return KpEditDecode::kNotShiftJis;
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < bytes.size()) {
            // A trail byte may equal '\r' or '\n' only in a broken file; the
            // round trip below rejects those.
            lfText += c;
            lfText += bytes[++i];
            continue;
        }
        if (c == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return KpEditDecode::kNotShiftJis;
            ++crlfEnds;
            continue;  // the LF follows
        }
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r')) ++lfEnds;
        lfText += c;
    }
    std::string utf8 = Cp932ToUtf8(lfText);
    // Every byte sequence that is not Shift-JIS decodes to '?', which encodes
    // back to a different byte: the round trip catches all of them, and also
    // the few characters that Shift-JIS holds twice.
    if (Utf8ToCp932(utf8) != lfText) return KpEditDecode::kNotShiftJis;
    out.utf8 = std::move(utf8);
    out.crlf = crlfEnds >= lfEnds;
    return KpEditDecode::kOk;
}

bool EncodeKpEditText(const KpEditText& text, std::string& bytes) {
    std::string sjis = Utf8ToCp932(text.utf8);
    // A character Shift-JIS cannot hold becomes '?': one more '?' than the
    // text had means something would be lost.
    if (std::count(sjis.begin(), sjis.end(), '?') !=
        std::count(text.utf8.begin(), text.utf8.end(), '?')) {
        return false;
    }
    if (!text.crlf) {
        bytes = std::move(sjis);
        return true;
    }
    std::string out;
    out.reserve(sjis.size() + sjis.size() / 16);
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(sjis[i]);
        if (IsCp932LeadByte(c) && i + 1 < sjis.size()) {
            out += sjis[i];
            out += sjis[++i];
            continue;
        }
        if (c == '\n') out += '\r';
        out += static_cast<char>(c);
    }
    bytes = std::move(out);
    return true;
}

}  // namespace tav
