// Repair of a recording cut off by SIGKILL: tavrin-cli records from the
// simulated position unit with the test camera and microphone and is killed
// in the middle; the file it leaves is repaired and played back.

#include <gst/gst.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "state/shared_state.h"
#include "tests/test_support.h"
#include "tests/tool_process.h"
#include "tests/video_recording_fixture.h"
#include "video/asf_header.h"
#include "video/gst/gst_backend.h"
#include "video/gst/gst_repair.h"
#include "video/video_engine_core.h"

namespace tav {
namespace {

using namespace std::chrono_literals;
using test::Process;

using test::ShownAfterSeek;

AsfLayout Header(const std::string& file) {
    const AsfReading r = ReadAsfLayout(test::ReadBytes(file));
    EXPECT_EQ(r.error, AsfReadError::None);
    return r.layout;
}

class VideoRepairTest : public test::ProgramFolderTest {
  protected:
    std::string Dir() const { return folder_.path().string(); }

    // Records with its video through tavrin-cli and kills it with SIGKILL
    // `seconds` after the first data line; returns the video it left.
    std::string RecordCutOff(std::chrono::seconds seconds) {
        Process init("tavrin-cli", {"init-folder", Dir()}, File("init.out"));
        EXPECT_EQ(init.Wait(), 0);
        Process sim("tavrin-sim", {"--program-folder", Dir(), "--port", "1"}, File("sim.out"));
        for (int i = 0; i < 200 && test::ReadBytes(File("sim.out")).find('\n') == std::string::npos;
             ++i) {
            std::this_thread::sleep_for(10ms);
        }
        Process cli("tavrin-cli", {"--program-folder", Dir(), "record", "--seconds", "30"},
                    File("cli.out"));
        const std::string video = WaitForVideo();
        std::this_thread::sleep_for(seconds);
        kill(cli.pid, SIGKILL);
        cli.Wait();
        kill(sim.pid, SIGTERM);
        sim.Wait();
        return video;
    }

    // The video file once it holds its first data packet.
    std::string WaitForVideo() {
        const std::filesystem::path data = folder_.path() / "data";
        for (int i = 0; i < 1000; ++i) {
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(data, ec)) {
                if (e.path().extension() == ".wmv" && e.file_size(ec) > 1000) {
                    return e.path().string();
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "no video was written";
        return "";
    }

    // The files of the video's folder.
    std::vector<std::string> FilesBeside(const std::string& video) const {
        std::vector<std::string> names;
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::path(video).parent_path())) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    // A killed recording as players see it: frames, but no length and no
    // seeking, and a header still marked as a live stream.
    test::PlayedFile ExpectCutOff(const std::string& video) {
        const AsfLayout header = Header(video);
        EXPECT_TRUE(header.broadcast);
        EXPECT_EQ(header.statedPackets, 0u);
        const test::PlayedFile played = test::PlayThrough(video);
        EXPECT_GT(played.videoFrames, 60);  // a few seconds at 30 pictures a second
        EXPECT_LE(played.duration, 0);
        EXPECT_LT(ShownAfterSeek(video, played.lastFrame / 2), 0);
        return played;
    }

    // Whether the program's playback of the video asks for its repair.
    bool PlaybackSaysRepair(const std::string& video) {
        gst::GstBackend backend;
        VideoEngineCore engine(backend);
        InstallVideoEngine(&engine);
        ReviewState.selectedDataFile = video.substr(0, video.size() - 4) + ".DAT";
        ui_.boxes.clear();
        engine.StartPlayback();
        const bool playing = engine.HasGraph();
        engine.StopPlayback();
        InstallVideoEngine(nullptr);
        EXPECT_TRUE(playing) << "it still plays";
        for (const auto& box : ui_.boxes) {
            if (box.text == kUnfinishedVideoText) return true;
        }
        return false;
    }

    // The repaired file: its length is the frames' length, every frame is
    // still there, and a seek to the middle shows the middle.
    void ExpectRepaired(const std::string& video, const test::PlayedFile& before) {
        const AsfLayout header = Header(video);
        EXPECT_FALSE(header.broadcast);
        EXPECT_GT(header.statedPackets, 0u);
        const test::PlayedFile after = test::PlayThrough(video);
        EXPECT_EQ(after.videoFrames, before.videoFrames);
        EXPECT_NEAR(after.lastFrame, before.lastFrame, 0.01);
        EXPECT_GE(after.duration, after.lastFrame);
        EXPECT_NEAR(after.duration, after.lastFrame, 1.0);
        const double middle = after.lastFrame / 2;
        EXPECT_NEAR(ShownAfterSeek(video, middle), middle, 0.05);
        std::printf("frames %d -> %d, last picture %.3f s, duration %.3f s\n", before.videoFrames,
                    after.videoFrames, after.lastFrame, after.duration);
    }
};

TEST_F(VideoRepairTest, ARecordingKilledMidwayGetsItsLengthBackWithEveryFrame) {
    const std::string video = RecordCutOff(4s);
    ASSERT_FALSE(video.empty());
    const test::PlayedFile before = ExpectCutOff(video);
    EXPECT_TRUE(PlaybackSaysRepair(video)) << "the program's playback tells what to do";
    const std::vector<std::string> files = FilesBeside(video);

    const gst::RepairResult r = gst::RepairVideoFile(video);
    ASSERT_EQ(r.outcome, gst::RepairOutcome::Repaired) << r.message;
    EXPECT_EQ(r.videoFrames, before.videoFrames);
    ExpectRepaired(video, before);
    EXPECT_EQ(FilesBeside(video), files);  // no copy left behind

    // Once repaired, the file is left as it is.
    const std::string repaired = test::ReadBytes(video);
    EXPECT_EQ(gst::RepairVideoFile(video).outcome, gst::RepairOutcome::AlreadyComplete);
    EXPECT_EQ(test::ReadBytes(video), repaired);
    EXPECT_FALSE(PlaybackSaysRepair(video));
}

TEST_F(VideoRepairTest, TheCommandRepairsAKilledRecordingAndTellsItsDuration) {
    const std::string video = RecordCutOff(4s);
    ASSERT_FALSE(video.empty());
    const test::PlayedFile before = ExpectCutOff(video);

    Process repair("tavrin-cli", {"--program-folder", Dir(), "repair", video}, File("repair.out"));
    ASSERT_EQ(repair.Wait(), 0);
    const std::string said = test::ReadBytes(File("repair.out"));
    EXPECT_NE(said.find("duration "), std::string::npos) << said;
    ExpectRepaired(video, before);
}

TEST_F(VideoRepairTest, WhatCannotBeRepairedIsLeftByteForByte) {
    // A file that is not ASF, a header with nothing after it, and a file
    // whose last packets are there but whose header was overwritten.
    test::WriteBytes(File("notes.wmv"), "2024/05/01 12:00:00,KP 12.5\r\n");
    const std::string cut = test::ReadBytes(TAV_SOURCE_DIR "/fuzz/corpus/asf_header/cut_off.wmv");
    test::WriteBytes(File("header_only.wmv"), cut.substr(0, 645));
    test::WriteBytes(File("no_header.wmv"), std::string(64, '\0') + cut.substr(64));
    const struct {
        std::string name;
        gst::RepairOutcome outcome;
    } cases[] = {{"notes.wmv", gst::RepairOutcome::NotAsf},
                 {"header_only.wmv", gst::RepairOutcome::NothingToRecover},
                 {"no_header.wmv", gst::RepairOutcome::NotAsf}};
    for (const auto& c : cases) {
        const std::string before = test::ReadBytes(File(c.name));
        const gst::RepairResult r = gst::RepairVideoFile(File(c.name));
        EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.message;
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(test::ReadBytes(File(c.name)), before) << c.name;
        Process repair("tavrin-cli", {"repair", File(c.name)}, File("repair.out"));
        EXPECT_EQ(repair.Wait(), 1) << c.name;
        EXPECT_EQ(test::ReadBytes(File(c.name)), before) << c.name;
    }
    EXPECT_EQ(gst::RepairVideoFile(File("missing.wmv")).outcome, gst::RepairOutcome::Missing);
    Process missing("tavrin-cli", {"repair", File("missing.wmv")}, File("repair.out"));
    EXPECT_EQ(missing.Wait(), 1);
    EXPECT_FALSE(std::filesystem::exists(File("missing.wmv")));
    for (const std::string& name : FilesBeside(File("notes.wmv"))) {
        EXPECT_EQ(name.find(".repair-"), std::string::npos) << name;  // no copy left behind
    }
}

}  // namespace
}  // namespace tav
