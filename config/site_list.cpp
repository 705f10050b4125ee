/*
 * Keeps the point list siteList in step with "telsit.dat" and chooses the current point.
 * LoadSiteList clears every slot first, then decodes the current or the older layout according to
 * the leading version short. WriteSiteList always writes the current layout. SelectSite ties the
 * list to the point file. It writes the list when the index changes, loads that point through
 * LoadSite and drops the reviewed data file.
 */
#include "config/site_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/byte_order.h"
#include "base/error_log.h"
#include "base/text_codec.h"
#include "config/block_file.h"
#include "config/settings_codec.h"
#include "config/settings_file_names.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "state/review_state.h"

namespace tav {

void ClearSiteSlot(SiteList& list, int index) {
    if (!IsSiteIndex(index)) return;
    list.entries[index].fill('\0');
    // The format gives 25 characters and snprintf adds a NUL, so slot 0 reads "001." followed by
    // 20 spaces.
    std::snprintf(list.entries[index].data(), list.entries[index].size(),
                  "%03d.                    ", index + 1);
    list.codes[index].fill('\0');
    std::memcpy(list.codes[index].data(), "      ", 6);
}

void ClearSiteList(SiteList& list) {
    list.version = kSiteListVersion;
    for (int i = 0; i < kSiteCount; ++i) ClearSiteSlot(list, i);
}

int LoadSiteList() {
    ClearSiteList(siteList);
    ByteImage<kSiteListSize> bytes{};
    long n = ReadBlockPrefix(kSiteListFileName, bytes.data(), bytes.size());
    if (n < 2) return -1;
    // Any version other than the current one is read as the older layout; a file of 2..3501 bytes
    // then fails the length check below.
    bool current = GetShort(bytes.data()) == kSiteListVersion;
    long expected = current ? kSiteListSize : kOldSiteListSize;
    if (n < expected) {
        LogError(std::string(kSiteListFileName) + " が短いため観測地点一覧を読み込めません");
        return -1;
    }
    if (current) {
        siteList = DecodeSiteList(bytes);
    } else {
        siteList = DecodeOldSiteList(std::span(bytes).first<kOldSiteListSize>());
    }
    // Falling back to the first slot means later lookups through currentIndex always find a slot.
    if (!IsSiteIndex(siteList.currentIndex)) siteList.currentIndex = 0;
    return 0;
}

int WriteSiteList(const std::string& listFileName) {
    ByteImage<kSiteListSize> bytes = EncodeSiteList(siteList);
    return WriteBlock(listFileName, bytes.data(), bytes.size(), 1, 0) == 0 ? 0 : -1;
}

std::string SiteEntryText(int index) {
    if (!IsSiteIndex(index)) return {};
    const auto& entry = siteList.entries[index];
    return Cp932ToUtf8(FieldText(entry.data(), entry.size()));
}

std::string CurrentSiteEntry() { return SiteEntryText(siteList.currentIndex); }

std::string_view CurrentSiteCode() {
    if (!IsSiteIndex(siteList.currentIndex)) return {};
    const auto& code = siteList.codes[siteList.currentIndex];
    return FieldText(code.data(), code.size());
}

void SelectSite(std::string_view entryText) {
    if (entryText.size() < 3 || !std::all_of(entryText.begin(), entryText.begin() + 3,
                                             [](char c) { return c >= '0' && c <= '9'; })) {
        return;
    }
    // "012. name" gives 0×100 + 1×10 + 2 − 1 = 11; "000" gives −1 and is refused.
    int index = (entryText[0] - '0') * 100 + (entryText[1] - '0') * 10 + (entryText[2] - '0') - 1;
    if (!IsSiteIndex(index)) return;
    if (index != siteList.currentIndex) {
        siteList.currentIndex = static_cast<int16_t>(index);
        WriteSiteList(kSiteListFileName);
    }
    // LoadSite runs even when the index is unchanged, so choosing the current point again reloads
    // it from its file.
    if (LoadSite() != 0) SetSiteDefaults();
    // The reviewed data belongs to the previous point, so it is dropped whether or not the load
    // succeeded.
    ReviewState.selectedDataFile.clear();
    ReviewState.recordCount = 0;
}

}  // namespace tav
