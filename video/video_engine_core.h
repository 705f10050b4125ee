#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "video/media_graph.h"
#include "video/video_engine.h"
#include "video/video_window_host.h"

// The video engine: one graph at a time (camera preview, armed or running
// recording, playback), the control codes applied to it, the video window
// and the teardown after every stop and every failed build. Calls come from
// the user-interface thread, Control and EndRecordingGraph also from the
// recorder on the acquisition thread; they are serialised.
//
// One rule holds for every way a graph ends (record stop, disconnect,
// closing the program, a new preview or playback, the recorder stopping by
// itself, a failure seen while running): a recording that has run is
// finished by end-of-stream while it still runs, so its file is complete;
// only then is the graph torn down.

namespace tav {

// A message box of the engine, shown once its lock is released.
struct VideoBox {
    std::string text;
    std::string caption = kVideoMessageCaption;
    BoxIcon icon = BoxIcon::Error;
};

class VideoEngineCore : public VideoEngine {
  public:
    explicit VideoEngineCore(MediaBackend& backend);
    ~VideoEngineCore() override;
    VideoEngineCore(const VideoEngineCore&) = delete;
    VideoEngineCore& operator=(const VideoEngineCore&) = delete;

    // The video window; nullptr for none (pictures are then dropped). Once
    // this returns, no media thread is inside the old window.
    void SetWindowHost(VideoWindowHost* host);

    // The data recording has ended: a recording graph is finished and torn
    // down. Other graphs stay.
    void EndRecordingGraph();
    // Ends whatever graph there is (a recording is finished) and forgets the
    // window: the program calls it before its windows go.
    void Shutdown();

    void StartPreview() override;
    void StopPreview() override;
    void StartRecording() override;
    void StopRecording() override;
    void ShowVideoWindow(bool visible) override;
    void StartPlayback() override;
    void StopPlayback() override;
    // Also watches the graph: a failure it reported, or a live picture that
    // stopped coming, is shown once and logged (see WatchGraphLocked).
    void SyncDataToVideo() override;
    void SeekToPercent(int percent) override;
    FramePtr GrabStill() override;

    // Stores the code in `controlCode` and applies it to the graph (when
    // there is one); after an applied code the data cursor follows the
    // video. 0, or −1 when a state change failed.
    int Control(int32_t code);

    bool HasGraph() const;
    // The aspect of the video window: the camera setting's, or the played
    // picture's height and width.
    void VideoAspect(int& heightUnits, int& widthUnits) const;

    // A live picture that has not changed for this long counts as lost.
    static constexpr double kPictureTimeoutSeconds = 5;
    // Another time for the watchdog (tests shorten it).
    void SetPictureTimeout(double seconds) { pictureTimeout_ = seconds; }

  private:
    enum class Kind { None, Preview, Recording, Playback };
    // Message boxes are shown after the engine's lock is released.
    using Boxes = std::vector<VideoBox>;

    // Where the media threads hand their pictures: the window, guarded so
    // that it can be replaced while pictures arrive, and the time of the
    // latest picture for the watchdog.
    struct FrameRoute {
        std::mutex mutex;
        VideoWindowHost* host = nullptr;
        std::atomic<int64_t> lastPicture{0};  // steady clock, nanoseconds
    };

    // Before a camera graph is built: the old graph ended, the camera
    // chosen by the setting and the window aspect taken from it.
    CameraSetup PrepareCamera();
    void BuildPreviewLocked(const CameraSetup& camera, Boxes& boxes);
    void BuildRecordingLocked(const CameraSetup& camera, Boxes& boxes);
    bool Install(GraphBuild& build, Kind kind);
    // Finishes a recording that has run, then tears the graph down.
    void EndGraph(bool hideWindow = true);
    // A graph that failed while running is finished and destroyed on a
    // thread of its own, so the frame's timer never waits for its writer.
    void RetireFailedGraph();
    void WaitForRetiredGraph();
    static void FinishRecording(MediaGraph& graph);
    void Teardown(bool hideWindow = true);
    int Apply(int32_t code);
    void SyncLocked();
    void WatchGraphLocked(Boxes& boxes);
    bool PictureStalled() const;
    FrameSink MakeSink();
    template <typename Call>
    void WithHost(Call call);

    MediaBackend& backend_;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<MediaGraph> graph_;
    Kind kind_ = Kind::None;
    bool ran_ = false;          // the graph has been running
    bool pictureLost_ = false;  // the window shows that the live picture stopped
    int aspectHeight_ = 3;
    int aspectWidth_ = 4;
    double pictureTimeout_ = kPictureTimeoutSeconds;
    std::shared_ptr<FrameRoute> route_;
    std::thread retiring_;  // finishing a failed graph
};

// Makes `engine` the program's video engine (the free functions of
// video_engine.h and Control of video_control.h reach it); nullptr removes it.
void InstallVideoEngine(VideoEngineCore* engine);

// The message boxes of failures seen while a graph runs, by the kind of
// graph; "%x" takes the media framework's code.
inline constexpr const char* kPreviewLostText = "カメラ映像を受信できません。\r\n\r\nhr=0x%x";
inline constexpr const char* kRecordingLostText =
    "ビデオ録画を続けられません。データの記録は続けます。\r\n\r\nhr=0x%x";
inline constexpr const char* kPlaybackLostText = "ビデオを再生できません。\r\n\r\nhr=0x%x";
// A played file without a length was cut off while it was recorded.
inline constexpr const char* kUnfinishedVideoText =
    "ビデオファイルが完結していません（記録中に中断されました）。\r\n"
    "コマ送りとシークができません。\r\n\r\n"
    "tavrin-cli repair で修復してください。";
// The code shown when a live picture stops without a reported failure.
inline constexpr unsigned kPictureTimeoutCode = 0x102;  // "wait timed out"

// The playback video of a data file: its path without the last four
// characters, with ".wmv", found whatever the case of its name.
std::string PlaybackVideoFile(const std::string& dataFile);

}  // namespace tav
