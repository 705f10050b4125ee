#include "config/output_folder.h"

#include "base/file_io.h"
#include "base/text_codec.h"
#include "config/site_record.h"
#include "state/program_folder.h"

namespace tav {

std::string OutputFolderPath() {
    const auto& field = currentSite.tail.outputFolder;
    return OutputFolderPathOf(FieldText(field.data(), field.size()));
}

std::string OutputFolderPathOf(std::string_view cp932) {
    // Decoded first, so that the second byte of a double-byte character is
    // never taken for a '\'.
    std::string path = NativePath(Cp932ToUtf8(TrimRight(cp932)));
    if (path.empty()) return "./";
    if (path.back() != '/') path += '/';
    return path;
}

std::string ResolvedOutputFolder(std::string_view cp932) {
    std::string path = OutputFolderPathOf(cp932);
    if (path.front() == '/' || ProgramFolder.path.empty()) return path;
    return ProgramFolder.path + '/' + path;
}

}  // namespace tav
