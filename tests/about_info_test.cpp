/*
 * Checks the about-box texts against the machine itself: total memory against /proc/meminfo, free
 * space and mount point against statvfs and the folder tree, and a file's time against one set
 * with utimensat.
 */
#include "shell/about_info.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <ctime>
#include <fstream>
#include <regex>

#include "tests/test_support.h"

namespace tav {
namespace {

TEST(AboutInfo, TotalMemoryIsTheMachinesInKilobytes) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long kb = 0;
    std::string unit;
    // The first line of /proc/meminfo holds the MemTotal key, its size and the unit.
    ASSERT_TRUE(meminfo >> key >> kb >> unit);
    ASSERT_EQ(key, "MemTotal:");
    EXPECT_EQ(TotalMemoryText(), std::to_string(kb) + " KB");
}

TEST(AboutInfo, FreeSpaceNamesTheFileSystemsMountPoint) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "a" / "b");
    std::string sub = (folder.path() / "a" / "b").string();
    std::string mount = MountPointOf(sub);
    ASSERT_FALSE(mount.empty());
    // A mount point is its own mount point, and the root is its own.
    EXPECT_EQ(MountPointOf(mount), mount);
    EXPECT_EQ(MountPointOf("/"), "/");
    std::string real = std::filesystem::canonical(sub).string();
    // rfind from 0 is a starts-with check: the real path must begin with the mount point and a
    // separator, or with "/" when the root is the mount.
    EXPECT_EQ(real.rfind(mount == "/" ? "/" : mount + "/", 0), 0u) << real << " " << mount;

    std::string text = FreeSpaceText(sub);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, std::regex("([0-9]+) KB \\(ﾄﾞﾗｲﾌﾞ (.+)\\)"))) << text;
    EXPECT_EQ(m[2].str(), mount);
    struct statvfs vfs {};
    ASSERT_EQ(statvfs(sub.c_str(), &vfs), 0);
    double expected = static_cast<double>(vfs.f_bavail) * vfs.f_frsize / 1024;
    // The free space may change between the two readings, so 1 % plus 1024 KB is allowed.
    EXPECT_NEAR(std::stod(m[1].str()), expected, expected * 0.01 + 1024);
}

TEST(AboutInfo, UnreadableFolderGivesUnknown) {
    EXPECT_EQ(FreeSpaceText("/no/such/folder"), "不明");
    EXPECT_EQ(MountPointOf("/no/such/folder"), "");
    EXPECT_EQ(FileTimeText("/no/such/file"), "不明");
}

TEST(AboutInfo, FileTimeIsTheLocalModificationTime) {
    test::TempFolder folder;
    std::string file = folder.File("prog");
    test::WriteBytes(file, "x");
    std::tm local{};
    local.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is the twelfth month.
    local.tm_mon = 11;
    local.tm_mday = 1;
    local.tm_hour = 8;
    local.tm_min = 5;
    local.tm_sec = 7;
    // −1 lets mktime work out daylight time itself.
    local.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    EXPECT_EQ(FileTimeText(file), "2026-12-01 08.05.07");
}

TEST(AboutInfo, ReadsTheRunningProgramsValues) {
    AboutInfo info = ReadAboutInfo();
    EXPECT_EQ(info.totalMemory, TotalMemoryText());
    EXPECT_TRUE(std::regex_match(
        info.programTime, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}\\.[0-9]{2}\\.[0-9]{2}")))
        << info.programTime;
    EXPECT_NE(info.freeSpace, "不明");
    EXPECT_EQ(info.version, kVersionLabel);
}

}  // namespace
}  // namespace tav
