#pragma once

#include <string>
#include <string_view>

#include "config/site_record.h"

// The observation point list "telsit.dat" and the choice of the current
// point. Entry texts handed to and from the dialogs are UTF-8.

namespace tav {

// True for a slot index of the list, 0..99.
inline bool IsSiteIndex(int index) { return index >= 0 && index < kSiteCount; }

// Resets the entry and code of one slot: "%03d." and 20 spaces, 6 spaces.
void ClearSiteSlot(SiteList& list, int index);

// Fills the list with unused entries (version 500); the current index stays.
void ClearSiteList(SiteList& list);

// Loads "telsit.dat" over a list of unused entries. A file in the older
// 3502-byte layout is taken over and written back in the current layout by
// the next save. A current index outside 0..99 becomes 0. Returns 0 when the
// file was read, −1 when it is missing or empty (the list stays unused and
// the current index keeps its value).
int LoadSiteList();

// Writes the whole list to `listFileName` without confirmation: 0 / −1.
int WriteSiteList(const std::string& listFileName);

// The text of slot `index` (0..99) as the point lists show it; empty for an
// index outside the list.
std::string SiteEntryText(int index);

// The current point's entry text.
std::string CurrentSiteEntry();

// The current point's code (CP932, as stored in the list).
std::string_view CurrentSiteCode();

// Makes the point whose entry text begins with its three-digit number
// current: the list is written when the index changes, the point's file is
// loaded (defaults when that fails) and a data file loaded for review is
// dropped. An entry text that does not begin with a number 001..100 changes
// nothing.
void SelectSite(std::string_view entryText);

}  // namespace tav
