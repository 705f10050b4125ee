#include "config/output_folder.h"

#include "base/file_io.h"
#include "base/text_codec.h"
#include "config/site_record.h"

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
