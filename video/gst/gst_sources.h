#pragma once

#include <gst/gst.h>

#include <string>

#include "shell/message_services.h"
#include "video/camera_setup.h"

// The capture sources of the preview and recording graphs: the camera and
// the microphone chosen in devices.txt (the system's first devices, the
// test sources, or a named device).

namespace tav::gst {

struct CaptureSource {
    GstElement* element = nullptr;  // floating; null on failure
    GstCaps* caps = nullptr;        // the capture format to request (owned), or null
    std::string failure;            // the message box when it failed
    std::string caption;
    BoxIcon icon = BoxIcon::Error;

    CaptureSource() = default;
    CaptureSource(const CaptureSource&) = delete;
    CaptureSource& operator=(const CaptureSource&) = delete;
    ~CaptureSource();
};

// The camera with the capture format of the setting's size, chosen by
// walking the device's capabilities (the last one when none has the size).
void MakeVideoSource(const CameraSetup& camera, CaptureSource& out);
void MakeAudioSource(CaptureSource& out);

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
