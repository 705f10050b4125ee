#pragma once

#include <string>

// The current point's file: its code followed by "_site.dat", 5406 bytes.
// A code that cannot safely name a file (see IsSafeSiteCode) never reaches
// the file system.

namespace tav {

// Loads the current point's file into `currentSite`, replaces the limits
// from "alm.dat" when it is there, finds the channel roles and sets the KP
// direction to 0. Returns −1 and leaves the record as it is when the code is
// blank or unsafe or the file cannot be opened; returns −1 with the defaults
// when the file is too short to reach its tail or is of the older layout
// (header version other than 500, not supported). A tail cut short is
// completed from the default tail. Returns 0 on success.
int LoadSite();

// Copies the point name into the current list entry and the tail's code into
// the current code slot, writes the list to `listFileName` and then the
// point's file. Returns 0, or −1 when either write fails or the code is blank
// or unsafe (nothing is changed or written then).
int SaveSite(const std::string& listFileName);

// Removes the current point's file, fills the record with the defaults,
// clears the current slot and writes the list to `listFileName`. Returns the
// result of the list write; −1 without any change when the slot's code is
// unsafe.
int DeleteSite(const std::string& listFileName);

}  // namespace tav
