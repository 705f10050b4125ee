/*
 * Backs the point settings dialog. SiteSettingsOfRecord shows the name, code and output folder as
 * trimmed UTF-8, and AcceptSiteSettings checks the typed code and folder before storing and
 * saving. StoreFields compares each typed field with what the record would show and rewrites only
 * the changed ones, so untouched fields keep their exact CP932 bytes and padding. CopySiteSettings
 * loads another slot's file into currentSite while pointing currentIndex at that slot for a
 * moment, then restores the index. A later OK then saves the copied settings under the current
 * slot.
 */
#include "config/site_settings.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/message_services.h"
#include "base/text_codec.h"
#include "config/field_limits.h"
#include "config/output_folder.h"
#include "config/point_list.h"
#include "config/settings_file_names.h"
#include "config/site_code.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/site_record.h"

namespace tav {
namespace {

template <std::size_t N>
std::string ShownText(const std::array<char, N>& field, std::size_t width) {
    return Cp932ToUtf8(TrimRight(FieldText(field.data(), width)));
}

// Checks the folder the recordings will go to; false when the dialog stays
// open.
bool OutputFolderReady(std::string_view typed) {
    const std::string stored = Utf8ToCp932(typed);
    // The limit is checked on CP932 bytes as stored, so 60 double-byte characters already fill 120
    // bytes.
    if (stored.size() > kOutputFolderBytes) {
        ShowError(kFolderTooLongText);
        return false;
    }
    const std::filesystem::path folder = ResolvedOutputFolder(stored);
    std::error_code error;
    // Passing the error code keeps is_directory from throwing; an error reads as "no folder" and
    // leads to the creation question.
    if (std::filesystem::is_directory(folder, error)) return true;
    if (Confirm(kCreateFolderQuestion) != kConfirmOk) return false;
    // create_directory makes only the last path element, so a folder whose parent is missing
    // cannot be created and the dialog stays open.
    if (!std::filesystem::create_directory(folder, error) || error) {
        ShowError(kFolderCreateErrorText);
        return false;
    }
    return true;
}

// A field the user left as shown keeps its stored bytes.
void StoreFields(const SiteSettingsFields& typed) {
    const SiteSettingsFields shown = SiteSettingsOfRecord();
    if (typed.name != shown.name) {
        PadCopy(currentSite.header.name.data(), kPointNameBytes, Utf8ToCp932(typed.name));
    }
    const std::string code = StoredSiteCode(typed.code);
    // The code is compared in stored form, so typing "ab" over a shown "AB" changes nothing.
    if (code != Utf8ToCp932(shown.code)) {
        currentSite.tail.code.fill('\0');
        // copy writes no NUL; the fill before it supplies one, and at most kPointCodeBytes bytes
        // are taken.
        code.copy(currentSite.tail.code.data(), kPointCodeBytes);
    }
    if (typed.folder != shown.folder) {
        PadCopy(currentSite.tail.outputFolder.data(), kOutputFolderBytes,
                Utf8ToCp932(typed.folder));
    }
}

}  // namespace

void BeginSiteSettings() {
    if (LoadSite() != 0) SetSiteDefaults();
}

SiteSettingsFields SiteSettingsOfRecord() {
    return {ShownText(currentSite.header.name, kPointNameBytes),
            ShownText(currentSite.tail.code, 7),
            ShownText(currentSite.tail.outputFolder, kOutputFolderBytes)};
}

std::string ChannelLineText(int ch) {
    if (ch < 0 || ch >= 28) return {};
    char number[8];
    std::snprintf(number, sizeof number, "ch%02d  ", ch + 1);
    const auto& name = currentSite.channels[ch].name;
    return number + Cp932ToUtf8(FieldText(name.data(), kElementNameBytes));
}

bool AcceptSiteSettings(const SiteSettingsFields& typed) {
    // The code is checked before the folder, so a bad code never brings up the folder creation
    // question.
    if (ValidateSiteCode(typed.code) != 0) {
        ShowError(kInvalidSiteCodeText);
        return false;
    }
    if (!OutputFolderReady(typed.folder)) return false;
    StoreFields(typed);
    // StoreFields has already changed currentSite, so after a failed save the record still holds
    // the typed values.
    if (SaveSite(kSiteListFileName) != 0) {
        ShowError(kPointSaveErrorText);
        return false;
    }
    return true;
}

bool CopySiteSettings(std::string_view entry) {
    const int slot = SiteSlotOfEntry(entry);
    if (slot < 0) return false;
    const int remembered = siteList.currentIndex;
    // LoadSite reads the file named by the current slot's code, so the chosen slot is made current
    // only for the load.
    siteList.currentIndex = static_cast<int16_t>(slot);
    if (LoadSite() != 0) SetSiteDefaults();
    // Restoring the index makes the copied record belong to the original slot; siteList itself is
    // not written here.
    siteList.currentIndex = static_cast<int16_t>(remembered);
    return true;
}

}  // namespace tav
