// A page of time graphs painted onto an image the size of the review view
// from a full continuous recording (31 999 records): a temperature pair,
// wind speed with direction arrows, and visibility bars.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "review/graph_page.h"
#include "review/graph_ranges.h"
#include "review/qt/qpainter_surface.h"
#include "review/record_store.h"
#include "state/shared_state.h"

namespace {

constexpr int kRecords = 31999;

struct GraphDrive {
    tav::SiteRecord site;
    tav::RecordStore store;
    tav::TimeRange range;

    // Binds the graph roles to channels 3 to 7 and gives every channel the range −50..50, then
    // fills the store.
    GraphDrive() {
        tav::ChannelRoles.Reset();
        tav::ChannelRoles.airTemp = 3;
        tav::ChannelRoles.roadTemp = 4;
        tav::ChannelRoles.windSpeed = 5;
        tav::ChannelRoles.windDir = 6;
        tav::ChannelRoles.visibility = 7;
        for (auto& c : site.channels) {
            c.minimum = -50;
            c.maximum = 50;
        }
        site.tail.graphSlots[0] = {28, 29, 7};
        store.SetIntervalCode(10);
        for (int i = 0; i < kRecords; ++i) {
            // `s` counts seconds of the day: record 0 is 06:00:00 and record 31998 is 14:53:18.
            const int s = 6 * 3600 + i;
            tav::StoredRecord r{{2010, 3, 15, static_cast<int16_t>(s / 3600),
                                 static_cast<int16_t>(s / 60 % 60), static_cast<int16_t>(s % 60)},
                                {}};
            // Every channel gets a sine swinging 20 around 10, with a period of about 1885
            // records; channels 6 and 7 are then overwritten.
            r.values.fill(10 + 20 * std::sin(i / 300.0));
            // Channel 6, bound to the wind-direction role, steps by 7 through 0..359.
            r.values[6] = (i * 7) % 360;
            // Channel 7, bound to the visibility role, climbs 10..909 and restarts every 900
            // records.
            r.values[7] = 10 + (i % 900);
            store.Append(r);
        }
        range = tav::PrepareTimeRange(store, kRecords);
    }
};

void BM_GraphPagePaint(benchmark::State& state) {
    // Static so the records are built once, before the first timed iteration, and shared by later
    // runs.
    static GraphDrive drive;
    QImage image(1016, 508, QImage::Format_RGB32);
    // Each iteration clears the image and builds a fresh painter and surface, so their set-up is
    // timed along with the drawing.
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        tav::qt::QPainterSurface surface(painter);
        surface.SetMapping(tav::GraphScreenMapping(1028, 608));
        tav::GraphView view;
        view.origin = drive.range.origin;
        view.span = drive.range.span;
        tav::DrawGraphPage(surface, view, drive.site, drive.store, kRecords);
    }
}
BENCHMARK(BM_GraphPagePaint)->Unit(benchmark::kMillisecond);

// The yardstick: gnuplot (pngcairo) drawing the same three graphs of the
// same records to a PNG of the same size, from a table written beforehand.
void BM_GnuplotSamePage(benchmark::State& state) {
    static GraphDrive drive;
    // Skipping rather than failing lets the other benchmark run on machines without gnuplot.
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) {
        state.SkipWithError("gnuplot is not installed (scripts/setup.sh installs it)");
        return;
    }
    const std::string folder = std::filesystem::temp_directory_path() / "tavrin-gnuplot-bench";
    std::filesystem::create_directories(folder);
    {
        // Columns are seconds of the day, then channels 3, 4, 5 and 7, matching columns 2 to 5 in
        // the script's using clauses.
        std::ofstream table(folder + "/page.dat");
        for (int n = 0; n < kRecords; ++n) {
            const tav::ClockTime& t = drive.store.Time(n);
            table << t.hour * 3600 + t.minute * 60 + t.second;
            for (int c : {3, 4, 5, 7}) table << ' ' << drive.store.Value(n, c);
            table << '\n';
        }
    }
    const std::string script = folder + "/page.gp";
    {
        std::ofstream gp(script);
        // The file name '' makes gnuplot reuse the last data file; the log scale is set just
        // before the visibility plot, the last of the three.
        gp << "set terminal pngcairo size 1016,508\n"
           << "set output '" << folder << "/page.png'\n"
           << "set multiplot layout 3,1\n"
           << "set xdata time\nset timefmt '%s'\nset format x '%H:%M'\n"
           << "plot '" << folder << "/page.dat' using 1:2 with lines, '' using 1:3 with lines\n"
           << "plot '' using 1:4 with lines\n"
           << "set logscale y\nplot '' using 1:5 with impulses\n"
           << "unset multiplot\n";
    }
    const std::string command = "gnuplot '" + script + "'";
    for (auto _ : state) {
        // Each iteration starts a gnuplot process, so process start-up and reading the table are
        // timed with the drawing.
        if (std::system(command.c_str()) != 0) state.SkipWithError("gnuplot failed");
    }
    std::filesystem::remove_all(folder);
}
// Five iterations only, since each one runs a whole external process.
BENCHMARK(BM_GnuplotSamePage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
