// A start folder with a season folder in the scratch folder, set up as the
// programs set up theirs: the configuration points there, the clock stands
// still, and message boxes answer "Yes" to every question without waiting.
#pragma once

#include <string>

#include "FuzzScratch.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/ProductConstants.h"

namespace fuzz {

class YesBoxes : public MessageBoxes {
public:
    int Show(const std::string&, const std::string&, MsgButtons buttons, MsgIcon, int) override {
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgYes : DefaultMsgAnswer(buttons);
    }
};

// The start folder, made at the first call; its season folder is "season".
inline const std::string& SeasonStart(const char* name) {
    static const std::string start = [name] {
        static const platform::FixedClock clock(2026, 3, 7, 12);
        static YesBoxes boxes;
        platform::SetClock(&clock);
        SetMessageBoxes(&boxes);
        const std::string root = ScratchDir(name);
        gConfig.startDir = root;
        gConfig.programIniName = "moxtn.ini";
        gConfig.programIniPath = root + "/moxtn.ini";
        SetProgramIniPath(gConfig.programIniPath);
        gConfig.dirIniName = "tngames.ini";
        gConfig.title = "Moxtn Tennis";
        ApplyProductConstants(gConfig);
        gConfig.dataDir = root + "/season";
        FreshFolder(gConfig.dataDir);
        gConfig.SetDataDirectory();
        return root;
    }();
    return start;
}

// The season folder emptied, and the lists held in memory with it.
inline void FreshSeason() {
    FreshFolder(gConfig.dataDir);
    gConfig.SetDataDirectory();
    gDirectory.teams.Clear();
    gDirectory.games.Clear();
    gDirectory.roster.Clear();
}

}  // namespace fuzz
