#pragma once

#include <string>
#include <string_view>

// The data output folder of the current point.

namespace tav {

// The stored folder with its trailing spaces removed, in UTF-8, with '\'
// read as a separator and written '/', ending with '/'. A relative folder
// stays relative to the program folder; an empty one is the program folder
// itself ("./").
std::string OutputFolderPath();

// The same for a folder text in its stored form (CP932, as the field holds
// it), before it is stored.
std::string OutputFolderPathOf(std::string_view cp932);

// The folder the recordings of a stored folder text go to, made absolute
// against the program folder when it is relative.
std::string ResolvedOutputFolder(std::string_view cp932);

}  // namespace tav
