// A start directory of its own for each test: the current directory, the
// configuration's folders and program INI all point into a fresh temp folder,
// and message boxes, file dialogs and processes are scripted.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/IncludeFiles.h"
#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/ProductConstants.h"
#include "tests/support/TempFolder.h"

// The control of a window with this object name; a missing one fails the
// test by an exception naming it.
template <class T>
T* Find(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control) throw std::runtime_error(std::string("no control named ") + name);
    return control;
}

// Takes the focus from a control as the user leaving it does (Tab unless
// another reason is given): an edit that stores its text when left stores it.
inline void FocusOut(QWidget* widget, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent leave(QEvent::FocusOut, reason);
    QApplication::sendEvent(widget, &leave);
}

class FrameQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        oldCwd_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("frame_qt_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        start = dir_.string();
        gConfig.startDir = start;
        gConfig.dataDir = start + "/samples";
        gConfig.programIniPath = start + "/moxtn.ini";
        gConfig.programIniName = "moxtn.ini";
        gConfig.dirIniName = "tngames.ini";
        SetProgramIniPath(gConfig.programIniPath);
        gConfig.SetDataDirectory();
        SetBaseDir(start.c_str());
        gDirectory.TabStops = 0;
        gDirectory.Heading.clear();
        gDirectory.Team.clear();
        gDirectory.AsOfDate.clear();
        gDirectory.AsOfPrefix = "Through games of";
        gDirectory.Type.clear();
        gDirectory.Division.clear();
        gDirectory.Season.clear();
        gDirectory.StartPrompt = 1;
        gDirectory.teams.Clear();
        boxes.SetStrict(true);
    }

    void TearDown() override {
        FrameHooks().showDirectoryOptions = nullptr;
        // The log opened in this test's folder is not written by the next.
        gDiagnostics.Close();
        std::filesystem::current_path(oldCwd_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The product's data and report folders and a saved teams list of the
    // visiting college "VC" and the home university "HU".
    void UseDataFolderWithTwoTeams() {
        ApplyProductConstants(gConfig);
        gConfig.SetDataDirectory();
        std::filesystem::create_directories(gConfig.dataDir);
        std::filesystem::create_directories(gConfig.reportsDir);
        for (const auto& [id, name] : {std::pair{"VC", "Visiting College"}, std::pair{"HU", "Home University"}}) {
            TeamRecord t{};
            CopyField(t.id, id);
            CopyField(t.name, name);
            gDirectory.teams.Add(t);
        }
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
    }

    // Empties the match and makes it VC at HU on Mar 7, 2026.
    static void StartMatchOfTwoTeams(MoxtnGame& g) {
        g.Clear();
        CopyField(g.team[0].id, "VC");
        CopyField(g.team[0].name, "Visiting College");
        CopyField(g.team[1].id, "HU");
        CopyField(g.team[1].name, "Home University");
        CopyField(g.date, "Mar 7, 2026");
    }

    // Fills the match StartMatchOfTwoTeams began with one decided singles
    // line (MILLER, MO beats ADAMS, AL 6-2) and works out its score.
    static void AddOneSinglesLine(MoxtnGame& g) {
        std::strcpy(g.players[0][0].uni, "1");
        std::strcpy(g.players[0][0].name, "MILLER, MO");
        std::strcpy(g.players[1][0].uni, "10");
        std::strcpy(g.players[1][0].name, "ADAMS, AL");
        std::strcpy(g.singles[0].uni[0], "1");
        std::strcpy(g.singles[0].uni[1], "10");
        g.singles[0].sets[0][0] = 6;
        g.singles[0].sets[1][0] = 2;
        g.ComputeStats();
    }

    static std::string ReadFile(const std::string& path) { return testsupport::ReadBytes(path); }
    static void WriteFile(const std::string& path, const std::string& text) { testsupport::WriteBytes(path, text); }

    std::string start;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs files;
    RecordingProcesses processes;
    ScopedMessageBoxes scopedBoxes{&boxes};
    ScopedFileDialogs scopedFiles{&files};
    ScopedProcesses scopedProcesses{&processes};

private:
    std::filesystem::path oldCwd_;
    std::filesystem::path dir_;
};

// Tournament "T1", the Spring Open, of one quarter-final singles line (VC's
// MILLER, MO over HU's ADAMS, AL 8-3), saved and loaded into gGame; false
// when it could not be saved.
inline bool SaveAndLoadOneLineTournament() {
    MoxtnGame& g = gGame;
    g.Clear();
    g.tournament = 1;
    g.indivonly = 1;
    std::strcpy(g.team[0].id, "VC");
    std::strcpy(g.team[1].id, "TOUR");
    std::strcpy(g.tourName, "Spring Open");
    std::strcpy(g.date, "Apr 3, 2026");
    std::strcpy(g.location, "Lakeside");
    SinglesLineRecord& line = g.singles[0];
    std::strcpy(line.asflight, "QF");
    std::strcpy(line.teamId[0], "VC");
    std::strcpy(line.teamId[1], "HU");
    std::strcpy(line.name[0], "MILLER, MO");
    std::strcpy(line.name[1], "ADAMS, AL");
    line.sets[0][0] = 8;
    line.sets[1][0] = 3;
    if (!g.Save("T1")) return false;
    gGame.Load("T1");
    return true;
}
