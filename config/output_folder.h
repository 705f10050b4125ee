#pragma once

#include <string>

// The data output folder of the current point.

namespace tav {

// The stored folder with its trailing spaces removed, in UTF-8, with '\'
// read as a separator and written '/', ending with '/'. A relative folder
// stays relative to the program folder; an empty one is the program folder
// itself ("./").
std::string OutputFolderPath();

}  // namespace tav
