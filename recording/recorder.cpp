#include "recording/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "base/file_io.h"
#include "base/message_services.h"
#include "base/text_codec.h"
#include "config/option_tables.h"
#include "config/output_folder.h"
#include "config/site_record.h"
#include "recording/correction_tables.h"
#include "recording/gap_filling.h"
#include "recording/kp_anchors.h"
#include "recording/record_line.h"
#include "recording/record_stamp.h"
#include "state/channel_roles.h"
#include "state/kp_state.h"
#include "state/pc_clock.h"
#include "state/program_folder.h"
#include "state/recording_state.h"
#include "state/video_control.h"
#include "state/video_state.h"

namespace tav {
namespace {

constexpr const char* kIntervalInvalid = " 保存間隔設定が無効 ";
constexpr const char* kDataOpenError = " 瞬時データファイル  オープンエラー ";
constexpr const char* kLineLimit = " 瞬時データファイル  最大数取得(32000) ";
constexpr const char* kKpOpenError = "データファイル  オープンエラー";

struct Recorder {
    std::mutex mutex;
    int dataFd = -1;              // the continuous data file, open while recording
    char stamp[20] = {};          // latest processed record's stamp, as its data line has it
    std::time_t lastWindow = -1;  // minute (ClockSeconds / 60) of the last long-interval line
    int linesWritten = 0;         // data lines of the latest recording
};

Recorder recorder;

// A record line as it goes to disk: its LF becomes CR LF.
std::string DiskLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    std::string out(line);
    out += "\r\n";
    return out;
}

// The output folder, anchored in the program folder when it is relative.
std::string OutputFolder() {
    std::string folder = OutputFolderPath();
    if (!folder.empty() && folder[0] != '/' && !ProgramFolder.path.empty()) {
        folder = ProgramFolder.path + "/" + folder;
    }
    return folder;
}

void CloseDataFile() {
    if (recorder.dataFd >= 0) ::close(recorder.dataFd);
    recorder.dataFd = -1;
}

std::string KpFileName() {
    std::lock_guard names(RecordingState.namesMutex);
    return RecordingState.kpFileName;
}

std::string DataFileName() {
    std::lock_guard names(RecordingState.namesMutex);
    return RecordingState.dataFileName;
}

// WriteKpLine with the recorder's lock held. Returns the message to show
// (after the lock is released), or nullptr.
// Keeps `stamp` (blank-padded to 19 characters) as the anchors' stamp,
// relabelled at midnight like the data line of the same second.
void KeepStampLocked(std::string_view stamp) {
    RecordLine line{};
    std::size_t n = stamp.copy(line.data(), 19);
    for (; n < 19; ++n) line[n] = ' ';
    RelabelMidnight(line);
    std::memcpy(recorder.stamp, line.data(), 19);
    recorder.stamp[19] = '\0';
}

const char* WriteKpLineLocked(double kp) {
    if (RecordingState.recording == 0) return nullptr;
    if (recorder.stamp[0] == '\0') KeepStampLocked(ClockStamp(PcClock.Now()));  // no record yet
    std::string line = KpAnchorLine(recorder.stamp, kp) + "\r\n";
    if (!AppendSynced(KpFileName(), line)) {
        RecordingState.recording = 0;
        CloseDataFile();
        return kKpOpenError;
    }
    return nullptr;
}

bool IsDue(std::string_view line, int interval) {
    if (interval == 1) return true;
    if (line.size() < 19) return false;
    const int s = (line[17] - '0') * 10 + (line[18] - '0');
    const int m = (line[14] - '0') * 10 + (line[15] - '0');
    if (interval < 60) return s % interval == 0;
    if (s > 2 || m % (interval / 60) != 0) return false;
    // One record per due window: a record at 00 and one at 01 give one line.
    // Windows are compared by the time itself, so that 24:00 of one day and
    // 00:00 of the next are the same window.
    ClockTime t{};
    if (!ParseStampTime(line, t)) return false;
    const std::time_t window = ClockSeconds(t) / 60;
    if (window == recorder.lastWindow) return false;
    recorder.lastWindow = window;
    return true;
}

std::string PerDayFileName(std::string_view line) {
    std::string name = OutputFolder();
    name.append(line.substr(2, 2));
    name.append(line.substr(5, 2));
    name.append(line.substr(8, 2));
    name.append(".DAT");
    return name;
}

// WriteRecord with the recorder's lock held. Returns true when the
// recording must stop; `message` is what to show afterwards.
bool WriteDueLineLocked(std::string_view line, const char*& message) {
    if (RecordingState.recording == 0) return false;
    const int32_t code = VideoState.controlCode;
    if (code == kVideoArm) {
        Control(kVideoRun);  // the first data line starts the video
    } else if (code != kVideoRun) {
        return false;
    }
    const int interval = RecordingState.recordInterval;
    if (!IsDue(line, interval)) return false;
    if (interval >= 10) {
        if (line.size() < 19 || !AppendSynced(PerDayFileName(line), DiskLine(line))) {
            RecordingState.recording = 0;
            message = kDataOpenError;
        } else {
            ++recorder.linesWritten;
        }
        return false;
    }
    if (RecordingState.linesLeft == kMaxRecordLines) {
        message = WriteKpLineLocked(KpState.currentKp);
        if (RecordingState.recording == 0) return false;
    }
    if (--RecordingState.linesLeft <= 0) {
        message = kLineLimit;
        return true;
    }
    // A write failure stops the recording without a message.
    if (recorder.dataFd < 0 || !WriteSynced(recorder.dataFd, DiskLine(line))) return true;
    ++recorder.linesWritten;
    return false;
}

// Stops with the lock held: the final anchor, the file closed. Returns the
// data file to fill (empty when nothing was recording) and any message.
std::string StopLocked(const char*& message) {
    message = WriteKpLineLocked(KpState.currentKp);
    if (RecordingState.recording == 0) return {};
    RecordingState.recording = 0;
    CloseDataFile();
    return DataFileName();
}

void StopAndFill() {
    const char* message = nullptr;
    std::string dataFile;
    {
        std::lock_guard lock(recorder.mutex);
        dataFile = StopLocked(message);
    }
    DataRecordingEnded();  // the video ends with the last data line
    if (!dataFile.empty()) FillGaps(dataFile);
    if (message != nullptr) ShowError(message);
}

}  // namespace

std::string RecordingBaseName() {
    ClockTime t = PcClock.Now();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d%02d%02d", t.year % 100, t.month, t.day,
                  t.hour, t.minute, t.second);
    return OutputFolder() + stamp;
}

void StartDataRecording() {
    if (RecordingState.recording != 0) {
        StopDataRecording();
        return;
    }
    const int interval = SaveIntervalSeconds(currentSite.tail.saveInterval);
    if (interval < 0) {
        ShowError(kIntervalInvalid);
        return;
    }
    const char* message = nullptr;
    {
        std::lock_guard lock(recorder.mutex);
        const std::string base = RecordingBaseName();
        const std::string dataFile = base + ".DAT";
        const std::string kpFile = base + ".KP";
        if (::access(dataFile.c_str(), F_OK) == 0) {
            // An earlier set started in the same second is replaced.
            ::unlink(dataFile.c_str());
            ::unlink(kpFile.c_str());
            ::unlink((base + ".wmv").c_str());
        }
        CloseDataFile();
        int fd = ::open(dataFile.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            message = kDataOpenError;
        } else {
            if (interval > 9) {
                ::close(fd);  // records go to the per-day files
            } else {
                recorder.dataFd = fd;
            }
            bool kpReady = true;
            if (::access(kpFile.c_str(), F_OK) != 0) {
                const bool hasVisibility = ChannelRoles.visibility >= 0;
                std::string header = Utf8ToCp932(KpFileHeader(hasVisibility, VisibilityOffset(),
                                                              systemSettings.kpHeaderLp != 0));
                kpReady = AppendSynced(kpFile, header + "\r\n");
            }
            if (!kpReady) {
                CloseDataFile();
                message = kKpOpenError;
            } else {
                {
                    std::lock_guard names(RecordingState.namesMutex);
                    RecordingState.dataFileName = dataFile;
                    RecordingState.kpFileName = kpFile;
                    RecordingState.videoFileName = base + ".wmv";
                }
                recorder.lastWindow = -1;
                recorder.linesWritten = 0;
                RecordingState.recordInterval = static_cast<int16_t>(interval);
                RecordingState.linesLeft = kMaxRecordLines;
                RecordingState.recording = 1;
            }
        }
    }
    if (message != nullptr) ShowError(message);
}

void StopDataRecording() { StopAndFill(); }

void WriteRecord(std::string_view line) {
    const char* message = nullptr;
    bool stop = false;
    bool ended = false;
    {
        std::lock_guard lock(recorder.mutex);
        const bool was = RecordingState.recording != 0;
        stop = WriteDueLineLocked(line, message);
        ended = was && RecordingState.recording == 0;
    }
    if (stop) {
        StopAndFill();
    } else if (ended) {
        DataRecordingEnded();
    }
    if (message != nullptr) ShowError(message);
}

void WriteKpLine(double kp) {
    const char* message = nullptr;
    bool ended = false;
    {
        std::lock_guard lock(recorder.mutex);
        const bool was = RecordingState.recording != 0;
        message = WriteKpLineLocked(kp);
        ended = was && RecordingState.recording == 0;
    }
    if (ended) DataRecordingEnded();
    if (message != nullptr) ShowError(message);
}

int LinesRecorded() {
    std::lock_guard lock(recorder.mutex);
    return recorder.linesWritten;
}

void SetRecordStamp(std::string_view stamp) {
    std::lock_guard lock(recorder.mutex);
    KeepStampLocked(stamp);
}

void ResetRecorder() {
    std::lock_guard lock(recorder.mutex);
    CloseDataFile();
    recorder.stamp[0] = '\0';
    recorder.lastWindow = -1;
}

}  // namespace tav
