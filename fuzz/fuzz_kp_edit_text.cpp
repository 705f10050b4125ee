// The KP editor's reading of a KP file. Input: the file's bytes. A file that
// is taken for editing must save back to its own bytes, with only its line
// ends made alike (a file with mixed ends gets the ones it has most), and
// the KP entry parser must never accept what it cannot read back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "recording/kp_edit_text.h"
#include "recording/kp_entry.h"

namespace {

// `bytes` with every line end written as the file's chosen one.
std::string WithLineEnds(std::string_view bytes, bool crlf) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (bytes[i] == '\n' && crlf) out += '\r';
        out += bytes[i];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tav::KpEditText text;
    if (tav::DecodeKpEditText(bytes, text) == tav::KpEditDecode::kOk) {
        std::string back;
        if (!tav::EncodeKpEditText(text, back) || back != WithLineEnds(bytes, text.crlf))
            std::abort();
    }
    double value = 0;
    if (size < 64 && tav::ParseKpEntry(bytes, value)) {
        double again = 0;
        if (!tav::ParseKpEntry(tav::FormatKpEntry(value), again) || again != value) std::abort();
    }
    return 0;
}
