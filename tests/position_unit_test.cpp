/*
 * Drives the position-unit link end to end against a pseudo-terminal. Pure tests check the DLE
 * framing, the byte-by-byte framer, coordinate and heading decoding, and how a 34-byte position
 * payload fills fields 17 to 27 of a record line. Fixture tests open the program's end as serial
 * port 2, write frames from the unit's end, and check ReadUnitFrame, ApplyUnitFrame, the error
 * log, and what the start, stop and test-sentence commands send back. PositionPayload and
 * BlankLine build the inputs; Send waits until written bytes are pending on the port before the
 * code under test reads them. SetUp points GpsPort at port 2 and saves systemSettings, and
 * TearDown restores them and closes every port slot.
 */
#include "comm/position_unit.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "comm/port_map.h"
#include "comm/position_fields.h"
#include "comm/serial_port.h"
#include "config/site_record.h"
#include "sim/pty.h"
#include "state/link_state.h"
#include "state/pc_clock.h"
#include "tests/test_support.h"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time on the steady clock, used both to bound polling loops and to check how long a read
// blocked.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Raw payload values, each named by the record field it ends up in; first fills fields 22 and 23,
// second fills fields 20 and 21, and each other value fills its own numbered field. All default to
// zero, so a test sets only what it checks.
struct PositionValues {
    int32_t first = 0;
    int32_t second = 0;
    int16_t field19 = 0;
    uint16_t field17 = 0;
    uint16_t heading18 = 0;
    uint16_t field24 = 0;
    uint16_t heading25 = 0;
    int8_t field26 = 0;
    int8_t field27 = 0;
};

template <typename T>
void PutLittleEndian(std::string& p, std::size_t at, T value) {
    // Casting to the unsigned type first makes the shifts well defined for negative values, so an
    // int16_t of −5 is written least significant byte first as FB FF.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        p[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// A complete position payload: "61", 31 data bytes, the check character.
std::string PositionPayload(const PositionValues& v) {
    // Values sit at fixed offsets: first at 3, second at 7, the 16-bit fields two bytes apart from
    // 11 to 19, and the two signed bytes at 31 and 32; bytes 2 and 21 to 30 stay zero.
    std::string p(33, '\0');
    p[0] = '6';
    p[1] = '1';
    PutLittleEndian(p, 3, v.first);
    PutLittleEndian(p, 7, v.second);
    PutLittleEndian(p, 11, v.field19);
    PutLittleEndian(p, 13, v.field17);
    PutLittleEndian(p, 15, v.heading18);
    PutLittleEndian(p, 17, v.field24);
    PutLittleEndian(p, 19, v.heading25);
    PutLittleEndian(p, 31, v.field26);
    PutLittleEndian(p, 32, v.field27);
    // The check character is computed over the 33 bytes built so far, so it must be appended last;
    // changing any byte above changes it.
    p.push_back(static_cast<char>(UnitCheckCharacter(p)));
    return p;
}

// Angle in 1/256 of an arc second: Coordinate(43, 0, 0) + 128 is 43° and half a second, which
// decodes to whole 4300 and seconds 50.
constexpr int32_t Coordinate(int d, int m, int s) { return (d * 3600 + m * 60 + s) * 256; }

// A 28-field line with every field missing (blank).
RecordLine BlankLine() {
    // Zero-initialised so that columns FormatRecordLine leaves unwritten compare equal in the
    // before/after checks; the first 20 columns hold the timestamp and its comma.
    RecordLine line{};
    std::memcpy(line.data(), "2024/05/06 07:08:09,", 20);
    ChannelValues values;
    values.fill(kMissingValue);
    // With every channel missing, each of the 28 fields is formatted blank, giving a known
    // baseline for the columns ApplyPositionPayload changes.
    FormatRecordLine(line, 28, values);
    return line;
}

// Returns the six text columns of field f; by the checks below, field 17 starts at column 113 and
// each field takes seven columns: six of text and one separator.
std::string Field(const RecordLine& line, int f) {
    return std::string(line.data() + PositionFieldColumn(f), 6);
}

// GpsPort is port 2, the program's end of a pseudo-terminal; the test is the unit.
class PositionUnitTest : public test::ProgramFolderTest {
  protected:
    // The slot that SetUp's port map names COM2.
    static constexpr int16_t kPort = 2;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(pty_.ok());
        // Maps COM2 to the pseudo-terminal's device path so that OpenPort(2) opens the program's
        // end; baud rate and flow control are set as pending values before the open.
        test::WriteBytes(File(kPortMapName), "COM2=" + pty_.devicePath() + "\r\n");
        SetPendingBaudRate(9600);
        SetPendingFlowControl(0);
        ASSERT_EQ(OpenPort(kPort), 1);
        LinkState.GpsPort.store(kPort);
        // Saved after the port opens so that TearDown can undo a test's changes to systemSettings,
        // such as the GPS port and speed indices.
        savedSettings_ = systemSettings;
    }
    void TearDown() override {
        systemSettings = savedSettings_;
        // Closes every slot from 1 upward, including ports a test opened itself, such as slot 3 in
        // the toggle test.
        for (int16_t n = 1; n < kPortSlots; ++n) ClosePort(n);
        ProgramFolderTest::TearDown();
    }

    // Writes bytes as the unit and waits until the program's end has them all.
    void Send(const std::string& bytes) {
        // Counts bytes already pending, so the wait below looks for this write's bytes on top of
        // any leftovers.
        const int before = PendingInput(kPort);
        ASSERT_EQ(write(pty_.instrumentFd(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
        // Waits up to about 200 ms in 1 ms steps; if the bytes never all arrive, the loop just
        // ends and the later checks fail instead.
        for (int i = 0; i < 200 && PendingInput(kPort) < before + static_cast<int>(bytes.size());
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string Received(std::size_t want) {
        std::string got;
        const auto start = Clock::now();
        // Collects bytes until want have arrived or one second has passed. Polling in 50 ms slices
        // keeps each read from blocking, and a failed or empty read ends the loop with what was
        // received so far.
        while (got.size() < want && SecondsSince(start) < 1.0) {
            pollfd p{pty_.instrumentFd(), POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            char buf[256];
            const ssize_t n = read(pty_.instrumentFd(), buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    // The error log is read back through Cp932ToUtf8 so that tests can search it for the Japanese
    // messages as UTF-8.
    std::string Log() { return Cp932ToUtf8(test::ReadBytes(File(kErrorLogName))); }

    // SetUp asserts that it opened; its instrument descriptor is the unit's end.
    sim::PtyPair pty_;
    SystemSettings savedSettings_;
};

TEST(UnitFrameTest, CommandsAreFramedWithTheirCheckCharacter) {
    // The check character of "61" is '1' and that of "60" is '0'; EncodeUnitFrame adds no check
    // character of its own, only the leading DLE and the closing DLE ETX.
    EXPECT_EQ(UnitCheckCharacter("61"), '1');
    EXPECT_EQ(UnitCheckCharacter("60"), '0');
    EXPECT_EQ(EncodeUnitFrame("611"), std::string("\x10"
                                                  "611"
                                                  "\x10\x03"));
    // A DLE inside the payload goes out twice.
    EXPECT_EQ(EncodeUnitFrame(std::string("6\x10\x10", 3)), std::string("\x10"
                                                                        "6\x10\x10\x10\x10"
                                                                        "\x10\x03",
                                                                        8));
}

TEST(UnitFrameTest, FramerStepsThroughEveryOutcome) {
    // Each outcome's trigger: "A" is not DLE, so the first byte ends it; DLE followed by 0x05 is a
    // bad escape; "612" reaches DLE ETX with the wrong check; and 257 payload bytes overflow where
    // 256 fit.
    struct Case {
        std::string wire;
        FrameStep last;
    } cases[] = {
        {EncodeUnitFrame("611"), FrameStep::kFrame},
        {std::string("A"), FrameStep::kNotAFrame},
        {std::string("\x10"
                     "61\x10\x05",
                     5),
         FrameStep::kBadEscape},
        {std::string("\x10"
                     "612\x10\x03",
                     6),
         FrameStep::kBadCheck},
        {"\x10"
         "6" +
             std::string(254, 'a') + std::string(1, '\0') + "\x10\x03",
         FrameStep::kFrame},  // 256 bytes: exactly fits
        {"\x10" + std::string(257, '6'), FrameStep::kTooLong},
    };
    for (const Case& c : cases) {
        UnitFramer framer;
        FrameStep step = FrameStep::kMore;
        std::size_t used = 0;
        // Bytes are fed one at a time until the framer stops answering kMore; requiring used to
        // equal the wire length shows the outcome comes on the last byte, not earlier.
        while (used < c.wire.size() && step == FrameStep::kMore) {
            step = framer.Feed(static_cast<uint8_t>(c.wire[used++]));
        }
        EXPECT_EQ(step, c.last) << used;
        EXPECT_EQ(used, c.wire.size());
    }
}

TEST(PositionFieldsTest, CoordinatesSplitIntoDegreesMinutesAndHundredthsOfASecond) {
    // whole is degrees × 100 + minutes, and seconds is in hundredths. 255/256 of a second is 99.6
    // hundredths, which rounds to 100 and carries; 254/256 is 99.2 and stays at 5999 within the
    // minute.
    struct Case {
        int32_t value;
        int32_t whole;
        int32_t seconds;
    } cases[] = {
        {Coordinate(128, 30, 15), 12830, 1500},
        {Coordinate(43, 0, 0) + 128, 4300, 50},       // half a second
        {Coordinate(35, 59, 59) + 255, 3600, 0},      // 59.996″ carries into minute and degree
        {Coordinate(35, 10, 59) + 255, 3511, 0},      // 59.996″ carries into the minute
        {-(Coordinate(35, 10, 59) + 255), -3511, 0},  // and so does its mirror image
        {Coordinate(35, 10, 59) + 254, 3510, 5999},   // 59.992″ stays in the minute
        {-Coordinate(128, 30, 15), -12830, -1500},
        {-(Coordinate(10, 0, 0) + 128), -1000, -50},  // rounds away from zero like its mirror
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        const CoordinateFields f = DecodeCoordinate(c.value);
        EXPECT_EQ(f.whole, c.whole) << c.value;
        EXPECT_EQ(f.seconds, c.seconds) << c.value;
    }
    // A full turn is 65536 steps, read as tenths of a degree: 0x8000 is half a turn, 1800, and
    // 0xFFFF gives 3599.94, which is truncated to 3599.
    EXPECT_EQ(HeadingTenths(0x8000), 1800);
    EXPECT_EQ(HeadingTenths(0xFFFF), 3599);
    EXPECT_EQ(HeadingTenths(0x4000), 900);
}

TEST(PositionFieldsTest, PayloadWritesTheElevenFieldsAndNothingElse) {
    PositionValues v;
    v.first = Coordinate(128, 30, 15);
    v.second = Coordinate(43, 0, 0) + 128;
    v.field19 = -5;
    // 65535, −128 and 127 are the limits of their types, so field widths and signed reads are
    // checked at their extremes.
    v.field17 = 65535;
    v.heading18 = 0x8000;
    v.field24 = 7;
    v.heading25 = 0x4000;
    v.field26 = -128;
    v.field27 = 127;
    const std::string payload = PositionPayload(v);
    RecordLine line = BlankLine();
    const RecordLine before = line;
    ASSERT_TRUE(ApplyPositionPayload(reinterpret_cast<const uint8_t*>(payload.data()),
                                     payload.size(), line));
    // In field order 17 to 27: field17, heading18 in tenths, field19, second's whole and seconds,
    // first's whole and seconds, field24, heading25 in tenths, field26 and field27.
    const char* expected[] = {" 65535", "  1800", "    -5", "  4300", "    50", " 12830",
                              "  1500", "     7", "   900", "  -128", "   127"};
    for (int f = 17; f <= 27; ++f) EXPECT_EQ(Field(line, f), expected[f - 17]) << f;
    // Everything outside the six columns of each field is untouched.
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Field text runs from column 113 to 188, with every seventh column a separator; column
        // 189 is the newline after field 27.
        const bool inField = i >= 113 && i < 189 && (i - 113) % 7 < 6;
        if (!inField) {
            EXPECT_EQ(line[i], before[i]) << i;
        }
    }
    EXPECT_EQ(line[189], '\n');
}

TEST(PositionFieldsTest, ShortOrForeignPayloadsAndShortLinesChangeNothing) {
    // Three rejects: a second byte of '2' instead of '1', the 33 bytes without their check
    // character, and a bare three-byte command.
    const std::string good = PositionPayload({});
    std::string foreign = good;
    foreign[1] = '2';
    const std::string shortOne = good.substr(0, 33);
    for (const std::string& p : {foreign, shortOne, std::string("611")}) {
        RecordLine line = BlankLine();
        const RecordLine before = line;
        EXPECT_FALSE(
            ApplyPositionPayload(reinterpret_cast<const uint8_t*>(p.data()), p.size(), line));
        EXPECT_EQ(line, before);
    }
    // A 12-field line ends at column 77: its end is never overwritten.
    RecordLine line{};
    std::memcpy(line.data(), "2024/05/06 07:08:09,", 20);
    ChannelValues values;
    values.fill(kMissingValue);
    FormatRecordLine(line, 12, values);
    const RecordLine before = line;
    // Acceptance and writing are separate: a valid payload returns true even when the line has no
    // room for fields 17 to 27.
    EXPECT_TRUE(
        ApplyPositionPayload(reinterpret_cast<const uint8_t*>(good.data()), good.size(), line));
    EXPECT_EQ(line, before);
}

TEST(PositionFieldsTest, ImpossiblyWideCoordinateIsLeftBlank) {
    PositionValues v;
    v.first = INT32_MIN;  // about −2330 degrees: "-233016" does not fit six columns
    const std::string p = PositionPayload(v);
    RecordLine line = BlankLine();
    // Prefilling field 22 with '9's shows that the field is actively blanked with spaces, not
    // merely left as it was.
    std::memset(line.data() + PositionFieldColumn(22), '9', 6);
    ASSERT_TRUE(ApplyPositionPayload(reinterpret_cast<const uint8_t*>(p.data()), p.size(), line));
    EXPECT_EQ(Field(line, 22), "      ");
}

TEST_F(PositionUnitTest, GoodFrameUpdatesFieldsSeventeenToTwentySeven) {
    PositionValues v;
    v.first = Coordinate(128, 30, 15);
    v.second = Coordinate(35, 40, 20);
    v.heading18 = 0x8000;
    v.field17 = 0x1010;  // a DLE in each byte: sent doubled, stored once
    v.field26 = 0x10;
    const std::string payload = PositionPayload(v);
    const std::string wire = EncodeUnitFrame(payload);
    // Framing adds three bytes (the leading DLE and the closing DLE ETX), so a wire longer than
    // payload plus four proves that at least two payload DLEs went out doubled.
    ASSERT_GT(wire.size(), payload.size() + 4);
    Send(wire);

    RecordLine line = BlankLine();
    ApplyUnitFrame(line);
    // 0x1010 is 4112, showing that each doubled DLE was collapsed back to one byte.
    EXPECT_EQ(Field(line, 17), "  4112");
    EXPECT_EQ(Field(line, 18), "  1800");
    // second is 35° 40′ 20″, so field 20 is 3540 and field 21 is 2000 hundredths.
    EXPECT_EQ(Field(line, 20), "  3540");
    EXPECT_EQ(Field(line, 21), "  2000");
    EXPECT_EQ(Field(line, 22), " 12830");
    EXPECT_EQ(Field(line, 23), "  1500");
    EXPECT_EQ(Field(line, 26), "    16");
    EXPECT_EQ(Log(), "");

    // No further frame: the fields keep their values.
    const RecordLine kept = line;
    ApplyUnitFrame(line);
    EXPECT_EQ(line, kept);
}

TEST_F(PositionUnitTest, FrameErrorsLeaveTheLineAndDiscardTheQueue) {
    const std::string good = EncodeUnitFrame(PositionPayload({.first = Coordinate(1, 2, 3)}));
    std::string badCheck = good;
    // The frame ends with the check character, DLE and ETX, so size − 3 is the check character;
    // flipping its low bit makes the check fail.
    badCheck[badCheck.size() - 3] ^= 0x01;  // the check character
    struct Case {
        std::string wire;
        const char* log;
    } cases[] = {
        {std::string("\x10"
                     "61\x10\x07",
                     5),
         "DVD DLE/DLE  エラー"},
        {badCheck, "DVD チェックキャラクタコード  エラー"},
        {"\x10" + std::string(300, '6') + "\x10\x03", "DVD DLE/DLE  エラー"},  // too long
        {"x" + good, nullptr},  // not a frame's first byte
    };
    for (const Case& c : cases) {
        // The read must fail with length 0 and leave nothing pending, showing that an error
        // discards the whole queue, including the good frame behind it.
        Send(c.wire + good);  // the good frame behind is discarded with the rest
        RecordLine line = BlankLine();
        const RecordLine before = line;
        uint8_t frame[kUnitFrameCapacity];
        // 99 is a sentinel that ReadUnitFrame must reset to 0 on failure.
        std::size_t length = 99;
        EXPECT_EQ(ReadUnitFrame(frame, length), -1);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(PendingInput(kPort), 0);
        // Sent again alone, the same bad input must leave the line unchanged when it goes through
        // ApplyUnitFrame.
        Send(c.wire);
        ApplyUnitFrame(line);
        EXPECT_EQ(line, before);
        // A leading byte that is not DLE is dropped without a log entry, so that case has no
        // message to look for.
        if (c.log != nullptr) {
            EXPECT_NE(Log().find(c.log), std::string::npos) << c.log;
        }
    }
    // None of these errors waits out the timeout, so no timeout message may appear.
    EXPECT_EQ(Log().find("タイムアウト"), std::string::npos);
}

TEST_F(PositionUnitTest, NothingWaitingOrNoPortIsNoFrameAtOnce) {
    uint8_t frame[kUnitFrameCapacity];
    std::size_t length = 0;
    const auto start = Clock::now();
    // With port 2 open but nothing pending, the read returns -1 at once instead of waiting for a
    // frame.
    EXPECT_EQ(ReadUnitFrame(frame, length), -1);
    // A GpsPort of -1 means there is no unit port; even with a full frame pending, the read
    // returns -1.
    LinkState.GpsPort.store(-1);
    Send(EncodeUnitFrame(PositionPayload({})));
    EXPECT_EQ(ReadUnitFrame(frame, length), -1);
    // Both reads together must stay well under the roughly two-second wait seen in the next test.
    EXPECT_LT(SecondsSince(start), 0.5);
    EXPECT_EQ(Log(), "");
}

TEST_F(PositionUnitTest, FrameCutShortTimesOutAndKeepsTheInput) {
    Send(
        std::string("\x10"
                    "61",
                    3));
    uint8_t frame[kUnitFrameCapacity];
    std::size_t length = 0;
    const auto start = Clock::now();
    // A frame that starts but never ends returns -2, only after waiting at least about 1.9
    // seconds, and it logs a receive timeout.
    EXPECT_EQ(ReadUnitFrame(frame, length), -2);
    EXPECT_GE(SecondsSince(start), 1.9);
    EXPECT_NE(Log().find("DVD 受信タイムアウト"), std::string::npos);
}

TEST_F(PositionUnitTest, StartAndStopCommandsGoOutAsTheirFrames) {
    EXPECT_EQ(SendStartFrame(), 1);
    // The start command goes out as payload "611", framed into six bytes.
    EXPECT_EQ(Received(6), std::string("\x10"
                                       "611"
                                       "\x10\x03"));
    // Bytes pending from the unit before the stop command are gone afterwards, as the final check
    // shows.
    Send("leftover");
    SendStopFrame();
    EXPECT_EQ(Received(6), std::string("\x10"
                                       "600"
                                       "\x10\x03"));
    EXPECT_EQ(PendingInput(kPort), 0);
}

TEST_F(PositionUnitTest, TestSentenceCarriesTheClockTimeAndEndsWithCarriageReturn) {
    // TestSentence puts the given hours, minutes and seconds into the time field of an otherwise
    // fixed sentence; SendTestSentence takes them from PcClock.
    EXPECT_EQ(TestSentence(9, 5, 7),
              "$GPGGA,090507.4,4300.2882,N,14128.7755,E,1,6,1.29,00060,M,,M,,*5C");
    PcClock.Set({2024, 5, 6, 9, 5, 7});
    SendTestSentence();
    const std::string expected =
        "$GPGGA,090507.4,4300.2882,N,14128.7755,E,1,6,1.29,00060,M,,M,,*5C\r";
    // Asking for one byte more than expected makes any extra byte after the carriage return show
    // up as a mismatch; otherwise the read gives up after one second.
    EXPECT_EQ(Received(expected.size() + 1), expected);
}

TEST_F(PositionUnitTest, TestOutputToggleOpensAndClosesTheGpsPort) {
    ClosePort(kPort);
    LinkState.GpsPort.store(-1);
    test::WriteBytes(File(kPortMapName), "COM3=" + pty_.devicePath() + "\r\n");
    // The port index counts from 0, so index 2 is COM3, which the map points at the
    // pseudo-terminal.
    systemSettings.gpsPortIndex = 2;   // COM3
    // Speed index 6 gives 56000 baud, checked through DeviceBaudRate below.
    systemSettings.gpsSpeedIndex = 6;  // 56000

    // Turning on opens the configured port, makes it GpsPort and sets ggaTestOutput to 1; the
    // second toggle sets it back to 0 and closes the port.
    ToggleTestOutput();
    EXPECT_EQ(LinkState.ggaTestOutput.load(), 1);
    EXPECT_EQ(LinkState.GpsPort.load(), 3);
    EXPECT_TRUE(IsPortOpen(3));
    EXPECT_EQ(DeviceBaudRate(3), 56000u);

    ToggleTestOutput();
    EXPECT_EQ(LinkState.ggaTestOutput.load(), 0);
    EXPECT_FALSE(IsPortOpen(3));

    // A port that cannot be opened leaves the output off; nothing is shown.
    systemSettings.gpsPortIndex = 5;  // COM6 → /dev/ttyS5, absent or not ours
    test::WriteBytes(File(kPortMapName), "COM6=" + File("none") + "\r\n");
    ToggleTestOutput();
    EXPECT_EQ(LinkState.ggaTestOutput.load(), 0);
    EXPECT_FALSE(IsPortOpen(6));
    // A failed open shows no message box.
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(PositionUnitTest, TestOutputNeverTakesOverTheLiveUnitPort) {
    // Index kPort − 1 names COM2, the port already open for the unit; the toggle leaves the output
    // off and that port open.
    systemSettings.gpsPortIndex = kPort - 1;
    ToggleTestOutput();
    EXPECT_EQ(LinkState.ggaTestOutput.load(), 0);
    EXPECT_TRUE(IsPortOpen(kPort));
}

}  // namespace
}  // namespace tav
