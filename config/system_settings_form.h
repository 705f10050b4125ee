#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/site_record.h"

// "システム設定": the machine-wide settings the user edits (GPS port, camera
// resolution, printer resolution) as the dialog shows them, and its OK.
// Every other field of the block, the data logger port and the position
// output check box among them, is carried unchanged.

namespace tav {

inline constexpr std::array<const char*, 9> kComPortTexts = {"COM1", "COM2", "COM3", "COM4", "COM5",
                                                             "COM6", "COM7", "COM8", "COM9"};

inline constexpr int kMinPrinterDpi = 1;
inline constexpr int kMaxPrinterDpi = 32767;

inline constexpr const char* kPrinterDpiInvalidText =
    "プリンタの解像度(dpi)は1～32767の数値で入力してください。";
inline constexpr const char* kSystemSettingsSaveErrorText = "システム設定を保存できません。";

struct SystemSettingsForm {
    int gpsPort = 0;            // "GPS入力設定" position, kNoEntry when not offered
    std::string storedGpsPort;  // "COMn" of a stored port the list does not offer, else empty
    int cameraResolution = 0;   // "PCカメラ解像度" position, kNoEntry when not offered
    std::string printerDpi;     // "プリンタの解像度(dpi)" text
};

// The form showing `settings`.
SystemSettingsForm FillSystemSettingsForm(const SystemSettings& settings);

// The printer resolution typed: a whole number 1..32767 (digits in full
// width too), blanks around it allowed. False for anything else (empty, 0, negative, text, too
// large).
bool ParsePrinterDpi(std::string_view text, int16_t& dpi);

// Stores the form into `settings`; a list without a chosen entry keeps the
// stored value. False, with `settings` untouched, when the printer
// resolution is refused.
bool StoreSystemSettingsForm(const SystemSettingsForm& form, SystemSettings& settings);

// The dialog's OK: stores the form into `systemSettings` and writes
// "telgrp.dat". A refused printer resolution or a failed write shows its
// message and returns false with `systemSettings` as it was (the dialog
// stays open).
bool AcceptSystemSettingsForm(const SystemSettingsForm& form);

}  // namespace tav
