/*
 * Tests for the fixed-column record line: FormatRecordLine prints channel values into a buffer
 * that already holds a stamp, ParseRecordLine reads a line back into channel values, and
 * NormalizeRecordLine does both in place. The field a channel uses comes from the shared
 * currentSite (its connectedChannel and the reflect flag), and the number of fields printed comes
 * from recordFieldCount, so the fixture sets both before each test and restores them after it. The
 * tests pin down the column layout, how field texts are read as numbers, and where NUL, CR and LF
 * end a line. They also cover the ten-minute history index taken from the stamp, and the
 * rearranging of old 12-field terminal lines with their wind codes. Malformed lines and huge
 * values must never run past the buffer.
 */
#include "recording/record_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "config/site_record.h"
#include "recording/field_value.h"
#include "tests/test_support.h"

namespace tav {
namespace {

// The stamp is 20 characters including its comma, so the first field always starts at column 20.
constexpr char kStamp[] = "2010/03/15 14:25:07,";
// A short name for the missing value, so that the 28-value tables below each fit on a few lines.
constexpr double M = kMissingValue;

// Copies at most size - 1 bytes into a zero-filled buffer, so the line always keeps a NUL after
// the text. Longer text is cut short.
RecordLine LineOf(std::string_view text) {
    RecordLine line{};
    std::memcpy(line.data(), text.data(), std::min(text.size(), line.size() - 1));
    return line;
}

// Reads up to the first NUL, or the whole buffer if there is none. A formatter that left no
// terminator would therefore show up as a text as long as the buffer.
std::string TextOf(const RecordLine& line) {
    return std::string(line.data(), strnlen(line.data(), line.size()));
}

ChannelValues AllMissing() {
    ChannelValues v;
    v.fill(kMissingValue);
    return v;
}

// Every channel reads its own field, the reflect flag is off and the
// terminal sends 28 fields, as after the settings' defaults.
class RecordLineTest : public test::ProgramFolderTest {
  protected:
    // connectedChannel counts fields from 1, so channel ch reading field ch is written as ch + 1;
    // 0 and negative values name no field (see ConnectedChannelsOutsideTheFieldsNameNothing).
    void SetUp() override {
        ProgramFolderTest::SetUp();
        currentSite = SiteRecord{};
        for (int ch = 0; ch < kChannelCount; ++ch) {
            currentSite.channels[ch].connectedChannel = static_cast<int16_t>(ch + 1);
        }
        recordFieldCount = 28;
    }
    // The site record and field count are shared state, so they are reset here as well; a test
    // that changes them cannot leak into the next one.
    void TearDown() override {
        currentSite = SiteRecord{};
        recordFieldCount = 28;
        ProgramFolderTest::TearDown();
    }

    // Starts from a buffer holding only the stamp and formats the first n fields after it.
    static std::string Format(int n, const ChannelValues& values, std::string_view stamp = kStamp) {
        RecordLine line = LineOf(stamp);
        FormatRecordLine(line, n, values);
        return TextOf(line);
    }
};

// A second of a drive: wind, temperatures, a missing humidity, position
// fields 17 to 27 partly filled, and values that round at a tie.
ChannelValues DriveValues() {
    // The ties show the rounding: 139.5 prints as +140 and 12.5 as +12, so a tie goes to the even
    // integer. 35.123456 prints as +35 in its 6-wide signed field.
    return {225, 12.3, -5.2, 3.4,       M,     87,   7,  0.25, 1500, 90,    2.5, 5, M, M,
            M,   M,    M,    35.123456, 139.5, 12.5, -8, 0,    -0.4, 45678, M,   M, M, M};
}

// Fields 0 to 16 have their own widths; from field 17 on every field is 6 wide with a sign. The
// line ends in one LF and is 190 bytes long.
const std::string kDriveLine = std::string(kStamp) +
                               "225,12.3, -5.2,  3.4,     , 87, 7,0.25, +1500, 90," +
                               " 2.5,05,      ,      ,      ,      ,      ,   +35,  +140,   +12," +
                               "    -8,    +0,    -0,+45678,      ,      ,      ,      \n";

TEST_F(RecordLineTest, FormatsADriveSecondInTheFixedColumns) {
    EXPECT_EQ(Format(28, DriveValues()), kDriveLine);
    EXPECT_EQ(kDriveLine.size(), 190u);
}

// The parse returns what the text says, not the values that were formatted: 35.123456 comes back
// as 35, and "-0" compares equal to 0. The history index 307 is the minute's last digit (5) times
// 60 plus the second (7).
TEST_F(RecordLineTest, ParsesTheFormattedLineBackToThePrintedValues) {
    ChannelValues values{};
    ParsedRecord parsed = ParseRecordLine(kDriveLine, 28, false, values);
    const ChannelValues expected = {225, 12.3, -5.2, 3.4,   M, 87, 7, 0.25, 1500, 90,
                                    2.5, 5,    M,    M,     M, M,  M, 35,   140,  12,
                                    -8,  0,    0,    45678, M, M,  M, M};
    EXPECT_EQ(values, expected);
    EXPECT_EQ(parsed.fieldCount, 28);
    EXPECT_EQ(parsed.historyIndex, 5 * 60 + 7);
    EXPECT_TRUE(parsed.stampValid);
}

// Missing values still take their full width, so the length depends only on the field count: 190
// bytes for 28 fields and 78 bytes for 12.
TEST_F(RecordLineTest, MissingLinesHaveTheirFixedLengthsAndColumns) {
    const std::string full = Format(28, AllMissing());
    EXPECT_EQ(full.size(), 190u);
    EXPECT_EQ(full.back(), '\n');
    EXPECT_EQ(full.substr(0, 20), kStamp);
    const std::string twelve = Format(12, AllMissing());
    EXPECT_EQ(twelve.size(), 78u);
    EXPECT_EQ(twelve[77], '\n');

    // Each field starts right after a comma; the LF follows the last one.
    std::vector<int> starts = {20, 24, 29, 35, 41, 47, 51, 54, 59, 66, 70, 75, 78};
    // From column 85 on, each of the last 15 fields takes 7 columns (6 wide plus a comma). That
    // gives 13 + 15 = 28 starts, and field 17 starts at 85 + 4 × 7 = 113.
    for (int c = 85; c <= 183; c += 7) starts.push_back(c);
    ASSERT_EQ(starts.size(), 28u);
    EXPECT_EQ(starts[17], 113);
    int commas = 0;
    for (char c : full.substr(20)) commas += c == ',';
    EXPECT_EQ(commas, 27);
    for (int s : starts) EXPECT_EQ(full[static_cast<std::size_t>(s - 1)], ',') << s;
    // Behind the stamp, an all-missing line holds nothing but blanks, commas and the LF.
    EXPECT_EQ(full.find_first_not_of(" ,\n", 20), std::string::npos);
}

TEST_F(RecordLineTest, ConnectedChannelsAndTheReflectFlagChooseTheFields) {
    // Channel 0 reads field 2 and channel 2 reads field 0.
    currentSite.channels[0].connectedChannel = 3;
    currentSite.channels[2].connectedChannel = 1;
    const std::string line = std::string(kStamp) + " 10, 1.0, 30.0,";

    struct Case {
        int16_t reflect;
        bool live;
        double ch0, ch2;
    };
    // The mapping is used in three of the four cases; only a non-live parse with the reflect flag
    // on reads each channel from its own field. Formatting follows the same rule: with the flag
    // off, channel 0's 30 goes to field 2, and with it on it stays in field 0.
    for (const Case& c : {Case{0, true, 30, 10}, Case{0, false, 30, 10}, Case{1, true, 30, 10},
                          Case{1, false, 10, 30}}) {
        currentSite.tail.reflectConnections = c.reflect;
        ChannelValues values{};
        ParseRecordLine(line, 28, c.live, values);
        EXPECT_EQ(values[0], c.ch0) << c.reflect << c.live;
        EXPECT_EQ(values[2], c.ch2) << c.reflect << c.live;
        EXPECT_EQ(values[1], 1.0);
    }

    ChannelValues values = AllMissing();
    values[0] = 30;
    values[2] = 10;
    currentSite.tail.reflectConnections = 0;
    // Field 0 prints as a 3-wide integer and field 2 with one decimal, so the same value looks
    // different depending on which field it lands in.
    EXPECT_EQ(Format(3, values), std::string(kStamp) + " 10,    , 30.0\n");
    currentSite.tail.reflectConnections = 1;
    EXPECT_EQ(Format(3, values), std::string(kStamp) + " 30,    , 10.0\n");
}

// Channels are tried in order. Channel 0's 5 wins field 0, and once channel 0 is missing, channel
// 1's 6 takes it. Field 1 is then left blank, because no channel feeds it any more.
TEST_F(RecordLineTest, TheFirstChannelWithAValueKeepsASharedField) {
    currentSite.channels[1].connectedChannel = 1;  // channels 0 and 1 both feed field 0
    ChannelValues values = AllMissing();
    values[0] = 5;
    values[1] = 6;
    EXPECT_EQ(Format(3, values), std::string(kStamp) + "  5,    ,     \n");
    values[0] = M;
    EXPECT_EQ(Format(3, values), std::string(kStamp) + "  6,    ,     \n");
}

TEST_F(RecordLineTest, ConnectedChannelsOutsideTheFieldsNameNothing) {
    // Each of these numbers lies outside 1..28. The parse leaves channel 0 missing, and formatting
    // leaves field 0 blank even though the channel holds 99; the other channels are unaffected.
    for (int16_t connected : {0, -1, 29, 100, -32767, 32767}) {
        currentSite.channels[0].connectedChannel = connected;
        ChannelValues values{};
        ParseRecordLine(kDriveLine, 28, true, values);
        EXPECT_EQ(values[0], M) << connected;
        EXPECT_EQ(values[1], 12.3);
        values[0] = 99;
        EXPECT_EQ(Format(28, values).substr(20, 4), "   ,") << connected;
    }
    // Field 13 of a 12-field line does not exist.
    currentSite.channels[0].connectedChannel = 13;
    ChannelValues values = AllMissing();
    values[0] = 99;
    // With 12 fields, connectedChannel 13 names a field the line does not have, so the output
    // matches an all-missing line.
    EXPECT_EQ(Format(12, values), Format(12, AllMissing()));
}

TEST_F(RecordLineTest, FieldTextsReadAsTheirNumbers) {
    struct Case {
        const char* field;
        double value;
    };
    // The table shows how a field reads. Leading blanks and a sign are skipped, a trailing blank
    // makes the field missing, and blanks between digits are dropped ("1 2" is 12). Text that is
    // not a number reads as 0, and a number followed by junk reads as the number. NaN, infinity,
    // an overflow and the text "-32767" all read as missing.
    const Case cases[] = {
        {"  5", 5},
        {"   ", M},
        {"5  ", M},
        {"", 0},
        {"1 2", 12},
        {" -3.5", -3.5},
        {"+12", 12},
        {"  +0", 0},
        {"1.2.3", 0},
        {". .", 0},
        {"abc", 0},
        {"12abc", 12},
        {"1e3", 1000},
        {"+-5", 0},
        {"--5", 0},
        {"nan", M},
        {"inf", M},
        {"1e999", M},
        {"1e-999", 0},
        {"-32767", M},
        {"+000000000000000000000000012.5", 12.5},  // longer than 20 characters
    };
    for (const Case& c : cases) {
        // Field 1 always holds 7 and an LF follows it. Checking fields 1 and 2 shows that no field
        // text spills into its neighbours.
        const std::string line = std::string(kStamp) + c.field + ",  7\n";
        ChannelValues values{};
        ParseRecordLine(line, 28, true, values);
        EXPECT_EQ(values[0], c.value) << '"' << c.field << '"';
        EXPECT_EQ(values[1], 7) << '"' << c.field << '"';
        EXPECT_EQ(values[2], M);
    }
}

TEST_F(RecordLineTest, EveryFieldTextReadsAsFieldValueSays) {
    // Random texts in random fields of a blank 28-field line, most of them
    // as wide as their field; NUL, CR and LF end the line inside them.
    const std::string blank = Format(28, AllMissing());
    // The field starts are taken from the blank line itself rather than from a table, so this test
    // follows the layout that FormatRecordLine actually produces.
    std::vector<std::size_t> starts = {20};
    for (std::size_t c = 20; c < blank.size(); ++c) {
        if (blank[c] == ',') starts.push_back(c + 1);
    }
    // This extra start lets the width of field 27 be computed the same way as the others; it
    // leaves out the LF.
    starts.push_back(blank.size());  // one past the LF
    // A fixed seed makes every run check the same 50000 lines, so a failure can be repeated.
    std::mt19937 random(1989);
    const std::string alphabet = std::string("   0123456789..+-eEx") + '\0' + '\r' + '\n';
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> field(0, 27);
    std::uniform_int_distribution<int> length(0, 10);
    int failures = 0;
    // The loop stops after five failures, so a broken reader does not flood the output.
    for (int i = 0; i < 50000 && failures < 5; ++i) {
        const int k = field(random);
        const std::size_t width = starts[k + 1] - starts[k] - 1;
        const int n = length(random);
        std::string text;
        // Lengths 0 to 6 (7 of the 11 choices) fill the field's whole width. Lengths 7 to 10 give
        // a text of 0 to 3 characters, which makes the line shorter.
        for (std::size_t c = 0; c < (n < 7 ? width : static_cast<std::size_t>(n - 7)); ++c) {
            text += alphabet[pick(random)];
        }
        std::string line = blank;
        line.replace(starts[k], width, text);

        ChannelValues values{};
        ParseRecordLine(line, 28, true, values);
        const std::size_t stop = text.find_first_of(std::string("\0\r\n", 3));
        // A terminator as the first character ends the line before the field. An empty last field
        // leaves ",\n", which reads as missing even though FieldValue("") gives 0 (see "" in the
        // table above).
        const bool endsAtStart = stop == 0 || (k == 27 && text.empty());
        const double expected = endsAtStart ? M : FieldValue(text.substr(0, stop));
        // The sign bit is compared as well, so -0 and 0 are told apart. Both neighbours must stay
        // missing, which shows that a NUL, CR or LF inside one field ends the line there.
        const bool same =
            values[k] == expected && std::signbit(values[k]) == std::signbit(expected) &&
            IsMissing(values[k == 0 ? 1 : k - 1]) && IsMissing(values[k < 27 ? k + 1 : 26]);
        if (!same) ++failures;
        EXPECT_TRUE(same) << "field " << k << " \"" << text << "\" reads " << values[k] << ", not "
                          << expected;
    }
}

TEST_F(RecordLineTest, NulCrAndLfEndTheLine) {
    for (std::string end : {std::string("\n"), std::string("\r\n"), std::string(1, '\0')}) {
        const std::string line = std::string(kStamp) + "  1,  2.0" + end + ",  3.0,  4.0";
        ChannelValues values{};
        ParseRecordLine(line, 28, true, values);
        EXPECT_EQ(values[0], 1);
        EXPECT_EQ(values[1], 2);
        EXPECT_EQ(values[2], M);
        EXPECT_EQ(values[3], M);
    }
    // A line that ends right after a comma has no text for field 1, and that reads as missing
    // rather than 0.
    ChannelValues values{};
    ParseRecordLine(std::string(kStamp) + "  1,", 28, true, values);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], M);  // the line ends after the comma

    // A line that ends inside its stamp has no fields, whatever the buffer
    // still holds behind the NUL.
    std::string stale = kDriveLine;
    // values still holds 1 in channel 0 from the parse above, so reading back all-missing shows
    // that the parse overwrites every channel. The old fields behind the NUL are ignored.
    stale[10] = '\0';
    ParsedRecord parsed = ParseRecordLine(stale, 28, true, values);
    EXPECT_EQ(values, AllMissing());
    EXPECT_FALSE(parsed.stampValid);
}

// 1234 does not fit the 3-wide field 0, so the line grows by one byte to 191. The parse still
// finds every later field, because it follows the commas rather than fixed columns.
TEST_F(RecordLineTest, AWideValueWidensTheLineAndEveryFieldStillReads) {
    ChannelValues values = DriveValues();
    values[0] = 1234;
    RecordLine line = LineOf(kStamp);
    FormatRecordLine(line, 28, values);
    const std::string text = TextOf(line);
    EXPECT_EQ(text.size(), 191u);
    EXPECT_EQ(text.substr(20, 5), "1234,");
    EXPECT_EQ(text.back(), '\n');

    ChannelValues back{};
    ParseRecordLine(line, 28, true, back);
    EXPECT_EQ(back[0], 1234);
    EXPECT_EQ(back[1], 12.3);
    EXPECT_EQ(back[23], 45678);
    EXPECT_EQ(back[27], M);

    // Normalising keeps the last field whole and the LF after it.
    ChannelValues normalized{};
    // Normalising re-parses the line and prints it again; the wide line comes out the same and the
    // values match the parse.
    NormalizeRecordLine(line, normalized);
    EXPECT_EQ(TextOf(line), text);
    EXPECT_EQ(normalized, back);
}

TEST_F(RecordLineTest, HugeValuesNeverOverrunTheBuffer) {
    for (double huge : {1e30, -1e30, 3.4e38, 1e300, double{NAN}, double{INFINITY}}) {
        ChannelValues values;
        values.fill(huge);
        RecordLine line = LineOf(kStamp);
        // With no NUL anywhere behind the stamp, the formatter has to end the text itself, inside
        // the buffer.
        std::memset(line.data() + 20, '#', line.size() - 20);  // no NUL anywhere
        FormatRecordLine(line, 28, values);
        const std::string text = TextOf(line);
        ASSERT_LT(text.size(), line.size());
        EXPECT_EQ(text.back(), '\n');
        ChannelValues back{};
        ParseRecordLine(line, 28, true, back);
        int present = 0;
        for (double v : back) {
            if (IsMissing(v)) continue;
            ++present;
            // Each value that is present reads back as the huge number rounded to a float.
            EXPECT_EQ(v, static_cast<double>(static_cast<float>(huge))) << huge;
        }
        // A value a float cannot hold is written as missing; the others
        // fill what the buffer holds and the rest of the fields are blank.
        const bool storable = std::fabs(huge) <= 3.5e38;
        EXPECT_EQ(present > 0, storable) << huge;
        // The buffer cannot hold 28 huge numbers, so at least one field is always left blank.
        EXPECT_LT(present, 28);
    }
}

TEST_F(RecordLineTest, TheHistoryIndexComesFromTheMinuteDigitAndTheSecond) {
    struct Case {
        const char* line;
        int index;
        bool valid;
    };
    // The index is the minute's last digit times 60 plus the second, so 12:34:56 gives 4 × 60 + 56
    // = 296 and the range is 0..599. A leap second at :39:60 would give 600 and is kept at 599.
    // Every invalid stamp gives index 0.
    for (const Case& c :
         {Case{"2010/03/15 12:34:56,", 296, true}, Case{"2010/03/15 00:00:00,", 0, true},
          Case{"2010/03/15 23:59:59,", 599, true}, Case{"2010/03/15 12:30:00,", 0, true},
          Case{"10/03/15 12:34:56,", 296, true},
          Case{"2010/03/15 12:39:60,", 599, true},  // leap second
          Case{"2010/03/15 12:3x:56,", 0, false}, Case{"2010/03/15 12:34:99,", 0, false},
          Case{"2010/03/15 12:94:30,", 0, false}, Case{"2010/03/15 12:3", 0, false},
          Case{"", 0, false}}) {
        ChannelValues values{};
        ParsedRecord parsed = ParseRecordLine(c.line, 28, true, values);
        EXPECT_EQ(parsed.historyIndex, c.index) << c.line;
        EXPECT_EQ(parsed.stampValid, c.valid) << c.line;
    }
}

// The count passed in only chooses between the two layouts: anything above 12 means 28 fields, and
// 12 or below (0 included) means 12.
TEST_F(RecordLineTest, TheFieldCountFoundIs28Or12) {
    ChannelValues values{};
    for (int n : {13, 15, 28})
        EXPECT_EQ(ParseRecordLine(kDriveLine, n, true, values).fieldCount, 28);
    for (int n : {12, 10, 7, 0})
        EXPECT_EQ(ParseRecordLine(kDriveLine, n, true, values).fieldCount, 12);
}

// An old terminal's line: two-digit year, fields from column 18. Its field
// 4 ("12.5") has its decimal point at column 41, its field 6 ("4.25") at 49.
const std::string kOldLine =
    "10/03/15 14:25:07,  9,12.3,  1.0, 23.4,12.5,  3,4.25, 16, 1.5,  2.0,  100,  7\r\n";

// Old fields are copied into new positions. Field 0 becomes a wind direction (code 9 is 203°),
// field 4 becomes channel 4, and field 6 becomes channel 7. From old field 7 on, each field moves
// two places up.
TEST_F(RecordLineTest, OldTerminalLinesAreRearrangedIntoThe28FieldLayout) {
    ASSERT_EQ(kOldLine[41], '.');
    ASSERT_EQ(kOldLine[49], '.');
    ChannelValues values{};
    ParsedRecord parsed = ParseRecordLine(kOldLine, 12, true, values);
    EXPECT_EQ(parsed.fieldCount, 12);
    EXPECT_EQ(parsed.historyIndex, 5 * 60 + 7);
    const ChannelValues expected = {203, 12.3, 1.0, 23.4, 12.5, M, 3, 4.25, M, 0, 1.5, 2.0, 100, 7,
                                    M,   M,    M,   M,    M,    M, M, M,    M, M, M,   M,   M,   M};
    EXPECT_EQ(values, expected);

    // The same fields one column further right: the other copies stay.
    std::string shifted = kOldLine;
    shifted.replace(39, 4, " 12.");  // field 4 reads " 12." and has no point at 41
    shifted.replace(44, 8, "   3, 4.");
    ASSERT_NE(shifted[41], '.');
    ASSERT_NE(shifted[48], '.');
    ASSERT_NE(shifted[49], '.');
    // Without the point at column 41, old field 4 goes to channel 5 instead, and without the point
    // at column 49, old field 6 goes to channel 8. Channels 4 and 7 are then missing.
    ParseRecordLine(shifted, 12, true, values);
    EXPECT_EQ(values[4], M);
    EXPECT_EQ(values[5], 12);
    EXPECT_EQ(values[7], M);
    EXPECT_EQ(values[8], 4);
}

TEST_F(RecordLineTest, OldTerminalLinesWithManyFieldsStayInside28Fields) {
    // A two-digit-year line is rearranged even when the caller passes 28. The shift of two shows:
    // channel 10 holds old field 8 (9), and channel 27 holds old field 25 (26).
    std::string line = "10/03/15 14:25:07,";
    for (int i = 0; i < 30; ++i) line += "  " + std::to_string(i + 1) + ",";
    ChannelValues values{};
    ParseRecordLine(line, 28, true, values);
    EXPECT_EQ(values[27], 26);  // field 27 takes field 25; nothing is written past it
    EXPECT_EQ(values[10], 9);
}

TEST_F(RecordLineTest, WindCodesBecomeDegrees) {
    // Codes 1 to 16 step round the compass by 22.5°, rounded to whole degrees, with code 16 as 0.
    // Code 9, for example, gives 203.
    const double degrees[] = {23,  45,  68,  90,  113, 135, 158, 180,
                              203, 225, 248, 270, 293, 315, 338, 0};
    auto windOf = [](const std::string& code) {
        // Old field 0 is the wind direction, old field 7 the second wind.
        const std::string line = "10/03/15 14:25:07," + code + ",,,,,,," + code + ",";
        ChannelValues values{};
        ParseRecordLine(line, 12, true, values);
        EXPECT_EQ(values[0], values[9]) << code;
        return values[0];
    };
    for (int code = 1; code <= 16; ++code) {
        EXPECT_EQ(windOf(std::to_string(code)), degrees[code - 1]) << code;
    }
    // A code that is not a whole number from 1 to 16, and a blank field, give a missing direction.
    for (const char* code : {"0", "17", "2.5", "-1", "   "}) EXPECT_EQ(windOf(code), M) << code;
}

TEST_F(RecordLineTest, FormattingAnOldLineGivesItAFourDigitYear) {
    struct Case {
        const char* stamp;
        const char* rebuilt;
    };
    // Years 89 and 99 become 19xx, and 00 and 10 become 20xx. Each old stamp prints the same line
    // as its four-digit form.
    for (const Case& c : {Case{"10/03/15 14:25:07,", "2010/03/15 14:25:07,"},
                          Case{"99/12/31 23:59:59,", "1999/12/31 23:59:59,"},
                          Case{"89/01/02 03:04:05,", "1989/01/02 03:04:05,"},
                          Case{"00/01/01 00:00:00,", "2000/01/01 00:00:00,"}}) {
        EXPECT_EQ(Format(12, AllMissing(), c.stamp), Format(12, AllMissing(), c.rebuilt));
    }
    // A stamp that ends early is filled with blanks up to its comma.
    EXPECT_EQ(Format(1, AllMissing(), "2010/03/15 14:25:07"), std::string(kStamp) + "   \n");
    // The stamp is padded with blanks up to column 19, then gets its comma, so field 0 still
    // starts at column 20.
    EXPECT_EQ(Format(1, AllMissing(), "2010/03"), "2010/03            ,   \n");
}

TEST_F(RecordLineTest, NormalizingAnOldLinePrintsItInTheRecordFormat) {
    // Normalising prints the values in the 12-field record format. Old fields 10 and 11 (100 and
    // 7) went to channels 12 and 13 and are not printed; channels 5 and 8 are blank.
    recordFieldCount = 12;
    RecordLine line = LineOf(kOldLine);
    ChannelValues values{};
    ParsedRecord parsed = NormalizeRecordLine(line, values);
    EXPECT_EQ(parsed.fieldCount, 12);
    EXPECT_EQ(TextOf(line),
              std::string(kStamp) + "203,12.3,  1.0, 23.4, 12.5,   , 3,4.25,      ,  0, 1.5,02\n");
    EXPECT_EQ(TextOf(line).size(), 78u);
}

// The output of a normalisation is a fixed point: a second pass changes neither the text nor the
// values.
TEST_F(RecordLineTest, NormalizingTwiceChangesNothing) {
    RecordLine line = LineOf(kDriveLine);
    ChannelValues first{}, second{};
    NormalizeRecordLine(line, first);
    EXPECT_EQ(TextOf(line), kDriveLine);
    NormalizeRecordLine(line, second);
    EXPECT_EQ(TextOf(line), kDriveLine);
    EXPECT_EQ(first, second);
}

TEST_F(RecordLineTest, LinesReadBackFromADataFileWithCrLf) {
    std::string file;
    std::vector<ChannelValues> written;
    for (int s = 0; s < 5; ++s) {
        ChannelValues values = DriveValues();
        values[1] = 10.0 + s;
        values[17] = -s;
        written.push_back(values);
        std::string text = Format(28, values, "2010/03/15 14:25:0" + std::to_string(s) + ",");
        // The CR goes before the LF, as a file with CR LF line ends holds it. The parse has to
        // stop at the CR.
        text.insert(text.size() - 1, "\r");
        file += text;
    }
    ASSERT_EQ(ReplaceFileContents(File("0315.DAT"), file), 0);
    std::string read;
    ASSERT_TRUE(ReadWholeFile(File("0315.DAT"), read));
    std::size_t pos = 0;
    for (int s = 0; s < 5; ++s) {
        const std::size_t end = read.find('\n', pos);
        ASSERT_NE(end, std::string::npos);
        ChannelValues values{};
        ParsedRecord parsed =
            ParseRecordLine(std::string_view(read).substr(pos, end - pos + 1), 28, false, values);
        EXPECT_EQ(parsed.historyIndex, 5 * 60 + s);
        EXPECT_EQ(values[1], 10.0 + s);
        EXPECT_EQ(values[17], -s);
        EXPECT_EQ(values[23], 45678);
        EXPECT_EQ(values[27], M);
        pos = end + 1;
    }
}

TEST_F(RecordLineTest, MalformedLinesNeverOverrunTheBuffer) {
    const std::string cases[] = {
        "",
        "x",
        "2010/03/15",
        std::string(300, '9'),
        std::string(300, ','),
        std::string(300, ' '),
        std::string(kStamp) + std::string(280, '7'),
        std::string(kStamp) + "  1," + std::string(1, '\0') + "  2,  3",
        "10/03/15 14:25:07," + std::string(250, '.'),
        "\xff\xfe/\x80/\x81 garbage,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
    };
    // The counts include 0, a negative number and 32767. The live flag follows the parity, so -5
    // and 32767 are parsed with live off.
    for (int16_t count : {int16_t{28}, int16_t{12}, int16_t{0}, int16_t{-5}, int16_t{32767}}) {
        recordFieldCount = count;
        for (const std::string& text : cases) {
            ChannelValues values{};
            ParsedRecord parsed = ParseRecordLine(text, count, count % 2 == 0, values);
            EXPECT_GE(parsed.historyIndex, 0);
            EXPECT_LT(parsed.historyIndex, 600);

            RecordLine line;
            // The buffer is filled with '5' and texts are copied up to its full size, so long
            // texts leave no NUL. RelabelMidnight and NormalizeRecordLine must both stay inside
            // the buffer and end the line with an LF.
            std::memset(line.data(), '5', line.size());
            std::memcpy(line.data(), text.data(), std::min(text.size(), line.size()));
            RelabelMidnight(line);
            parsed = NormalizeRecordLine(line, values);
            EXPECT_LT(parsed.historyIndex, 600);
            const std::string out = TextOf(line);
            ASSERT_LT(out.size(), line.size());
            EXPECT_EQ(out.back(), '\n');
        }
    }
}

}  // namespace
}  // namespace tav
