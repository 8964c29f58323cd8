// The season folders of the benchmarks: a start directory of a benchmark's
// own with its season folder, and a season directory of dual matches of one
// team, written once for the report benchmarks that compile it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/IncludeFiles.h"
#include "common/ViewerIni.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/core/Paths.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/ProductConstants.h"
#include "stats/Compile.h"
#include "stats/Season.h"
#include "tests/support/TempFolder.h"

namespace benchseason {

// Points the configuration at the start directory dir, its settings file
// moxtn.ini and its season folder dir/season (made when missing); message
// boxes, when given, are answered by boxes.
inline void UseSeasonFolder(const std::string& dir, MessageBoxes* boxes = nullptr) {
    if (boxes != nullptr) SetMessageBoxes(boxes);
    gConfig.startDir = dir;
    gConfig.programIniName = "moxtn.ini";
    gConfig.programIniPath = dir + "/moxtn.ini";
    SetProgramIniPath(gConfig.programIniPath);
    gConfig.dirIniName = "tngames.ini";
    ApplyProductConstants(gConfig);
    gConfig.dataDir = dir + "/season";
    std::filesystem::create_directory(gConfig.dataDir);
    gConfig.SetDataDirectory();
    SetBaseDir(dir.c_str());
}

// Writes the viewer's settings file in the start directory dir with its
// switch alone: on, reports are written as report XML for the viewer; off,
// as report markup (tab stops off either way).
inline void WriteViewerSwitch(const std::string& dir, bool on) {
    testsupport::WriteBytes(platform::JoinPath(dir, kViewerIniName),
                            on ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
}

constexpr int kMatches = 40;
constexpr int kPlayers = 8;

// A season directory of kMatches dual matches of our team, 6 singles and 3
// doubles lines each, written once for all benchmarks.
struct Season {
    explicit Season(const char* folderPrefix) : folder(folderPrefix) {
        UseSeasonFolder(dir, &boxes);
        std::filesystem::create_directories(gConfig.reportsDir);
        WriteViewerSwitch(dir, false);
        TeamRecord team{};
        SetField(team.id, "NSU");
        SetField(team.name, "North State University");
        gDirectory.teams.Add(team);
        for (int n = 0; n < kMatches; ++n) {
            auto g = std::make_unique<MoxtnGame>();
            const int us = n % 2;
            SetField(g->team[us].id, "NSU");
            SetField(g->team[us].name, "North State University");
            SetField(g->team[us ^ 1].id, "OPP" + std::to_string(n % 10));
            SetField(g->team[us ^ 1].name, "Opponent " + std::to_string(n % 10));
            SetField(g->date, "March " + std::to_string(n % 28 + 1) + ", 2026");
            for (int s = 0; s < 2; ++s)
                for (int i = 0; i < kPlayers; ++i) {
                    SetField(g->players[s][i].uni, std::to_string(i + 1));
                    SetField(g->players[s][i].name, (s == us ? "Player" : "Opponent") + std::to_string(i) + ", Given");
                }
            for (int k = 0; k < 6; ++k) {
                const std::string uni = std::to_string((k + n) % kPlayers + 1);
                SetField(g->singles[k].uni[0], uni);
                SetField(g->singles[k].uni[1], uni);
                g->singles[k].sets[0][0] = 6;
                g->singles[k].sets[1][0] = (k + n) % 3 ? 3 : 7;
            }
            for (int k = 0; k < 3; ++k) {
                for (int p = 0; p < 4; ++p)
                    SetField(g->doubles[k].uni[p], std::to_string((2 * k + p % 2) % kPlayers + 1));
                g->doubles[k].sets[0][0] = 8;
                g->doubles[k].sets[1][0] = k == 1 ? 9 : 4;
            }
            g->ComputeStats();
            ok = g->Save("G" + std::to_string(n)) && ok;
        }
        ok = SetSeasonTeam(gSeason, "NSU") && ok;
    }
    ~Season() { SetMessageBoxes(nullptr); }

    testsupport::TempFolder folder;
    std::string dir = folder.path();
    ScriptedMessageBoxes boxes;
    bool ok = true;
};

}  // namespace benchseason
