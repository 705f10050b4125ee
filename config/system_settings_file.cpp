/*
 * Moves the machine-wide settings between `systemSettings` and their file. Loading reads one
 * fixed-size block and decodes it, and saving encodes the current value and writes it back as one
 * block.
 */
#include "config/system_settings_file.h"

#include "config/block_file.h"
#include "config/settings_codec.h"
#include "config/settings_file_names.h"
#include "config/site_record.h"

namespace tav {

int LoadSystemSettings() {
    ByteImage<kSystemSettingsSize> bytes{};
    if (ReadBlock(kSystemSettingsFileName, bytes.data(), bytes.size(), 1) != 0) {
        systemSettings = SystemSettings{};
        return -1;
    }
    systemSettings = DecodeSystemSettings(bytes);
    // Zeros are replaced after decoding, so a stored 0 loads as 600 dpi. Loading never writes, so
    // the replaced value reaches the file only on a later save.
    if (systemSettings.printerDpi == 0) systemSettings.printerDpi = 600;
    if (systemSettings.dialSetting == 0) systemSettings.dialSetting = 5;
    return 0;
}

int SaveSystemSettings() {
    ByteImage<kSystemSettingsSize> bytes = EncodeSystemSettings(systemSettings);
    return WriteBlock(kSystemSettingsFileName, bytes.data(), bytes.size(), 1, 0) == 0 ? 0 : -1;
}

}  // namespace tav
