#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "state/missing_value.h"
#include "state/pc_clock.h"

// The loaded drive: one fixed-size record per data line, in one contiguous
// block, reached by index. The data list, the graphs, playback and the KP
// correction all read and write it in place.

namespace tav {

struct StoredRecord {
    ClockTime time;                            // six 16-bit fields
    std::array<double, kChannelCount> values;  // −32767.0 = missing
};

class RecordStore {
  public:
    int Count() const { return static_cast<int>(records_.size()); }
    const ClockTime& Time(int n) const { return records_[n].time; }
    double Value(int n, int channel) const { return records_[n].values[channel]; }
    void SetValue(int n, int channel, double v) { records_[n].values[channel] = v; }
    std::array<double, kChannelCount>& Values(int n) { return records_[n].values; }
    const std::array<double, kChannelCount>& Values(int n) const { return records_[n].values; }

    // Records per second as tenths of a second: 10 = one record a second.
    int intervalCode() const { return intervalCode_; }

    void Clear();
    void Append(const StoredRecord& record) { records_.push_back(record); }
    void Reserve(std::size_t n) { records_.reserve(n); }
    void SetIntervalCode(int code) { intervalCode_ = code; }

  private:
    std::vector<StoredRecord> records_;
    int intervalCode_ = 0;
};

extern RecordStore DataRecords;

// Called during a load with the percentage read so far; returning false
// cancels the load.
using LoadProgress = std::function<bool(int percent)>;

// Loads a data file into `DataRecords`: header lines before the first data
// line are skipped, "END" ends the data, each value is converted by its
// channel's conversion mode. On success sets `selectedDataFile` and
// `recordCount` and returns 0. On failure the store is left empty (nothing
// counts as loaded) and −1 is returned.
int LoadDataFile(const std::string& path, const LoadProgress& progress = nullptr);

// Loads a data file for review and runs the KP correction pass once.
int LoadDataFileForReview(const std::string& path, const LoadProgress& progress = nullptr);

// The interval code of records: 10 / (records sharing the first new second),
// or −1 when it cannot be found or is outside 1..100.
int FindIntervalCode(const RecordStore& store);

}  // namespace tav
