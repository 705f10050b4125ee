/*
 * Exports the loaded drive as Shift-JIS CSV sections, each with a heading block followed by rows
 * of channel values. SectionWriter walks the records once. In Sample mode it writes every record;
 * in TenMetre mode it writes a row for each 10 m unit the KP steps through. A jump of more than
 * 100 units closes the current section and opens a new one. Opening a section stores its title and
 * file in GraphSettings. Closing a section asks the keep callback and deletes the file when it is
 * refused or when writing failed.
 */
#include "review/kp_conversion.h"

#include <cmath>
#include <cstdio>

#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/site_record.h"
#include "recording/kp_anchors.h"
#include "review/graph_settings.h"
#include "review/record_store.h"
#include "state/channel_roles.h"
#include "state/review_state.h"

namespace tav {
namespace {

// A number right-aligned in `places` full-width characters.
std::string FullWidth(int value, int places) {
    static const char* const kDigits[] = {"０", "１", "２", "３", "４",
                                          "５", "６", "７", "８", "９"};
    // The sign is dropped; only the magnitude is printed.
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    // Padding uses ideographic spaces; a number longer than `places` is not cut.
    for (int pad = places - static_cast<int>(digits.size()); pad > 0; --pad) out += "　";
    for (char c : digits) out += kDigits[c - '0'];
    return out;
}

std::string WithoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Fixed-width name and unit fields lose their padding spaces and NULs.
        if (c != ' ' && c != '\0') out += c;
    }
    return out;
}

constexpr double kUnitTolerance = 1e-6;

class SectionWriter {
  public:
    SectionWriter(KpConversionMode mode, const KeepSection& keep)
        : keep_(keep), descending_(KpAnchors.kp[1] < KpAnchors.kp[0]), mode_(mode) {
        const int kp = ChannelRoles.kpChannel;
        // An out-of-range KP channel reads channel 0; an out-of-range wind direction channel turns
        // off the missing-data check on step rows.
        kpChannel_ = kp >= 0 && kp < kChannelCount ? kp : 0;
        const int windDir = ChannelRoles.windDir;
        windDir_ = windDir >= 0 && windDir < kChannelCount ? windDir : -1;
    }

    std::vector<KpSection> Run() {
        const int n = DataRecords.Count();
        if (n == 0) return sections_;
        Open(0);
        // Sample mode never splits a section: the loop writes each record and skips the KP
        // tracking.
        if (mode_ == KpConversionMode::Sample) WriteRow(0);
        double prev = Units(Kp(0));
        double sectionStart = prev;
        double cur = prev;
        for (int i = 1; i < n; ++i) {
            if (mode_ == KpConversionMode::Sample) {
                WriteRow(i);
                continue;
            }
            cur = Units(Kp(i));
            // Records within the same 10 m unit write nothing.
            if (cur == prev) continue;
            // The row written is the previous record's, the last second in the unit just left.
            WriteStep(i - 1);
            const double d = cur - prev;
            // Example: prev 1205 and cur 1420 give d = 215, so the section closes at 12.05 km and
            // the next one opens at record i from 14.20.
            if (std::fabs(d) > 100) {
                Close(sectionStart, prev);
                sectionStart = cur;
                Open(i);
            } else if (std::fabs(d) > 1) {
                // Example: d = 3 writes the previous record twice more, making three rows for the
                // three units crossed.
                for (int k = 1; k < static_cast<int>(std::fabs(d)); ++k) WriteStep(i - 1);
            }
            prev = cur;
        }
        // In Sample mode cur still holds the first record's units, so the end is recomputed from
        // the last record.
        const double last =
            mode_ == KpConversionMode::Sample ? std::ceil(Kp(n - 1) * 100 - kUnitTolerance) : cur;
        Close(sectionStart, last);
        return sections_;
    }

  private:
    double Kp(int r) const { return DataRecords.Value(r, kpChannel_); }
    // KP in whole 10 m units, rounded up (down on a descending road). KPs are
    // kept to the metre; the tolerance keeps 1.2 km from counting as 121
    // units because 1.2 × 100 is a hair above 120 in binary.
    double Units(double kp) const {
        return descending_ ? std::floor(kp * 100 + kUnitTolerance)
                           : std::ceil(kp * 100 - kUnitTolerance);
    }

    void Open(int record) {
        KpSection section;
        section.file =
            KpSectionFileName(ReviewState.selectedDataFile, static_cast<int>(sections_.size()));
        // The section is recorded before the open is tried, so Close always has a back() to fill,
        // even when the open fails.
        sections_.push_back(section);
        file_ = std::fopen(section.file.c_str(), "wb");
        // When the open fails, the section is reported unwritten, and WriteRow skips because file_
        // is null.
        failed_ = file_ == nullptr;
        if (file_ == nullptr) return;
        std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
        const ClockTime& t = DataRecords.Time(record);
        const std::string title = KpCsvTitle(t.year, t.month, t.day, t.hour, t.minute);
        // The graphs' first header line is the title of the CSV written last.
        GraphSettings.headers[0] = title;
        GraphSettings.kpCsvFile = section.file;
        std::string head = Utf8ToCp932(title);
        // The first CR LF ends the title; the next three leave blank lines before the name row.
        head += "\r\n\r\n\r\n\r\n";
        head += Utf8ToCp932("日時");
        for (const ChannelRecord& ch : currentSite.channels) {
            head += ',';
            head += WithoutSpaces(FieldText(ch.name.data(), 8));
        }
        head += "\r\n";
        for (const ChannelRecord& ch : currentSite.channels) {
            head += ',';
            head += WithoutSpaces(FieldText(ch.unit.data(), 5));
        }
        head += "\r\n";
        Put(head);
    }

    // A record's row. The step rows of one second repeat it, so the last
    // row built is kept.
    void WriteRow(int r) {
        if (file_ == nullptr) return;
        // The row is rebuilt only for a new record, so repeated step rows reuse the same text.
        if (r != rowRecord_) {
            row_ = ClockStamp(DataRecords.Time(r));
            for (int ch = 0; ch < kChannelCount; ++ch) {
                row_ += ',';
                // Channels with conversion mode 3 print seven spaces instead of a value.
                if (currentSite.channels[ch].conversionMode == 3) {
                    row_ += "       ";
                } else {
                    row_ += FormatChannelValue(DataRecords.Value(r, ch), ch);
                }
            }
            row_ += "\r\n";
            rowRecord_ = r;
        }
        Put(row_);
    }

    // A step row: only for a second that has data.
    void WriteStep(int r) {
        if (r < 0) return;
        // When the wind direction channel is set, a second with it missing writes no step row.
        if (windDir_ >= 0 && IsMissing(DataRecords.Value(r, windDir_))) return;
        WriteRow(r);
    }

    void Put(const std::string& text) {
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    }

    void Close(double start, double end) {
        KpSection& section = sections_.back();
        section.fromKm = start / 100;
        section.toKm = end / 100;
        if (file_ != nullptr) {
            if (std::fclose(file_) != 0) failed_ = true;
            file_ = nullptr;
        }
        section.written = !failed_;
        // An unwritten section is never offered to the callback; with an empty callback every
        // written section is kept.
        section.kept = section.written && (!keep_ || keep_(section));
        if (!section.kept) std::remove(section.file.c_str());
    }

    const KeepSection& keep_;
    const bool descending_;
    const KpConversionMode mode_;
    int kpChannel_ = 0;
    int windDir_ = -1;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string row_;
    int rowRecord_ = -1;
    std::vector<KpSection> sections_;
};

}  // namespace

std::string KpSectionFileName(const std::string& dataFile, int index) {
    // Example: "DRIVE.DAT" loses "DAT", so section 0 is "DRIVE.CSV". A name shorter than three
    // characters is kept whole.
    std::string stem = dataFile.size() >= 3 ? dataFile.substr(0, dataFile.size() - 3) : dataFile;
    if (index == 0) return stem + "CSV";
    // "X.DAT" → "X_2.CSV": the number goes before the extension's point.
    if (!stem.empty() && stem.back() == '.') {
        stem.pop_back();
        return stem + "_" + std::to_string(index + 1) + ".CSV";
    }
    // A stem that does not end in a point gets the number and "CSV" with no point between them.
    return stem + "_" + std::to_string(index + 1) + "CSV";
}

std::string KpSectionQuestion(const KpSection& s) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, "ファイル名：%s\n区間：%6.2fKm ～ %6.2fKm\n保存しますか？",
                  s.file.c_str(), s.fromKm, s.toKm);
    return buf;
}

std::string KpCsvTitle(int year, int month, int day, int hour, int minute) {
    std::string title;
    for (int i = 0; i < 14; ++i) title += "　";
    title += FullWidth(year, 4) + "年" + FullWidth(month, 2) + "月" + FullWidth(day, 2) + "日　　" +
             FullWidth(hour, 2) + "時" + FullWidth(minute, 2) + "分";
    return title;
}

std::vector<KpSection> ConvertKpFile(KpConversionMode mode, const KeepSection& keep) {
    SectionWriter writer(mode, keep);
    return writer.Run();
}

}  // namespace tav
