/*
 * Keeps one set of 28 channel values per second for ten minutes in a single lazily built object
 * under one mutex. Slots start as missing values. StoreHistory writes a slot and copies the
 * previous slot forward over skipped seconds. LastHistoryIndex reports the latest written index.
 */
#include "comm/value_history.h"

#include <mutex>

#include "comm/acquisition.h"

namespace tav {
namespace {

struct ValueHistory {
    std::mutex mutex;
    ChannelValues slots[kHistorySeconds];
    int previousIndex = -1;

    // A new history has every slot missing and no previous record.
    ValueHistory() { ClearLocked(); }

    void ClearLocked() {
        for (ChannelValues& s : slots) s.fill(kMissingValue);
        previousIndex = -1;
    }
};

ValueHistory& History() {
    // A function-local static is built once, on first use, and C++ makes that construction
    // thread-safe.
    static ValueHistory history;
    return history;
}

bool IsHistoryIndex(int index) { return index >= 0 && index < kHistorySeconds; }

}  // namespace

void ClearHistory() {
    ValueHistory& h = History();
    std::lock_guard lock(h.mutex);
    h.ClearLocked();
}

void StoreHistory(int index, const ChannelValues& values) {
    if (!IsHistoryIndex(index)) return;
    ValueHistory& h = History();
    std::lock_guard lock(h.mutex);
    h.slots[index] = values;
    // A skipped second repeats the second before it; after the index wrapped
    // round (or with no previous record) nothing is filled.
    const int previous = h.previousIndex;
    if (previous >= 0) {
        // For example, previous 10 and index 13 copies slot 10 into 11 and 12. When the index
        // wraps, such as 599 then 0, or repeats, nothing is filled.
        for (int i = previous + 1; i < index; ++i) h.slots[i] = h.slots[previous];
    }
    h.previousIndex = index;
}

ChannelValues HistoryAt(int index) {
    ChannelValues out;
    out.fill(kMissingValue);
    // An out-of-range index returns missing values without taking the lock.
    if (!IsHistoryIndex(index)) return out;
    ValueHistory& h = History();
    std::lock_guard lock(h.mutex);
    return h.slots[index];
}

int LastHistoryIndex() {
    ValueHistory& h = History();
    std::lock_guard lock(h.mutex);
    return h.previousIndex;
}

}  // namespace tav
