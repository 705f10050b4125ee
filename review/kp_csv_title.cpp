#include "review/kp_csv_title.h"

#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "base/text_codec.h"
#include "review/graph_settings.h"

namespace tav {

CsvTitleResult WriteGraphTitleIntoCsv() {
    const std::string& file = GraphSettings.kpCsvFile;
    std::error_code error;
    // The error_code overload does not throw; an empty path or a failed check reports NoFile
    // rather than Failed.
    if (file.empty() || !std::filesystem::exists(file, error)) return CsvTitleResult::NoFile;
    std::string text;
    if (!ReadWholeFile(file, text)) return CsvTitleResult::Failed;
    const std::size_t firstLineEnd = text.find('\n');
    const std::string rest =
        firstLineEnd == std::string::npos ? std::string() : text.substr(firstLineEnd + 1);
    // A file without a newline ends up holding only the new title line.
    const std::string titled = Utf8ToCp932(GraphSettings.headers[0]) + "\r\n" + rest;
    return ReplaceFileContents(file, titled) == 0 ? CsvTitleResult::Written
                                                  : CsvTitleResult::Failed;
}

}  // namespace tav
