// Printing the numeric list to PDF on the offscreen platform: one full
// printed page (as many records as a page holds) and a range of 10 000
// records, on A4 portrait with the printer's own margins.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/site_defaults.h"
#include "review/qt/list_printer.h"
#include "review/record_store.h"
#include "state/pc_clock.h"

namespace {

constexpr int kRecords = 10000;

struct Fixture {
    std::string folder;
    QPrinter printer{QPrinter::HighResolution};
    tav::PrintMapping mapping = tav::MakePrintMapping(tav::PrintContent::kDataList, 600, 0);

    Fixture() {
        char pattern[] = "/tmp/tavrin-print-bench-XXXXXX";
        folder = mkdtemp(pattern);
        tav::SetSiteDefaults();
        tav::DataRecords.Clear();
        const tav::ClockTime first{2010, 3, 15, 10, 0, 0};
        for (int i = 0; i < kRecords; ++i) {
            tav::StoredRecord record{};
            record.time = tav::ClockTimeAt(tav::ClockSeconds(first) + i);
            for (int ch = 0; ch < tav::kChannelCount; ++ch) {
                record.values[ch] = (ch * 37 + i) % 500 * 0.1;
            }
            tav::DataRecords.Append(record);
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(QString::fromStdString(folder + "/list.pdf"));
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Printing() {
    static Fixture fixture;
    return fixture;
}

void PrintRecords(benchmark::State& state, const tav::PrintRange& range) {
    Fixture& f = Printing();
    int pages = 0;
    for (auto _ : state) {
        if (!tav::qt::PrintListPages(f.printer, tav::DataRecords, f.mapping, range)) {
            state.SkipWithError("the printer did not open");
        }
        pages = tav::qt::LayOutListOnPrinter(f.printer, f.mapping, range).pageCount;
    }
    state.counters["pages"] = pages;
    state.counters["records"] = range.Count();
    state.SetItemsProcessed(state.iterations() * range.Count());
}

void BM_PrintOneFullListPage(benchmark::State& state) {
    Fixture& f = Printing();
    const int rows = tav::qt::LayOutListOnPrinter(f.printer, f.mapping, {0, 0}).rowsPerPage;
    PrintRecords(state, {0, rows - 1});
}
BENCHMARK(BM_PrintOneFullListPage)->Unit(benchmark::kMillisecond);

void BM_PrintTenThousandRecords(benchmark::State& state) { PrintRecords(state, {0, kRecords - 1}); }
BENCHMARK(BM_PrintTenThousandRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
