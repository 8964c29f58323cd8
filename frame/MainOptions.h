// The settings of the main window that the report and web writers read.
// The main window keeps this group up to date from its controls and fields;
// writers read it and never look at widgets.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum SeasonSortBy { kSortByName = 0, kSortByUni = 1, kSortByFlt = 2 };

// Include modes of "Include matches".
enum IncludeMode {
    kIncludeAll = 0,
    kIncludeConference = 1,
    kIncludeRegion = 2,
    kIncludeHome = 3,
    kIncludeAway = 4,
    kIncludeNeutral = 5,
    kIncludeSelected = 6,
};

struct MainWebSettings {
    std::string body{"bgcolor=\"#ffffff\""};
    std::string fontFace{"verdana"};
    std::string fontSmall{"1"};
    std::string fontMedium{"2"};
    std::string fontLarge{"3"};
    std::string fontHdg{"+1"};
    std::string statBgColor{"#00008b"};
    std::string statTextColor{"#ffffff"};
    std::string statTable{"border=0 cellspacing=5"};
    std::string htmlTop{"top.htm"};
    std::string htmlBot{"bot.htm"};
};

struct MainOptions {
    int includeMode = kIncludeAll;
    bool squash = false;
    bool sandvb = false;
    int sortBy = kSortByName;
    bool postSeason = true;
    // Thresholds for nationally and regionally ranked opponents.
    int tmTopNat = 20;
    int tmTopReg = 20;
    int indTopNat = 100;
    int indTopReg = 100;
    bool vsRanked = true;  // "Show rankings info"
    bool miscInfo = true;  // "Show misc statistics"
    bool seasonCareer = false;  // "Show career W-L"
    int gbgFormat = 2;  // individual match-by-match format
    int dateFormat = 0;  // defaults for a new match
    bool doublesOne = false;

    // Conference tab.
    std::string confName;
    std::string confAbb;
    std::string confVenue;
    std::string confDivision;
    std::string confSeason;
    std::string confSinglesEntries{"10"};
    std::string confSinglesMin{"1"};
    std::string confDoublesEntries{"10"};
    std::string confDoublesMin{"1"};

    // Career tab.
    std::vector<std::string> selectedCareerPlayers;
    std::string careerDir;  // career folder in the start directory
    std::string careerGender{"WOMENS"};  // "MENS" or "WOMENS"

    // Web pages.
    bool htmlConfOnly = false;
    bool htmlTeamRoster = false;
    bool htmlIndPages = false;
    bool htmlIndCareer = false;
    MainWebSettings web;
    std::string htmlDir;
    std::string optionsTeam;

    // Status line of the main window; pending events run after the text.
    std::function<void(const std::string&)> showStatus;
    void ShowStatus(const std::string& text) const {
        if (showStatus) showStatus(text);
    }
};

// The one options group of the program, filled by the main window.
MainOptions& GetMainOptions();
