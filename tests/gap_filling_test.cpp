/*
 * Checks the filling of gaps in recorded data text. FilledText takes lines of stamp, comma, fields
 * and CR LF, and where two stamps are more than a second apart it inserts copies of the earlier
 * line's fields, stamped with each missing second. FillGaps does the same to a file on disk and
 * returns 0 or -1. The cases cover midnight and month ends, and 24:xx stamps that name the next
 * day's first seconds. They also cover jumps of more than a day, which are left unfilled, and a
 * failed write that must leave the file unchanged and no temporary file behind.
 */
#include "recording/gap_filling.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "tests/test_support.h"

namespace tav {
namespace {

// Builds one data line in the recorder's layout: the stamp, a comma, the fields and a CR LF
// ending, so expected outputs can be compared byte for byte.
std::string Line(const std::string& stamp, const std::string& fields) {
    return stamp + "," + fields + "\r\n";
}

TEST(GapFilling, AThreeSecondGapGetsTwoRepeatedLines) {
    std::string text = Line("2010/03/15 14:25:07", " 10") + Line("2010/03/15 14:25:08", " 20") +
                       Line("2010/03/15 14:25:11", " 30") + Line("2010/03/15 14:25:12", " 40");
    // Seconds 09 and 10 are missing between 08 and 11, so two copies of the 08 line's fields are
    // inserted, each with its own stamp; the one-second steps around them stay as they are.
    EXPECT_EQ(FilledText(text),
              Line("2010/03/15 14:25:07", " 10") + Line("2010/03/15 14:25:08", " 20") +
                  Line("2010/03/15 14:25:09", " 20") + Line("2010/03/15 14:25:10", " 20") +
                  Line("2010/03/15 14:25:11", " 30") + Line("2010/03/15 14:25:12", " 40"));
}

TEST(GapFilling, GapsAreFilledSecondBySecondAcrossMidnightAndMonthEnds) {
    // A 2 s file: one line a second after the first two lines.
    std::string text = Line("2012/02/29 23:59:56", "a") + Line("2012/02/29 23:59:58", "b") +
                       Line("2012/03/01 00:00:02", "c");
    // The 2 s step between the first two lines is left alone, while the later gap is filled second
    // by second through 23:59:59, 00:00:00 and 00:00:01, carrying day and month over from the leap
    // day 29 February 2012 into 1 March.
    EXPECT_EQ(FilledText(text),
              Line("2012/02/29 23:59:56", "a") + Line("2012/02/29 23:59:58", "b") +
                  Line("2012/02/29 23:59:59", "b") + Line("2012/03/01 00:00:00", "b") +
                  Line("2012/03/01 00:00:01", "b") + Line("2012/03/01 00:00:02", "c"));
}

TEST(GapFilling, RelabelledMidnightSecondsAreNotDoubled) {
    std::string text = Line("2010/02/28 23:59:58", "a") + Line("2010/02/28 23:59:59", "b") +
                       Line("2010/02/28 24:00:00", "c") + Line("2010/02/28 24:00:01", "d") +
                       Line("2010/03/01 00:00:02", "e");
    // 24:00:00 and 24:00:01 on 28 February are the same instants as 00:00:00 and 00:00:01 on 1
    // March, so the step to 00:00:02 is one second and nothing is inserted; counting them as
    // separate seconds would double those seconds.
    EXPECT_EQ(FilledText(text), text);
}

TEST(GapFilling, ShortFilesAndHour24SecondLinesStayAsTheyAre) {
    // An empty text and a single line have no pair of stamps to compare, and the 5 s gap after a
    // 24:00:00 line is not filled, so all three come back unchanged.
    for (std::string text : {std::string(), Line("2010/03/15 14:25:07", "a"),
                             Line("2010/02/28 23:59:59", "a") + Line("2010/02/28 24:00:00", "b") +
                                 Line("2010/03/01 00:00:05", "c")}) {
        EXPECT_EQ(FilledText(text), text);
    }
}

TEST(GapFilling, ADamagedStampNeverMakesTheFileGrowWithoutBound) {
    std::string text = Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
                       Line("2099/12/31 23:59:59", "far") + Line("garbage", "") +
                       Line("2010/03/15 14:25:09", "c");
    std::string filled = FilledText(text);
    // The jump to 2099 and the unreadable stamp are not filled; filling the 89-year jump second by
    // second would add billions of lines, which the bound of twice the input size rules out.
    EXPECT_LT(filled.size(), 2 * text.size());
}

// After a jump of the stamps by more than a day (the clock set forward, or a
// damaged stamp), the jump itself is not filled but the later gaps are.
TEST(GapFilling, FillingGoesOnAfterAJumpOfMoreThanADay) {
    struct Case {
        const char* name;
        std::string text;
        std::string filled;
    };
    // In the second case the far-ahead line is kept, both the jump to 2099 and the jump back are
    // left alone, and the gap from 14:25:09 to 14:25:11 after them is still filled with one copy
    // of the 09 line.
    const std::vector<Case> cases = {
        {"forward two days",
         Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
             Line("2010/03/17 09:00:00", "c") + Line("2010/03/17 09:00:03", "d"),
         Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
             Line("2010/03/17 09:00:00", "c") + Line("2010/03/17 09:00:01", "c") +
             Line("2010/03/17 09:00:02", "c") + Line("2010/03/17 09:00:03", "d")},
        {"one damaged line far ahead",
         Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
             Line("2099/12/31 23:59:59", "far") + Line("2010/03/15 14:25:09", "c") +
             Line("2010/03/15 14:25:11", "d"),
         Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
             Line("2099/12/31 23:59:59", "far") + Line("2010/03/15 14:25:09", "c") +
             Line("2010/03/15 14:25:10", "c") + Line("2010/03/15 14:25:11", "d")},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, since both cases run through the same assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilledText(c.text), c.filled);
    }
}

class GapFillingFileTest : public test::ProgramFolderTest {};

TEST_F(GapFillingFileTest, FillGapsReplacesTheDataFile) {
    std::string name = File("100315142507.DAT");
    test::WriteBytes(name, Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
                               Line("2010/03/15 14:25:10", "c"));
    // FillGaps rewrites the file where it lies and returns 0; a file that does not exist gives -1.
    ASSERT_EQ(FillGaps(name), 0);
    EXPECT_EQ(test::ReadBytes(name),
              Line("2010/03/15 14:25:07", "a") + Line("2010/03/15 14:25:08", "b") +
                  Line("2010/03/15 14:25:09", "b") + Line("2010/03/15 14:25:10", "c"));
    EXPECT_EQ(FillGaps(File("missing.DAT")), -1);
}

TEST_F(GapFillingFileTest, AFailedWriteLeavesTheDataFileExactlyAsItWas) {
    // A disk that fills up: the filled copy cannot be written in full.
    std::string name = File("100315142507.DAT");
    std::string original;
    // Thirty lines two seconds apart, 182 bytes each, make 5460 bytes; filling adds 29 lines, so
    // the filled copy is nearly twice as long and cannot fit under a size limit equal to the
    // original.
    for (int s = 0; s < 60; s += 2) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "2010/03/15 14:25:%02d", s);
        original += Line(stamp, std::string(160, 'x'));
    }
    test::WriteBytes(name, original);
    // The file-size limit is set in a forked child so it does not affect the test process; the
    // child reports through its exit status whether FillGaps returned -1.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so FillGaps sees the failure and can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{static_cast<rlim_t>(original.size()), static_cast<rlim_t>(original.size())};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(FillGaps(name) == -1 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // After the failure the data file must hold its original bytes and the .tmp~ file must not
    // remain.
    EXPECT_EQ(test::ReadBytes(name), original);
    EXPECT_FALSE(std::filesystem::exists(name + ".tmp~"));
}

}  // namespace
}  // namespace tav
