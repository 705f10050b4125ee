/*
 * Exercises the serial-port layer against pseudo-terminals: the port map file parser, opening and
 * closing numbered ports, reads and writes with their timeouts, and what happens when a device
 * vanishes or hangs up. The fixture maps port 3 to a pseudo-terminal and sets the pending speed
 * and flow control that the next OpenPort uses. MapPort appends to an in-memory map text and
 * rewrites the whole file, so ports mapped within one test add up. TearDown closes every slot, so
 * no port stays open between tests. Failures are checked through the error log file, whose text is
 * compared in CP932.
 */
#include "comm/serial_port.h"

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "comm/port_map.h"
#include "sim/pty.h"
#include "tests/test_support.h"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// What the instrument end receives within `seconds`.
std::string ReceiveAtInstrument(int fd, std::size_t want, double seconds = 1.0) {
    std::string got;
    const auto start = Clock::now();
    // The loop stops once want bytes have arrived or seconds have passed. Each poll waits up to 50
    // ms, so a short result comes back only after about seconds; a failed read ends it early.
    while (got.size() < want && SecondsSince(start) < seconds) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[512];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

void SendFromInstrument(int fd, const std::string& bytes) {
    // A short write fails the test at once instead of leaving the instrument side half-sent.
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Port 3 is the program's end of a pseudo-terminal.
class SerialPortTest : public test::ProgramFolderTest {
  protected:
    static constexpr int16_t kPort = 3;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(pty_.ok());
        MapPort(kPort, pty_.devicePath());
        // Pending settings apply to later opens, so tests that change the speed do so before
        // calling OpenPort.
        SetPendingBaudRate(9600);
        SetPendingFlowControl(kFlowRtsCts);
    }
    void TearDown() override {
        // Closing a port that is not open only returns 0, so every slot is closed whatever the
        // test opened.
        for (int16_t n = 0; n < kPortSlots; ++n) ClosePort(n);
        ProgramFolderTest::TearDown();
    }

    void MapPort(int16_t n, const std::string& path) {
        // Each call adds one line and rewrites the file with every line so far; mapText_ starts
        // with a comment line.
        mapText_ += "COM" + std::to_string(n) + "=" + path + "\r\n";
        test::WriteBytes(File(kPortMapName), mapText_);
    }
    bool LogHas(const std::string& utf8) {
        // The log is stored in CP932, so the UTF-8 expectation is converted before searching.
        return test::ReadBytes(File(kErrorLogName)).find(Utf8ToCp932(utf8)) != std::string::npos;
    }
    bool LogEmpty() { return test::ReadBytes(File(kErrorLogName)).empty(); }

    sim::PtyPair pty_;
    std::string mapText_ = "# ports of this machine\r\n";
};

TEST(PortMapTest, FindsTheLineOfAPort) {
    // The port number must match the whole name, so COM31 does not answer for port 3. Names ignore
    // case, blanks around = are trimmed and a trailing # comment is dropped. The first com3 line
    // wins over the later COM3. An empty value, a line without =, or no line at all each give an
    // empty path.
    const std::string map =
        "# devices\r\n"
        "COM31=/dev/wrong\r\n"
        "com3 = /dev/ttyUSB0   # the adapter\r\n"
        "COM3=/dev/second\n"
        "COM4=\n"
        "COM5 /dev/noequals\n"
        "COM6=/dev/ttyACM0";
    struct Case {
        int port;
        const char* path;
    } cases[] = {
        {3, "/dev/ttyUSB0"}, {31, "/dev/wrong"}, {4, ""}, {5, ""}, {6, "/dev/ttyACM0"}, {1, ""}};
    for (const Case& c : cases) EXPECT_EQ(MappedDevicePath(map, c.port), c.path) << c.port;
    // The default path counts from zero, so port 1 is ttyS0 and port 9 is ttyS8.
    EXPECT_EQ(DefaultDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(DefaultDevicePath(9), "/dev/ttyS8");
}

// devices.txt as editors write it.
TEST(PortMapTest, ReadsTheFileAsUsersWriteIt) {
    struct Case {
        const char* what;
        std::string map;
        const char* com1;
        const char* video;  // "" when the VIDEO line is not read
    } cases[] = {
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "COM1=/dev/ttyUSB0\r\nVIDEO=test\r\n",
         "/dev/ttyUSB0", "test"},
        {"CR line ends", "# ports\rCOM1=/dev/ttyUSB0\rVIDEO=test\r", "/dev/ttyUSB0", "test"},
        {"LF line ends", "COM1=/dev/ttyUSB0\nVIDEO=test", "/dev/ttyUSB0", "test"},
        {"blanks around =", "  COM1 \t=\t /dev/ttyUSB0 \r\n VIDEO =  test\r\n", "/dev/ttyUSB0",
         "test"},
        {"lower case", "com1=/dev/ttyUSB0\r\nvideo=test\r\n", "/dev/ttyUSB0", "test"},
    };
    // Each variant must yield COM1's path, read the VIDEO setting as the test choice, and report
    // no unreadable lines.
    for (const Case& c : cases) {
        EXPECT_EQ(MappedDevicePath(c.map, 1), c.com1) << c.what;
        EXPECT_EQ(MediaDeviceSetting(c.map, kVideoDeviceKey).kind, MediaDeviceChoice::Test)
            << c.what;
        EXPECT_TRUE(UnreadablePortMapLines(c.map).empty()) << c.what;
    }
}

TEST(PortMapTest, NamesTheLinesItDoesNotUnderstand) {
    const std::string map =
        "# devices\r\n"             // 1
        "\r\n"                      // 2
        "COM1=/dev/ttyUSB0\r\n"     // 3
        "/dev/ttyUSB1\r\n"          // 4: no name
        "COM12=/dev/ttyUSB2\r"      // 5: no such port
        "COM2=\n"                   // 6: no device
        "SPEED=9600 # baud\r\n"     // 7: not a setting of this file
        "  # indented comment\r\n"  // 8
        "AUDIO=\r\n"                // 9: the first microphone
        "C0M3=/dev/ttyUSB3";        // 10: a zero for the O
    // Lines are numbered from 1, and CR, LF and CR LF each end one line. Blank lines, comments
    // (even indented) and an empty AUDIO value are accepted.
    EXPECT_EQ(UnreadablePortMapLines(map), (std::vector<int>{4, 5, 6, 7, 10}));
    EXPECT_TRUE(UnreadablePortMapLines("").empty());
    EXPECT_EQ(UnreadablePortMapLines("\xEF\xBB\xBF"
                                     "x\r\r\ny"),
              (std::vector<int>{1, 3}));
}

TEST_F(SerialPortTest, AFailedOpenLogsTheDeviceAndTheLinesNotUnderstood) {
    test::WriteBytes(File(kPortMapName),
                     "\xEF\xBB\xBF"
                     "COM4=" +
                         File("gone") + "\r\nCOM4 " + File("gone") + "\r\n");
    // The open fails with system error number 2, and the log names the mapped path it tried.
    EXPECT_EQ(OpenPort(4), 0);
    EXPECT_TRUE(LogHas("COM CreateFile ERROR(2)"));
    EXPECT_TRUE(LogHas(File("gone"))) << "the path tried, not /dev/ttyS3";
    EXPECT_TRUE(LogHas("devices.txt 2行目を読めません"));
    EXPECT_FALSE(LogHas("devices.txt 1行目"));
}

// The far end of the device goes away: the port says so at once, without a
// read, and a reopen finds the device again once it is back.
TEST_F(SerialPortTest, AVanishedDeviceIsSeenAndReopenedOnTheSamePath) {
    const std::string link = File("unit-link");
    auto pty = std::make_unique<sim::PtyPair>();
    // A symlink gives a fixed mapped path that can later be pointed at a new pseudo-terminal,
    // standing for a device that reappears.
    ASSERT_EQ(symlink(pty->devicePath().c_str(), link.c_str()), 0);
    MapPort(6, link);
    ASSERT_EQ(OpenPort(6), 1);
    EXPECT_FALSE(PortDeviceGone(6));
    pty.reset();  // both ends closed: the device is gone
    unlink(link.c_str());
    // PortDeviceGone reports the loss without any read having been made.
    EXPECT_TRUE(PortDeviceGone(6));
    ClosePort(6);
    const std::string logBefore = test::ReadBytes(File(kErrorLogName));
    // With the link removed the reopen fails quietly, leaving the log unchanged, which OpenPort
    // would not do.
    EXPECT_EQ(ReopenPort(6), 0);
    EXPECT_FALSE(IsPortOpen(6));
    EXPECT_EQ(test::ReadBytes(File(kErrorLogName)), logBefore) << "a reopen logs nothing";

    pty = std::make_unique<sim::PtyPair>();
    ASSERT_EQ(symlink(pty->devicePath().c_str(), link.c_str()), 0);
    // The link now names a fresh pseudo-terminal, and the reopen reaches it through the same
    // mapped path.
    ASSERT_EQ(ReopenPort(6), 1);
    EXPECT_FALSE(PortDeviceGone(6));
    SendFromInstrument(pty->instrumentFd(), "Z");
    char c = 0;
    EXPECT_EQ(ReadPort(6, &c, 1), 1);
    EXPECT_EQ(c, 'Z');
    ClosePort(6);
}

TEST_F(SerialPortTest, DevicePathComesFromTheMapFileOrTheDefault) {
    // Port 3 comes from the map; port 2 has no line and falls back to the default name, numbered
    // one below the port.
    EXPECT_EQ(PortDevicePath(kPort), pty_.devicePath());
    EXPECT_EQ(PortDevicePath(2), "/dev/ttyS1");
}

TEST(BaudRateTest, SpeedTableHasNineEntries) {
    const uint32_t expected[] = {2400, 4800, 9600, 14400, 19200, 38400, 56000, 128000, 256000};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(BaudRateOfIndex(i), expected[i]);
    // Indexes outside 0 to 8 give 0 instead of a speed.
    EXPECT_EQ(BaudRateOfIndex(-1), 0u);
    EXPECT_EQ(BaudRateOfIndex(9), 0u);
}

TEST_F(SerialPortTest, BytesFlowBothWaysAndCloseDropsThePort) {
    ASSERT_EQ(OpenPort(kPort), 1);
    EXPECT_TRUE(IsPortOpen(kPort));
    EXPECT_EQ(SendText(kPort, "ABC"), 1);
    EXPECT_EQ(SendLine(kPort, "L1"), 1);
    EXPECT_EQ(SendLineCrLf(kPort, "L2"), 1);
    // SendText adds no ending, SendLine ends with CR and SendLineCrLf with CR LF, giving 10 bytes
    // in all. Asking for 11 makes the helper wait out its full second, so an extra byte would show
    // up.
    EXPECT_EQ(ReceiveAtInstrument(pty_.instrumentFd(), 11), "ABCL1\rL2\r\n");

    SendFromInstrument(pty_.instrumentFd(), "xyz");
    char buf[3] = {};
    EXPECT_EQ(ReadPort(kPort, buf, 3), 3);
    EXPECT_EQ(std::string(buf, 3), "xyz");

    EXPECT_EQ(ClosePort(kPort), 1);
    EXPECT_FALSE(IsPortOpen(kPort));
    // A second close returns 0, and a send to the closed port delivers nothing to the instrument
    // end.
    EXPECT_EQ(ClosePort(kPort), 0);
    EXPECT_EQ(SendText(kPort, "A"), 0);
    EXPECT_EQ(ReceiveAtInstrument(pty_.instrumentFd(), 1, 0.2), "");
    // The slot is free again.
    EXPECT_EQ(OpenPort(kPort), 1);
    EXPECT_TRUE(LogEmpty());
}

TEST_F(SerialPortTest, EverySpeedOfTheTableRunsOnAPseudoTerminal) {
    // A pseudo-terminal takes any speed through the arbitrary-speed
    // interface and reports it back exactly.
    for (int i = 0; i < 9; ++i) {
        SetPendingBaudRate(BaudRateOfIndex(i));
        ASSERT_EQ(OpenPort(kPort), 1) << i;
        // DeviceBaudRate reads the speed back from the device, so a mismatch means the pending
        // speed was not applied at open.
        EXPECT_EQ(DeviceBaudRate(kPort), BaudRateOfIndex(i));
        ClosePort(kPort);
    }
    SetPendingBaudRate(56000);
    ASSERT_EQ(OpenPort(kPort), 1);
    SendFromInstrument(pty_.instrumentFd(), "OK\r");
    char line[8];
    // ReadLineCr returns 0 for a complete line and stores it without the CR.
    EXPECT_EQ(ReadLineCr(kPort, line, sizeof line), 0);
    EXPECT_STREQ(line, "OK");
}

TEST_F(SerialPortTest, RefusedSettingsFailTheOpenWithTheirLogText) {
    SetPendingBaudRate(0);  // no device runs at 0 baud
    // A zero speed fails the open with setup error 22 in the log, and IsPortOpen then reports the
    // port closed.
    EXPECT_EQ(OpenPort(kPort), 0);
    EXPECT_FALSE(IsPortOpen(kPort));
    EXPECT_TRUE(LogHas("SetupConnection ERROR(22)"));
    EXPECT_EQ(SetupConnection(kPort), 0);
    // The port record stays after a failed setup, so SetupConnection can be retried and ClosePort
    // still finds something to close.
    EXPECT_EQ(ClosePort(kPort), 1);  // the record was there until the caller closed it
}

TEST_F(SerialPortTest, SecondOpenOfTheSameNumberFailsAndLeavesThePortAlone) {
    ASSERT_EQ(OpenPort(kPort), 1);
    // A second open of an already open number fails and logs the create error text, while the
    // first open keeps working.
    EXPECT_EQ(OpenPort(kPort), 0);
    EXPECT_TRUE(LogHas("npTTYInfo Create Error!!  "));
    EXPECT_TRUE(IsPortOpen(kPort));
    SendFromInstrument(pty_.instrumentFd(), "Z");
    char c = 0;
    EXPECT_EQ(ReadPort(kPort, &c, 1), 1);
    EXPECT_EQ(c, 'Z');
}

TEST_F(SerialPortTest, MissingOrNonTerminalDeviceLogsTheSystemCode) {
    MapPort(4, File("no-such-device"));
    EXPECT_EQ(OpenPort(4), 0);
    // The logged number is the system error: 2 for a missing path here, and 25 below for a plain
    // file that is not a terminal.
    EXPECT_TRUE(LogHas("COM CreateFile ERROR(2)"));  // ENOENT
    EXPECT_FALSE(IsPortOpen(4));
    EXPECT_EQ(ClosePort(4), 0);  // the slot is already empty

    test::WriteBytes(File("plain-file"), "x");
    MapPort(5, File("plain-file"));
    EXPECT_EQ(OpenPort(5), 0);
    EXPECT_TRUE(LogHas("COM CreateFile ERROR(25)"));  // ENOTTY
    EXPECT_FALSE(IsPortOpen(5));
}

TEST_F(SerialPortTest, NoPortNumbersDoNothing) {
    // Port 3 is included while unopened: it behaves like an invalid number, with ReadLineCr giving
    // -2 and the other calls 0.
    for (int16_t n : {int16_t{-1}, int16_t{0}, int16_t{10}, int16_t{kPort}}) {
        char buf[8] = {};
        EXPECT_EQ(ReadPort(n, buf, 1), 0) << n;
        EXPECT_EQ(WritePort(n, "A", 1), 0) << n;
        EXPECT_EQ(PendingInput(n), 0) << n;
        EXPECT_EQ(SendText(n, "A"), 0) << n;
        EXPECT_EQ(SendLine(n, "A"), 0) << n;
        EXPECT_EQ(SendLineCrLf(n, "A"), 0) << n;
        EXPECT_EQ(ReadLineCr(n, buf, sizeof buf), -2) << n;
        EXPECT_EQ(SetupConnection(n), 0) << n;
        EXPECT_EQ(ClosePort(n), 0) << n;
        FlushInput(n);
        EXPECT_FALSE(IsPortOpen(n));
    }
    // OpenPort ignores -1 and 0 without writing to the log, but 10, past the table, logs the
    // create error.
    EXPECT_EQ(OpenPort(-1), 0);
    EXPECT_EQ(OpenPort(0), 0);
    EXPECT_TRUE(LogEmpty());
    EXPECT_EQ(OpenPort(10), 0);  // beyond the port table
    EXPECT_TRUE(LogHas("npTTYInfo Create Error!!  "));
}

TEST_F(SerialPortTest, LineReadsDropLineFeedsAndStopAtCarriageReturn) {
    ASSERT_EQ(OpenPort(kPort), 1);
    struct Case {
        const char* input;
        std::size_t capacity;
        int result;
        const char* text;
    } cases[] = {
        {"OK\r\n", 16, 0, "OK"},  // the LF stays queued …
        {"NG\r", 16, 0, "NG"},    // … and is dropped by the next read
        {"\nOK\r", 16, 0, "OK"},    {"\r", 16, 0, ""},
        {"ABC\r", 4, 0, "ABC"},      // the CR's NUL takes the last place
        {"ABCD\r", 4, -1, nullptr},  // no room left for the end of the line
    };
    for (const Case& c : cases) {
        SendFromInstrument(pty_.instrumentFd(), c.input);
        char buf[16];
        // The buffer is filled with # first, so a write past the given capacity can be detected.
        std::memset(buf, '#', sizeof buf);
        EXPECT_EQ(ReadLineCr(kPort, buf, c.capacity), c.result) << c.input;
        if (c.text != nullptr) {
            EXPECT_STREQ(buf, c.text) << c.input;
        } else {
            EXPECT_EQ(buf[c.capacity], '#');  // nothing written past the capacity
        }
        // The pointer comparison picks out the first case, right after which the LF must still be
        // queued.
        if (c.input == cases[0].input) {
            EXPECT_EQ(PendingInput(kPort), 1);  // the LF
        }
    }
}

TEST_F(SerialPortTest, MissingByteGivesUpAfterAboutTwoSeconds) {
    ASSERT_EQ(OpenPort(kPort), 1);
    char buf[8];
    const auto start = Clock::now();
    // With no byte arriving, ReadLineCr gives up after about two seconds and returns -2.
    EXPECT_EQ(ReadLineCr(kPort, buf, sizeof buf), -2);
    EXPECT_GE(SecondsSince(start), 1.9);
    EXPECT_LT(SecondsSince(start), 2.6);
}

TEST_F(SerialPortTest, ReadStopsOneSecondAfterTheLastByte) {
    ASSERT_EQ(OpenPort(kPort), 1);
    SendFromInstrument(pty_.instrumentFd(), "ab");
    char buf[5];
    const auto start = Clock::now();
    EXPECT_EQ(ReadPort(kPort, buf, 5), 2);  // not 6 s: 1 s of silence ends it
    // The timing bounds leave slack for scheduling; a read that waited the full 6 seconds would
    // fail the upper bound.
    EXPECT_GE(SecondsSince(start), 0.9);
    EXPECT_LT(SecondsSince(start), 1.6);
}

TEST_F(SerialPortTest, FlushDiscardsWaitingInputAndReturnsAtOnceWhenEmpty) {
    ASSERT_EQ(OpenPort(kPort), 1);
    auto start = Clock::now();
    FlushInput(kPort);
    EXPECT_LT(SecondsSince(start), 0.1);
    SendFromInstrument(pty_.instrumentFd(), std::string(1000, 'x'));
    // The pseudo-terminal may pass the bytes on in pieces, so this waits up to about half a second
    // for all 1000 to be pending.
    for (int i = 0; i < 100 && PendingInput(kPort) < 1000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(PendingInput(kPort), 1000);
    FlushInput(kPort);
    EXPECT_EQ(PendingInput(kPort), 0);
}

TEST_F(SerialPortTest, HungUpDeviceFailsAtOnceWithoutSpinning) {
    ASSERT_EQ(OpenPort(kPort), 1);
    pty_.HangUp();
    const auto start = Clock::now();
    char buf[8];
    EXPECT_EQ(PendingInput(kPort), 0);
    EXPECT_EQ(ReadPort(kPort, buf, 4), 0);
    EXPECT_EQ(ReadLineCr(kPort, buf, sizeof buf), -2);
    EXPECT_EQ(WritePort(kPort, "A", 1), 0);
    // After the hang-up every call reports failure at once; the 0.2 s bound shows that none of
    // them waits for its timeout.
    EXPECT_LT(SecondsSince(start), 0.2);

    // A caller that polls every 10 ms, as the acquisition loop does, stays
    // idle: half a second of polling costs well under a tenth of it in CPU.
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const auto loop = Clock::now();
    while (SecondsSince(loop) < 0.5) {
        if (PendingInput(kPort) > 0) ReadPort(kPort, buf, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    getrusage(RUSAGE_THREAD, &after);
    // CPU time is this thread's user plus system time over the loop, summed from the seconds and
    // microseconds fields.
    const double cpu = (after.ru_utime.tv_sec - before.ru_utime.tv_sec) +
                       (after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                       (after.ru_utime.tv_usec - before.ru_utime.tv_usec) / 1e6 +
                       (after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e6;
    // Less than 50 ms of CPU in 500 ms of polling means no call busy-loops on the hung-up device.
    EXPECT_LT(cpu, 0.05);
    EXPECT_EQ(ClosePort(kPort), 1);
}

TEST_F(SerialPortTest, CloseWakesAReaderOnAnotherThread) {
    ASSERT_EQ(OpenPort(kPort), 1);
    int result = 0;
    double waited = 0;
    std::thread reader([&] {
        const auto start = Clock::now();
        char buf[8];
        result = ReadLineCr(kPort, buf, sizeof buf);
        waited = SecondsSince(start);
    });
    // The sleep lets the reader block first; the close must then end its read with -2 in under a
    // second, well before the two-second timeout.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ClosePort(kPort), 1);
    reader.join();
    EXPECT_EQ(result, -2);
    EXPECT_LT(waited, 1.0);
    EXPECT_EQ(OpenPort(kPort), 1);  // the same device opens again at once
}

TEST_F(SerialPortTest, OneThreadReadsWhileAnotherWrites) {
    ASSERT_EQ(OpenPort(kPort), 1);
    std::string received;
    std::thread reader([&] {
        char buf[64];
        for (int i = 0; i < 20; ++i) {
            // Only complete lines are appended, so a read that failed or timed out would leave
            // received short.
            if (ReadLineCr(kPort, buf, sizeof buf) == 0) received += buf;
        }
    });
    std::thread echo([&] {
        // The instrument answers every line it gets.
        const std::string got = ReceiveAtInstrument(pty_.instrumentFd(), 20 * 3, 3.0);
        SendFromInstrument(pty_.instrumentFd(), got);
    });
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SendLine(kPort, "ab"), 1);
    echo.join();
    reader.join();
    std::string expected;
    for (int i = 0; i < 20; ++i) expected += "ab";
    // ReadLineCr strips each CR, so the reads together must give ab twenty times in order.
    EXPECT_EQ(received, expected);
}

}  // namespace
}  // namespace tav
