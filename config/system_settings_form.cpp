/*
 * Converts the machine-wide settings to the dialog's form and back. Filling maps stored codes to
 * list positions and the resolution to text. Storing parses the text before touching any field, so
 * a refused resolution changes nothing. Accepting edits a copy, installs it for SaveSystemSettings
 * to write, and puts the previous value back if the write fails.
 */
#include "config/system_settings_form.h"

#include "base/message_services.h"
#include "config/list_choice.h"
#include "config/option_tables.h"
#include "config/system_settings_file.h"

namespace tav {
namespace {

// `text` with the full-width digits (U+FF10..U+FF19, the input method's usual
// mode) turned into the same digits in ASCII.
std::string NarrowDigits(std::string_view text) {
    std::string narrow;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the end of the text the look-ahead byte is 0, which fails the range test, so a
        // cut-off sequence is copied byte by byte.
        const unsigned char third = i + 2 < text.size() ? text[i + 2] : 0;
        if (text.compare(i, 2, "\xEF\xBC") == 0 && third >= 0x90 && third <= 0x99) {
            narrow += static_cast<char>('0' + (third - 0x90));
            // With the loop's ++i all three bytes are consumed, so a full-width "６" yields one
            // '6'.
            i += 2;
        } else {
            narrow += text[i];
        }
    }
    return narrow;
}

}  // namespace

SystemSettingsForm FillSystemSettingsForm(const SystemSettings& settings) {
    SystemSettingsForm form;
    form.gpsPort = ListPosition(settings.gpsPortIndex, 0, static_cast<int>(kComPortTexts.size()));
    // When the list gives no position for a non-negative stored index, its COM name is kept for
    // display, e.g. index 11 gives "COM12".
    if (form.gpsPort == kNoEntry && settings.gpsPortIndex >= 0) {
        form.storedGpsPort = "COM" + std::to_string(settings.gpsPortIndex + 1);
    }
    form.cameraResolution =
        ListPosition(settings.cameraResolution, 0, static_cast<int>(kCameraResolutionTexts.size()));
    form.printerDpi = std::to_string(settings.printerDpi);
    return form;
}

bool ParsePrinterDpi(std::string_view typed, int16_t& dpi) {
    const std::string narrow = NarrowDigits(typed);
    std::string_view text = narrow;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    // Only outer spaces are trimmed; a space between digits fails the digit test below.
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Checking inside the loop stops at the first digit past 32767, so no digit string can
        // overflow `value`.
        if (value > kMaxPrinterDpi) return false;
    }
    // This also refuses "0" and "000".
    if (value < kMinPrinterDpi) return false;
    dpi = static_cast<int16_t>(value);
    return true;
}

bool StoreSystemSettingsForm(const SystemSettingsForm& form, SystemSettings& settings) {
    int16_t dpi = 0;
    if (!ParsePrinterDpi(form.printerDpi, dpi)) return false;
    settings.printerDpi = dpi;
    settings.gpsPortIndex = static_cast<int16_t>(
        ChosenCode(form.gpsPort, 0, static_cast<int>(kComPortTexts.size()), settings.gpsPortIndex));
    settings.cameraResolution = static_cast<uint8_t>(
        ChosenCode(form.cameraResolution, 0, static_cast<int>(kCameraResolutionTexts.size()),
                   settings.cameraResolution));
    return true;
}

bool AcceptSystemSettingsForm(const SystemSettingsForm& form) {
    SystemSettings edited = systemSettings;
    if (!StoreSystemSettingsForm(form, edited)) {
        ShowError(kPrinterDpiInvalidText);
        return false;
    }
    const SystemSettings before = systemSettings;
    systemSettings = edited;
    if (SaveSystemSettings() != 0) {
        systemSettings = before;
        ShowError(kSystemSettingsSaveErrorText);
        return false;
    }
    return true;
}

}  // namespace tav
