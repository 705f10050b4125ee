#pragma once

#include <string>

// The texts printed above and below the graphs, and the KP table the KP
// conversion wrote last: its first line is the graphs' first header line,
// and saving from the graph dialog writes that line back into it.
// User-interface thread only; they live for the program's run.

namespace tav {

inline constexpr std::size_t kGraphTextBytes = 255;  // Shift-JIS bytes a line holds

struct GraphTextsRecord {
    std::string header1, header2, footer1, footer2;  // UTF-8
    std::string kpTablePath;                         // empty until a conversion wrote one
};

extern GraphTextsRecord GraphTexts;

// The KP conversion wrote `path`, whose first line is `title`.
void RememberKpTable(const std::string& path, const std::string& title);

// Writes header line 1 as the first line of the remembered KP table, the
// rest unchanged; the new table replaces the old one whole, so a failure
// leaves the old one. 0, or −1 (also when no table was written).
int WriteHeaderIntoKpTable();

}  // namespace tav
