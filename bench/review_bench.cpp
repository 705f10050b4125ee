// The review side on a full continuous recording: 31999 records.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "config/site_defaults.h"
#include "recording/gap_filling.h"
#include "recording/record_line.h"
#include "review/kp_conversion.h"
#include "review/record_store.h"
#include "state/shared_state.h"

namespace {

// The same count serves both the record data and the store-size figures.
constexpr int kRecords = 31999;

struct Fixture {
    std::string folder;
    std::string dataFile;
    std::string text;        // one line a second
    std::string gappedText;  // every fifth second missing

    Fixture() {
        char pattern[] = "/tmp/tavrin-bench-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable array; the new
        // folder then becomes the program folder.
        folder = mkdtemp(pattern);
        tav::SetProgramFolder(folder);
        tav::EnterProgramFolder();
        tav::SetSiteDefaults();
        // Speed is taken from channel 2 and the kp from channel 0, the channels the load and the
        // conversion below read.
        tav::ChannelRoles.vehicleSpeed = 2;
        tav::ChannelRoles.kpChannel = 0;
        dataFile = folder + "/100315100000.DAT";
        std::time_t t0 = 1268647200;  // 2010/03/15 10:00:00
        for (int i = 0; i < kRecords; ++i) {
            std::time_t t = t0 + i;
            std::tm tm{};
            gmtime_r(&t, &tm);
            tav::RecordLine line{};
            std::snprintf(line.data(), line.size(), "%04d/%02d/%02d %02d:%02d:%02d,",
                          tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec);
            tav::ChannelValues v;
            for (int ch = 0; ch < tav::kChannelCount; ++ch) v[ch] = (ch * 37 + i) % 500 * 0.1;
            // Channel 2 climbs from 40.0 to 69.5 in steps of 0.5 and starts over each minute: i =
            // 61 gives 40.5.
            v[2] = 40.0 + (i % 60) * 0.5;
            tav::FormatRecordLine(line, tav::kChannelCount, v);
            std::string crlf = std::string(line.data());
            // Puts a CR before the line's last character, so each line ends in CR LF.
            crlf.insert(crlf.size() - 1, "\r");
            text += crlf;
            // Drops every multiple of 5 except 0, which i < 2 keeps: 6399 lines go and 25600 stay.
            if (i < 2 || i % 5 != 0) gappedText += crlf;
        }
        // Only the full text goes to disk here; the gapped text is written again in every pass of
        // BM_FillGaps.
        tav::ReplaceFileContents(dataFile, text);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Drive() {
    static Fixture fixture;
    return fixture;
}

// A result of 0 counts as a successful load; any other value marks the run as failed.
void BM_LoadAndCorrectKp(benchmark::State& state) {
    Fixture& f = Drive();
    for (auto _ : state) {
        if (tav::LoadDataFileForReview(f.dataFile) != 0) state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LoadAndCorrectKp)->Unit(benchmark::kMillisecond);

void BM_FillGaps(benchmark::State& state) {
    Fixture& f = Drive();
    const std::string file = f.folder + "/gapped.DAT";
    for (auto _ : state) {
        // Writing the gapped file again outside the timing means each pass starts from the same
        // gaps, and only FillGaps is measured.
        state.PauseTiming();
        tav::ReplaceFileContents(file, f.gappedText);
        state.ResumeTiming();
        if (tav::FillGaps(file) != 0) state.SkipWithError("fill failed");
    }
}
BENCHMARK(BM_FillGaps)->Unit(benchmark::kMillisecond);

void BM_ConvertTenMetre(benchmark::State& state) {
    Fixture& f = Drive();
    // Loads the drive once before the loop, so only the conversion is timed.
    tav::LoadDataFileForReview(f.dataFile);
    for (auto _ : state) {
        auto sections = tav::ConvertKpFile(tav::KpConversionMode::TenMetre, nullptr);
        benchmark::DoNotOptimize(sections);
    }
}
BENCHMARK(BM_ConvertTenMetre)->Unit(benchmark::kMillisecond);

}  // namespace
