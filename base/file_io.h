#pragma once

#include <string>
#include <string_view>

// File helpers shared by the settings, tables and recording files.

namespace tav {

// A folder or file name as stored in settings (files made on Windows use
// '\' as separator) turned into this system's form with '/'.
std::string NativePath(std::string_view stored);

// Replaces the file `name` with `bytes`: writes a temporary file beside it,
// syncs it to disk and renames it over the old one, so a failed write never
// leaves a half-written file. Returns 0, or −1 (the old file is untouched).
int ReplaceFileContents(const std::string& name, std::string_view bytes);

// Moves the file `from` to `to` (replacing it). Within one file system a
// rename; across file systems (EXDEV) the bytes are copied into a temporary
// file beside `to`, synced and renamed over it before `from` is removed.
// Returns false when the file could not be moved; `to` is then untouched.
bool MoveFile(const std::string& from, const std::string& to);

// Writes all of `bytes` to an open file and syncs its data to disk.
bool WriteSynced(int fd, std::string_view bytes);

// Appends `bytes` to a file (created when missing) and syncs it to disk
// before returning: what was appended survives a killed process or a power
// cut. Returns false on any failure.
bool AppendSynced(const std::string& name, std::string_view bytes);

// The existing file whose name matches `path`'s last component without
// regard to case (Windows names ignore case), or `path` itself when there is
// an exact match or none at all.
std::string FindIgnoringCase(const std::string& path);

// The next line of `text` from `pos` (advanced past it), without its line
// end: LF, or CR LF as files written on Windows have it. False at the end.
bool NextTextLine(std::string_view text, std::size_t& pos, std::string_view& line);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::string& name, std::string& out);

}  // namespace tav
