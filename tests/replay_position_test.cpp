/*
 * Checks how a replayed vehicle position becomes a fixed-width text and a serial sentence, and
 * when that sentence is sent. The fixture sets up a two-vehicle folder and loads the site. It
 * confirms the channel roles and fills a channel-value array with the missing marker, so each test
 * sets only the four position channels through SetPosition. Formatting tests call
 * BuildPositionReport and PositionSentence directly. Output tests map port 2 to a pseudo-terminal,
 * start the output from the setting, feed values through UpdatePositionText and read what the
 * instrument end received.
 */
#include "comm/replay_position.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <string>

#include "base/text_codec.h"
#include "comm/serial_port.h"
#include "config/site_file.h"
#include "config/site_record.h"
#include "sim/port_map_file.h"
#include "sim/pty.h"
#include "sim/vehicle_folder.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav {
namespace {

// Vehicle channels: latitude 22 with seconds 23, longitude 20 with seconds 21.
class ReplayPositionTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The folder must exist before LoadSite runs. The two asserts then pin the channel numbers
        // that SetPosition writes into, so a change in the site's roles would otherwise make every
        // test write the wrong slots.
        ASSERT_EQ(sim::InitVehicleFolder(folder_.path().string(), 2), 0);
        ASSERT_EQ(LoadSite(), 0);
        ASSERT_EQ(ChannelRoles.latitude.load(), 22);
        ASSERT_EQ(ChannelRoles.longitudeNext.load(), 21);
        // Every other channel starts as missing, so only the channels SetPosition fills can affect
        // a report.
        values_.fill(kMissingValue);
    }
    void TearDown() override {
        // Clearing the flag and closing port 2 here keeps an output started by one test from
        // running into the next, even when that test stopped early on a failed assert.
        LinkState.positionOutput = 0;
        ClosePort(2);
        ProgramFolderTest::TearDown();
    }
    void SetPosition(double lat, double latSeconds, double lon, double lonSeconds) {
        values_[22] = lat;
        values_[23] = latSeconds;
        values_[20] = lon;
        values_[21] = lonSeconds;
    }
    // The bytes the instrument end received within `ms` milliseconds.
    static std::string Received(const sim::PtyPair& pty, int ms) {
        std::string out;
        // Reading continues while data arrives within ms of the previous poll, so the call returns
        // ms after the instrument end goes quiet; a read of zero or an error ends it early.
        pollfd p{pty.instrumentFd(), POLLIN, 0};
        char buffer[512];
        while (::poll(&p, 1, ms) > 0) {
            const ssize_t n = ::read(pty.instrumentFd(), buffer, sizeof buffer);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    ChannelValues values_;
};

TEST_F(ReplayPositionTest, TheTemplateAndTheSentenceCarryThePosition) {
    SetPosition(35.41, 15.5, 139.46, 2.25);
    const PositionReport r = BuildPositionReport(values_);
    // The fraction of the degree value is read as minutes: 35.41 gives 35 and 41, and 139.46 gives
    // 139 and 46. The seconds channels 15.5 and 2.25 print as 15.50 and 02.25.
    EXPECT_EQ(r.text, " N 35\xDF 41' 15.50''  E 139\xDF 46' 02.25''");
    // The sentence is compared whole, so any change to its layout or to the fields after the
    // position must be matched here.
    EXPECT_EQ(PositionSentence(r),
              "SONY810202262143900N3541155E13946023+00630200360202262143859B3BbHdACJFMFJWHdACQEg"
              "FLHCEABODeDCdCIACICpFZfDHIE");
}

struct NoPositionCase {
    double lat, lon;
};

TEST_F(ReplayPositionTest, WithoutAPositionTheTextIsBlank) {
    // Zero latitude, zero longitude, a missing latitude, a negative latitude and a longitude above
    // 180 each count as no position; the text is then all blanks of the template length, not
    // empty.
    const NoPositionCase cases[] = {
        {0.0, 139.46}, {35.41, 0.0}, {kMissingValue, 139.46}, {-35.41, 139.46}, {35.41, 181.0},
    };
    for (const NoPositionCase& c : cases) {
        SetPosition(c.lat, 15.5, c.lon, 2.25);
        const PositionReport r = BuildPositionReport(values_);
        EXPECT_FALSE(r.known) << c.lat << " " << c.lon;
        EXPECT_EQ(r.text, std::string(kPositionTextLength, ' '));
    }
    // With the longitude role unassigned, no position is reported even from valid channel values.
    ChannelRoles.longitude = kMissingIndex;
    SetPosition(35.41, 15.5, 139.46, 2.25);
    EXPECT_FALSE(BuildPositionReport(values_).known);
}

TEST_F(ReplayPositionTest, SmallDegreesKeepTheirColumns) {
    // Degrees are zero-padded to two columns for latitude and three for longitude, and minutes to
    // two: 5.3 gives 05 and 30, and 99.05 gives 099 and 05.
    SetPosition(5.3, 7.0, 99.05, 59.99);
    EXPECT_EQ(BuildPositionReport(values_).text, " N 05\xDF 30' 07.00''  E 099\xDF 05' 59.99''");
}

struct CarryCase {
    double lat, latSeconds, lon, lonSeconds;
    const char* text;
    const char* sentencePosition;  // the sentence's "N…E…" part
};

TEST_F(ReplayPositionTest, SecondsThatRoundToSixtyCarryIntoTheMinute) {
    // The text shows seconds to two decimals and the sentence to one, so they round at different
    // points. For example, 59.96 stays 59.96 in the text but becomes 60.0 in the sentence, which
    // then shows minute 42 with zero seconds.
    const CarryCase cases[] = {
        // 59.995″ and above: the text's minute (and degree) carry.
        {35.41, 59.996, 139.59, 59.999, " N 35\xDF 42' 00.00''  E 140\xDF 00' 00.00''",
         "N3542000E14000000"},
        // 59.95″ … 59.994″: the text keeps the minute, the sentence's tenths carry.
        {35.41, 59.96, 139.46, 2.25, " N 35\xDF 41' 59.96''  E 139\xDF 46' 02.25''",
         "N3542000E13946023"},
        {35.41, 59.994, 139.46, 59.94, " N 35\xDF 41' 59.99''  E 139\xDF 46' 59.94''",
         "N3542000E13946599"},
        // A recorded 60.00″ is the next minute's zero.
        {35.59, 60.0, 139.46, 0.0, " N 36\xDF 00' 00.00''  E 139\xDF 46' 00.00''",
         "N3600000E13946000"},
    };
    for (const CarryCase& c : cases) {
        SetPosition(c.lat, c.latSeconds, c.lon, c.lonSeconds);
        const PositionReport r = BuildPositionReport(values_);
        // Every case lies within the accepted range, so secondsKnown must stay set even when the
        // value carries.
        EXPECT_TRUE(r.secondsKnown) << c.latSeconds;
        EXPECT_EQ(r.text, c.text) << c.latSeconds;
        EXPECT_NE(PositionSentence(r).find(c.sentencePosition), std::string::npos)
            << PositionSentence(r);
    }
    SetPosition(35.41, 60.01, 139.46, 2.25);  // past what rounds to 60″: not a measurement
    EXPECT_FALSE(BuildPositionReport(values_).secondsKnown);
}

TEST_F(ReplayPositionTest, AMissingSecondsValueLeavesItsTemplateColumns) {
    // The latitude seconds are missing while the rest is valid, so the position itself still
    // counts as known.
    SetPosition(35.41, kMissingValue, 139.46, 2.25);
    const PositionReport r = BuildPositionReport(values_);
    EXPECT_TRUE(r.known);
    EXPECT_FALSE(r.secondsKnown);
    // The missing latitude seconds keep the template's 00.00 columns, while the longitude seconds
    // are filled in as usual.
    EXPECT_EQ(r.text, " N 35\xDF 41' 00.00''  E 139\xDF 46' 02.25''");
}

TEST_F(ReplayPositionTest, WithTheSettingOffPlaybackSendsNothing) {
    sim::PtyPair pty;
    ASSERT_EQ(sim::SetPortMapLine(folder_.path().string(), 2, pty.devicePath()), 0);
    systemSettings.dvPositionOutput = 0;
    // With the setting off, the start leaves the flag at 0 and the mapped port closed.
    StartReplayPositionOutput();
    EXPECT_EQ(LinkState.positionOutput.load(), 0);
    EXPECT_FALSE(IsPortOpen(2));
    SetPosition(35.41, 15.5, 139.46, 2.25);
    // UpdatePositionText still writes the text into the shared live data even with the output off.
    UpdatePositionText(values_);
    // The snapshot text is converted with Utf8ToCp932 so it can be compared against the same byte
    // string BuildPositionReport yields.
    EXPECT_EQ(Utf8ToCp932(LiveData.Snapshot().positionText.data()),
              " N 35\xDF 41' 15.50''  E 139\xDF 46' 02.25''");
    EXPECT_EQ(Received(pty, 100), "");
}

TEST_F(ReplayPositionTest, WithTheOutputOnEachRebuildSendsOneSentence) {
    sim::PtyPair pty;
    ASSERT_EQ(sim::SetPortMapLine(folder_.path().string(), 2, pty.devicePath()), 0);
    systemSettings.dvPositionOutput = 1;
    StartReplayPositionOutput();
    ASSERT_EQ(LinkState.positionOutput.load(), 1);
    // While output runs, the GPS port record holds the mapped port number; the stop below resets
    // it to -1.
    EXPECT_EQ(LinkState.GpsPort.load(), 2);

    SetPosition(35.41, 15.5, 139.46, 2.25);
    UpdatePositionText(values_);
    const std::string sent = Received(pty, 200);
    // One update sends exactly one sentence followed by CR LF, identical to what PositionSentence
    // builds from the same values.
    EXPECT_EQ(sent, PositionSentence(BuildPositionReport(values_)) + "\r\n");
    // A seconds value missing: the text is rebuilt, no sentence goes out.
    values_[21] = kMissingValue;
    UpdatePositionText(values_);
    // No position at all: nothing either.
    values_[22] = 0.0;
    UpdatePositionText(values_);
    // The text is rebuilt even when no sentence goes out, here to blanks because the latitude is
    // now zero.
    EXPECT_EQ(LiveData.Snapshot().positionText.data(), std::string(kPositionTextLength, ' '));
    EXPECT_EQ(Received(pty, 100), "");

    // Stopping closes the port and clears both the flag and the GPS port number.
    StopReplayPositionOutput();
    EXPECT_EQ(LinkState.positionOutput.load(), 0);
    EXPECT_FALSE(IsPortOpen(2));
    EXPECT_EQ(LinkState.GpsPort.load(), -1);
}

TEST_F(ReplayPositionTest, APortThatCannotOpenLeavesTheOutputOff) {
    ASSERT_EQ(sim::SetPortMapLine(folder_.path().string(), 2, File("no-such-device")), 0);
    systemSettings.dvPositionOutput = 1;
    StartReplayPositionOutput();
    EXPECT_EQ(LinkState.positionOutput.load(), 0);
    EXPECT_EQ(LinkState.GpsPort.load(), -1);
    // A device that fails to open leaves the output off without showing any message box.
    EXPECT_TRUE(ui_.boxes.empty());
}

}  // namespace
}  // namespace tav
