/*
 * Tests that MoveFile replaces an existing target with the source's bytes and removes the source.
 * It covers two cases: source and target in the same folder, and source and target on different
 * file systems. The cross-file-system case puts the source in a tmpfs folder under /dev/shm. It is
 * skipped where that folder cannot be made or sits on the same device as the disk folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "tests/test_support.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// A folder in memory (tmpfs), removed afterwards; empty path when there is
// no /dev/shm.
class MemoryFolder {
  public:
    MemoryFolder() {
        char name[] = "/dev/shm/tavrin-move-XXXXXX";
        // mkdtemp fills in the XXXXXX in place and returns null on failure, leaving path_ empty so
        // a test can skip.
        if (::mkdtemp(name) != nullptr) path_ = name;
    }
    ~MemoryFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

dev_t DeviceOf(const fs::path& path) {
    struct stat st {};
    // A failed stat gives 0, so two failed stats compare equal and the cross-device test skips.
    return ::stat(path.c_str(), &st) == 0 ? st.st_dev : 0;
}

// More than one read's worth, so the copy has to loop.
std::string StillBytes() {
    std::string bytes;
    // Pieces are "BM", a number and a newline, added until the text first reaches 200000 bytes.
    for (int i = 0; bytes.size() < 200000; ++i) bytes += "BM" + std::to_string(i) + '\n';
    return bytes;
}

void ExpectMovedOverOldFile(const fs::path& fromFolder, const fs::path& toFolder) {
    const std::string from = (fromFolder / "StillCap.bmp").string();
    const std::string to = (toFolder / "20240101120000.bmp").string();
    const std::string bytes = StillBytes();
    test::WriteBytes(from, bytes);
    test::WriteBytes(to, "old");

    ASSERT_TRUE(MoveFile(from, to));
    EXPECT_EQ(test::ReadBytes(to), bytes);
    EXPECT_FALSE(fs::exists(from));
    // No file named after the target plus ".tmp~" may be left behind.
    EXPECT_FALSE(fs::exists(to + ".tmp~"));
}

TEST(FileMove, RenamesWithinAFolder) {
    test::TempFolder folder;
    ExpectMovedOverOldFile(folder.path(), folder.path());
}

TEST(FileMove, CopiesAcrossFileSystems) {
    MemoryFolder memory;
    test::TempFolder disk;
    if (memory.path().empty() || DeviceOf(memory.path()) == DeviceOf(disk.path())) {
        GTEST_SKIP() << "/dev/shm and " << disk.path() << " are not two file systems here";
    }
    // A plain rename cannot do it.
    const std::string probe = (memory.path() / "probe").string();
    test::WriteBytes(probe, "x");
    // A failed rename with EXDEV proves the folders really are on different devices. errno is read
    // right after the call.
    ASSERT_NE(std::rename(probe.c_str(), (disk.path() / "probe").c_str()), 0);
    ASSERT_EQ(errno, EXDEV);

    ExpectMovedOverOldFile(memory.path(), disk.path());
}

}  // namespace
}  // namespace tav
