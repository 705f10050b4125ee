// tavrin-sim: a simulated position unit (or data terminal) on a
// pseudo-terminal. The first line of output is the device path of the end
// the program opens; the simulator runs until its duration has passed, it
// has hung up, or it is interrupted.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "sim/port_map_file.h"
#include "sim/pty.h"
#include "sim/terminal_sim.h"
#include "sim/vehicle_sim.h"

namespace {

// Printed for --help and appended to every argument error by Fail.
constexpr const char* kUsage = R"(usage: tavrin-sim [options]

Plays the vehicle's position unit on a pseudo-terminal: answers the start
and stop commands and, once started, sends position frames for a drive
along a road (cruising, braking, standing, accelerating, every 50 s). The
first output line is the device path to open.

options:
  --lat DEG, --lon DEG    start point (default 35.681, 139.767)
  --speed KMH             cruising speed (default 40)
  --rate HZ               frames a second (default 5)
  --duration S            stop sending S seconds after the start command
  --frames                print each frame sent: "frame SEQ good|bad" and
                          the eleven values of record fields 17..27
  --bad-check N           every N-th frame with a wrong check character
  --stray-dle N           every N-th frame with DLE and a stray byte
  --overlong N            every N-th frame longer than 256 bytes
  --silence-after S       no frames from S seconds after the start
  --resume-after S        with --silence-after: frames again from S seconds
                          after the start
  --hang-up-after S       close the pseudo-terminal S seconds after the start
                          (and remove the link)
  --ignore-starts N       leave the first N start commands unanswered
  --deaf-for S            leave start commands unanswered for S seconds
                          (a unit switched on late)
  --link PATH             a symbolic link to the device, kept pointing at it;
                          devices.txt names the link
  --vanish-after S --vanish-for T
                          S seconds after the start the device vanishes (the
                          pseudo-terminal closes, the link is removed) and
                          comes back T seconds later as a new pseudo-terminal
                          behind the same link, waiting for a start command
  --program-folder DIR --port N
                          write "COMN=PATH" into DIR/devices.txt
  --terminal              play the data terminal instead
  --record-length L       the terminal's record length (51 … 189, default 77)
)";

// Argument errors exit with 2, while failures to set up the device exit with 1.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tavrin-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ReadNumber(const std::vector<std::string>& args, std::size_t& i, double& out) {
    // Reads the value after args[i] and advances i only on success. An empty value fails because
    // end equals the start, and "5x" fails on its trailing text.
    if (i + 1 >= args.size()) return false;
    char* end = nullptr;
    out = std::strtod(args[i + 1].c_str(), &end);
    if (end == args[i + 1].c_str() || *end != '\0') return false;
    ++i;
    return true;
}

// Waits for SIGINT or SIGTERM, or until `done` says so (checked every 100 ms).
template <typename Done>
void WaitForEnd(const sigset_t& signals, Done done) {
    // done() is checked before each wait of up to 100 ms, so the end is seen within 100 ms. A
    // signal returns at once.
    const timespec tick{0, 100'000'000};
    while (!done()) {
        if (sigtimedwait(&signals, nullptr, &tick) > 0) return;
    }
}

// Makes `link` a symbolic link to `target`, replacing what was there in one
// step.
bool PointLink(const std::string& link, const std::string& target) {
    // symlink fails if the name already exists, so a leftover ".new" is removed first. rename then
    // replaces the link in one step, and whoever opens the link finds either the old target or the
    // new one.
    const std::string temporary = link + ".new";
    ::unlink(temporary.c_str());
    return ::symlink(target.c_str(), temporary.c_str()) == 0 &&
           ::rename(temporary.c_str(), link.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tav::sim::VehicleOptions options;
    bool printFrames = false;
    bool terminal = false;
    // recordLength and port are doubles because ReadNumber reads doubles. Each is cast to an
    // integer where it is used, and port 0 means it was not given.
    double recordLength = 77;
    std::string folder;
    std::string link;
    double port = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        double v = 0;
        auto number = [&](double& out) { return ReadNumber(args, i, out); };
        // Rejects negative values and truncates fractions: 2.7 gives 2.
        auto count = [&](int& out) {
            if (!number(v) || v < 0) return false;
            out = static_cast<int>(v);
            return true;
        };
        tav::sim::VehicleFaults& f = options.faults;
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--lat") {
            ok = number(options.latitude);
        } else if (a == "--lon") {
            ok = number(options.longitude);
        } else if (a == "--speed") {
            ok = number(options.cruiseKmh) && options.cruiseKmh >= 0 && options.cruiseKmh < 600;
        } else if (a == "--rate") {
            ok = number(options.rateHz) && options.rateHz >= 0.1 && options.rateHz <= 100;
        } else if (a == "--duration") {
            ok = number(options.durationSeconds);
        } else if (a == "--frames") {
            printFrames = true;
        } else if (a == "--bad-check") {
            ok = count(f.badCheckEvery);
        } else if (a == "--stray-dle") {
            ok = count(f.strayDleEvery);
        } else if (a == "--overlong") {
            ok = count(f.overlongEvery);
        } else if (a == "--silence-after") {
            ok = number(f.silenceAfter);
        } else if (a == "--resume-after") {
            ok = number(f.resumeAfter);
        } else if (a == "--hang-up-after") {
            ok = number(f.hangUpAfter);
        } else if (a == "--ignore-starts") {
            ok = count(f.ignoreStarts);
        } else if (a == "--deaf-for") {
            ok = number(f.deafFor);
        } else if (a == "--vanish-after") {
            ok = number(f.vanishAfter);
        } else if (a == "--vanish-for") {
            ok = number(f.vanishFor);
        } else if (a == "--link" && i + 1 < args.size()) {
            link = args[++i];
        } else if (a == "--program-folder" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (a == "--port") {
            ok = number(port) && port >= 1 && port <= 9;
        } else if (a == "--terminal") {
            terminal = true;
        } else if (a == "--record-length") {
            ok = number(recordLength);
        } else {
            return Fail("unknown option " + a);
        }
        if (!ok) return Fail("bad value for " + a);
    }
    // The folder and the port must be given together or not at all.
    if (folder.empty() != (port == 0)) return Fail("--program-folder and --port go together");
    // Any non-negative vanishAfter needs a link, because the device comes back as a new
    // pseudo-terminal behind that link.
    if (options.faults.vanishAfter >= 0 && link.empty()) return Fail("--vanish-after needs --link");

    // The signals are taken synchronously; every thread started below inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the pseudo-terminal and the simulators are created, so every thread they
    // start inherits the mask and only WaitForEnd takes these signals.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tav::sim::PtyPair pty;
    if (!pty.ok()) {
        std::fprintf(stderr, "tavrin-sim: cannot open a pseudo-terminal\n");
        return 1;
    }
    if (!link.empty() && !PointLink(link, pty.devicePath())) {
        std::fprintf(stderr, "tavrin-sim: cannot make the link %s\n", link.c_str());
        return 1;
    }
    // devices.txt names the link when there is one. The first output line is still the
    // pseudo-terminal's own path.
    const std::string device = link.empty() ? pty.devicePath() : link;
    if (!folder.empty() && tav::sim::SetPortMapLine(folder, static_cast<int>(port), device) != 0) {
        std::fprintf(stderr, "tavrin-sim: cannot write %s/devices.txt\n", folder.c_str());
        return 1;
    }
    // Line buffering sends each line through a pipe as soon as it is written, so a script can read
    // the device path before the simulator starts.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%s\n", pty.devicePath().c_str());

    if (terminal) {
        tav::sim::TerminalSim sim(pty);
        sim.SetRecordLength(static_cast<std::size_t>(recordLength));
        sim.Start();
        // The terminal simulator runs until SIGINT or SIGTERM, since its done() is always false.
        WaitForEnd(signals, [] { return false; });
        sim.Stop();
        return 0;
    }

    tav::sim::VehicleSim unit(pty, options);
    if (!link.empty()) {
        // An empty path means the device has vanished, so the link is removed. Any other path is a
        // new pseudo-terminal, and the link is pointed at it.
        unit.OnDevice([link](const std::string& path) {
            if (path.empty()) {
                ::unlink(link.c_str());
                std::printf("vanished\n");
            } else {
                PointLink(link, path);
                std::printf("back %s\n", path.c_str());
            }
        });
    }
    if (printFrames) {
        unit.OnFrame([](const tav::sim::SentFrame& frame) {
            std::string text =
                "frame " + std::to_string(frame.sequence) + (frame.good ? " good" : " bad");
            for (long v : tav::sim::ExpectedLineFields(frame.sample))
                text += " " + std::to_string(v);
            std::printf("%s\n", text.c_str());
        });
    }
    unit.Start();
    // Ends on a signal or as soon as unit.Finished() reports true.
    WaitForEnd(signals, [&] { return unit.Finished(); });
    unit.Stop();
    std::printf("sent %d frames, %d start and %d stop commands\n", unit.framesSent(),
                unit.startCommands(), unit.stopCommands());
    return 0;
}
