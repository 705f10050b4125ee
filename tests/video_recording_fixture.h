#pragma once

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "recording/recorder.h"
#include "sim/video_profile_files.h"
#include "state/shared_state.h"
#include "state/video_control.h"
#include "tests/drive_fixture.h"
#include "video/gst/gst_backend.h"
#include "video/video_engine.h"
#include "video/video_engine_core.h"

// Recordings through the program's real path, from GStreamer's test
// sources: the recorder's file set, the engine's armed recording graph and
// one data line per wall-clock second through WriteRecord, the first of
// which starts the video. Then what a file holds, read back through
// GStreamer's own player.

namespace tav::test {

// What a player sees of a recorded file.
struct PlayedFile {
    int videoFrames = 0;
    double firstFrame = -1;  // seconds
    double lastFrame = -1;
    double largestGap = 0;  // between neighbouring frames
    double duration = -1;
};

// Plays the whole file as fast as it decodes (video and audio to sinks that
// do not wait for the clock) and notes every picture that reaches the
// video sink.
inline PlayedFile PlayThrough(const std::string& file) {
    PlayedFile played;
    GstElement* player = gst_element_factory_make("playbin", nullptr);
    GstElement* video = gst_element_factory_make("fakesink", nullptr);
    GstElement* audio = gst_element_factory_make("fakesink", nullptr);
    g_object_set(video, "sync", FALSE, nullptr);
    g_object_set(audio, "sync", FALSE, nullptr);
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    g_object_set(player, "uri", uri, "video-sink", video, "audio-sink", audio, nullptr);
    g_free(uri);
    GstPad* pad = gst_element_get_static_pad(video, "sink");
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            auto* p = static_cast<PlayedFile*>(data);
            const GstClockTime pts = GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info));
            if (GST_CLOCK_TIME_IS_VALID(pts)) {
                const double t = static_cast<double>(pts) / GST_SECOND;
                if (p->videoFrames == 0) p->firstFrame = t;
                if (p->videoFrames > 0 && t - p->lastFrame > p->largestGap) {
                    p->largestGap = t - p->lastFrame;
                }
                p->lastFrame = t;
            }
            ++p->videoFrames;
            return GST_PAD_PROBE_OK;
        },
        &played, nullptr);
    gst_object_unref(pad);
    gst_element_set_state(player, GST_STATE_PAUSED);
    gst_element_get_state(player, nullptr, nullptr, 10 * GST_SECOND);
    gint64 d = -1;
    if (gst_element_query_duration(player, GST_FORMAT_TIME, &d)) {
        played.duration = static_cast<double>(d) / GST_SECOND;
    }
    gst_element_set_state(player, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(player);
    GstMessage* m = gst_bus_timed_pop_filtered(
        bus, 120 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (m != nullptr) gst_message_unref(m);
    gst_object_unref(bus);
    gst_element_set_state(player, GST_STATE_NULL);
    gst_object_unref(player);
    return played;
}

// The lines of a text file.
inline int CountLines(const std::string& path) {
    int n = 0;
    for (char c : ReadBytes(path)) n += c == '\n';
    return n;
}

// Seeks a player to `seconds` and returns the time of the picture it shows
// there (-1 when the seek is refused or shows nothing).
inline double ShownAfterSeek(const std::string& file, double seconds) {
    GstElement* player = gst_element_factory_make("playbin", nullptr);
    GstElement* video = gst_element_factory_make("fakesink", nullptr);
    GstElement* audio = gst_element_factory_make("fakesink", nullptr);
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    g_object_set(player, "uri", uri, "video-sink", video, "audio-sink", audio, nullptr);
    g_free(uri);
    gst_element_set_state(player, GST_STATE_PAUSED);
    gst_element_get_state(player, nullptr, nullptr, 10 * GST_SECOND);
    double shown = -1;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (gst_element_seek_simple(player, GST_FORMAT_TIME, flags,
                                static_cast<gint64>(seconds * GST_SECOND))) {
        gst_element_get_state(player, nullptr, nullptr, 10 * GST_SECOND);
        GstSample* sample = nullptr;
        g_object_get(video, "last-sample", &sample, nullptr);
        if (sample != nullptr) {
            const GstClockTime pts = GST_BUFFER_PTS(gst_sample_get_buffer(sample));
            if (GST_CLOCK_TIME_IS_VALID(pts)) shown = static_cast<double>(pts) / GST_SECOND;
            gst_sample_unref(sample);
        }
    }
    gst_element_set_state(player, GST_STATE_NULL);
    gst_object_unref(player);
    return shown;
}

// A video that belongs to `lines` data lines is finished: its length is
// theirs (within one second) and a seek to its middle lands there.
inline void ExpectFinishedVideo(const std::string& file, int lines) {
    ASSERT_GT(lines, 0);
    const PlayedFile played = PlayThrough(file);
    const double shown = ShownAfterSeek(file, played.duration / 2);
    std::printf("%d data lines: video %.3f s, last picture %.3f s, seek to %.3f s shows %.3f s\n",
                lines, played.duration, played.lastFrame, played.duration / 2, shown);
    EXPECT_NEAR(played.duration, lines, 1.0) << lines << " data lines";
    EXPECT_NEAR(played.lastFrame, lines - 0.5, 1.0);
    EXPECT_NEAR(shown, played.duration / 2, 0.1);
}

// A program folder with the delivered profiles, the test camera and
// microphone, and the video engine on GStreamer.
class VideoRecordingTest : public DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        ResetRecorder();
        currentSite.tail.saveInterval = 1;
        WriteBytes(File("devices.txt"), "VIDEO=test\r\nAUDIO=test\r\n");
        for (const sim::DeliveredFile& f : sim::DeliveredProfileFiles()) {
            WriteBytes(File(f.name), std::string(f.bytes));
        }
        InstallVideoEngine(&engine_);
    }
    void TearDown() override {
        InstallVideoEngine(nullptr);
        ResetRecorder();
        DriveTest::TearDown();
    }

    // The local time just after the next second has begun.
    static ClockTime NextSecond() {
        using namespace std::chrono;
        const auto next = ceil<seconds>(system_clock::now());
        std::this_thread::sleep_until(next + milliseconds(2));
        // The local time is read from a coarse clock that may still show the
        // last second for a few milliseconds after the turn.
        const std::time_t wanted = system_clock::to_time_t(next);
        while (std::time(nullptr) < wanted) std::this_thread::sleep_for(milliseconds(1));
        return ReadLocalTime();
    }

    // What a recording took: its data file and, on the steady clock, when
    // the first line was handed to the recorder and when the video was
    // stopped; on the wall clock, where the first line's second began.
    struct Recorded {
        std::string dataFile;
        std::chrono::steady_clock::time_point firstLine;
        std::chrono::steady_clock::time_point stopped;
        std::chrono::system_clock::time_point firstLineWall;
        std::chrono::system_clock::time_point firstSecondWall;
    };

    // Records `seconds` data lines, one per wall-clock second (channel 2
    // carries the line's number), as the acquisition thread hands them to
    // the recorder; the video is stopped a second after the last line.
    Recorded Record(int seconds) {
        using namespace std::chrono;
        Recorded r;
        PcClock.Set(ReadLocalTime());
        StartDataRecording();
        StartRecording();
        EXPECT_EQ(VideoState.controlCode, kVideoArm);
        for (int i = 0; i < seconds; ++i) {
            const ClockTime t = NextSecond();
            PcClock.Set(t);
            ChannelValues values = MissingValues();
            values[1] = i;
            const std::string line = RecordLineText(t, values);
            SetRecordStamp(line);
            if (i == 0) {
                r.firstLine = steady_clock::now();
                r.firstLineWall = system_clock::now();
                r.firstSecondWall = floor<std::chrono::seconds>(r.firstLineWall);
            }
            WriteRecord(line);
        }
        NextSecond();
        r.stopped = steady_clock::now();
        StopRecording();
        {
            std::lock_guard names(RecordingState.namesMutex);
            r.dataFile = RecordingState.dataFileName;
            videoFile_ = RecordingState.videoFileName;
        }
        StopDataRecording();
        return r;
    }

    gst::GstBackend backend_;
    VideoEngineCore engine_{backend_};
    std::string videoFile_;
};

}  // namespace tav::test
