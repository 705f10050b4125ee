#pragma once

#include <ctime>
#include <string>

#include "base/text_codec.h"
#include "config/site_defaults.h"
#include "config/site_record.h"
#include "recording/record_line.h"
#include "state/pc_clock.h"
#include "tests/test_support.h"

// A small drive for the recording and review tests: record lines made with
// the program's own formatter, seconds counted across day and month ends,
// and a program folder that is also the output folder.

namespace tav::test {

inline ClockTime AddSeconds(const ClockTime& t, int seconds) {
    return ClockTimeAt(ClockSeconds(t) + seconds);
}

inline std::string StampText(const ClockTime& t) { return ClockStamp(t); }

inline ChannelValues MissingValues() {
    ChannelValues v;
    v.fill(kMissingValue);
    return v;
}

// A 28-field record line (ending in LF) of the given second.
inline std::string RecordLineText(const ClockTime& t, const ChannelValues& values) {
    RecordLine line{};
    std::string stamp = StampText(t) + ",";
    stamp.copy(line.data(), stamp.size());
    FormatRecordLine(line, kChannelCount, values);
    return std::string(line.data());
}

// A program folder whose settings are the defaults with the output folder
// set to the program folder itself.
class DriveTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SetSiteDefaults();
        PadCopy(currentSite.tail.outputFolder.data(), 120, ".");
        systemSettings = SystemSettings{};
    }
};

}  // namespace tav::test
