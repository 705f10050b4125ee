#pragma once

#include <functional>
#include <string>
#include <vector>

// The KP file conversion: the loaded, KP-corrected drive exported as CSV
// tables (Shift-JIS, CR LF), either one row per 10 m of KP or one row per
// recorded second, split into sections wherever the KP jumps by more than
// 1 km in one second.

namespace tav {

enum class KpConversionMode { TenMetre, Sample };

struct KpSection {
    std::string file;      // the section's CSV file
    double fromKm = 0.0;   // section start / 100
    double toKm = 0.0;     // section end / 100
    bool written = false;  // the file could be created and written
    bool kept = false;     // left on disk after the question
};

// Asked when a section is closed; false deletes its file.
using KeepSection = std::function<bool(const KpSection&)>;

// The CSV name of section `index` (0 first) of a data file: the data file's
// name with "CSV" for its last three characters; later sections add "_2",
// "_3", … before the extension.
std::string KpSectionFileName(const std::string& dataFile, int index);

// The question shown when a section is closed.
std::string KpSectionQuestion(const KpSection& section);

// Converts the loaded drive. Returns the sections in order.
std::vector<KpSection> ConvertKpFile(KpConversionMode mode, const KeepSection& keep);

// The first line of a section file (UTF-8): fourteen ideographic spaces and
// the date and time in full-width figures.
std::string KpCsvTitle(int year, int month, int day, int hour, int minute);

}  // namespace tav
