/*
 * Checks the message services against the error log file and the fake UI held in ui_. ShowError
 * logs an entry prefixed "D]" and shows a box; a ShowError made while that box is open only logs,
 * and a long text runs on into continuation slots. The message window opens once and closes once,
 * logging both events. Confirm maps the answers in order to kConfirmOk and kConfirmCancel, and the
 * progress figure's percent text is checked, including that it reports only changes.
 */
#include "base/message_services.h"

#include <gtest/gtest.h>

#include "base/error_log.h"
#include "tests/test_support.h"

namespace tav {
namespace {

class MessageServicesTest : public test::ProgramFolderTest {
  protected:
    // The message texts of the log's entries, in slot order.
    std::vector<std::string> Entries() {
        // The log is read as a 44-byte head followed by 66-byte slots, with each slot's text in
        // the 44 bytes from offset 20. Trailing spaces are trimmed, so the first slot's text is
        // log[64..108).
        std::string log = test::ReadBytes(File(kErrorLogName));
        std::vector<std::string> out;
        for (std::size_t pos = 44; pos + 66 <= log.size(); pos += 66) {
            out.push_back(std::string(TrimRight(log.substr(pos + 20, 44))));
        }
        return out;
    }
    static std::string_view TrimRight(std::string_view s) {
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    }
};

TEST_F(MessageServicesTest, ShowErrorLogsAndShowsTheText) {
    ShowError("ファイル書き込みエラー");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "ファイル書き込みエラー");
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::None);
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].substr(0, 2), "D]");
}

TEST_F(MessageServicesTest, ASecondShowErrorWhileTheBoxIsOpenOnlyLogs) {
    // whileBoxShown fires a nested ShowError while "X" is displayed. That call only logs, so the
    // log holds "D]X", an "err_disp" entry, and then "Y" without the prefix.
    ui_.whileBoxShown = [] { ShowError("Y"); };
    ShowError("X");
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "X");
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "D]X");
    EXPECT_EQ(entries[1].substr(0, 8), "err_disp");
    EXPECT_EQ(entries[2], "Y");
    ShowError("Z");  // the box was closed: the next one shows again
    EXPECT_EQ(ui_.boxes.size(), 2u);
}

TEST_F(MessageServicesTest, ALongMessageIsLoggedWhole) {
    std::string text(200, 'm');
    ShowError(text);
    std::string log = test::ReadBytes(File(kErrorLogName));
    // "D]" + 200 characters take the first slot and three continuations.
    EXPECT_EQ(log.size(), 44u + 4 * 66u);
    // "D]" plus 200 characters is 202. After 44 in the first slot and 128 in the two continuations
    // before it, 30 characters of 'm' are left for the last slot.
    EXPECT_EQ(log.substr(ErrorLogSlotOffset(5), 2 + 200 - 44 - 128), std::string(30, 'm'));
}

TEST_F(MessageServicesTest, MessageWindowOpensOnceAndClosesOnce) {
    // A second open while the window is shown only logs its text. A second close does nothing, so
    // hides stays at 1.
    OpenMessageWindow("  ファイル読み取り中  ");
    EXPECT_EQ(ui_.messageWindows.size(), 1u);
    EXPECT_EQ(ui_.delayed, 500);
    OpenMessageWindow("nested");
    EXPECT_EQ(ui_.messageWindows.size(), 1u);
    CloseMessageWindow();
    EXPECT_EQ(ui_.hides, 1);
    CloseMessageWindow();
    EXPECT_EQ(ui_.hides, 1);
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].substr(0, 11), "g_disp_open");
    EXPECT_EQ(entries[1], "nested");
    EXPECT_EQ(entries[2].substr(0, 12), "g_disp_close");
}

TEST_F(MessageServicesTest, ConfirmReturnsZeroForOkAndMinusOneForCancel) {
    // Answers are consumed in order: true maps to kConfirmOk, then false maps to kConfirmCancel.
    ui_.answers = {true, false};
    EXPECT_EQ(Confirm(kConfirmOverwriteText), kConfirmOk);
    EXPECT_EQ(Confirm(kConfirmOverwriteText), kConfirmCancel);
    EXPECT_EQ(ui_.questions.size(), 2u);
}

TEST(ProgressPercent, FollowsTheRangeAndTheModuloRule) {
    struct Case {
        int pos, lower, upper;
        const char* text;
    };
    // The percent is taken from lower, so 15 in 10..20 gives 50%. Pos equal to upper gives 100%,
    // but beyond it the value wraps: 150 in 0..100 gives 50% and 200 gives 0%. An empty range such
    // as 7..7 gives 0%.
    for (Case c : {Case{50, 0, 200, "25%"}, Case{0, 0, 100, "0%"}, Case{100, 0, 100, "100%"},
                   Case{150, 0, 100, "50%"}, Case{200, 0, 100, "0%"}, Case{15, 10, 20, "50%"},
                   Case{5, 7, 7, "0%"}}) {
        EXPECT_EQ(ProgressPercentText(c.pos, c.lower, c.upper), c.text)
            << c.pos << " in " << c.lower << ".." << c.upper;
    }
}

// Before a range is set the text is " 0 %". SetPos, StepIt and OffsetPos return true only when the
// text changes. 51 of 200 is still 25%; a step of 10 gives 61, which shows 30%; an offset of 139
// reaches 200, which shows 100%.
TEST(ProgressPercent, FigureReportsOnlyChangedTexts) {
    ProgressFigure p;
    EXPECT_EQ(p.percentText(), " 0 %");
    p.SetRange(0, 200);
    EXPECT_TRUE(p.SetPos(50));
    EXPECT_EQ(p.percentText(), "25%");
    EXPECT_FALSE(p.SetPos(51));  // still 25%
    p.SetStep(10);
    EXPECT_TRUE(p.StepIt());
    EXPECT_EQ(p.pos(), 61);
    EXPECT_EQ(p.percentText(), "30%");
    EXPECT_TRUE(p.OffsetPos(139));
    EXPECT_EQ(p.percentText(), "100%");
}

}  // namespace
}  // namespace tav
