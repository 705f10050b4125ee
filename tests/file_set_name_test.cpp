// The new name of a file set: the byte limit of typed text and the names a
// file set cannot take.

#include "config/file_set_name.h"

#include <gtest/gtest.h>

#include <string>

#include "config/cp932_limit.h"

namespace tav {
namespace {

// A kanji is two CP932 bytes but three UTF-8 bytes. So "道路" counts 4, and a 3-byte limit keeps
// only "道" rather than half of "路".
TEST(Cp932Limit, CountsCp932BytesAndNeverCutsADoubleByteCharacter) {
    struct Case {
        std::string text;
        std::size_t max;
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {"abc", 2, 3, "ab"},    {"道路", 4, 4, "道路"}, {"道路", 3, 4, "道"},
        {"a道路", 4, 5, "a道"}, {"ｶﾒﾗ", 2, 3, "ｶﾒ"},  // half-width katakana: one byte each
        {"", 5, 0, ""},         {"a😀b", 2, 3, "a😀"},  // not in CP932: stored as '?', one byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cp932Length(c.text), c.length);
        EXPECT_EQ(Cp932Prefix(c.text, c.max), c.prefix);
    }
    // With 61 kanji, a 120-byte limit keeps 60 of them, which is 180 UTF-8 bytes. With a leading
    // "x", 59 kanji make 1+118=119 bytes and a 60th would make 121, so only 59 fit.
    std::string kanji;
    for (int i = 0; i < 61; ++i) kanji += "測";
    EXPECT_EQ(Cp932Prefix(kanji, 120).size(), 60u * 3);
    EXPECT_EQ(Cp932Prefix("x" + kanji, 120), "x" + kanji.substr(0, 59 * 3));
}

TEST(FileSetName, NamesThatCannotNameTheSetAreRefused) {
    // Sixty kanji are exactly 120 CP932 bytes, the longest name accepted. Adding one ASCII byte
    // gives kTooLong.
    std::string longest;
    for (int i = 0; i < 60; ++i) longest += "観";
    struct Case {
        std::string name;
        FileSetNameFault fault;
    } cases[] = {
        {"20100315100000", FileSetNameFault::kNone},
        {"国道１号_上り", FileSetNameFault::kNone},
        {"a.b", FileSetNameFault::kNone},
        {longest, FileSetNameFault::kNone},
        {"", FileSetNameFault::kEmpty},
        {"   ", FileSetNameFault::kEmpty},
        {longest + "x", FileSetNameFault::kTooLong},
        {"../x", FileSetNameFault::kUnsafe},
        {"a/b", FileSetNameFault::kUnsafe},
        {"a\\b", FileSetNameFault::kUnsafe},
        {"..", FileSetNameFault::kUnsafe},
        {"a..b", FileSetNameFault::kUnsafe},
        {"a\tb", FileSetNameFault::kUnsafe},
        {std::string("a\x01"
                     "b"),
         FileSetNameFault::kUnsafe},
        {"a\x7f", FileSetNameFault::kUnsafe},
        {"a:b", FileSetNameFault::kUnsafe},
        {"a*b", FileSetNameFault::kUnsafe},
        {"a?b", FileSetNameFault::kUnsafe},
        {"a\"b", FileSetNameFault::kUnsafe},
        {"a<b>", FileSetNameFault::kUnsafe},
        {"a|b", FileSetNameFault::kUnsafe},
        {".hidden", FileSetNameFault::kUnsafe},
        {"name.", FileSetNameFault::kUnsafe},
        {"name ", FileSetNameFault::kUnsafe},
        {"a😀", FileSetNameFault::kUnsafe},
    };
    // Each case checks the single fault reported. Whitespace-only names count as empty, and an
    // emoji makes a name unsafe rather than long.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckFileSetName(c.name), c.fault);
    }
}

// The unsafe message quotes the refused name, then a dot and the extension passed in. kNone yields
// an empty text, and RenameFailureText builds the same name.ext form.
TEST(FileSetName, EachRefusalHasItsMessage) {
    EXPECT_EQ(FileSetNameMessage(FileSetNameFault::kNone, "a", "DAT"), "");
    EXPECT_EQ(FileSetNameMessage(FileSetNameFault::kEmpty, "", "DAT"),
              "新しいデータファイル名を入力してください。");
    EXPECT_EQ(FileSetNameMessage(FileSetNameFault::kTooLong, "x", "DAT"),
              "データファイル名が長すぎます。（120バイトまで）");
    EXPECT_EQ(FileSetNameMessage(FileSetNameFault::kUnsafe, "a/b", "DAT"),
              "ファイル名の変更ができません。:a/b.DAT");
    EXPECT_EQ(RenameFailureText("新", "KP"), "ファイル名の変更ができません。:新.KP");
}

}  // namespace
}  // namespace tav
