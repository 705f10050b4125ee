#pragma once

#include <string>
#include <string_view>

// The observation settings of one point ("観測情報の設定" opened by
// "詳細設定"): the point's name, code and output folder as the dialog shows
// them, the OK checks and the copy from another point. The channel table is
// edited in the record directly (channel_detail.h); every other field of the
// record passes through unchanged.

namespace tav {

inline constexpr const char* kInvalidSiteCodeText =
    "観測地点コード（ファイル名）が重複または不当です。";
inline constexpr const char* kCreateFolderQuestion =
    "ファイル出力先が存在しません。作成しますか ？？  ";
inline constexpr const char* kFolderCreateErrorText = "ファイル出力先のフォルダを作成できません。";
inline constexpr const char* kFolderTooLongText = "ファイル出力先が長すぎます（120バイトまで）。";

// The edit fields, UTF-8 as shown: stored texts without their trailing
// blanks.
struct SiteSettingsFields {
    std::string name;
    std::string code;
    std::string folder;
    bool operator==(const SiteSettingsFields&) const = default;
};

// Opening: loads the current point (defaults when that fails).
void BeginSiteSettings();

// The fields as the current record holds them.
SiteSettingsFields SiteSettingsOfRecord();

// The channel list's line of channel index `ch` (0..27): "ch%02d  " and the
// stored 8-byte name.
std::string ChannelLineText(int ch);

// OK: checks the code (error box, false), the output folder (offers to
// create a missing one; false when declined or it cannot be created), then
// stores the fields into the record and saves the point. A failed save is
// reported and gives false. True when the dialog may close.
bool AcceptSiteSettings(const SiteSettingsFields& typed);

// "ｺﾋﾟｰ" with the chosen entry: the record becomes the stored settings of
// that point (defaults when it cannot be loaded), the current slot staying
// current. False, with nothing changed, for an entry that names no slot.
bool CopySiteSettings(std::string_view entry);

}  // namespace tav
