// tavrin-cli: the program's file work from the command line, run in a
// program folder like the program itself.

#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "comm/connection.h"
#include "config/channel_values.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/system_settings_file.h"
#include "recording/kp_tracking.h"
#include "recording/load_correction_tables.h"
#include "recording/recorder.h"
#include "review/kp_conversion.h"
#include "review/record_store.h"
#include "sim/vehicle_folder.h"
#include "state/shared_state.h"
#include "state/video_control.h"
#include "video/video_engine.h"
#ifdef TAV_WITH_VIDEO
#include "video/gst/gst_repair.h"
#include "video/gst/media_layer.h"
#endif

namespace {

// Printed to stdout for --help, and to stderr after an unknown option or command, or when no
// command is given.
constexpr const char* kUsage = R"(usage: tavrin-cli [--program-folder DIR] COMMAND ...

Runs in a program folder (the current folder, or DIR) with its settings and
tables, like the program itself.

commands:
  convert [--mode 10m|sample] FILE.DAT
      Loads the data file with its KP correction and writes its KP CSV
      tables beside it without asking: one row per 10 m of KP (10m, the
      default) or one row per recorded second (sample), a new section file
      wherever the KP jumps by more than 1 km. Prints each file written with
      its KP range.
  dump FILE.DAT
      Prints the loaded, KP-corrected records, one per line: the time stamp
      and the 28 channel values as the program shows them.
  init-folder DIR [--port N]
      Creates a program folder that runs at once: one vehicle point (line
      type 4, save interval 1 s, data folder DIR/data) whose channels read
      the position unit, telgrp.dat with the GPS port COMN (default 1),
      devices.txt and the angle table. tavrin-sim --program-folder DIR
      --port N points the port at the simulator.
  record --seconds N [--kp KM] [--no-video]
      Connects with the line type of the current point, starts recording
      at KP KM (default 0) with its video (camera and microphone from
      devices.txt, "VIDEO=" and "AUDIO="), runs the one-second cycle for N
      seconds (or until SIGINT or SIGTERM), stops the video and the
      recording (filling its gaps) and disconnects. Prints the data file
      written. --no-video records the data lines without a video.
  repair FILE.wmv
      Repairs a video whose recording was cut off (the program killed, the
      power lost): rewrites it with its duration and index, keeping every
      frame, and prints the duration. The file is replaced only when the
      repaired copy plays back whole; otherwise it is left as it was.
)";

// Returns 1 so that callers can write `return Fail(...)` and use the result as the exit status.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tavrin-cli: %s\n", message.c_str());
    return 1;
}

void LoadProgramSettings() {
    // The order matters: site defaults are set before the site is loaded, and set again if loading
    // fails, so values from a partly read site file are replaced. Correction tables are loaded
    // last.
    tav::LoadSystemSettings();
    tav::LoadSiteList();
    tav::SetSiteDefaults();
    if (tav::LoadSite() != 0) tav::SetSiteDefaults();
    tav::LoadCorrectionTables();
}

std::string Absolute(const std::string& path) {
    // A relative path is joined to ProgramFolder.path, not to the working directory. For example,
    // "a.DAT" in /srv/p becomes "/srv/p/a.DAT". A path starting with '/' is returned unchanged.
    if (!path.empty() && path[0] == '/') return path;
    return tav::ProgramFolder.path + "/" + path;
}

int LoadForReview(const std::string& file) {
    std::string path = tav::FindIgnoringCase(Absolute(file));
    // The file is opened once only to tell a missing file apart from one that cannot be read as
    // data. Both cases return 1.
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
    } else {
        return Fail("cannot open " + file);
    }
    if (tav::LoadDataFileForReview(path) != 0)
        return Fail(file + " is not a data file (データファイル読み取り　エラー)");
    return 0;
}

int Convert(const std::vector<std::string>& args) {
    tav::KpConversionMode mode = tav::KpConversionMode::TenMetre;
    std::string file;
    // Options may come in any order, and the first argument not starting with "--" is taken as the
    // file. A trailing "--mode" with no value fails as an unexpected argument.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--mode" && i + 1 < args.size()) {
            const std::string& m = args[++i];
            if (m == "10m") {
                mode = tav::KpConversionMode::TenMetre;
            } else if (m == "sample") {
                mode = tav::KpConversionMode::Sample;
            } else {
                return Fail("unknown mode " + m + " (10m or sample)");
            }
        } else if (file.empty() && args[i].rfind("--", 0) != 0) {
            file = args[i];
        } else {
            return Fail("unexpected argument " + args[i]);
        }
    }
    if (file.empty()) return Fail("convert needs a data file");
    if (int rc = LoadForReview(file)) return rc;
    // Returns one section per output file. A failed write sets the status to 1, but the sections
    // written are still printed.
    std::vector<tav::KpSection> sections = tav::ConvertKpFile(mode, nullptr);
    int status = 0;
    for (const tav::KpSection& s : sections) {
        if (s.written) {
            std::printf("%s  %.2f km - %.2f km\n", s.file.c_str(), s.fromKm, s.toKm);
        } else {
            status = Fail("cannot write " + s.file);
        }
    }
    return status;
}

int Dump(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("dump needs one data file");
    if (int rc = LoadForReview(args[0])) return rc;
    // Each line holds the time stamp followed by kChannelCount values, separated by commas.
    for (int r = 0; r < tav::DataRecords.Count(); ++r) {
        std::printf("%s", tav::ClockStamp(tav::DataRecords.Time(r)).c_str());
        for (int ch = 0; ch < tav::kChannelCount; ++ch) {
            std::printf(",%s", tav::FormatChannelValue(tav::DataRecords.Value(r, ch), ch).c_str());
        }
        std::printf("\n");
    }
    return 0;
}

int InitFolder(const std::vector<std::string>& args) {
    std::string folder;
    int port = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--port" && i + 1 < args.size()) {
            // atoi turns text that is not a number into 0, which the range check then rejects.
            port = std::atoi(args[++i].c_str());
            if (port < 1 || port > 9) return Fail("--port takes 1 to 9");
        } else if (folder.empty() && args[i].rfind("--", 0) != 0) {
            folder = args[i];
        } else {
            return Fail("unexpected argument " + args[i]);
        }
    }
    if (folder.empty()) return Fail("init-folder needs a folder");
    if (tav::sim::InitVehicleFolder(folder, port) != 0) return Fail("cannot write " + folder);
    // Prints ProgramFolder.path as it stands after InitVehicleFolder has run.
    std::printf("%s\n", tav::ProgramFolder.path.c_str());
    return 0;
}

// Waits until the local time's next second has begun, or a signal in
// `signals` arrives (true then).
bool WaitNextSecond(const sigset_t& signals) {
    // The same moment as the program's second tick: a little past the
    // boundary, so that the local time already shows it.
    const long wait = tav::MillisecondsToNextSecond(std::chrono::system_clock::now(), 2);
    // The milliseconds are split for the timespec: for example, 1234 becomes {1, 234000000}.
    // sigtimedwait returns the signal number (greater than 0) when a blocked signal arrives, and
    // −1 on timeout, so a timeout yields false.
    timespec timeout{wait / 1000, (wait % 1000) * 1'000'000L};
    return sigtimedwait(&signals, nullptr, &timeout) > 0;
}

// Lets the acquisition process the cycle's last second before the
// recording stops (at most half a second).
void WaitForLastSecond() {
    // Polls the live time text up to 50 times at 10 ms intervals and compares its first 19
    // characters with the stamp of PcClock's current second. If the stamp never appears, it
    // returns anyway.
    const std::string stamp = tav::ClockStamp(tav::PcClock.Now());
    for (int i = 0; i < 50; ++i) {
        if (std::strncmp(tav::LiveData.Snapshot().timeText.data(), stamp.c_str(), 19) == 0) return;
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
    }
}

int Record(const std::vector<std::string>& args) {
    long seconds = 0;
    double kp = 0.0;
    bool noVideo = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seconds" && i + 1 < args.size()) {
            // --seconds is required: it defaults to 0, and text that is not a number also gives 0;
            // both are rejected below.
            seconds = std::atol(args[++i].c_str());
        } else if (args[i] == "--kp" && i + 1 < args.size()) {
            char* end = nullptr;
            kp = std::strtod(args[++i].c_str(), &end);
            // strtod must consume the whole value, so "1.5km" is rejected.
            if (*end != '\0') return Fail("--kp takes a number of kilometres");
        } else if (args[i] == "--no-video") {
            noVideo = true;
        } else {
            return Fail("unexpected argument " + args[i]);
        }
    }
    if (seconds <= 0) return Fail("record needs --seconds N (N > 0)");
#ifdef TAV_WITH_VIDEO
    if (!noVideo) {
        // The media layer is set up only when video is wanted, so --no-video works even when the
        // media layer cannot start.
        if (!tav::gst::InitializeMediaLayer()) {
            std::fputs(tav::gst::kMediaLayerFailedText, stderr);
            return 1;
        }
        tav::gst::InstallMediaEngine();
    }
#endif

    // SIGINT and SIGTERM end the recording; they are taken by the cycle
    // below, and every thread started from here inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The signals are blocked before Connect and the recording start, so any threads these start
    // inherit the mask and the signals are left to sigtimedwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // The connection type comes from the current site header, the same line type the site loaded
    // by LoadProgramSettings uses.
    tav::LinkState.connectionType = tav::currentSite.header.lineType;
    tav::PcClock.Set(tav::ReadLocalTime());
    tav::Connect();
    if (tav::LinkState.LinkConnected == 0) return Fail("not connected (回線接続  エラー)");

    tav::SetCurrentKp(kp);
    tav::PcClock.Set(tav::ReadLocalTime());
    // Data recording starts before the video. With video, StartRecording only arms it, and the
    // first data line then starts it.
    tav::StartDataRecording();
    if (noVideo) {
        tav::Control(tav::kVideoRun);
    } else {
        tav::StartRecording();  // armed: the first data line starts it
    }
    int status = 0;
    std::string dataFile;
    if (tav::RecordingState.recording == 0) {
        status = Fail("recording did not start");
    } else {
        {
            // The file name is copied under namesMutex.
            std::lock_guard lock(tav::RecordingState.namesMutex);
            dataFile = tav::RecordingState.dataFileName;
        }
        // The one-second cycle.
        bool interrupted = false;
        // Each tick waits for the next second boundary, then updates PcClock, polls and syncs. A
        // signal leaves the loop at once and skips WaitForLastSecond.
        for (long tick = 0; tick < seconds && !interrupted; ++tick) {
            interrupted = WaitNextSecond(signals);
            if (interrupted) break;
            tav::PcClock.Set(tav::ReadLocalTime());
            tav::StartPollIfReady();
            tav::SyncDataToVideo();  // a failure of the running video is told on stderr
        }
        if (!interrupted) WaitForLastSecond();
        // The video is stopped before the data recording.
        tav::StopRecording();
        tav::StopDataRecording();
        if (tav::LinesRecorded() == 0) status = Fail("no data line was recorded");
    }
    // Disconnect runs on both paths, and the data file name is printed even when the status is 1,
    // as long as the recording had started.
    tav::Disconnect();
    if (!dataFile.empty()) std::printf("%s\n", dataFile.c_str());
    return status;
}

int Repair(const std::vector<std::string>& args) {
    if (args.size() != 1) return Fail("repair needs one video file (FILE.wmv)");
#ifdef TAV_WITH_VIDEO
    if (!tav::gst::InitializeMediaLayer()) {
        std::fputs(tav::gst::kMediaLayerFailedText, stderr);
        return 1;
    }
    const tav::gst::RepairResult result = tav::gst::RepairVideoFile(Absolute(args[0]));
    if (!result.ok()) return Fail(result.message);
    std::printf("%s\n", result.message.c_str());
    return 0;
#else
    return Fail("repair needs the media layer, which this build leaves out");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string folder;
    // Global options come before the command. "--program-folder" needs its value, so on its own it
    // fails as an unknown option.
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--help" || args[0] == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (args[0] == "--program-folder" && args.size() > 1) {
            folder = args[1];
            args.erase(args.begin(), args.begin() + 2);
        } else {
            return Fail("unknown option " + args[0] + "\n" + kUsage);
        }
    }
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // init-folder runs before any program folder is entered or any settings are loaded.
    if (args[0] == "init-folder") {
        return InitFolder(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    if (!folder.empty()) {
        tav::SetProgramFolder(folder);
        if (tav::EnterProgramFolder() != 0) return Fail("cannot enter program folder " + folder);
    }
    // Runs whether or not --program-folder was given, so without it the current folder is the
    // program folder.
    tav::RememberProgramFolder();
    LoadProgramSettings();

    std::string command = args[0];
    args.erase(args.begin());
    // A --help anywhere after the command prints the usage and runs nothing.
    for (const std::string& a : args) {
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (command == "convert") return Convert(args);
    if (command == "dump") return Dump(args);
    if (command == "record") return Record(args);
    if (command == "repair") return Repair(args);
    return Fail("unknown command " + command + "\n" + kUsage);
}
