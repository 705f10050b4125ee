/*
 * Routes video control codes and the recording-end notice through atomically swappable function
 * pointers; StoreCode, the default handler, only stores the code in VideoState.controlCode and
 * returns 0.
 */
#include "state/video_control.h"

#include <atomic>

#include "state/video_state.h"

namespace tav {
namespace {

int StoreCode(int32_t code) {
    VideoState.controlCode = code;
    return 0;
}

std::atomic<VideoControlHandler> handler{StoreCode};
std::atomic<RecordingEndHandler> recordingEnd{nullptr};

}  // namespace

int Control(int32_t code) { return handler.load()(code); }

void SetVideoControlHandler(VideoControlHandler h) { handler = h != nullptr ? h : StoreCode; }

void DataRecordingEnded() {
    if (RecordingEndHandler h = recordingEnd.load()) h();
}

void SetRecordingEndHandler(RecordingEndHandler h) { recordingEnd = h; }

}  // namespace tav
