#pragma once

#include <gst/gst.h>

#include <string>
#include <string_view>

#include "base/message_services.h"
#include "video/camera_setup.h"

// The capture sources of the preview and recording graphs: the camera and
// the microphone chosen in devices.txt (the system's first devices, the
// test sources, or a named device).

namespace tav::gst {

struct CaptureSource {
    GstElement* element = nullptr;  // floating; null on failure
    GstCaps* caps = nullptr;        // the capture format to request (owned), or null
    GstElement* decoder = nullptr;  // floating; for a compressed capture format, else null
    std::string failure;            // the message box when it failed
    std::string caption;
    BoxIcon icon = BoxIcon::Error;

    CaptureSource() = default;
    CaptureSource(const CaptureSource&) = delete;
    CaptureSource& operator=(const CaptureSource&) = delete;
    ~CaptureSource();
};

// Frames per second as a fraction.
struct FrameRate {
    int numerator = 30;
    int denominator = 1;
};
inline constexpr FrameRate kPreviewRate{30, 1};

// The camera, asked for the capture format that ChooseCapability picks for
// the setting's size and `rate`, and the decoder that format needs.
void MakeVideoSource(const CameraSetup& camera, FrameRate rate, CaptureSource& out);
// The named microphone, or the system's default one: never the monitor of
// an output.
void MakeAudioSource(CaptureSource& out);

// The capture format to request of a device offering `deviceCaps`: the
// chosen structure at the chosen picture size and the frame rate nearest
// `rate`. Null when the device tells nothing usable.
GstCaps* ChooseCaptureFormat(const GstCaps* deviceCaps, const CameraSetup& camera, FrameRate rate);

// The decoder for pictures in `format` (floating): null for raw pictures.
// `missing` is set when the format needs a decoder that cannot be made.
GstElement* MakeCaptureDecoder(const GstCaps* format, bool& missing);

// Whether an audio source records what an output plays (PulseAudio's and
// PipeWire's "Monitor of …" sources) instead of a microphone.
bool IsOutputMonitor(std::string_view displayName, std::string_view deviceClass);

inline constexpr const char* kNoCameraText =
    "デジタルカメラが検出されません！！\r\n\r\n"
    "画像データを記録する場合、デジタルカメラを確認のうえ、\r\n"
    "接続しなおしてください。\r\n";
inline constexpr const char* kNoCameraCaption = " ";
inline constexpr const char* kNoMicrophoneText =
    "No video capture device was detected.\r\n\r\n"
    "This sample requires a video capture device, such as a USB WebCam,\r\n"
    "to be installed and working properly.  The sample will now close.";
inline constexpr const char* kNoMicrophoneCaption = "No Video Capture Hardware";

}  // namespace tav::gst
