#pragma once

#include <string_view>
#include <vector>

// The video profile files ("cbr640.prx", "cbr800.prx", "cbr640480.prx",
// "cbr960720.prx") as the program delivers them into its folder.

namespace tav::sim {

struct DeliveredFile {
    const char* name;
    std::string_view bytes;
};

const std::vector<DeliveredFile>& DeliveredProfileFiles();

}  // namespace tav::sim
