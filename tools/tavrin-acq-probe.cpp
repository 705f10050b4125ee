// tavrin-acq-probe: measures the acquisition thread against the simulated
// position unit: the CPU time the thread uses, and the delay from a frame
// leaving the unit to its fields appearing in the current record line.
//
//   tavrin-acq-probe [SECONDS [RATE]]     (default 60 s at 10 frames/s)

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comm/acquisition.h"
#include "comm/serial_port.h"
#include "config/site_file.h"
#include "sim/port_map_file.h"
#include "sim/pty.h"
#include "sim/vehicle_folder.h"
#include "sim/vehicle_sim.h"
#include "state/shared_state.h"

namespace {

using Clock = std::chrono::steady_clock;
using Fields = std::array<long, tav::sim::kUnitLineFields>;

// Reads kUnitLineFields numbers from the record line. Each field is 6 characters wide, the fields
// are 7 characters apart, and the first one starts at byte 113; for example, field 2 is read from
// bytes 127..132. atol skips leading blanks and stops at the first non-digit, so a blank field
// reads as 0.
Fields LineFields(const tav::RecordLine& line) {
    Fields f{};
    for (int i = 0; i < tav::sim::kUnitLineFields; ++i) {
        f[i] = std::atol(std::string(line.data() + 113 + i * 7, 6).c_str());
    }
    return f;
}

// When `clock` is a thread's CPU clock, the result is the CPU time that thread has used so far, in
// seconds. The return value of clock_gettime is not checked.
double ThreadCpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    const double rate = argc > 2 ? std::atof(argv[2]) : 10.0;
    // mkdtemp rewrites the XXXXXX in place, so the template has to be a writable array and not a
    // string literal.
    char folderTemplate[] = "/tmp/tavrin-probe-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) return 1;
    const std::string folder = folderTemplate;
    if (tav::sim::InitVehicleFolder(folder, 1) != 0 || tav::LoadSite() != 0) return 1;

    tav::sim::PtyPair pty;
    // Port 1 of the folder's port map is aimed at the pseudo-terminal, so OpenPort(1) below opens
    // the simulated unit.
    tav::sim::SetPortMapLine(folder, 1, pty.devicePath());
    tav::sim::VehicleOptions options;
    options.rateHz = rate;
    tav::sim::VehicleSim unit(pty, options);
    std::mutex mutex;
    // Each entry maps the fields a frame should produce in the record line to the time it was
    // sent. The callback runs on the simulator's thread, hence the mutex. If two frames yield the
    // same fields, emplace keeps the earlier send time.
    std::map<Fields, Clock::time_point> sent;
    unit.OnFrame([&](const tav::sim::SentFrame& f) {
        std::lock_guard lock(mutex);
        sent.emplace(tav::sim::ExpectedLineFields(f.sample), f.sentAt);
    });
    unit.Start();

    tav::SetPendingFlowControl(0);
    tav::SetPendingBaudRate(9600);
    if (tav::OpenPort(1) != 1) return 1;
    // The link state is set directly, with no connect step, so that the acquisition thread starts
    // on a link that is already ready on port 1.
    tav::LinkState.GpsPort = 1;
    tav::LinkState.connectionType = 4;
    tav::LinkState.LinkConnected = 1;
    tav::LinkState.LinkReady = 1;
    tav::PcClock.Set(tav::ReadLocalTime());
    std::thread acquisition(tav::AcquisitionThread);
    clockid_t cpuClock;
    // The thread's CPU clock is taken right after the thread starts, and all CPU time is then
    // measured relative to cpuStart.
    pthread_getcpuclockid(acquisition.native_handle(), &cpuClock);
    const double cpuStart = ThreadCpuSeconds(cpuClock);
    const auto start = Clock::now();

    std::vector<double> delays;
    Fields seen{};
    auto nextTick = start;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
        if (Clock::now() >= nextTick) {
            // PcClock is refreshed every 250 ms. Each change of the second therefore reaches the
            // acquisition within a quarter of a second.
            tav::PcClock.Set(tav::ReadLocalTime());
            nextTick += std::chrono::milliseconds(250);  // sees every second change
        }
        const Fields now = LineFields(tav::LiveData.Snapshot().lineBuffer);
        const auto at = Clock::now();
        // Only a change of the line counts. A changed line that matches a sent frame yields one
        // delay, and its entry is erased so that it cannot be matched again. Lines that match no
        // sent frame are ignored.
        if (now != seen) {
            seen = now;
            std::lock_guard lock(mutex);
            if (auto it = sent.find(now); it != sent.end()) {
                delays.push_back(
                    std::chrono::duration<double, std::milli>(at - it->second).count());
                sent.erase(it);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // CPU and wall time are read before shutdown, so the join and the cleanup are not counted.
    const double cpu = ThreadCpuSeconds(cpuClock) - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    tav::LinkState.LinkReady = 0;
    acquisition.join();
    unit.Stop();
    tav::ClosePort(1);
    std::filesystem::remove_all(folder);

    std::sort(delays.begin(), delays.end());
    // Takes a rank from the sorted delays by truncating p·(n−1). For example, with 21 delays p =
    // 0.95 gives index 19; with 10 delays p = 0.5 gives 4.5, which truncates to index 4.
    const auto pct = [&](double p) {
        return delays.empty() ? 0.0 : delays[static_cast<std::size_t>(p * (delays.size() - 1))];
    };
    std::printf("acquisition thread: %.3f s CPU in %.1f s = %.3f %% of a core\n", cpu, wall,
                100.0 * cpu / wall);
    std::printf("frames sent %d, line updates measured %zu\n", unit.framesSent(), delays.size());
    std::printf("frame to line delay: median %.2f ms, 95%% %.2f ms, max %.2f ms\n", pct(0.5),
                pct(0.95), delays.empty() ? 0.0 : delays.back());
    return 0;
}
