// The live monitor's paint each second onto an image the size of the
// review view: a numeric page with the wind rose and nine panels, a graph
// page of three full ten-minute trends, and the four-page overview.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <mutex>

#include "comm/acquisition.h"
#include "comm/value_history.h"
#include "config/site_record.h"
#include "review/monitor_file.h"
#include "review/qt/monitor_view.h"
#include "state/channel_roles.h"
#include "state/live_data.h"

namespace {

void PrepareMonitor() {
    using namespace tav;
    for (int c = 0; c < kChannelCount; ++c) {
        ChannelRecord& channel = currentSite.channels[c];
        channel.outputFormat = 2;
        channel.minimum = 0;
        channel.maximum = 100;
        channel.upperLimit = 60;
    }
    ChannelRoles.windDir = 0;
    SiteTail& tail = currentSite.tail;
    tail.monitorFlags = {0, 1, 0, 1};
    tail.monitorSlots[0] = {0, 255, 255, 255, 1, 2, 3, 4, 5, 6};
    tail.monitorSlots[2] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    tail.monitorExtra[1] = {1, 2, 3};
    tail.monitorExtra[3] = {4, 5, 6};
    {
        std::lock_guard lock(LiveData.mutex);
        for (int c = 0; c < kChannelCount; ++c) LiveData.values[c] = 3.5 * c;
    }
    ClearHistory();
    ChannelValues v{};
    for (int s = 0; s < kHistorySeconds; ++s) {
        for (int c = 0; c < kChannelCount; ++c) v[c] = (s * 7 + c * 13) % 100;
        StoreHistory(s, v);
    }
}

void PaintPage(benchmark::State& state) {
    PrepareMonitor();
    tav::monitorFile.words[0] = static_cast<int16_t>(state.range(0));
    QWidget view;
    view.resize(1016, 508);
    QImage image(1016, 508, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        tav::qt::PaintMonitorView(painter, view);
    }
    tav::monitorFile = tav::DefaultMonitorFile();
}

}  // namespace

// 0: numeric page, 1: graph page, 4: the overview.
BENCHMARK(PaintPage)
    ->Name("BM_MonitorPaint")
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
