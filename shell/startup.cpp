#include "shell/startup.h"

#include "comm/acquisition.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/site_record.h"
#include "config/system_settings_file.h"
#include "recording/load_correction_tables.h"
#include "review/monitor_file.h"
#include "shell/access_lock_file.h"
#include "state/access_lock.h"
#include "state/program_folder.h"

namespace tav {

void LoadFrameStartup() {
    // The first load of the program: the current folder is still the folder
    // the program started in.
    RememberProgramFolder();
    LoadAccessLockFlags();
}

void LoadViewStartup() {
    EnterProgramFolder();
    LoadSiteList();
    SetSiteDefaults();
    LoadSystemSettings();
    AccessLock.securityOff = systemSettings.securityOff;
    AccessLock.unlocked = AccessLock.securityOff != 0 ? 1 : 0;
    LoadMonitorFile();
    ClearHistory();
    LoadCorrectionTables();
    if (LoadSite() != 0) SetSiteDefaults();
}

}  // namespace tav
