#include "review/graph_texts.h"

#include "base/file_io.h"
#include "base/text_codec.h"

namespace tav {

GraphTextsRecord GraphTexts;

void RememberKpTable(const std::string& path, const std::string& title) {
    GraphTexts.kpTablePath = path;
    GraphTexts.header1 = title;
}

int WriteHeaderIntoKpTable() {
    if (GraphTexts.kpTablePath.empty()) return -1;
    std::string table;
    if (!ReadWholeFile(GraphTexts.kpTablePath, table)) return -1;
    const std::size_t firstLineEnd = table.find('\n');
    const std::string rest =
        firstLineEnd == std::string::npos ? std::string() : table.substr(firstLineEnd + 1);
    const std::string header = Utf8ToCp932(GraphTexts.header1);
    return ReplaceFileContents(
        GraphTexts.kpTablePath,
        header.substr(0, Cp932FitLength(header, kGraphTextBytes)) + "\r\n" + rest);
}

}  // namespace tav
