#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The point list ("観測情報の設定") and the point selection ("観測地点の選択"):
// what their buttons do to the point list and the current point. Entry
// texts are UTF-8, as SiteEntryText gives them.

namespace tav {

inline constexpr const char* kPasswordPromptText = "パスワードを入力してください。";
inline constexpr const char* kDeletePointQuestion = "  削除してもよろしいですか ？？  ";
inline constexpr const char* kPointSaveErrorText = "観測情報を保存できません。";
inline constexpr const char* kPointDeleteErrorText = "観測情報を削除できません。";

// The slot an entry text names by its first three digits (001..100 → 0..99);
// −1 when it names none.
int SiteSlotOfEntry(std::string_view entry);

// The texts of the 100 slots in list order.
std::vector<std::string> SiteEntryTexts();

// The point functions are locked (not unlocked, and the lock flag of the
// 18th group set): shows "パスワードを入力してください。" with the exclamation
// icon and returns true. False when they may be used.
bool PointPasswordRefused();

// "詳細設定": makes `slot` current while `runSettings` (the observation
// settings dialog) runs, then makes the remembered point current again, in
// memory and in "telsit.dat". Returns the slot's entry text afterwards.
std::string EditPointSettings(int slot, const std::function<void()>& runSettings);

// "削除": asks "  削除してもよろしいですか ？？  "; on OK deletes the point of
// `slot` (file and list entry) and makes the remembered point current again.
// A failed delete is reported. True when the slot was deleted.
bool DeletePoint(int slot);

// The list closes: OK makes the chosen entry's point current (SelectSite),
// Cancel reloads the current point (defaults when that fails). Either way
// "telsit.dat" names the current point afterwards; a failed write is
// reported.
void ClosePointList(bool ok, std::string_view entry);

// Writes "telsit.dat" again when it does not name the current point (a
// nested save wrote another slot's index). 0, or −1 when the write failed.
int SyncSiteListFile();

}  // namespace tav
