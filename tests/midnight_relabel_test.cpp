/*
 * Checks RelabelMidnight, which rewrites a record line stamped 00:00:00 or 00:00:01 as 24:00:00 or
 * 24:00:01 of the day before, and leaves every other or unreadable line unchanged. Cases cover
 * month ends, leap years and the year rollover, for both four-digit and two-digit years.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recording/record_line.h"

namespace tav {
namespace {

// At most size − 1 bytes are copied into a zeroed RecordLine so it stays NUL-terminated, and the
// result is read back up to the first NUL.
std::string Relabelled(const std::string& text) {
    RecordLine line{};
    std::memcpy(line.data(), text.data(), std::min(text.size(), line.size() - 1));
    RelabelMidnight(line);
    return std::string(line.data(), strnlen(line.data(), line.size()));
}

TEST(RelabelMidnight, TheFirstTwoSecondsBelongToTheDayBefore) {
    struct Case {
        const char* stamp;
        const char* relabelled;
    };
    for (const Case& c : {
             // 2012 and 2000 are leap years and give the 29th, while 2010 gives the 28th.
             // Two-digit "12" gives 29 and "11" gives 28; "00/01/01" rolls back to "99/12/31" and
             // "2000/01/01" to 1999.
             Case{"2010/03/01 00:00:00", "2010/02/28 24:00:00"},
             Case{"2012/03/01 00:00:00", "2012/02/29 24:00:00"},
             Case{"2000/03/01 00:00:01", "2000/02/29 24:00:01"},
             Case{"2011/01/01 00:00:00", "2010/12/31 24:00:00"},
             Case{"2000/01/01 00:00:00", "1999/12/31 24:00:00"},
             Case{"2010/05/01 00:00:01", "2010/04/30 24:00:01"},
             Case{"2010/08/01 00:00:00", "2010/07/31 24:00:00"},
             Case{"2010/03/15 00:00:00", "2010/03/14 24:00:00"},
             Case{"12/03/01 00:00:01", "12/02/29 24:00:01"},  // old terminal lines
             Case{"00/01/01 00:00:00", "99/12/31 24:00:00"},
             Case{"11/03/01 00:00:00", "11/02/28 24:00:00"},
         }) {
        // Everything after the stamp must come through unchanged.
        const std::string fields = ",  5,12.3\n";
        EXPECT_EQ(Relabelled(c.stamp + fields), c.relabelled + fields) << c.stamp;
    }
}

TEST(RelabelMidnight, OtherSecondsAndUnreadableStampsStayAsTheyAre) {
    // Unchanged: seconds other than 0 and 1, minutes or hours other than 0, 24:00:00 itself, month
    // 0 or 13, day 0 or 32, non-digits, a 'T' separator, a cut-off stamp, and empty text.
    for (const char* line : {"2010/03/01 00:00:02,", "2010/03/01 00:01:00,", "2010/03/01 12:00:00,",
                             "2010/03/01 24:00:00,", "2010/13/01 00:00:00,", "2010/00/01 00:00:00,",
                             "2010/03/00 00:00:00,", "2010/03/32 00:00:00,", "2010/03/0x 00:00:00,",
                             "2010/03/01T00:00:00,", "2010/03/01 00:00:0", "x", ""}) {
        EXPECT_EQ(Relabelled(line), line);
    }
}

}  // namespace
}  // namespace tav
