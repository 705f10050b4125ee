/*
 * Tests LoadAccessLockFlags, which reads 20 little-endian int32 lock flags from the program
 * folder: a missing, short or unreadable file leaves every flag zero and returns −1, with a log
 * entry naming the file for all but the missing case. Also checks that each guarded command in
 * LockGroups is known and sits in one group only.
 */
#include "shell/access_lock_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "base/error_log.h"
#include "shell/command_table.h"
#include "shell/enable_rules.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav {
namespace {

// The file as the lock settings write it: 20 little-endian int32.
std::string LockFileBytes(const std::array<int32_t, kLockGroupCount>& flags) {
    std::string bytes;
    for (int32_t flag : flags) {
        auto v = static_cast<uint32_t>(flag);
        // Least significant byte first: flag 1 gives the bytes 01 00 00 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    return bytes;
}

class AccessLockFileTest : public test::ProgramFolderTest {
  protected:
    // Every flag is set to 1 first, so a load that zeroes them is visible.
    void PresetFlags() { AccessLock.lockFlags.fill(1); }
    bool AllFlagsZero() const {
        for (int32_t flag : AccessLock.lockFlags) {
            if (flag != 0) return false;
        }
        return true;
    }
    std::string Log() const {
        return std::filesystem::exists(File(kErrorLogName)) ? test::ReadBytes(File(kErrorLogName))
                                                            : std::string();
    }
};

TEST_F(AccessLockFileTest, MissingFileLocksNothingAndLogsNothing) {
    PresetFlags();
    EXPECT_EQ(LoadAccessLockFlags(), -1);
    EXPECT_TRUE(AllFlagsZero());
    EXPECT_EQ(Log(), "");
}

TEST_F(AccessLockFileTest, ReadsTwentyLittleEndianFlagsInGroupOrder) {
    std::array<int32_t, kLockGroupCount> flags{};
    // Each flag gets its own byte pattern, plus 256 when i is not a multiple of 3, so swapped or
    // shifted bytes give a different value; e.g. i = 2 gives 0x02020202 + 0x100 = 0x02020302.
    for (int i = 0; i < kLockGroupCount; ++i) flags[i] = i * 0x01010101 + (i % 3 == 0 ? 0 : 256);
    // A negative flag checks that the top byte's sign survives.
    flags[19] = -2;
    test::WriteBytes(File(kAccessLockFileName), LockFileBytes(flags));
    EXPECT_EQ(LoadAccessLockFlags(), 0);
    EXPECT_EQ(AccessLock.lockFlags, flags);
    EXPECT_EQ(Log(), "");
}

TEST_F(AccessLockFileTest, BytesPastTheTwentiethFlagAreIgnored) {
    std::array<int32_t, kLockGroupCount> flags{};
    flags[4] = 1;
    test::WriteBytes(File(kAccessLockFileName), LockFileBytes(flags) + std::string(8, '\x01'));
    EXPECT_EQ(LoadAccessLockFlags(), 0);
    EXPECT_EQ(AccessLock.lockFlags, flags);
}

TEST_F(AccessLockFileTest, ShortFileIsLoggedAndLocksNothing) {
    std::array<int32_t, kLockGroupCount> flags;
    flags.fill(1);
    // Sizes below the 80 bytes of 20 flags, from empty to one byte short.
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{40}, std::size_t{79}}) {
        SCOPED_TRACE(size);
        std::filesystem::remove(File(kErrorLogName));
        test::WriteBytes(File(kAccessLockFileName), LockFileBytes(flags).substr(0, size));
        PresetFlags();
        EXPECT_EQ(LoadAccessLockFlags(), -1);
        EXPECT_TRUE(AllFlagsZero());
        EXPECT_NE(Log().find(kAccessLockFileName), std::string::npos);
    }
}

TEST_F(AccessLockFileTest, UnreadableFileIsLoggedAndLocksNothing) {
    // A folder under the file's name makes opening or reading it fail.
    std::filesystem::create_directory(File(kAccessLockFileName));
    PresetFlags();
    EXPECT_EQ(LoadAccessLockFlags(), -1);
    EXPECT_TRUE(AllFlagsZero());
    EXPECT_NE(Log().find(kAccessLockFileName), std::string::npos);
}

TEST_F(AccessLockFileTest, ReadsFromTheProgramFolderWhateverTheCurrentFolder) {
    std::array<int32_t, kLockGroupCount> flags{};
    flags[4] = 1;  // 接続/切断
    test::WriteBytes(File(kAccessLockFileName), LockFileBytes(flags));
    // Leaving the program folder shows the loader returns to it before opening the file.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_EQ(LoadAccessLockFlags(), 0);
    // Flag index 4 is group 5 (LockGroupOf gives index + 1), which keeps kCmdConnect disabled
    // until AccessLock.unlocked is raised.
    EXPECT_FALSE(IsCommandEnabled(kCmdConnect));
    AccessLock.unlocked = 1;
    EXPECT_TRUE(IsCommandEnabled(kCmdConnect));
}

TEST(LockGroupsTest, EveryGuardedCommandIsKnownAndInOneGroupOnly) {
    ASSERT_EQ(LockGroups().size(), static_cast<std::size_t>(kLockGroupCount));
    std::set<int32_t> seen;
    for (std::size_t g = 0; g < LockGroups().size(); ++g) {
        for (int32_t id : LockGroups()[g].commands) {
            SCOPED_TRACE(id);
            EXPECT_NE(FindCommand(id), nullptr);
            EXPECT_TRUE(seen.insert(id).second);
            // Group numbers start at 1; 0 means a command outside every group, as the last two
            // checks show.
            EXPECT_EQ(LockGroupOf(id), static_cast<int>(g) + 1);
        }
    }
    EXPECT_TRUE(LockGroups()[3].commands.empty());  // 条件設定 guards nothing here
    EXPECT_EQ(LockGroupOf(kCmdKpSet), 0);
    EXPECT_EQ(LockGroupOf(kCmdPrint), 0);
}

}  // namespace
}  // namespace tav
