// Arbitrary bytes as monitor.dat: the page is always one the monitor has,
// and what was decoded encodes to twenty bytes that decode the same.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "review/monitor_file.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tav::MonitorFile file = tav::DecodeMonitorFile(bytes);
    Check(file.Page() >= 0 && file.Page() <= tav::kMonitorOverviewPage);
    const std::string encoded = tav::EncodeMonitorFile(file);
    Check(encoded.size() == static_cast<size_t>(tav::kMonitorFileSize));
    Check(tav::DecodeMonitorFile(encoded) == file);
    return 0;
}
