#pragma once

// The settings files in the program folder.

namespace tav {

inline constexpr const char* kSiteListFileName = "telsit.dat";
inline constexpr const char* kSystemSettingsFileName = "telgrp.dat";
inline constexpr const char* kAlarmFileName = "alm.dat";
// A point's file: its code followed by this.
inline constexpr const char* kSiteFileSuffix = "_site.dat";

}  // namespace tav
