/*
 * Checks the KP edit text round trip. DecodeKpEditText turns Shift-JIS (CP932) bytes into UTF-8
 * with LF line ends and sets crlf for the line-end style, and EncodeKpEditText rebuilds the same
 * bytes from that. A refused decode (bytes that are not Shift-JIS, stray bytes, NUL or a bare CR)
 * leaves its output as it was. A refused encode (characters CP932 cannot hold) does the same.
 */
#include "recording/kp_edit_text.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"

namespace tav {
namespace {

TEST(KpEditText, ShiftJisFileDecodesAndEncodesBackToItsOwnBytes) {
    struct Case {
        const char* utf8WithLf;
        bool crlf;
    };
    for (const Case& c : {
             Case{"KP補正データ,LP\n2026/12/12 10:00:00,    5.000\n", true},
             Case{"視程　OFFSET[mV] =     -120\n26/12/12 10:00:00,   12.345,ｶｰﾌﾞ\n", false},
             Case{"KP補正データ", true},  // no line end at all
             Case{"", true},
             Case{"\n\n", false},
         }) {
        // Builds the on-disk form by putting a CR before every LF when crlf is set, so one UTF-8
        // text serves both line-end styles.
        std::string text = c.utf8WithLf;
        std::string withEnds;
        for (char ch : text) {
            if (ch == '\n' && c.crlf) withEnds += '\r';
            withEnds += ch;
        }
        const std::string bytes = Utf8ToCp932(withEnds);
        KpEditText decoded;
        ASSERT_EQ(DecodeKpEditText(bytes, decoded), KpEditDecode::kOk) << text;
        EXPECT_EQ(decoded.utf8, text);
        // Text with no LF at all decodes with crlf set; the cases without an LF are written with
        // crlf true so their bytes still come back unchanged.
        EXPECT_EQ(decoded.crlf, c.crlf || text.find('\n') == std::string::npos) << text;
        std::string back;
        ASSERT_TRUE(EncodeKpEditText(decoded, back));
        EXPECT_EQ(back, bytes) << text;
    }
}

TEST(KpEditText, MixedLineEndsFollowTheMajority) {
    KpEditText t;
    // Three CRLFs against two bare LFs, so crlf is true and every CRLF becomes LF. In
    // "a\nb\nc\r\n" two LFs outvote one CRLF, so crlf is false.
    ASSERT_EQ(DecodeKpEditText("a\r\nb\r\nc\nd\n\r\n", t), KpEditDecode::kOk);
    EXPECT_TRUE(t.crlf);
    EXPECT_EQ(t.utf8, "a\nb\nc\nd\n\n");
    ASSERT_EQ(DecodeKpEditText("a\nb\nc\r\n", t), KpEditDecode::kOk);
    EXPECT_FALSE(t.crlf);
}

TEST(KpEditText, BytesThatAreNotShiftJisAreRefused) {
    for (const std::string& bytes : {
             std::string("KP補正データ\r\n"),   // UTF-8
             std::string("KP\x81"),             // a lone lead byte at the end
             std::string("KP\x81\r\n"),         // a lead byte before the line end
             std::string("KP\x80\r\n"),         // not a Shift-JIS byte
             std::string("KP\xA0\r\n"),         // not a Shift-JIS byte
             std::string("KP\r\nx\0y\r\n", 9),  // binary
             std::string("KP\rdata\r\n"),       // a bare CR
         }) {
        // Pre-filled so the check below can see that a refused decode never writes to it.
        KpEditText t{"unchanged", true};
        EXPECT_EQ(DecodeKpEditText(bytes, t), KpEditDecode::kNotShiftJis) << bytes;
        EXPECT_EQ(t.utf8, "unchanged");
    }
}

TEST(KpEditText, TextShiftJisCannotHoldIsNotEncoded) {
    std::string bytes = "old";
    // The emoji and the Hangul text are outside CP932, so both encodes fail and bytes keeps "old".
    // The symbols in the third call are in CP932 and round trip.
    EXPECT_FALSE(EncodeKpEditText({"KP \xF0\x9F\x9A\x97\n", true}, bytes));  // an emoji
    EXPECT_FALSE(EncodeKpEditText({"한국\n", false}, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_TRUE(EncodeKpEditText({"what? ㎜ ℃ ～\n", false}, bytes));
    EXPECT_EQ(Cp932ToUtf8(bytes), "what? ㎜ ℃ ～\n");
}

}  // namespace
}  // namespace tav
