#pragma once

#include <string>

// The values the About box shows about the machine and the program.

namespace tav {

inline constexpr const char* kVersionLabel = "Tavrin Version 1.0";
inline constexpr const char* kUnknownText = "不明";

struct AboutInfo {
    std::string totalMemory;  // "%lu KB"
    std::string freeSpace;    // "%lu KB (ﾄﾞﾗｲﾌﾞ <mount point>)" or "不明"
    std::string programTime;  // "%Y-%m-%d %H.%M.%S"
    std::string version;
};

// Reads the machine's total physical memory, the free space of the current
// folder's file system and the modification time of the running program.
AboutInfo ReadAboutInfo();

// The total physical memory in KB as "%lu KB", or "不明".
std::string TotalMemoryText();

// The space free for the user on the file system that holds `folder`, in KB,
// with the folder where that file system is mounted standing in for a drive
// letter: "1234 KB (ﾄﾞﾗｲﾌﾞ /home)". "不明" when it cannot be read.
std::string FreeSpaceText(const std::string& folder);

// The modification time of `file` in local time as "%Y-%m-%d %H.%M.%S", or
// "不明".
std::string FileTimeText(const std::string& file);

// The folder where the file system holding `path` is mounted: the highest
// folder above it on the same device. Empty when `path` cannot be read.
std::string MountPointOf(const std::string& path);

}  // namespace tav
