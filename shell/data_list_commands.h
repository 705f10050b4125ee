#pragma once

// The numeric data list's commands: show the loaded records (F10), page
// through them (PgUp / PgDn), and drop them when the point changes.

namespace tav {

inline constexpr const char* kListUpdatingText = "データ更新中...";

// F10: the list of the loaded records from their first page; without loaded
// records the box that says so, and the display stays.
void ShowDataList();

// PgUp / PgDn in the list: the previous or next page, or the beep (1000 Hz,
// 250 ms) at either end.
void PageDataList(bool next);

// A new drive was loaded or playback started: the list starts again from
// its first page.
void ResetListPage();

// The drive loaded for the old point is gone: the store, the file bar and a
// list on screen show nothing of it.
void DropLoadedDrive();

}  // namespace tav
