/*
 * Checks ReadKpFile, which reads a Shift-JIS KP file into the global KpAnchors table (time, KP and
 * label per line, count and direction) and sets the visibility offset from its header. It also
 * checks the line formatters KpFileHeader and KpAnchorLine. The fixture clears KpAnchors and the
 * offset before each test, and Write stores UTF-8 text as CP932 under the one name the tests read.
 * The reads cover both header forms, two-digit years, the direction derived from the anchors, a
 * missing file, the 256-anchor cap and damaged lines.
 */
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "recording/correction_tables.h"
#include "recording/kp_anchors.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav {
namespace {

class KpFileTest : public test::ProgramFolderTest {
  protected:
    // KpAnchors and the offset are globals, so each test starts from an empty table and a zero
    // offset.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        KpAnchors = KpAnchorTable{};
        SetVisibilityOffset(0.0);
    }
    void Write(const std::string& utf8) {
        test::WriteBytes(File("100315142507.KP"), Utf8ToCp932(utf8));
    }
};

TEST_F(KpFileTest, ReadsHeaderAnchorsAndLabels) {
    // CRLF and LF line ends read alike. The offset header gives 123, the third field is the label,
    // and labels are cut to 16 bytes.
    Write(
        "視程　OFFSET[mV] =      123\r\n"
        "2010/03/15 14:25:07,    5.000\r\n"
        "2010/03/15 14:30:00,    6.000,橋梁起点\r\n"
        "2010/03/15 14:35:00,    7.125,ABCDEFGHIJKLMNOPQRSTU\n");
    ReadKpFile(File("100315142507.KP"));
    ASSERT_EQ(KpAnchors.count, 3);
    EXPECT_EQ(VisibilityOffset(), 123.0);
    EXPECT_TRUE((KpAnchors.time[1].year == 2010 && KpAnchors.time[1].month == 3 &&
                 KpAnchors.time[1].day == 15 && KpAnchors.time[1].hour == 14 &&
                 KpAnchors.time[1].minute == 30 && KpAnchors.time[1].second == 0));
    EXPECT_EQ(KpAnchors.kp[0], 5.0);
    EXPECT_EQ(KpAnchors.kp[2], 7.125);
    EXPECT_EQ(KpAnchors.label[0], "");
    EXPECT_EQ(KpAnchors.label[1], "橋梁起点");
    EXPECT_EQ(KpAnchors.label[2], "ABCDEFGHIJKLMNOP");  // 16 bytes at most
    // The KP rises 5, 6, 7.125 over the anchors, so the direction is 0.
    EXPECT_EQ(KpAnchors.direction, 0);
}

TEST_F(KpFileTest, TwoDigitYearsAndADescendingRoad) {
    // The ",LP" header form has no offset, so the 55 set just before is cleared to 0. Two-digit
    // years stay as read (10, not 2010), and the fall from 12 to 11 gives direction 1.
    Write("KP補正データ,LP\n10/03/15 14:25:07,   12.000\n10/03/15 14:26:07,   11.000\n");
    SetVisibilityOffset(55.0);
    ReadKpFile(File("100315142507.kp"));  // found whatever the case of its name
    ASSERT_EQ(KpAnchors.count, 2);
    EXPECT_EQ(VisibilityOffset(), 0.0);  // this header carries no offset
    EXPECT_EQ(KpAnchors.time[0].year, 10);
    EXPECT_EQ(KpAnchors.time[1].minute, 26);
    EXPECT_EQ(KpAnchors.kp[1], 11.0);
    EXPECT_EQ(KpAnchors.direction, 1);
}

// The missing file empties the anchor table, but the direction of 1 set by the earlier descending
// file remains.
TEST_F(KpFileTest, AMissingFileLeavesNoAnchorsButTheEarlierValues) {
    Write("KP補正データ\n2010/03/15 14:25:07,   12.000\n2010/03/15 14:26:07,   11.000\n");
    ReadKpFile(File("100315142507.KP"));
    ReadKpFile(File("missing.KP"));
    EXPECT_EQ(KpAnchors.count, 0);
    EXPECT_EQ(KpAnchors.direction, 1);  // the earlier read's
}

// After a descending file, the next file's direction is its own: a single
// anchor (above the earlier second anchor) or none gives 0. The live KP
// direction is never touched.
TEST_F(KpFileTest, TheDirectionComesFromTheFileReadAlone) {
    struct Case {
        const char* name;
        std::string anchors;
        int16_t direction;
    };
    const std::vector<Case> cases = {
        {"one anchor", "2010/03/15 14:25:07,   20.000\n", 0},
        {"one anchor below", "2010/03/15 14:25:07,    3.000\n", 0},
        {"no anchor", "", 0},
        {"ascending", "2010/03/15 14:25:07,   20.000\n2010/03/15 14:26:07,   21.000\n", 0},
        {"descending", "2010/03/15 14:25:07,   20.000\n2010/03/15 14:26:07,   19.000\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("KP補正データ\n2010/03/15 14:25:07,   12.000\n2010/03/15 14:26:07,   11.000\n");
        ReadKpFile(File("100315142507.KP"));
        // Each case starts from a descending read, and kpDirection is set to 0 so the test can
        // show that ReadKpFile never writes it.
        ASSERT_EQ(KpAnchors.direction, 1);
        KpState.kpDirection = 0;
        Write("KP補正データ\n" + c.anchors);
        ReadKpFile(File("100315142507.KP"));
        EXPECT_EQ(KpAnchors.direction, c.direction);
        EXPECT_EQ(KpState.kpDirection, 0);
    }
}

// Of 300 anchor lines only 256 are kept, and the 2000-character line after them does no harm.
TEST_F(KpFileTest, AtMost256AnchorsAndDamagedLinesAreHarmless) {
    std::string text = "KP補正データ\n";
    for (int i = 0; i < 300; ++i) text += "2010/03/15 14:25:07,    1.000\n";
    text += std::string(2000, 'x') + "\n";
    Write(text);
    ReadKpFile(File("100315142507.KP"));
    EXPECT_EQ(KpAnchors.count, 256);
    // "1.2.3" is not a number, so the offset is 0. Each of the three damaged lines after the
    // header still counts as an anchor, giving a count of 3.
    Write("視程　OFFSET[mV] =   1.2.3\nnonsense\n,\n2010/13\n");
    ReadKpFile(File("100315142507.KP"));
    EXPECT_EQ(VisibilityOffset(), 0.0);  // a second point makes the number 0
    EXPECT_EQ(KpAnchors.count, 3);
    // sizeof − 1 drops only the literal's own terminator and keeps the embedded NULs; after the
    // header line two lines remain, so the count is 2.
    static constexpr char kWithNuls[] = "\0\n\0\0\n2010/03/15 14:25:07,\0  1.5,\0\n";
    test::WriteBytes(File("100315142507.KP"), std::string(kWithNuls, sizeof kWithNuls - 1));
    ReadKpFile(File("100315142507.KP"));
    EXPECT_EQ(KpAnchors.count, 2);
}

TEST(KpFileLines, HeaderFormsAndAnchorLines) {
    // The offset is rounded and right-aligned in nine characters after "=": −12.4 gives "
    // -12". For 0, the CP932 prefix takes 18 bytes and one pad space follows, so seven spaces and
    // the "0" are found at byte 19. Anchor KPs are right-aligned in nine characters with three
    // decimals.
    EXPECT_EQ(KpFileHeader(false, 0, false), "KP補正データ");
    EXPECT_EQ(KpFileHeader(false, 0, true), "KP補正データ,LP");
    EXPECT_EQ(KpFileHeader(true, -12.4, false), "視程　OFFSET[mV] =      -12");
    EXPECT_EQ(Utf8ToCp932(KpFileHeader(true, 0, false)).find("       0"), 19u);
    EXPECT_EQ(KpAnchorLine("2010/03/15 14:25:07", 12.345), "2010/03/15 14:25:07,   12.345");
}

}  // namespace
}  // namespace tav
