#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/text_codec.h"
#include "comm/connection.h"
#include "comm/data_terminal.h"
#include "comm/serial_port.h"
#include "config/site_record.h"
#include "sim/pty.h"
#include "sim/terminal_sim.h"
#include "state/link_state.h"
#include "tests/test_support.h"

namespace tav::test {

// A program folder whose COM3 is a simulated data terminal on a pty and
// whose COM2 (the GPS port) names no device.
class TerminalLinkTest : public ProgramFolderTest {
  protected:
    static constexpr int16_t kTerminalPort = 3;
    static constexpr int16_t kGpsPort = 2;

    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(pty_.ok());
        systemSettings = SystemSettings{};
        currentSite = SiteRecord{};
        systemSettings.loggerPortIndex = kTerminalPort - 1;
        systemSettings.gpsPortIndex = kGpsPort - 1;
        WriteBytes(File("devices.txt"),
                   "COM3=" + pty_.devicePath() + "\r\nCOM2=" + File("no-gps-device") + "\r\n");
        SetLastSecondDigit('\0');
        SetTerminalPortOpening(false);
        terminal_.Start();
    }

    void TearDown() override {
        // Without the goodbye's wait: the terminal port goes first.
        ClosePort(kTerminalPort);
        LinkState.DataTerminalPort = -1;
        Disconnect();
        ClosePort(kGpsPort);
        terminal_.Stop();
        SetTerminalPortOpening(false);
        ProgramFolderTest::TearDown();
    }

    // A connected fixed-station link whose terminal port is open, as after a
    // connect with the port opened.
    void OpenConnectedTerminal(int16_t lineType = kLineDirect) {
        SetPendingBaudRate(9600);
        SetPendingFlowControl(kFlowRtsCts);
        ASSERT_EQ(OpenPort(kTerminalPort), 1);
        LinkState.DataTerminalPort = kTerminalPort;
        LinkState.connectionType = lineType;
        LinkState.LinkConnected = 1;
        LinkState.LinkReady = 1;
    }

    // One TEST poll, run to its end.
    void Poll() {
        StartPollIfReady();
        JoinPollThread();
    }

    // The terminal's commands once it has received at least `count` (or
    // after a second).
    std::vector<std::string> ReceivedAtLeast(std::size_t count) const {
        for (int i = 0; i < 100 && terminal_.Received().size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return terminal_.Received();
    }

    bool ErrorLogHas(const std::string& text) const {
        return ReadBytes(File("ERR.LOG")).find(Utf8ToCp932(text)) != std::string::npos;
    }

    sim::PtyPair pty_;
    sim::TerminalSim terminal_{pty_};
};

}  // namespace tav::test
