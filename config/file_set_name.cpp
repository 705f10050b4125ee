#include "config/file_set_name.h"

#include "base/text_codec.h"
#include "config/cp932_limit.h"
#include "config/site_code.h"

namespace tav {

FileSetNameFault CheckFileSetName(std::string_view utf8) {
    if (utf8.find_first_not_of(' ') == std::string_view::npos) return FileSetNameFault::kEmpty;
    if (Cp932Length(utf8) > kFileSetNameBytes) return FileSetNameFault::kTooLong;
    // A character CP932 cannot hold comes back as '?', which is refused.
    std::string cp = Utf8ToCp932(utf8);
    if (Cp932ToUtf8(cp) != utf8 || !IsSafeSiteCode(cp)) return FileSetNameFault::kUnsafe;
    // ".DAT" would hide the set; Windows drops a trailing point or blank, so
    // the set would no longer match its name there.
    if (utf8.front() == '.' || utf8.back() == '.' || utf8.back() == ' ') {
        return FileSetNameFault::kUnsafe;
    }
    return FileSetNameFault::kNone;
}

std::string RenameFailureText(std::string_view name, std::string_view extension) {
    std::string text = "ファイル名の変更ができません。:";
    text += name;
    text += '.';
    text += extension;
    return text;
}

std::string FileSetNameMessage(FileSetNameFault fault, std::string_view name,
                               std::string_view extension) {
    switch (fault) {
        case FileSetNameFault::kNone:
            return {};
        case FileSetNameFault::kEmpty:
            return kFileSetNameEmptyText;
        case FileSetNameFault::kTooLong:
            return kFileSetNameTooLongText;
        case FileSetNameFault::kUnsafe:
            break;
    }
    return RenameFailureText(name, extension);
}

}  // namespace tav
