#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The new name of a recorded file set ("データファイル名の変更"): the base
// name its data file, KP file and video file take, typed in UTF-8 and
// limited in CP932 bytes.

namespace tav {

inline constexpr std::size_t kFileSetNameBytes = 120;

// Why a new name is refused.
enum class FileSetNameFault {
    kNone,     // usable
    kEmpty,    // nothing typed (or only blanks)
    kTooLong,  // more than 120 CP932 bytes
    kUnsafe,   // would not name a file in the data folder: a '/' or '\', "..",
               // a control character, one of : * ? " < > |, a character CP932
               // cannot hold, or a name that starts with a '.' or ends in a
               // '.' or a blank
};

FileSetNameFault CheckFileSetName(std::string_view utf8);

inline constexpr const char* kFileSetNameEmptyText = "新しいデータファイル名を入力してください。";
inline constexpr const char* kFileSetNameTooLongText =
    "データファイル名が長すぎます。（120バイトまで）";

// "ファイル名の変更ができません。:%s.%s" with the name and the extension
// without its leading point (so it reads N.DAT).
std::string RenameFailureText(std::string_view name, std::string_view extension);

// The message for a refused name; the data file's extension (without the
// point) completes the text of an unusable name. Empty for kNone.
std::string FileSetNameMessage(FileSetNameFault fault, std::string_view name,
                               std::string_view extension);

}  // namespace tav
