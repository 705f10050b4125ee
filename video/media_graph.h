#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/message_services.h"
#include "video/camera_setup.h"
#include "video/video_frame.h"
#include "video/video_profile.h"

// The media layer as the video engine drives it: one built graph at a time
// (preview, recording or playback), run, paused, positioned and stopped by
// the engine. The media layer implements it; the engine's logic knows no
// media framework.

namespace tav {

// How a graph's work ended.
enum class FinishResult {
    kComplete,    // the writer finished the file
    kError,       // the graph failed while finishing
    kTimedOut,    // the writer did not finish in time and was stopped
    kNotRunning,  // the graph was not running: nothing could reach the writer
};

const char* FinishResultText(FinishResult result);

// A failure of a running graph: the media framework's code and words.
struct GraphFailure {
    unsigned code = 0;
    std::string element;  // the element that reported it
    std::string message;
    std::string debug;
};

class MediaGraph {
  public:
    // Destroying the graph stops it at once and releases everything.
    virtual ~MediaGraph() = default;
    // State changes; true on success.
    virtual bool Run() = 0;
    virtual bool Pause() = 0;
    // Position and length in seconds (negative when unknown); SetPosition
    // moves to the picture at that time.
    virtual double Position() = 0;
    virtual double Duration() = 0;
    virtual bool SetPosition(double seconds) = 0;
    // Ends the graph's work cleanly: a recording sends end-of-stream through
    // its writer and waits, for a bounded time, until the file is complete.
    // A writer that cannot finish (a full disk, a blocked streaming thread)
    // is stopped at the bound, so this always returns within a few seconds.
    virtual FinishResult Finish() = 0;
    // The first failure the running graph met since the last call, if any.
    // Every other message the graph posted meanwhile is dropped, so nothing
    // piles up while a graph runs for hours.
    virtual std::optional<GraphFailure> TakeFailure() = 0;
    // The picture the video sink holds (the paused picture), or null.
    virtual FramePtr HeldFrame() = 0;
};

// Where a graph delivers its pictures; called on the media layer's threads.
using FrameSink = std::function<void(FramePtr frame)>;

// The result of a build: the graph, or the failure to report (a message box
// with text, caption and icon).
struct GraphBuild {
    std::unique_ptr<MediaGraph> graph;
    std::string failure;  // empty on success
    std::string caption;
    BoxIcon icon = BoxIcon::Error;
    // Which part of a recording graph could not be built: the camera, the
    // microphone (the picture alone can still be recorded) or the rest.
    enum class Part { kNone, kCamera, kMicrophone, kOther } failedPart = Part::kNone;
    int pictureWidth = 0;  // of a played file
    int pictureHeight = 0;
};

// The profile of a recording as the engine found it: `error` 0 and the
// profile, or the reason it could not be used.
struct ProfileLoad {
    VideoProfile profile;
    int error = 0;
};

class MediaBackend {
  public:
    virtual ~MediaBackend() = default;
    // The camera picture, running.
    virtual GraphBuild BuildPreview(const CameraSetup& camera, FrameSink sink) = 0;
    // Camera and (with `withSound`) microphone into `file` with the preview,
    // built and armed: ready to start at Run. A file that already exists is
    // never opened: the build fails.
    virtual GraphBuild BuildRecording(const CameraSetup& camera, const ProfileLoad& profile,
                                      const std::string& file, bool withSound, FrameSink sink) = 0;
    // A recorded file, paused on its first picture.
    virtual GraphBuild BuildPlayback(const std::string& file, FrameSink sink) = 0;
};

// The message box texts and caption of the video engine's failures.
inline constexpr const char* kVideoMessageCaption = "RovaZid Message";
std::string VideoFailureText(const char* format, unsigned code);

}  // namespace tav
