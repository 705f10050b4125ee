// The data list in the window on a full continuous recording (31 999
// records): from F9 to the first painted page, a page's first paint, paging
// and scrolling. Runs on the offscreen platform unless another is chosen.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/file_io.h"
#include "config/site_defaults.h"
#include "recording/record_line.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/CListBar.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/qt_ui_services.h"
#include "state/shared_state.h"

namespace {

constexpr int kRecords = 31999;

// The Qt screen services with the file dialog answered by the benchmark.
class ChosenFileUi : public tav::qt::QtUiServices {
  public:
    std::string file;
    bool holdMessageWindow = true;
    std::string ChooseDataFile(const std::string&) override { return file; }
    void Delay(int milliseconds) override {
        if (holdMessageWindow) QtUiServices::Delay(milliseconds);
    }
    void Beep(int, int) override {}
};

// Bytes the program holds allocated now (what the allocator keeps for
// later use is not counted).
double AllocatedKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

struct Window {
    std::string folder;
    std::unique_ptr<ChosenFileUi> ui;
    std::unique_ptr<tav::qt::CMainFrame> frame;

    Window() {
        char pattern[] = "/tmp/tavrin-bench-XXXXXX";
        folder = mkdtemp(pattern);
        tav::SetProgramFolder(folder);
        tav::EnterProgramFolder();
        ui = std::make_unique<ChosenFileUi>();
        tav::SetUiServices(ui.get());
        frame = std::make_unique<tav::qt::CMainFrame>();
        ui->SetParentWindow(frame.get());
        frame->show();
        tav::SetSiteDefaults();
        std::string text;
        const std::time_t t0 = 1268647200;  // 2010/03/15 10:00:00
        for (int i = 0; i < kRecords; ++i) {
            const std::time_t t = t0 + i;
            std::tm tm{};
            gmtime_r(&t, &tm);
            tav::RecordLine line{};
            std::snprintf(line.data(), line.size(), "%04d/%02d/%02d %02d:%02d:%02d,",
                          tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec);
            tav::ChannelValues v;
            for (int ch = 0; ch < tav::kChannelCount; ++ch) v[ch] = (ch * 37 + i) % 500 * 0.1;
            tav::FormatRecordLine(line, tav::kChannelCount, v);
            text += line.data();
        }
        ui->file = folder + "/100315100000.DAT";
        tav::ReplaceFileContents(ui->file, text);
        // Every channel in use: all 29 columns are shown.
        for (tav::ChannelRecord& c : tav::currentSite.channels) c.conversionMode = 1;
    }
    ~Window() {
        frame.reset();
        tav::SetUiServices(nullptr);
        std::filesystem::remove_all(folder);
    }
    QTableView* table() const { return frame->listBar()->table(); }
    // Paints the list now, as the window system would on its next frame.
    void Paint() {
        QApplication::processEvents();
        table()->viewport()->repaint();
    }
};

Window& TheWindow() {
    static Window window;
    return window;
}

void Run(int32_t id) {
    if (!tav::RunCommand(id)) std::fprintf(stderr, "command %d did not run\n", id);
}

// The memory the first drive loaded and listed takes, beside the record
// store itself (runs first, before any drive was loaded).
void BM_LoadedDriveMemory(benchmark::State& state) {
    Window& w = TheWindow();
    long before = 0, loaded = 0, after = 0;
    double heldBefore = 0, heldAfter = 0;
    double loadHeld = 0;
    for (auto _ : state) {
        // The load alone: what it keeps is the record store.
        const double held = AllocatedKilobytes();
        tav::LoadDataFileForReview(w.ui->file);
        loadHeld = AllocatedKilobytes() - held;
        tav::DataRecords.Clear();
        before = ResidentKilobytes();
        heldBefore = AllocatedKilobytes();
        Run(tav::kCmdSelectDataFile);
        loaded = ResidentKilobytes();
        Run(tav::kCmdDataDisplay);
        w.Paint();
        after = ResidentKilobytes();
        heldAfter = AllocatedKilobytes();
    }
    state.counters["load_held_kB"] = loadHeld;
    state.counters["held_growth_kB"] = heldAfter - heldBefore;
    const double store = kRecords * sizeof(tav::StoredRecord) / 1024.0;
    state.counters["store_kB"] = store;
    state.counters["load_growth_kB"] = static_cast<double>(loaded - before);
    state.counters["list_growth_kB"] = static_cast<double>(after - loaded);
}
BENCHMARK(BM_LoadedDriveMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// F9 (its message window holds 500 ms) and F10 (its "データ更新中..."
// window holds 500 ms) until the first page of the list is painted; and the
// same without the two holds, the program's own work.
void BM_F9ToFirstListPage(benchmark::State& state) {
    Window& w = TheWindow();
    w.ui->holdMessageWindow = state.range(0) != 0;
    for (auto _ : state) {
        tav::SetViewMode(tav::kViewLiveCamera);
        Run(tav::kCmdSelectDataFile);
        Run(tav::kCmdDataDisplay);
        w.Paint();
    }
    w.ui->holdMessageWindow = true;
    if (tav::DataRecords.Count() != kRecords) state.SkipWithError("the drive did not load");
}
BENCHMARK(BM_F9ToFirstListPage)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1)->Arg(0);

// A page of 10 000 rows × 29 columns shown anew and painted.
void BM_ListPageFirstPaint(benchmark::State& state) {
    Window& w = TheWindow();
    for (auto _ : state) {
        w.frame->listBar()->ShowPage(0);
        w.Paint();
    }
}
BENCHMARK(BM_ListPageFirstPaint)->Unit(benchmark::kMillisecond);

// PgDn then PgUp, each painted.
void BM_ListPageDownAndUp(benchmark::State& state) {
    Window& w = TheWindow();
    for (auto _ : state) {
        Run(tav::kCmdNextPage);
        w.Paint();
        Run(tav::kCmdPreviousPage);
        w.Paint();
    }
    state.counters["per_key_ms"] = benchmark::Counter(
        state.iterations() * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListPageDownAndUp)->Unit(benchmark::kMillisecond);

// A screenful scrolled and painted: only the rows shown are formatted.
void BM_ListScrollOneScreen(benchmark::State& state) {
    Window& w = TheWindow();
    QScrollBar* bar = w.table()->verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = (value + bar->pageStep()) % (bar->maximum() + 1);
        bar->setValue(value);
        w.Paint();
    }
}
BENCHMARK(BM_ListScrollOneScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
