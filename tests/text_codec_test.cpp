/*
 * Checks the conversion between UTF-8 and CP932 text and the helpers built on it: padding into
 * fixed-width fields, fitting a byte limit without splitting a double-byte character, turning
 * stored folder names into native paths, and replacing a file's contents so that a failed write
 * keeps the old file.
 */
#include "base/text_codec.h"

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "tests/test_support.h"

namespace tav {
namespace {

TEST(TextCodec, DefaultUnitsRoundTripThroughCp932) {
    for (const char* text : {"㎜", "Kw/㎡", "   ℃", "風向計", "ＫＰ", "ﾁｬﾝﾈﾙ", "  m/s"}) {
        std::string cp = Utf8ToCp932(text);
        EXPECT_EQ(Cp932ToUtf8(cp), text);
    }
    EXPECT_EQ(Utf8ToCp932("㎜"), "\x87\x6f");
    // Three double-byte characters take 6 bytes; below, three of them plus one ASCII letter take
    // 7.
    EXPECT_EQ(Utf8ToCp932("風向計").size(), 6u);
    EXPECT_EQ(Utf8ToCp932("磁方位Y").size(), 7u);
    EXPECT_EQ(Utf8ToCp932("ﾁｬﾝﾈﾙ").size(), 5u);  // half-width kana are single bytes
}

TEST(TextCodec, UnconvertibleTextBecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80"
                          "b"),
              "a?b");  // an emoji
    EXPECT_EQ(Utf8ToCp932("a\xFF"
                          "b"),
              "a?b");                       // not UTF-8
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a?");  // a lone lead byte
}

TEST(TextCodec, PadCopyNeverCutsADoubleByteCharacter) {
    std::string cp = Utf8ToCp932("観測地点");  // 8 bytes
    char field[8];
    // Width 7 cannot take the fourth character's two bytes, so the copy stops after 6 bytes and
    // pads one space; the byte after the width gets the terminator.
    PadCopy(field, 7, cp);
    EXPECT_EQ(std::string(field, 7), cp.substr(0, 6) + " ");
    EXPECT_EQ(field[7], '\0');
    char wide[12];
    // A short text is padded with spaces to the full width of 10, and a terminator follows at
    // index 10.
    PadCopy(wide, 10, "ABC");
    EXPECT_EQ(std::string(wide, 11), std::string("ABC       ") + '\0');
}

TEST(TextCodec, TrailBytesThatLookLikeABackslashStayInTheirCharacter) {
    // "ソ" is 0x83 0x5C in CP932: its second byte is the code of '\'.
    std::string cp = Utf8ToCp932("ソ");
    ASSERT_EQ(cp, "\x83\x5C");
    // A limit of 1 cannot hold the two-byte character, so nothing fits; a limit of 2 takes it
    // whole and never counts its second byte as a separator.
    EXPECT_EQ(Cp932FitLength(cp + "x", 1), 0u);
    EXPECT_EQ(Cp932FitLength(cp + "x", 2), 2u);
}

TEST(FileIo, StoredWindowsFoldersUseSlashes) {
    // Backslash separators become slashes, and a path already using slashes comes back unchanged.
    EXPECT_EQ(NativePath("..\\data"), "../data");
    EXPECT_EQ(NativePath("/srv/road"), "/srv/road");
}

TEST(FileIo, ReplaceFileContentsLeavesTheOldFileWhenItCannotWrite) {
    test::TempFolder dir;
    std::string name = dir.File("telgrp.dat");
    ASSERT_EQ(ReplaceFileContents(name, "first"), 0);
    ASSERT_EQ(ReplaceFileContents(name, "second"), 0);
    EXPECT_EQ(test::ReadBytes(name), "second");
    // A temporary file that cannot be created: the old contents stay.
    std::filesystem::create_directory(name + ".tmp~");
    // The nested folder makes the temporary name a folder that is not empty.
    std::filesystem::create_directory(name + ".tmp~/x");
    EXPECT_EQ(ReplaceFileContents(name, "third"), -1);
    EXPECT_EQ(test::ReadBytes(name), "second");
}

}  // namespace
}  // namespace tav
