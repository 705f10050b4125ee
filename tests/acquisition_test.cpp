/*
 * Tests the acquisition path: ConvertChannel's modes, ProcessRecord filling the 600-second value
 * history and LiveData, and AcquisitionThread run on its own thread against the faked PcClock,
 * once with no port at all and once with a simulated vehicle unit on a pseudo-terminal. The
 * fixture builds a vehicle program folder, loads its site and empties the history; teardown resets
 * the recorder and closes port 1.
 */
#include "comm/acquisition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>

#include "base/file_io.h"
#include "base/text_codec.h"
#include "comm/serial_port.h"
#include "comm/value_history.h"
#include "config/site_file.h"
#include "config/site_record.h"
#include "recording/recorder.h"
#include "sim/port_map_file.h"
#include "sim/pty.h"
#include "sim/vehicle_folder.h"
#include "sim/vehicle_sim.h"
#include "state/shared_state.h"
#include "state/video_control.h"
#include "tests/test_support.h"

namespace tav {
namespace {

using namespace std::chrono_literals;

// A vehicle program folder (channels as init-folder writes them) with the
// roles found and the history empty.
class AcquisitionTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_EQ(sim::InitVehicleFolder(folder_.path().string(), 1), 0);
        ASSERT_EQ(LoadSite(), 0);
        ClearHistory();
    }
    void TearDown() override {
        ResetRecorder();
        ClosePort(1);
        ProgramFolderTest::TearDown();
    }

    static std::string Line(const char* text) { return text; }
    static RecordLine MakeLine(const std::string& text) {
        RecordLine line{};
        // At most size − 1 bytes are copied into the zero-filled line, so it stays NUL-terminated.
        std::memcpy(line.data(), text.data(), std::min(text.size(), line.size() - 1));
        return line;
    }
    static std::string LiveLine() {
        const LiveValues v = LiveData.Snapshot();
        return std::string(v.lineBuffer.data());
    }
};

// A line of 28 fields: blanks except the ones given (field → text).
std::string VehicleLine(const std::string& stamp, long speed, long heading) {
    // After the 19-character stamp these fixed blanks end at offset 77, where field 12 starts;
    // each later field is a comma and six characters.
    std::string line = stamp + ",   ,    ,     ,     ,     ,   ,  ,    ,      ,   ,    ,  ";
    for (int f = 12; f < 28; ++f) {
        char field[16];
        if (f == 17) {
            // %+6ld writes a signed value six characters wide, e.g. 4000 as " +4000".
            std::snprintf(field, sizeof field, ",%+6ld", speed);
        } else if (f == 18) {
            std::snprintf(field, sizeof field, ",%+6ld", heading);
        } else {
            std::snprintf(field, sizeof field, ",      ");
        }
        line += field;
    }
    return line + "\n";
}

struct ConversionCase {
    int mode;
    double raw;
    double expected;
    double tolerance;
};

TEST_F(AcquisitionTest, ConvertChannelFollowsTheConversionModes) {
    // Mode 5 steps by 0.5 (12.3 → 12.5, 12.2 → 12.0); mode 6 steps by 5 (12 → 10, 13 → 15).
    const ConversionCase cases[] = {
        {5, 12.3, 12.5, 0},   {5, 12.2, 12.0, 0},
        {6, 12, 10, 0},       {6, 13, 15, 0},
        {7, 26, 0, 0},        {7, 27.5, 15850, 0},
        {7, 31, 124050, 0},   {8, 33, 513.52, 0.005},
        {4, 508, 0, 0},       {4, 1012.5, std::log10(1010.0), 1e-9},
        {4, 507, 0, 0},       {3, 12, kMissingValue, 0},
        {2, 12.34, 12.34, 0}, {1, kMissingValue, kMissingValue, 0},
    };
    ChannelRecord& c = currentSite.channels[5];
    // Only the mode changes between cases; a = 1 and b = 0 are set once.
    c.a = 1.0;
    c.b = 0.0;
    for (const ConversionCase& k : cases) {
        c.conversionMode = static_cast<int16_t>(k.mode);
        EXPECT_NEAR(ConvertChannel(k.raw, 5), k.expected, k.tolerance)
            << "mode " << k.mode << " raw " << k.raw;
    }
}

TEST_F(AcquisitionTest, ARecordAtTwelveThirtyFourFiftySixGoesToIndex296) {
    // Index = the minute's last digit × 60 + second: 12:34:56 gives 4 × 60 + 56 = 296.
    RecordLine line = MakeLine(VehicleLine("2010/03/15 12:34:56", 4000, 900));
    ProcessRecord(line);
    EXPECT_EQ(LastHistoryIndex(), 296);
    const ChannelValues v = HistoryAt(296);
    EXPECT_DOUBLE_EQ(v[17], 40.0);  // 0.01 km/h
    EXPECT_DOUBLE_EQ(v[18], 90.0);  // tenths of a degree
    EXPECT_TRUE(IsMissing(v[19]));
}

TEST_F(AcquisitionTest, SkippedSecondsRepeatTheSecondBeforeThem) {
    ChannelValues at10;
    at10.fill(1.0);
    ChannelValues at13;
    at13.fill(2.0);
    StoreHistory(10, at10);
    // Seconds 11 and 12 were skipped, so they take the values of second 10.
    StoreHistory(13, at13);
    EXPECT_EQ(HistoryAt(11), at10);
    EXPECT_EQ(HistoryAt(12), at10);
    EXPECT_EQ(HistoryAt(13), at13);
    // Wrapping round fills nothing.
    StoreHistory(598, at10);
    // 598 to 2 wraps past the end, so 599 and 0 stay missing.
    StoreHistory(2, at13);
    EXPECT_TRUE(IsMissing(HistoryAt(0)[0]));
    EXPECT_TRUE(IsMissing(HistoryAt(599)[0]));
    ClearHistory();
    EXPECT_TRUE(IsMissing(HistoryAt(13)[0]));
    EXPECT_EQ(LastHistoryIndex(), -1);
}

TEST_F(AcquisitionTest, ProcessRecordPublishesValuesTimeAndViewMode) {
    // 36 km/h for one second adds 36 / 3600 = 0.01 km, giving 12.01 in channel 0.
    KpState.currentKp = 12.0;
    RecordLine line = MakeLine(VehicleLine("2010/03/15 12:34:56", 3600, 1800));
    ProcessRecord(line);
    // The first record switches the view to kViewMonitorPending and asks for a redraw.
    EXPECT_EQ(DisplayState.viewMode.load(), kViewMonitorPending);
    EXPECT_EQ(DisplayState.viewRedrawRequest.load(), 1);
    EXPECT_EQ(DisplayState.liveBarDirty.load(), 1);
    const LiveValues live = LiveData.Snapshot();
    EXPECT_STREQ(live.timeText.data(), "2010/03/15 12:34:56");
    EXPECT_DOUBLE_EQ(live.values[17], 36.0);
    EXPECT_NEAR(live.values[0], 12.01, 1e-9);  // the KP advanced by 36 km/h for 1 s
    EXPECT_STREQ(live.speedText.data(), "");   // only the camera display shows them

    // A display in another mode keeps its mode.
    DisplayState.viewRedrawRequest = 0;
    // A second record finds the view already switched and requests no redraw.
    ProcessRecord(line);
    EXPECT_EQ(DisplayState.viewMode.load(), kViewMonitorPending);
    EXPECT_EQ(DisplayState.viewRedrawRequest.load(), 0);
    // An empty line is skipped.
    DisplayState.liveBarDirty = 0;
    RecordLine empty{};
    ProcessRecord(empty);
    EXPECT_EQ(DisplayState.liveBarDirty.load(), 0);
}

TEST_F(AcquisitionTest, TheCameraDisplayGetsTheLiveBarTexts) {
    SetViewMode(kViewLiveCamera);
    KpState.currentKp = 1.5;
    std::string text = VehicleLine("2010/03/15 12:34:56", 4250, 2705);
    // Latitude 35°41'15.50" in fields 22/23, longitude 139°46'02.25" in 20/21.
    text.replace(134, 27, "+13946,  +225, +3541, +1550");
    RecordLine line = MakeLine(text);
    ProcessRecord(line);
    const LiveValues live = LiveData.Snapshot();
    // 1.5 km + 42.5 / 3600 km ≈ 1.5118 km, shown with two decimals in a 7-character field.
    EXPECT_STREQ(live.kpText.data(), "   1.51");  // 1.5 km + 42.5 km/h for 1 s
    EXPECT_STREQ(live.speedText.data(), "   42.5");
    EXPECT_STREQ(live.headingText.data(), "  270.5");
    EXPECT_EQ(Utf8ToCp932(live.positionText.data()),
              " N 35\xDF 41' 15.50''  E 139\xDF 46' 02.25''");
    EXPECT_EQ(DisplayState.viewMode.load(), kViewLiveCamera);
}

// Runs the acquisition thread until `LinkReady` is lowered.
class RunningAcquisition {
  public:
    RunningAcquisition() {
        // Type 4 is the vehicle unit; LinkReady is the thread's run flag, so the thread keeps
        // running until Stop lowers it.
        LinkState.connectionType = 4;
        LinkState.LinkConnected = 1;
        LinkState.LinkReady = 1;
        thread_ = std::thread(AcquisitionThread);
    }
    ~RunningAcquisition() { Stop(); }
    void Stop() {
        LinkState.LinkReady = 0;
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
};

// Sets the faked tick clock to a fixed time, varying only the second the thread polls.
void SetSecond(int second) { PcClock.Set({2010, 3, 15, 14, 25, static_cast<int16_t>(second)}); }

template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = 2000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST_F(AcquisitionTest, WithoutAnyPortEachClockSecondStillGivesARecord) {
    SetSecond(6);
    StartDataRecording();
    Control(kVideoRun);
    {
        RunningAcquisition acquisition;
        // LinkBusy at 1 shows the thread now owns the link.
        ASSERT_TRUE(WaitFor([] { return LinkState.LinkBusy == 1; }));
        for (int s = 7; s <= 9; ++s) {
            // Position 18 is the last digit of the 19-character stamp: wait until second s − 1 is
            // published before moving the clock to s.
            ASSERT_TRUE(WaitFor([&] { return LiveData.Snapshot().timeText[18] == '0' + s - 1; }));
            SetSecond(s);
        }
        ASSERT_TRUE(WaitFor([] { return LiveData.Snapshot().timeText[18] == '9'; }));
        acquisition.Stop();
        EXPECT_EQ(LinkState.LinkBusy.load(), 0);
        // The thread leaves LinkBusy at 0 and, with LinkConnected still 1, LinkReady at 1.
        EXPECT_EQ(LinkState.LinkReady.load(), 1);  // still connected: a poll may start
    }
    // No port read a line, so the live line buffer stays empty.
    EXPECT_EQ(LiveLine(), "");
    std::string dataFile;
    {
        std::lock_guard lock(RecordingState.namesMutex);
        dataFile = RecordingState.dataFileName;
    }
    StopDataRecording();
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(dataFile, bytes));
    // Each record line holds 189 characters, the first 20 being the stamp and its comma; for every
    // second the rest must be only blanks and commas.
    const std::string blanks(189 - 20, ' ');
    for (int s = 6; s <= 9; ++s) {
        const std::string stamp = "2010/03/15 14:25:0" + std::to_string(s) + ",";
        const std::size_t at = bytes.find(stamp);
        ASSERT_NE(at, std::string::npos) << stamp << " in\n" << bytes;
        const std::string fields = bytes.substr(at + 20, 189 - 20);
        for (char c : fields) ASSERT_TRUE(c == ' ' || c == ',') << fields;
    }
}

TEST_F(AcquisitionTest, AnotherLineTypeEndsTheThreadAtOnce) {
    // Type 3 is not the vehicle unit's 4.
    LinkState.connectionType = 3;
    LinkState.LinkReady = 1;
    AcquisitionThread();  // returns without waiting for LinkReady to drop
    EXPECT_EQ(LinkState.LinkBusy.load(), 0);
}

TEST_F(AcquisitionTest, PositionFramesReachTheLineAndTheValues) {
    sim::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(sim::SetPortMapLine(folder_.path().string(), 1, pty.devicePath()), 0);
    sim::VehicleOptions options;
    options.rateHz = 20;
    sim::VehicleSim unit(pty, options);
    std::mutex mutex;
    std::array<long, sim::kUnitLineFields> lastSent{};
    unit.OnFrame([&](const sim::SentFrame& f) {
        std::lock_guard lock(mutex);
        lastSent = sim::ExpectedLineFields(f.sample);
    });
    unit.Start();
    SetPendingFlowControl(0);
    SetPendingBaudRate(9600);
    ASSERT_EQ(OpenPort(1), 1);
    LinkState.GpsPort = 1;
    SetSecond(1);
    {
        RunningAcquisition acquisition;
        // Three frames sent means the thread has started the unit and is reading; then second 2 is
        // published.
        ASSERT_TRUE(WaitFor([&] { return unit.framesSent() >= 3; }));
        SetSecond(2);
        ASSERT_TRUE(WaitFor([] { return LiveData.Snapshot().timeText[18] == '2'; }));
        acquisition.Stop();
    }
    unit.Stop();
    EXPECT_EQ(unit.startCommands(), 1);
    const LiveValues live = LiveData.Snapshot();
    EXPECT_NEAR(live.values[17], 40.0, 1e-9);   // cruising at 40 km/h
    EXPECT_NEAR(live.values[18], 30.0, 1e-9);   // on the first leg's bearing
    EXPECT_NEAR(live.values[22], 35.40, 1e-9);  // 35°40'…
    EXPECT_NEAR(live.values[20], 139.46, 1e-9);
    // The history holds what the line held at 14:25:02 (index 5 × 60 + 2).
    EXPECT_NEAR(HistoryAt(302)[17], 40.0, 1e-9);
}

}  // namespace
}  // namespace tav
