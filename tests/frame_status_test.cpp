// The frame's status decisions: whole-window sizes against the inside, the
// recording marker, and the bar texts that stop being true.

#include "shell/frame_status.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

// Margins run left, top, right, bottom. In the third case the left is 10+4=14, the top is
// 20+30=50, the width is 1028-8=1020 and the height is 608-34=574. OuterOf must undo InsideOf
// exactly.
TEST(FrameStatus, TheInsideIsTheWholeWindowLessTheFrame) {
    struct Case {
        FrameRect outer;
        FrameMargins margins;
        FrameRect inside;
    } cases[] = {
        {{0, 0, 1028, 768}, {}, {0, 0, 1028, 768}},
        {{0, 0, 1028, 768}, {1, 22, 1, 1}, {1, 22, 1026, 745}},
        {{10, 20, 1028, 608}, {4, 30, 4, 4}, {14, 50, 1020, 574}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InsideOf(c.outer, c.margins), c.inside);
        EXPECT_EQ(OuterOf(c.inside, c.margins), c.outer);
    }
}

// Hours do not wrap at 24, so 360000 s gives 100:00:00, and negative seconds show as zero. Only
// the file's last path component is shown, and an empty name leaves no trailing space.
TEST(FrameStatus, RecordingMarkTexts) {
    struct Case {
        int64_t seconds;
        const char* file;
        const char* text;
    } cases[] = {
        {0, "/d/data/20261212100000.DAT", "記録中 00:00:00 20261212100000.DAT"},
        {3725, "20261212100000.DAT", "記録中 01:02:05 20261212100000.DAT"},
        {360000, "", "記録中 100:00:00"},
        {-5, "a.DAT", "記録中 00:00:00 a.DAT"},
    };
    for (const Case& c : cases) EXPECT_EQ(RecordingMarkText(c.seconds, c.file), c.text);
}

// Counting starts at the first update that sees recording, so t0+2 shows zero and t0+63 shows 61
// s. A false update empties the text and ends that count.
TEST(FrameStatus, TheMarkCountsFromTheRecordingsStartAndGoesWithIt) {
    RecordingMark mark;
    const auto t0 = RecordingMark::Clock::time_point{} + std::chrono::hours(5);
    using std::chrono::seconds;
    EXPECT_EQ(mark.Update(false, t0, "a.DAT"), "");
    EXPECT_EQ(mark.Update(true, t0 + seconds(2), "a.DAT"), "記録中 00:00:00 a.DAT");
    EXPECT_EQ(mark.Update(true, t0 + seconds(63), "a.DAT"), "記録中 00:01:01 a.DAT");
    EXPECT_EQ(mark.Update(false, t0 + seconds(64), "a.DAT"), "");
    EXPECT_EQ(mark.Update(true, t0 + seconds(100), "b.DAT"), "記録中 00:00:00 b.DAT")
        << "a new recording counts from its own start";
}

// Both a recording in progress and an empty path give the 16-space blank.
TEST(FrameStatus, TheLoadedFilesNameGivesWayDuringARecording) {
    EXPECT_EQ(FileBarShownName(false, "/d/a.DAT"), "a.DAT");
    EXPECT_EQ(FileBarShownName(true, "/d/a.DAT"), std::string(16, ' '));
    EXPECT_EQ(FileBarShownName(false, ""), std::string(16, ' '));
}

// Each field in StaleBars is true only on the step where the state changes, and never on the step
// after. Starting to record makes the loaded name stale. Losing the connection makes the live bar
// and slider time stale, whether or not recording was on. Stopping a recording alone changes
// nothing.
TEST(FrameStatus, WhatStopsBeingTrue) {
    struct Step {
        bool connected, recording;
        StaleBars stale;
    } steps[] = {
        {false, false, {}},
        {true, false, {}},
        {true, true, {false, false, true}},   // recording begins: the loaded name goes
        {true, true, {}},                     // once
        {true, false, {}},                    // F6
        {true, true, {false, false, true}},   // F5 again
        {false, false, {true, true, false}},  // F4 while recording
        {false, false, {}},                   // once
        {true, false, {}},
        {false, false, {true, true, false}},  // F4
    };
    StaleBarWatch watch;
    int n = 0;
    for (const Step& s : steps) {
        const StaleBars stale = watch.Update(s.connected, s.recording);
        EXPECT_EQ(stale.liveBar, s.stale.liveBar) << "step " << n;
        EXPECT_EQ(stale.sliderTime, s.stale.sliderTime) << "step " << n;
        EXPECT_EQ(stale.fileName, s.stale.fileName) << "step " << n;
        ++n;
    }
}

}  // namespace
}  // namespace tav
