#include "config/output_folder.h"

#include "config/site_record.h"
#include "shell/file_io.h"
#include "shell/text_codec.h"

namespace tav {

std::string OutputFolderPath() {
    const auto& field = currentSite.tail.outputFolder;
    // Decoded first, so that the second byte of a double-byte character is
    // never taken for a '\'.
    std::string path = NativePath(Cp932ToUtf8(TrimRight(FieldText(field.data(), field.size()))));
    if (path.empty()) return "./";
    if (path.back() != '/') path += '/';
    return path;
}

}  // namespace tav
