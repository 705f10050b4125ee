#pragma once

#include <ctime>
#include <string>

#include "config/site_defaults.h"
#include "config/site_record.h"
#include "recording/record_line.h"
#include "shell/shared_state/pc_clock.h"
#include "shell/text_codec.h"
#include "tests/test_support.h"

// A small drive for the recording and review tests: record lines made with
// the program's own formatter, seconds counted across day and month ends,
// and a program folder that is also the output folder.

namespace tav::test {

inline ClockTime AddSeconds(ClockTime t, int seconds) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second + seconds;
    std::time_t s = timegm(&tm);
    gmtime_r(&s, &tm);
    return ClockTime{static_cast<int16_t>(tm.tm_year + 1900), static_cast<int16_t>(tm.tm_mon + 1),
                     static_cast<int16_t>(tm.tm_mday),        static_cast<int16_t>(tm.tm_hour),
                     static_cast<int16_t>(tm.tm_min),         static_cast<int16_t>(tm.tm_sec)};
}

inline std::string StampText(const ClockTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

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
