/*
 * Reads, writes and removes the current point's settings file, whose name is built from the point
 * code. LoadSite reads up to kSiteRecordSize bytes and checks the header version. It fills a short
 * tail from the default tail before decoding into currentSite. SaveSite first updates the list
 * entry and code slot in siteList, writes the list, and only then writes the record. Each function
 * checks the code with IsSafeSiteCode before any file is opened, written or removed.
 */
#include "config/site_file.h"

#include <cstdio>
#include <cstring>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "config/alarm_limits.h"
#include "config/block_file.h"
#include "config/channel_role_search.h"
#include "config/settings_codec.h"
#include "config/site_code.h"
#include "config/site_defaults.h"
#include "config/site_list.h"
#include "config/site_record.h"
#include "state/kp_state.h"
#include "state/link_state.h"
#include "state/program_folder.h"

namespace tav {
namespace {

// Byte offset of the tail in the file: 78 + 28 × 172 = 4894.
constexpr long kTailOffset = kSiteHeaderSize + 28 * kChannelRecordSize;

// Treats the file as unreadable: defaults and −1.
int Unreadable() {
    SetSiteDefaults();
    return -1;
}

// The code as the tail holds it: at most 7 bytes, so that the list slot
// keeps its NUL.
std::string_view TailCode() { return FieldText(currentSite.tail.code.data(), 7); }

}  // namespace

int LoadSite() {
    std::string_view code = CurrentSiteCode();
    if (IsBlankSiteCode(code)) return -1;
    std::string name = SiteFileName(code);
    if (!IsSafeSiteCode(code)) {
        LogError("観測地点コードがファイル名に使えません：" + name);
        return -1;
    }
    ByteImage<kSiteRecordSize> bytes{};
    long n = ReadBlockPrefix(name, bytes.data(), bytes.size());
    if (n < 0) return -1;
    // A file shorter than the header cannot show its version, so it is treated like a damaged one.
    if (n < kSiteHeaderSize) return Unreadable();
    if (DecodeSiteHeader(std::span(bytes).first<kSiteHeaderSize>()).version != kSiteRecordVersion) {
        LogError("旧形式の観測地点ファイルは読み込めません：" + name);
        return Unreadable();
    }
    // At least one tail byte must be present, so every channel record is complete before the tail
    // is patched.
    if (n <= kTailOffset) return Unreadable();
    if (n < kSiteRecordSize) {
        ByteImage<kSiteTailSize> tail = EncodeSiteTail(DefaultSiteRecord().tail);
        // Example: n = 5000 keeps the first 106 tail bytes read and places default tail bytes
        // 106..511, 406 bytes, behind them.
        std::memcpy(bytes.data() + n, tail.data() + (n - kTailOffset), kSiteRecordSize - n);
    }
    currentSite = DecodeSiteRecord(bytes);
    // The reverse KP direction is never taken over from a file; both the record and KpState start
    // at 0.
    currentSite.tail.kpDirection = 0;
    ApplyAlarmLimits(currentSite);
    FindChannelRoles(currentSite);
    KpState.kpDirection = 0;
    LinkState.connectionType = currentSite.header.lineType;  // the point's line type
    return 0;
}

int SaveSite(const std::string& listFileName) {
    if (!IsSiteIndex(siteList.currentIndex)) return -1;
    // The code saved is the tail's code, which the dialog edits, not the list slot's previous
    // code, so the file is written under the new name.
    std::string_view code = TailCode();
    if (!IsSafeSiteCode(code)) return -1;
    int slot = siteList.currentIndex;
    auto& entry = siteList.entries[slot];
    // Bytes 0..3 of the entry keep the "%03d." number; the name goes after it.
    PadCopy(entry.data() + 4, 20, FieldText(currentSite.header.name.data(), 20));
    siteList.codes[slot].fill('\0');
    std::memcpy(siteList.codes[slot].data(), code.data(), code.size());
    // The list is written before the record, so a failed record write leaves the list already
    // updated.
    if (WriteSiteList(listFileName) != 0) return -1;
    ByteImage<kSiteRecordSize> bytes = EncodeSiteRecord(currentSite);
    return WriteBlock(SiteFileName(code), bytes.data(), bytes.size(), 1, 0) == 0 ? 0 : -1;
}

int DeleteSite(const std::string& listFileName) {
    if (!IsSiteIndex(siteList.currentIndex)) return -1;
    std::string_view code = CurrentSiteCode();
    bool blank = IsBlankSiteCode(code);
    if (!blank && !IsSafeSiteCode(code)) return -1;
    if (EnterProgramFolder() != 0) return -1;
    // The result of remove is not checked, so a file that is already gone does not stop the slot
    // from being cleared.
    if (!blank) std::remove(SiteFileName(code).c_str());
    SetSiteDefaults();
    ClearSiteSlot(siteList, siteList.currentIndex);
    return WriteSiteList(listFileName);
}

}  // namespace tav
