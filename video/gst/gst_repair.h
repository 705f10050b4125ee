#pragma once

#include <string>

// Repair of a recorded video that was cut off. A recording killed before it
// ended keeps the header the writer put first: broadcast flag set, no
// packet count, no duration, no index. The demuxer still reads such a file
// as a stream from the first packet to the last whole one, but a player
// shows no length and cannot seek. The repair copies every picture and
// sound frame, untouched, into a new file written beside the old one,
// checks that the copy states its length, seeks and holds every frame, and
// only then puts it in the old file's place.

namespace tav::gst {

enum class RepairOutcome {
    Repaired,          // the file now states its length and has its index
    AlreadyComplete,   // the header was finished; the file is left as it was
    Missing,           // no such file
    NotAsf,            // not an ASF file (or its header is unreadable)
    NothingToRecover,  // no frame after the header
    CopyFailed,        // the new file could not be written
    CheckFailed,       // the new file did not play back as it should
    ReplaceFailed,     // the new file could not take the old one's place
};

struct RepairResult {
    RepairOutcome outcome = RepairOutcome::CopyFailed;
    std::string message;  // what happened, for the user
    double seconds = 0;   // the length the file states
    long videoFrames = 0;
    long audioFrames = 0;

    bool ok() const {
        return outcome == RepairOutcome::Repaired || outcome == RepairOutcome::AlreadyComplete;
    }
};

// Repairs `file` in place (GStreamer must be initialised). On any outcome
// but Repaired the file is left byte for byte as it was.
RepairResult RepairVideoFile(const std::string& file);

}  // namespace tav::gst
