/*
 * Times the two ways a record line is read back: normalizing one formatted line at a time, and
 * parsing a 32000-line data file held in memory. Both build their lines from the same seeded
 * random drive seconds through DriveLines, after UseDefaultChannels has set the channel
 * connections and the 28-field record layout that the format and parse calls rely on.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "config/site_record.h"
#include "recording/record_line.h"

namespace {

using tav::ChannelValues;
using tav::RecordLine;

// Connects each channel to itself, counted from one, so that channel 0 goes to 1; the field count
// of 28 matches the 28 passed to FormatRecordLine and ParseRecordLine below.
void UseDefaultChannels() {
    for (int ch = 0; ch < tav::kChannelCount; ++ch) {
        tav::currentSite.channels[ch].connectedChannel = static_cast<int16_t>(ch + 1);
    }
    tav::currentSite.tail.reflectConnections = 0;
    tav::recordFieldCount = 28;
}

// One second of a drive: wind, temperatures, visibility, the position unit's
// fields; about one value in eight is missing.
ChannelValues DriveSecond(std::mt19937& random) {
    // Channels 0 and 9 get whole numbers from 0 to 359, 1 and 10 get 0 to 30, 2 to 4 get -20 to
    // 40, 7 gets 0 to 5 and 11 gets whole numbers from 0 to 15; all others get whole numbers from
    // -100000 to 99999.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    ChannelValues v;
    for (int ch = 0; ch < tav::kChannelCount; ++ch) {
        const double u = unit(random);
        switch (ch) {
            case 0:
            case 9:
                v[ch] = std::floor(u * 360);
                break;
            case 1:
            case 10:
                v[ch] = u * 30;
                break;
            case 2:
            case 3:
            case 4:
                v[ch] = u * 60 - 20;
                break;
            case 7:
                v[ch] = u * 5;
                break;
            case 11:
                v[ch] = std::floor(u * 16);
                break;
            default:
                v[ch] = std::floor(u * 200000 - 100000);
                break;
        }
        // A second draw for each channel decides whether it is missing, at a chance of 0.125 (one
        // in eight), so every channel uses two draws each second.
        if (unit(random) < 0.125) v[ch] = tav::kMissingValue;
    }
    return v;
}

std::vector<RecordLine> DriveLines(int count) {
    // A fixed seed makes every run build the same lines.
    std::mt19937 random(20100315);
    std::vector<RecordLine> lines(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        RecordLine& line = lines[static_cast<std::size_t>(i)];
        // Times start at 14:00:00 and go up one second per line: i = 3725 gives 15:02:05.
        std::snprintf(line.data(), line.size(), "2010/03/15 %02d:%02d:%02d,", 14 + i / 3600,
                      i / 60 % 60, i % 60);
        tav::FormatRecordLine(line, 28, DriveSecond(random));
    }
    return lines;
}

void BM_NormalizeRecordLine(benchmark::State& state) {
    UseDefaultChannels();
    const std::vector<RecordLine> lines = DriveLines(1024);
    ChannelValues values;
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 1023 cycles through the 1024 lines; the copy leaves the stored lines as
        // they were built for the next pass.
        RecordLine line = lines[i++ & 1023];
        tav::NormalizeRecordLine(line, values);
        benchmark::DoNotOptimize(line);
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NormalizeRecordLine);

// A 32000-line data file in memory (CR LF line ends), read line by line.
void BM_ParseDataFile(benchmark::State& state) {
    UseDefaultChannels();
    std::string file;
    for (const RecordLine& line : DriveLines(32000)) {
        std::string_view text(line.data(), std::strlen(line.data()));
        // Replaces the last character of each formatted line with CR LF.
        file.append(text.substr(0, text.size() - 1)).append("\r\n");
    }
    ChannelValues values;
    for (auto _ : state) {
        std::size_t pos = 0;
        while (pos < file.size()) {
            // Splits on LF alone, so each line handed to the parser still ends in its CR; a final
            // line without LF runs to the end of the file.
            std::size_t end = file.find('\n', pos);
            if (end == std::string::npos) end = file.size();
            tav::ParseRecordLine(std::string_view(file).substr(pos, end - pos), 28, false, values);
            benchmark::DoNotOptimize(values);
            pos = end + 1;
        }
    }
    // Each pass parses all 32000 lines, so the items rate is in lines per second.
    state.SetItemsProcessed(state.iterations() * 32000);
}
BENCHMARK(BM_ParseDataFile)->Unit(benchmark::kMillisecond);

}  // namespace
