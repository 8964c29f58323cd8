// The season's code on an empty season in a temporary folder: the
// configuration points its start directory and season directory there,
// message boxes are scripted, the clock stands still, the hooks to the
// windows are unset and the protection key lives in the folder too. The
// tests of season/ and of the layers above it that need no window build on
// it (tests/stats/SeasonDirFixture.h adds a season of matches).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Protect.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/ProductConstants.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

class SeasonFixture : public ::testing::Test {
public:
    static std::string ReadAll(const std::string& path) { return testsupport::ReadBytes(path); }
    static void WriteAll(const std::string& path, const std::string& bytes) { testsupport::WriteBytes(path, bytes); }

protected:
    void SetUp() override {
        oldCwd = fs::current_path();
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        SetProtectKeyFilePath(root + "/config/moxtn/key");

        previousBoxes = SetMessageBoxes(&boxes);
        previousDialogs = SetFileDialogs(&dialogs);
        platform::SetClock(&clock);
        FrameHooks() = MoxFrameHooks{};

        gConfig.startDir = root;
        gConfig.programIniName = "moxtn.ini";
        gConfig.programIniPath = root + "/moxtn.ini";
        SetProgramIniPath(gConfig.programIniPath);
        gConfig.dirIniName = "tngames.ini";
        ApplyProductConstants(gConfig);
        season = root + "/season";
        fs::create_directory(season);
        UseSeason(season);

        gDirectory.Heading.clear();
        gDirectory.Team.clear();
        gDirectory.AsOfPrefix = "Through games of";
        gDirectory.Type = "Outdoor";
        gDirectory.Season = "2003-04";
        gDirectory.Division = "I";
        gDirectory.StartPrompt = 1;
        gDirectory.BoxFormat = 0;
        gDirectory.teams.Clear();
        gDirectory.games.Clear();
        gDirectory.roster.Clear();
    }

    void TearDown() override {
        fs::current_path(oldCwd);
        gDiagnostics.Close();
        gDiagnostics.level = 0;
        FrameHooks() = MoxFrameHooks{};
        platform::SetClock(nullptr);
        SetFileDialogs(previousDialogs);
        SetMessageBoxes(previousBoxes);
        SetProtectKeyFilePath("");
        gDirectory.teams.Clear();
        gDirectory.games.Clear();
        gDirectory.roster.Clear();
    }

    void UseSeason(const std::string& dir) {
        gConfig.dataDir = dir;
        gConfig.SetDataDirectory();
    }

    // Names of the entries of a folder, sorted, one string.
    static std::string Listing(const std::string& dir) { return testsupport::Listing(dir); }

    // Removed, with all in it, after TearDown has put the working folder back.
    testsupport::TempFolder folder{"moxtn-season-"};
    std::string root = folder.path();
    std::string season;
    fs::path oldCwd;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    MessageBoxes* previousBoxes = nullptr;
    FileDialogs* previousDialogs = nullptr;
    platform::FixedClock clock{2003, 9, 1, 14, 5, 9};
};
