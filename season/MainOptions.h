// The settings of the main window that the report and web writers read.
// The main window keeps this group up to date from its controls and fields
// (the selected-matches dialog edits its selection in place); writers read
// it and never look at widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "season/MainSettings.h"
#include "season/SelectedMatches.h"

enum SeasonSortBy { kSortByName = 0, kSortByUni = 1, kSortByFlt = 2 };

// Include modes of "Include matches", in the order of its items. A switch
// over the mode names every mode and has no default, so the compiler lists
// each one for a new mode; other places test for one mode alone.
enum IncludeMode : int {
    kIncludeAll = 0,
    kIncludeConference = 1,
    kIncludeRegion = 2,
    kIncludeHome = 3,
    kIncludeAway = 4,
    kIncludeNeutral = 5,
    kIncludeSelected = 6,
};

// The mode of item index of "Include matches"; no item (-1) counts all
// matches.
IncludeMode IncludeModeOfItem(int index);

// Web tailoring of the program INI (section "Html") and the include file
// names of the directory INI; each starts with its stored default.
struct MainWebSettings {
    std::string body{pref::kHtmlBody.def};
    std::string fontFace{pref::kHtmlFontFace.def};
    std::string fontSmall{pref::kHtmlFontSmall.def};
    std::string fontMedium{pref::kHtmlFontMedium.def};
    std::string fontLarge{pref::kHtmlFontLarge.def};
    std::string fontHdg{pref::kHtmlFontHdg.def};
    std::string statBgColor{pref::kHtmlStatBgColor.def};
    std::string statTextColor{pref::kHtmlStatTextColor.def};
    std::string statTable{pref::kHtmlStatTable.def};
    std::string htmlTop{pref::kHtmlTop.def};
    std::string htmlBot{pref::kHtmlBot.def};
};

// The nine tailoring settings in the order they are read, each with its
// field of MainWebSettings.
struct WebTailoringSetting {
    const TextPreference& pref;
    std::string MainWebSettings::*field;
};
inline const WebTailoringSetting kWebTailoring[] = {
    {pref::kHtmlBody, &MainWebSettings::body},
    {pref::kHtmlFontFace, &MainWebSettings::fontFace},
    {pref::kHtmlFontSmall, &MainWebSettings::fontSmall},
    {pref::kHtmlFontMedium, &MainWebSettings::fontMedium},
    {pref::kHtmlFontLarge, &MainWebSettings::fontLarge},
    {pref::kHtmlFontHdg, &MainWebSettings::fontHdg},
    {pref::kHtmlStatBgColor, &MainWebSettings::statBgColor},
    {pref::kHtmlStatTextColor, &MainWebSettings::statTextColor},
    {pref::kHtmlStatTable, &MainWebSettings::statTable},
};

struct MainOptions {
    IncludeMode includeMode = kIncludeAll;
    // The matches include mode 6 counts, with the report title note of that
    // mode.
    SelectedMatchList selectedMatches;
    bool squash = pref::kSquash.def;
    bool sandvb = pref::kSandvb.def;
    int sortBy = kSortByName;
    bool postSeason = pref::kPostSeason.def;
    // Thresholds for nationally and regionally ranked opponents.
    int tmTopNat = pref::DefaultNumber(pref::kTmTopNat.def);
    int tmTopReg = pref::DefaultNumber(pref::kTmTopReg.def);
    int indTopNat = pref::DefaultNumber(pref::kIndTopNat.def);
    int indTopReg = pref::DefaultNumber(pref::kIndTopReg.def);
    bool vsRanked = pref::kVsRanked.def;  // "Show rankings info"
    bool miscInfo = pref::kMiscInfo.def;  // "Show misc statistics"
    bool seasonCareer = pref::kIncludeCareer.def;  // "Show career W-L"
    int gbgFormat = pref::kGbgFormat.def;  // individual match-by-match format
    int dateFormat = pref::kDateFormat.def;  // defaults for a new match
    bool doublesOne = pref::kDoublesOne.def != 0;

    // Conference tab.
    std::string confName;
    std::string confAbb;
    std::string confVenue;
    std::string confDivision;
    std::string confSeason;
    std::string confSinglesEntries{pref::kConfSinglesEntries.def};
    std::string confSinglesMin{pref::kConfSinglesMin.def};
    std::string confDoublesEntries{pref::kConfDoublesEntries.def};
    std::string confDoublesMin{pref::kConfDoublesMin.def};

    // Career tab.
    std::vector<std::string> careerPlayers;  // the career player list, in its order
    std::vector<std::string> selectedCareerPlayers;
    std::string careerDir;  // career folder in the start directory
    std::string careerGender{pref::kCareerMenWomen.def};  // "MENS" or "WOMENS"

    // Web pages.
    bool htmlConfOnly = pref::kConfOnlyPage.def;
    bool htmlTeamRoster = pref::kTeamRosterPage.def;
    bool htmlIndPages = pref::kIndPages.def;
    bool htmlIndCareer = pref::kCareerIndPages.def;
    MainWebSettings web;
    std::string htmlDir;
    std::string optionsTeam;

    // Reads the career season files again (the career totals the season
    // statistics show beside each player).
    std::function<void()> reloadCareer;
    void ReloadCareer() const {
        if (reloadCareer) reloadCareer();
    }

    // Status line of the main window; pending events run after the text. The
    // one status hook of the program: the runs show their progress through
    // the options they are given, the season's code (gConfig.ShowStatus) and
    // the windows through GetMainOptions().
    std::function<void(const std::string&)> showStatus;
    void ShowStatus(const std::string& text) const {
        if (showStatus) showStatus(text);
    }
};

// A copy of options that counts the matches of include mode mode: what a
// run passes on for a part that counts other matches than the user chose.
inline MainOptions WithIncludeMode(const MainOptions& options, IncludeMode mode) {
    MainOptions copy = options;
    copy.includeMode = mode;
    return copy;
}

// The one options group of the program, filled by the main window.
MainOptions& GetMainOptions();
