/*
 * Tests LogError, which writes a fixed-layout log in the program folder. The file holds a 22-byte
 * header line, then a 22-byte index line with the date, time and next free slot, then 66-byte
 * slots numbered from 2 at byte 44. An entry's first slot holds a 20-byte time stamp, 44 bytes of
 * message and CR LF, and continuation slots hold 64 bytes of message. The fixture reads slots and
 * the index line straight from the file, and SetIndex rewrites the index line to fake a full ring
 * or a high slot number.
 */
#include "base/error_log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/text_codec.h"
#include "state/pc_clock.h"
#include "state/program_folder.h"
#include "tests/test_support.h"

namespace tav {
namespace {

class ErrorLogTest : public test::ProgramFolderTest {
  protected:
    std::string Log() { return test::ReadBytes(File(kErrorLogName)); }
    // The 66 bytes include the closing CR LF. ErrorLogSlotOffset gives where slot n begins, 44 for
    // slot 2.
    std::string Slot(int n) { return Log().substr(ErrorLogSlotOffset(n), 66); }
    std::string IndexLine() { return Log().substr(22, 22); }
    // The index line is replaced in place, so the file keeps its length and layout, and the next
    // LogError reads the faked value.
    void SetIndex(const std::string& line) {
        std::string log = Log();
        log.replace(22, 22, line);
        test::WriteBytes(File(kErrorLogName), log);
    }
};

TEST_F(ErrorLogTest, FirstEntryOfANewLogGoesToByte44) {
    PcClock.Set({2010, 3, 15, 14, 25, 7});
    LogError("COM1 open error");
    std::string log = Log();
    ASSERT_EQ(log.size(), 44u + 66u);
    EXPECT_EQ(log.substr(0, 22), "TELORIS    0001 KOV \r\n");
    EXPECT_EQ(IndexLine(), "20100315 142507 0003\r\n");
    EXPECT_EQ(Slot(2), "2010/03/15 14:25:07 COM1 open error" + std::string(29, ' ') + "\r\n");
}

TEST_F(ErrorLogTest, ContinuationSlotsFollowTheMessageLength) {
    struct Case {
        std::size_t length;
        int slots;
    };
    // The first slot takes 44 characters and each later slot 64, up to four slots. So 108 = 44 +
    // 64 fits in 2 slots, 109 needs 3, and 236 = 44 + 3 × 64 fills all 4, while 400 is cut to 4
    // slots.
    for (Case c : {Case{0, 1}, Case{44, 1}, Case{45, 2}, Case{108, 2}, Case{109, 3}, Case{172, 3},
                   Case{173, 4}, Case{236, 4}, Case{400, 4}}) {
        // The log is removed before each case, so each message starts again at slot 2 and the
        // index is 2 plus its slot count.
        std::filesystem::remove(File(kErrorLogName));
        std::string message;
        for (std::size_t i = 0; i < c.length; ++i) message += static_cast<char>('a' + i % 26);
        LogError(message);
        std::string log = Log();
        EXPECT_EQ(log.size(), 44u + 66u * c.slots) << c.length;
        EXPECT_EQ(IndexLine().substr(16, 4), "000" + std::to_string(2 + c.slots)) << c.length;
        if (c.length == 45) {
            // A continuation slot has no time stamp: the one character left over from a
            // 45-character message starts the slot, and 63 spaces pad it.
            EXPECT_EQ(Slot(3), message.substr(44) + std::string(63, ' ') + "\r\n");
        }
        if (c.length >= 236) {  // the characters after the 236th are dropped
            EXPECT_EQ(Slot(5).substr(0, 64), message.substr(172, 64));
        }
    }
}

TEST_F(ErrorLogTest, EntriesFollowEachOtherAndEveryLineKeepsItsLength) {
    LogError("first");
    LogError(std::string(50, 'x'));
    LogError("third");
    std::string log = Log();
    ASSERT_EQ(log.size(), 44u + 4 * 66u);
    EXPECT_EQ(IndexLine().substr(16), "0006\r\n");
    EXPECT_EQ(Slot(5).substr(20, 5), "third");
    for (std::size_t pos = 44; pos < log.size(); pos += 66) {
        EXPECT_EQ(log.substr(pos + 64, 2), "\r\n");
    }
}

TEST_F(ErrorLogTest, RingWrapsToSlot2AtTheLimit) {
    LogError("old entry");
    // A next-slot number of 30002 makes the following entry wrap back to slot 2, after which the
    // index shows 0003.
    SetIndex("20100315 142507 30002\r");  // what a full ring leaves behind
    LogError("wrapped");
    EXPECT_EQ(Slot(2).substr(20, 7), "wrapped");
    EXPECT_EQ(IndexLine().substr(16), "0003\r\n");
}

// Once the next slot reaches 10000, the date in the index line loses its century and the number
// gets a second space before it, so the line stays 22 bytes. Slot 10000 is written at its own
// offset and slot 2 is left alone.
TEST_F(ErrorLogTest, FiveDigitSlotNumbersKeepTheIndexLineInItsPlace) {
    PcClock.Set({2026, 12, 12, 9, 5, 1});
    LogError("seed");
    SetIndex("20261212 090501 9999\r\n");
    LogError("at 9999");
    // The next free slot is 10000: the line stays 22 bytes and three words.
    EXPECT_EQ(IndexLine(), "261212 090501  10000\r\n");
    EXPECT_EQ(Log().substr(0, 22), "TELORIS    0001 KOV \r\n");
    LogError("at 10000");
    EXPECT_EQ(IndexLine(), "261212 090501  10001\r\n");
    EXPECT_EQ(Slot(10000).substr(20, 8), "at 10000");
    EXPECT_EQ(Slot(2).substr(20, 4), "seed");
}

TEST_F(ErrorLogTest, JapaneseTextIsStoredInCp932WithoutCuttingACharacter) {
    // 21 ASCII bytes then double-byte characters: the 44-byte first slot
    // ends between characters, and the cut character starts the next slot.
    std::string message =
        "abcdefghijklmnopqrstu" + std::string("回線切断中の通信エラーが発生しました。再接続");
    LogError(message);
    std::string cp = Utf8ToCp932(message);
    std::string first = Slot(2).substr(20, 44);
    // Cp932FitLength gives how many of the encoded bytes fit in 44 without splitting a double-byte
    // character, and the rest start slot 3.
    std::size_t fit = Cp932FitLength(cp, 44);
    EXPECT_EQ(first, cp.substr(0, fit) + std::string(44 - fit, ' '));
    EXPECT_EQ(Slot(3).substr(0, cp.size() - fit), cp.substr(fit));
}

TEST_F(ErrorLogTest, LineBreaksInAMessageDoNotBreakTheLayout) {
    // Each CR and each LF becomes a space, so the message stays within one slot and no extra line
    // break enters the file.
    LogError("two\r\nlines");
    EXPECT_EQ(Slot(2).substr(20, 10), "two  lines");
    EXPECT_EQ(Log().size(), 44u + 66u);
}

TEST_F(ErrorLogTest, ConcurrentCallsNeverShareASlot) {
    constexpr int kThreads = 4;
    constexpr int kEach = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                LogError("thread " + std::to_string(t) + " entry " + std::to_string(i));
        });
    }
    for (auto& th : threads) th.join();
    std::string log = Log();
    // 100 distinct messages must fill 100 slots and leave the index at 2 + 100 = 102. Two writers
    // sharing a slot would leave the file shorter.
    ASSERT_EQ(log.size(), 44u + 66u * kThreads * kEach);
    EXPECT_EQ(IndexLine().substr(16), "0102\r\n");
}

TEST_F(ErrorLogTest, AnUnwritableFolderLosesTheEntrySilently) {
    // The program folder points at a directory that does not exist, so the log cannot be created
    // there.
    SetProgramFolder((folder_.path() / "missing").string());
    LogError("lost");  // must neither crash nor write elsewhere
    EXPECT_FALSE(std::filesystem::exists(File(kErrorLogName)));
}

TEST_F(ErrorLogTest, RepeatedMessagesAreWrittenOnceAndCountedEveryMinute) {
    PcClock.Set({2010, 3, 15, 14, 25, 0});
    // The clock is not moved during the loop, so all 100 calls fall in the same minute and only
    // the first is written.
    for (int i = 0; i < 100; ++i) LogError("bad frame");  // ten a second for ten seconds
    EXPECT_EQ(Log().size(), 44u + 66u) << "one entry";
    // The first call in a new minute writes the count of the repeats so far instead of the message
    // itself.
    PcClock.Set({2010, 3, 15, 14, 26, 0});
    LogError("bad frame");
    ASSERT_EQ(Log().size(), 44u + 2 * 66u);
    EXPECT_EQ(Cp932ToUtf8(Slot(3).substr(20, 32)), "前と同じ記録が 100 回: bad frame");
    LogError("bad frame");
    LogError("bad frame");
    // A different message first writes the count of the repeats still pending, here 2, and then
    // writes itself.
    LogError("unit back");
    ASSERT_EQ(Log().size(), 44u + 4 * 66u) << "the count of the rest, then the new message";
    EXPECT_EQ(Cp932ToUtf8(Slot(4).substr(20, 30)), "前と同じ記録が 2 回: bad frame");
    EXPECT_EQ(Slot(5).substr(20, 9), "unit back");
    LogError("bad frame");
    EXPECT_EQ(Log().size(), 44u + 5 * 66u) << "a message after another is written again";
}

}  // namespace
}  // namespace tav
