/*
 * Loads a recorded data file into the global DataRecords store. After the whole text is read,
 * lines are skipped until the first one with a valid stamp. From then on, every line up to END
 * must carry a stamp and becomes a record with per-channel converted values. FindIntervalCode then
 * derives the recording rate from how many records share a second. ReviewState gets the count and
 * path only on success, and any failure clears the store and zeroes the count.
 */
#include <algorithm>
#include <cstring>

#include "base/file_io.h"
#include "config/channel_values.h"
#include "recording/record_line.h"
#include "recording/record_stamp.h"
#include "review/kp_correction.h"
#include "review/record_store.h"
#include "state/review_state.h"

namespace tav {

RecordStore DataRecords;

void RecordStore::Clear() {
    records_ = {};  // the memory goes with the records
    intervalCode_ = 0;
}

int FindIntervalCode(const RecordStore& store) {
    const int n = store.Count();
    int i = 1;
    while (i < n && store.Time(i).second == store.Time(0).second) ++i;
    if (i >= n) return -1;  // every record in the same second
    const int16_t second = store.Time(i).second;
    int k = 0;
    while (i + k < n && store.Time(i + k).second == second) ++k;
    if (i + k >= n) return -1;  // the records end inside that run
    // k records in a second give 10/k: one gives 10, two give 5, ten give 1. Eleven or more give
    // 0, which is rejected.
    int code = 10 / k;
    return code >= 1 && code <= 100 ? code : -1;
}

namespace {

bool AddRecord(std::string_view line, const ClockTime& time) {
    StoredRecord record;
    record.time = time;
    ParseRecordLine(line, kChannelCount, false, record.values);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        // Raw values are converted per channel before the record is stored.
        record.values[ch] = ConvertChannelValue(record.values[ch], ch);
    }
    DataRecords.Append(record);
    return true;
}

int Fail() {
    DataRecords.Clear();
    ReviewState.recordCount = 0;
    return -1;
}

}  // namespace

int LoadDataFile(const std::string& path, const LoadProgress& progress) {
    DataRecords.Clear();
    ReviewState.recordCount = 0;
    // These are cleared first so that a failed load never leaves the earlier file selected.
    ReviewState.selectedDataFile.clear();

    std::string text;
    if (!ReadWholeFile(path, text)) return Fail();
    // One record a line at most: the store is sized once, without slack.
    DataRecords.Reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);

    std::size_t pos = 0;
    std::string_view line;
    ClockTime time;
    bool started = false;
    int lastPercent = -1;
    while (NextTextLine(text, pos, line)) {
        if (!started) {
            if (!IsDataLineStamp(line, time)) continue;  // a header line
            started = true;
        } else {
            // A line starting with END closes the data, and nothing after it is read.
            if (line.substr(0, 3) == "END") break;
            // Once data has started, one line without a valid stamp rejects the whole file.
            if (!IsDataLineStamp(line, time)) return Fail();
        }
        AddRecord(line, time);
        if (progress) {
            // The callback runs only when the whole-number percentage of text consumed changes. If
            // it returns false, the load is cancelled and cleared.
            int percent = static_cast<int>(pos * 100 / text.size());
            if (percent != lastPercent) {
                lastPercent = percent;
                if (!progress(percent)) return Fail();
            }
        }
    }
    // FindIntervalCode needs more than two records in practice, because it must find a complete
    // second after the first one.
    if (DataRecords.Count() < 2) return Fail();
    int code = FindIntervalCode(DataRecords);
    if (code < 0) return Fail();
    DataRecords.SetIntervalCode(code);
    ReviewState.recordCount = DataRecords.Count();
    ReviewState.selectedDataFile = path;
    return 0;
}

int LoadDataFileForReview(const std::string& path, const LoadProgress& progress) {
    if (LoadDataFile(path, progress) != 0) return -1;
    CorrectKp();
    return 0;
}

}  // namespace tav
