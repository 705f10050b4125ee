// Arbitrary bytes as a data terminal's TEST reply: the first byte is the
// seconds digit of the last record, the rest the reply line up to its first
// NUL (as the line read leaves it). A record must be of a known length and
// carry its seconds digit where the date part says.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "comm/data_terminal.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char lastDigit = static_cast<char>(data[0]);
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    line = line.substr(0, line.find('\0'));
    const tav::PollReplyCheck check = tav::CheckPollReply(line, lastDigit);
    switch (check.kind) {
        case tav::PollReply::Record: {
            Check(check.format.known);
            Check(tav::RecordFormatOfLength(line.size()).channels == check.format.channels);
            const std::size_t start = line[2] == '/' ? 0 : 2;
            Check(check.secondDigit == line[start + 16]);
            Check(check.secondDigit != lastDigit);
            break;
        }
        case tav::PollReply::BadLength:
            Check(check.format.channels == 12);
            break;
        case tav::PollReply::Skip:
            Check(line.starts_with('?'));
            break;
        case tav::PollReply::NoDate:
        case tav::PollReply::SameSecond:
            break;
    }
    return 0;
}
