/*
 * Carries out the point list buttons on the shared siteList and the current point. A step that
 * needs another slot current sets siteList.currentIndex to that slot and runs. It then puts the
 * remembered index back and rewrites the list file only when the file's header no longer names the
 * current slot. Entry texts are turned back into slots by their leading three digits.
 */
#include "config/point_list.h"

#include <array>

#include "base/byte_order.h"
#include "base/message_services.h"
#include "config/block_file.h"
#include "config/settings_file_names.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/site_record.h"
#include "state/access_lock.h"

namespace tav {
namespace {

// The lock group of the point functions (the 18th flag).
constexpr int kPointLockFlag = 17;

// Makes `remembered` current again after a nested step made another slot
// current, and has the list file follow.
void RestoreCurrent(int remembered) {
    siteList.currentIndex = static_cast<int16_t>(remembered);
    if (SyncSiteListFile() != 0) ShowError(kPointSaveErrorText);
}

}  // namespace

int SiteSlotOfEntry(std::string_view entry) {
    if (entry.size() < 3) return -1;
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        if (entry[i] < '0' || entry[i] > '9') return -1;
        value = value * 10 + (entry[i] - '0');
    }
    // Example: an entry starting "042" names slot 41; a non-digit in any of the first three
    // characters gives −1 at once.
    return IsSiteIndex(value - 1) ? value - 1 : -1;
}

std::vector<std::string> SiteEntryTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < kSiteCount; ++i) texts.push_back(SiteEntryText(i));
    return texts;
}

bool PointPasswordRefused() {
    // Refuses only when still locked and the flag is exactly 1; any other flag value lets the
    // point functions run.
    if (AccessLock.unlocked != 0 || AccessLock.lockFlags[kPointLockFlag] != 1) return false;
    Ui().ShowBox(kPasswordPromptText, "", BoxIcon::Exclamation);
    return true;
}

std::string EditPointSettings(int slot, const std::function<void()>& runSettings) {
    if (!IsSiteIndex(slot)) return {};
    const int remembered = siteList.currentIndex;
    siteList.currentIndex = static_cast<int16_t>(slot);
    runSettings();
    std::string entry = SiteEntryText(slot);
    RestoreCurrent(remembered);
    return entry;
}

bool DeletePoint(int slot) {
    if (!IsSiteIndex(slot) || Confirm(kDeletePointQuestion) != kConfirmOk) return false;
    const int remembered = siteList.currentIndex;
    siteList.currentIndex = static_cast<int16_t>(slot);
    const bool deleted = DeleteSite(kSiteListFileName) == 0;
    if (!deleted) ShowError(kPointDeleteErrorText);
    RestoreCurrent(remembered);
    return deleted;
}

void ClosePointList(bool ok, std::string_view entry) {
    // Cancel and an OK entry that names no slot both go to the reload branch.
    if (ok && SiteSlotOfEntry(entry) >= 0) {
        SelectSite(entry);
    } else if (LoadSite() != 0) {
        SetSiteDefaults();
    }
    if (SyncSiteListFile() != 0) ShowError(kPointSaveErrorText);
}

int SyncSiteListFile() {
    std::array<uint8_t, 4> head{};
    const long n = ReadBlockPrefix(kSiteListFileName, head.data(), head.size());
    if (n < 0 && siteList.currentIndex == 0) return 0;  // no file: the first point is current
    // The header holds two shorts, the list version and the current index; the file is rewritten
    // when fewer than four bytes were read or either short differs.
    if (n == 4 && GetShort(head.data()) == kSiteListVersion &&
        GetShort(head.data() + 2) == siteList.currentIndex) {
        return 0;
    }
    return WriteSiteList(kSiteListFileName);
}

}  // namespace tav
