/*
 * The three shared settings objects that the dialogs, sheets and codec read and write: the point
 * list, the current point's record and the system settings.
 */
#include "config/site_record.h"

namespace tav {

SiteList siteList;
SiteRecord currentSite;
SystemSettings systemSettings;

}  // namespace tav
