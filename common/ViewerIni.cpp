/*
 * Reads the switch as text and converts it with ToInt, so "2x" counts as 2 and is on.
 */
#include "common/ViewerIni.h"

#include "common/ToInt.h"
#include "platform/core/Ini.h"

bool ReadViewerEnabled(const std::string& iniPath) {
    return ToInt(platform::IniReadString(iniPath, kViewerIniSection, kViewerEnabledKey, kViewerEnabledDefault,
                                         platform::kIniValueMax)) > 0;
}
