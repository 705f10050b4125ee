#include "base/error_log.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "state/pc_clock.h"
#include "state/program_folder.h"

namespace tav {
namespace {

constexpr std::size_t kFirstSlotText = 44;
constexpr std::size_t kContinuationText = 64;
constexpr int kMaxContinuations = 3;
constexpr std::time_t kRepeatSummarySeconds = 60;

std::mutex logMutex;

// Reads the next free slot from the index line, 2 when it cannot be read.
int ReadNextSlot(std::FILE* f) {
    char line[23] = {};
    if (std::fseek(f, 22, SEEK_SET) != 0) return kErrorLogFirstSlot;
    std::size_t n = std::fread(line, 1, 22, f);
    line[n] = '\0';
    char date[16], time[16];
    int next = 0;
    if (std::sscanf(line, "%15s %15s %d", date, time, &next) != 3) return kErrorLogFirstSlot;
    return next < kErrorLogFirstSlot ? kErrorLogFirstSlot : next;
}

std::string IndexLine(const ClockTime& t, int next) {
    char buf[64];
    if (next < 10000) {
        std::snprintf(buf, sizeof buf, "%04d%02d%02d %02d%02d%02d %04d\r\n", t.year, t.month, t.day,
                      t.hour, t.minute, t.second, next);
    } else {
        std::snprintf(buf, sizeof buf, "%02d%02d%02d %02d%02d%02d  %05d\r\n", t.year % 100, t.month,
                      t.day, t.hour, t.minute, t.second, next);
    }
    return buf;
}

// Splits the message into the texts of its slots: 44 bytes, then up to three
// of 64, never cutting a double-byte character.
std::vector<std::string> SlotTexts(std::string_view message) {
    std::vector<std::string> slots;
    std::size_t width = kFirstSlotText;
    do {
        std::size_t len = Cp932FitLength(message, width);
        std::string text(message.substr(0, len));
        text.resize(width, ' ');
        slots.push_back(std::move(text));
        message.remove_prefix(len);
        width = kContinuationText;
    } while (!message.empty() && slots.size() <= kMaxContinuations);
    return slots;
}

// Writes one entry of CP932 text; the log's lock is held.
void WriteEntryLocked(std::string_view message) {
    std::vector<std::string> slots = SlotTexts(message);
    if (EnterProgramFolder() != 0) return;
    int next = kErrorLogFirstSlot;
    if (std::FILE* f = std::fopen(kErrorLogName, "rb")) {
        next = ReadNextSlot(f);
        std::fclose(f);
    } else if (std::FILE* created = std::fopen(kErrorLogName, "wb")) {
        std::fputs("TELORIS    0001 KOV \r\n", created);
        std::fclose(created);
    } else {
        return;
    }
    if (next >= kErrorLogSlotLimit) next = kErrorLogFirstSlot;

    std::FILE* f = std::fopen(kErrorLogName, "r+b");
    if (f == nullptr) return;
    ClockTime t = PcClock.Now();
    std::string index = IndexLine(t, next + static_cast<int>(slots.size()));
    std::fseek(f, 22, SEEK_SET);
    std::fwrite(index.data(), 1, index.size(), f);

    const std::string stamp = ClockStamp(t) + " ";
    std::string entry;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i == 0) entry += stamp;
        entry += slots[i];
        entry += "\r\n";
    }
    std::fseek(f, ErrorLogSlotOffset(next), SEEK_SET);
    std::fwrite(entry.data(), 1, entry.size(), f);
    std::fclose(f);
}

// A message repeated without a break (a unit sending bad frames ten times a
// second) is written once; its repeats are counted and told in one entry a
// minute while they go on, and in one entry when another message comes.
struct Repeats {
    std::string folder;    // the log they belong to
    bool written = false;  // a message of this log has been written
    std::string message;   // CP932, as written
    int held = 0;          // repeats not told yet
    std::time_t told = 0;  // when the message or its count was last written
};

Repeats repeats;

std::string RepeatCount(const Repeats& r) {
    return Utf8ToCp932("前と同じ記録が " + std::to_string(r.held) + " 回: ") + r.message;
}

}  // namespace

void LogError(std::string_view text) {
    std::string message = Utf8ToCp932(text);
    for (char& c : message) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // keep every entry on its lines
    }
    std::lock_guard lock(logMutex);
    const std::time_t now = ClockSeconds(PcClock.Now());
    if (repeats.folder != ProgramFolder.path) {
        repeats = Repeats{};
        repeats.folder = ProgramFolder.path;
    }
    if (repeats.written && message == repeats.message) {
        ++repeats.held;
        if (now - repeats.told < kRepeatSummarySeconds) return;
        WriteEntryLocked(RepeatCount(repeats));
        repeats.held = 0;
        repeats.told = now;
        return;
    }
    if (repeats.held > 0) WriteEntryLocked(RepeatCount(repeats));
    WriteEntryLocked(message);
    repeats.written = true;
    repeats.message = message;
    repeats.held = 0;
    repeats.told = now;
}

}  // namespace tav
