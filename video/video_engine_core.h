#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "video/media_graph.h"
#include "video/video_engine.h"
#include "video/video_window_host.h"

// The video engine: one graph at a time (camera preview, armed or running
// recording, playback), the control codes applied to it, the video window
// and the teardown after every stop and every failed build. Calls come from
// the user-interface thread, Control also from the recorder on the
// acquisition thread; they are serialised.

namespace tav {

class VideoEngineCore : public VideoEngine {
  public:
    explicit VideoEngineCore(MediaBackend& backend);
    ~VideoEngineCore() override;
    VideoEngineCore(const VideoEngineCore&) = delete;
    VideoEngineCore& operator=(const VideoEngineCore&) = delete;

    // The video window; nullptr for none (pictures are then dropped).
    void SetWindowHost(VideoWindowHost* host);

    void StartPreview() override;
    void StopPreview() override;
    void StartRecording() override;
    void StopRecording() override;
    void ShowVideoWindow(bool visible) override;
    void StartPlayback() override;
    void StopPlayback() override;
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

  private:
    enum class Kind { None, Preview, Recording, Playback };

    // Before a camera graph is built: the old graph torn down, the camera
    // chosen by the setting and the window aspect taken from it.
    CameraSetup PrepareCamera();
    bool Install(GraphBuild& build, Kind kind);
    void Teardown();
    int Apply(int32_t code);
    void SyncLocked();
    FrameSink MakeSink();

    MediaBackend& backend_;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<MediaGraph> graph_;
    Kind kind_ = Kind::None;
    bool ran_ = false;  // the graph has been running
    int aspectHeight_ = 3;
    int aspectWidth_ = 4;
    std::shared_ptr<std::atomic<VideoWindowHost*>> host_;
};

// Makes `engine` the program's video engine (the free functions of
// video_engine.h and Control of video_control.h reach it); nullptr removes it.
void InstallVideoEngine(VideoEngineCore* engine);

// The playback video of a data file: its path without the last four
// characters, with ".wmv", found whatever the case of its name.
std::string PlaybackVideoFile(const std::string& dataFile);

}  // namespace tav
