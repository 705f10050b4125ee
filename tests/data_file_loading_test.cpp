/*
 * Tests loading a drive's data file into the shared record store and rescaling its KP channel
 * against an anchor file. DataFileLoadingTest builds record text with the test helpers, writes it
 * into the fixture folder and checks LoadDataFile's result, the review state and the stored times
 * and values. KpCorrectionTest writes a 901-second drive and a .KP anchor file, calls
 * LoadDataFileForReview and reads channel 0 back as the corrected KP. Each SetUp empties
 * DataRecords and KpAnchors first, because both are shared state that one test would otherwise
 * hand on to the next.
 */
#include <gtest/gtest.h>

#include "recording/kp_anchors.h"
#include "review/kp_correction.h"
#include "review/record_store.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

class DataFileLoadingTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        // DataRecords and KpAnchors are globals, so they are reset before every test rather than
        // relying on an earlier test to leave them empty.
        DataRecords.Clear();
        KpAnchors = KpAnchorTable{};
    }
    // n records, `perSecond` of them in each second, channel 1 counting up.
    std::string Drive(int n, int perSecond = 1, ClockTime first = {2010, 3, 15, 14, 25, 7}) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            ChannelValues v = test::MissingValues();
            v[1] = i;
            // Time is first plus i / perSecond whole seconds, so with perSecond 2 records 0 and 1
            // share the first second, records 2 and 3 the next, and so on.
            text += test::RecordLineText(test::AddSeconds(first, i / perSecond), v);
        }
        return text;
    }
    // Puts a carriage return before every line feed, turning LF text into CRLF so the loader sees
    // CRLF line ends; a line feed that already had one gains a second.
    std::string Crlf(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    }
};

TEST_F(DataFileLoadingTest, LoadsRecordsWithTheirTimesAndConvertedValues) {
    ChannelValues v = test::MissingValues();
    v[8] = 10000;  // 気圧: a = 0.026, b = 800
    v[20] = 55;    // an unused channel
    // A hand-written line at 14:25:07 followed by three driven lines from 14:25:08 gives four
    // records with seconds 7, 8, 9 and 10.
    std::string text =
        test::RecordLineText({2010, 3, 15, 14, 25, 7}, v) + Drive(3, 1, {2010, 3, 15, 14, 25, 8});
    test::WriteBytes(File("100315142507.DAT"), Crlf(text));
    ASSERT_EQ(LoadDataFile(File("100315142507.DAT")), 0);
    EXPECT_EQ(ReviewState.recordCount, 4);
    EXPECT_EQ(ReviewState.selectedDataFile, File("100315142507.DAT"));
    // One record a second gives interval code 10, as the interval test below also shows.
    EXPECT_EQ(DataRecords.intervalCode(), 10);
    EXPECT_EQ(DataRecords.Time(0).second, 7);
    EXPECT_EQ(DataRecords.Time(3).second, 10);
    // The raw 10000 converts as 10000 × 0.026 + 800 = 1060.
    EXPECT_NEAR(DataRecords.Value(0, 8), 1060.0, 1e-9);
    EXPECT_EQ(DataRecords.Value(0, 20), kMissingValue);
    // Record 2 is Drive's second line, whose channel 1 was set to i = 1; record 0 is the
    // hand-written line, where channel 1 stays missing.
    EXPECT_EQ(DataRecords.Value(2, 1), 1.0);
    EXPECT_EQ(DataRecords.Value(0, 0), kMissingValue);
}

TEST_F(DataFileLoadingTest, HeaderLinesAreSkippedAndEndStopsTheData) {
    // The two header lines before the data are skipped, and nothing after END is read, so only the
    // five driven records are stored.
    std::string text =
        "観測データ\nfile header, 2010\n" + Drive(5) + "END\n" + "garbage after the end\n";
    // The Japanese header is written in CP932, the encoding the loader is given in these files.
    test::WriteBytes(File("a.DAT"), Utf8ToCp932(text));
    ASSERT_EQ(LoadDataFile(File("a.DAT")), 0);
    EXPECT_EQ(DataRecords.Count(), 5);
}

TEST_F(DataFileLoadingTest, IntervalCodesCountRecordsPerSecond) {
    struct Case {
        int perSecond;
        int code;
    };
    // Code = 10 / records per second: 1 gives 10, 2 gives 5, 10 gives 1.
    for (Case c : {Case{1, 10}, Case{2, 5}, Case{10, 1}}) {
        test::WriteBytes(File("a.DAT"), Drive(40, c.perSecond));
        ASSERT_EQ(LoadDataFile(File("a.DAT")), 0) << c.perSecond;
        EXPECT_EQ(DataRecords.intervalCode(), c.code) << c.perSecond;
    }
}

TEST_F(DataFileLoadingTest, TwoDigitYearLinesLoad) {
    std::string text =
        "10/03/15 14:25:07,  1,  2,\n10/03/15 14:25:08,  1,  2,\n10/03/15 14:25:09,  1,  2,\n";
    test::WriteBytes(File("old.DAT"), text);
    ASSERT_EQ(LoadDataFile(File("old.DAT")), 0);
    EXPECT_EQ(DataRecords.Count(), 3);
    // A two-digit year is stored as written, 10 and not 2010.
    EXPECT_EQ(DataRecords.Time(2).year, 10);
    EXPECT_EQ(DataRecords.Time(2).second, 9);
}

TEST_F(DataFileLoadingTest, FailedLoadsLeaveNothingLoaded) {
    // Each text below must fail: empty, header only, one record, five records all in one second, a
    // non-data line between two runs, and two records.
    std::string sameSecond = Drive(5, 10);
    std::string brokenInside =
        Drive(3) + "not a data line\n" + Drive(3, 1, {2010, 3, 15, 14, 26, 0});
    std::string endsInRun = Drive(2);
    for (const std::string& text : {std::string(), std::string("header only\n"), Drive(1),
                                    sameSecond, brokenInside, endsInRun}) {
        test::WriteBytes(File("bad.DAT"), text);
        // After any failure the store, the record count and the selected file are all empty.
        EXPECT_EQ(LoadDataFile(File("bad.DAT")), -1);
        EXPECT_EQ(ReviewState.recordCount, 0);
        EXPECT_EQ(DataRecords.Count(), 0);
        EXPECT_EQ(ReviewState.selectedDataFile, "");
    }
    EXPECT_EQ(LoadDataFile(File("missing.DAT")), -1);
}

TEST_F(DataFileLoadingTest, ACancelledLoadLeavesNothingLoaded) {
    test::WriteBytes(File("a.DAT"), Drive(100));
    int calls = 0;
    // The progress callback answers true on calls 1 and 2 and false on call 3 (3 < 3 fails), and
    // the loader then gives up with -1.
    EXPECT_EQ(LoadDataFile(File("a.DAT"), [&](int) { return ++calls < 3; }), -1);
    EXPECT_EQ(ReviewState.recordCount, 0);
}

// Anchors (10:00:00, 5.000) and (10:10:00, 6.000) over a drive whose dead
// reckoning gives 5.000 and 5.900 at those seconds.
class KpCorrectionTest : public DataFileLoadingTest {
  protected:
    void SetUp() override {
        DataFileLoadingTest::SetUp();
        // 5.4 km/h is 1.5 m, or 0.0015 km, a second; this is the KP step the dead reckoning adds
        // each moving second.
        ChannelRoles.vehicleSpeed = 2;  // 5.4 km/h: 1.5 m a second
        ChannelRoles.kpChannel = 0;
        WriteDrive(0);
        // Starting one step below 5.000 makes the first record reckon to exactly 5.000, and second
        // 600 to 5.000 + 600 × 0.0015 = 5.900.
        KpState.currentKp = 5.0 - 0.0015;  // the first second reckons to 5.000
    }
    // 901 seconds from 10:00:00, standing still before second `moving`,
    // then at 5.4 km/h.
    void WriteDrive(int moving) {
        std::string text;
        for (int s = 0; s <= 900; ++s) {
            ChannelValues v = test::MissingValues();
            // Seconds before `moving` have speed 0 and add nothing to the reckoned KP.
            v[2] = s < moving ? 0.0 : 5.4;
            text += test::RecordLineText(test::AddSeconds(first_, s), v);
        }
        test::WriteBytes(File("100315100000.DAT"), text);
    }
    void Anchors(const std::string& lines) {
        test::WriteBytes(File("100315100000.KP"), Utf8ToCp932("KP補正データ\r\n" + lines));
    }
    double Kp(int second) { return DataRecords.Value(second, 0); }

    ClockTime first_{2010, 3, 15, 10, 0, 0};
};

TEST_F(KpCorrectionTest, RescalesBetweenAnchorsAndKeepsTheLastScale) {
    // Raw KP goes 5.0 to 5.9 between the anchors while the anchors go 5.0 to 6.0, a scale of 1.0 /
    // 0.9; second 300 is raw 5.45 and gives 5.0 + 0.45 / 0.9 = 5.5, and second 900 is raw 6.35 and
    // keeps that scale, 6.0 + 0.45 / 0.9.
    Anchors("2010/03/15 10:00:00,    5.000\r\n2010/03/15 10:10:00,    6.000\r\n");
    ASSERT_EQ(LoadDataFileForReview(File("100315100000.DAT")), 0);
    EXPECT_DOUBLE_EQ(Kp(0), 5.0);
    EXPECT_NEAR(Kp(300), 5.5, 1e-9);
    EXPECT_DOUBLE_EQ(Kp(600), 6.0);
    EXPECT_NEAR(Kp(900), 6.0 + 0.45 / 0.9, 1e-9);
}

TEST_F(KpCorrectionTest, AnchorsOutOfFileOrderStopTheMatching) {
    // The 10:10 anchor matches second 600; the later line names 10:00, which lies before it in the
    // file, so it is not matched.
    Anchors("2010/03/15 10:10:00,    6.000\r\n2010/03/15 10:00:00,    6.500\r\n");
    ASSERT_EQ(LoadDataFileForReview(File("100315100000.DAT")), 0);
    EXPECT_NEAR(Kp(300), 5.45, 1e-9);  // before the first matched anchor: dead reckoning
    EXPECT_DOUBLE_EQ(Kp(600), 6.0);
    EXPECT_NEAR(Kp(900), 6.0 + 0.45, 1e-9);  // scale 1 after the only matched anchor
}

// Descending anchors: the pass reckons downwards from the live KP, whatever
// the live direction, and leaves the live KP state (a recording may be
// running) exactly as it was.
TEST_F(KpCorrectionTest, DescendingAnchorsReckonDownwardsOnACopyOfTheLiveState) {
    Anchors("2010/03/15 10:05:00,    5.000\r\n2010/03/15 10:10:00,    4.000\r\n");
    KpState.kpDirection = 0;
    KpState.kpStep = 0.02;
    ASSERT_EQ(LoadDataFileForReview(File("100315100000.DAT")), 0);
    // The live KP 4.9985 reckoned one step down gives 4.997 = 5.0 − 0.003 at the first second, and
    // each later second subtracts another 0.0015.
    EXPECT_NEAR(Kp(0), 5.0 - 0.003, 1e-9);  // before the first anchor: reckoned down
    EXPECT_NEAR(Kp(150), 5.0 - 0.003 - 150 * 0.0015, 1e-9);
    EXPECT_DOUBLE_EQ(Kp(300), 5.0);
    EXPECT_NEAR(Kp(450), 4.5, 1e-9);
    EXPECT_DOUBLE_EQ(Kp(600), 4.0);
    EXPECT_EQ(KpState.currentKp, 5.0 - 0.0015);
    EXPECT_EQ(KpState.kpDirection, 0);
    EXPECT_EQ(KpState.kpStep, 0.02);
}

// Standing still between the anchors: their raw KPs are equal, the scale
// stays 1 and every second between them and after them is finite.
TEST_F(KpCorrectionTest, EqualRawKpsAtTwoAnchorsKeepTheScaleOne) {
    // Standing still through second 600 makes the raw KP the same at both anchors; moving from
    // second 601 adds 300 × 0.0015 by second 900.
    WriteDrive(601);
    Anchors("2010/03/15 10:00:00,    5.000\r\n2010/03/15 10:10:00,    6.000\r\n");
    ASSERT_EQ(LoadDataFileForReview(File("100315100000.DAT")), 0);
    EXPECT_DOUBLE_EQ(Kp(0), 5.0);
    EXPECT_DOUBLE_EQ(Kp(300), 5.0);
    EXPECT_DOUBLE_EQ(Kp(600), 6.0);
    EXPECT_NEAR(Kp(900), 6.0 + 300 * 0.0015, 1e-9);
}

TEST_F(KpCorrectionTest, AnAnchorSecondMissingFromTheFileEndsTheMatching) {
    // The file spans 10:00:00 to 10:15:00, so the 11:00 anchor has no matching second, and the
    // 10:10 line after it is never reached.
    Anchors(
        "2010/03/15 10:00:00,    5.000\r\n2010/03/15 11:00:00,    9.000\r\n"
        "2010/03/15 10:10:00,    6.000\r\n");
    ASSERT_EQ(LoadDataFileForReview(File("100315100000.DAT")), 0);
    EXPECT_DOUBLE_EQ(Kp(0), 5.0);
    EXPECT_NEAR(Kp(600), 5.9, 1e-9);  // the third anchor has no effect
}

TEST_F(KpCorrectionTest, NoKpFileLeavesTheDeadReckoning) {
    // No .KP file is written here, so only the dead reckoning remains: 5.9 at second 600.
    ASSERT_EQ(LoadDataFileForReview(File("100315100000.DAT")), 0);
    EXPECT_NEAR(Kp(600), 5.9, 1e-9);
}

}  // namespace
}  // namespace tav
