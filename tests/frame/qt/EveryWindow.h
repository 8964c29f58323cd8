// Every window of the program, each made fresh on demand, for the tests that
// check a rule over all of them (access keys, Enter, plain labels).
#pragma once

#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "frame/MoxLists.h"
#include "frame/qt/BackupForms.h"
#include "frame/qt/CareerRecordsDialog.h"
#include "frame/qt/ConfDivs.h"
#include "frame/qt/Dialogs.h"
#include "frame/qt/EdPlayer.h"
#include "frame/qt/EditFile.h"
#include "frame/qt/EditTeam.h"
#include "frame/qt/HelpWindow.h"
#include "frame/qt/ImportForms.h"
#include "frame/qt/MainWindow.h"
#include "frame/qt/PlayerEdit.h"
#include "frame/qt/ReportWindow.h"
#include "frame/qt/RosterEditor.h"
#include "frame/qt/RosterMaint.h"
#include "frame/qt/SeasonEditors.h"
#include "frame/qt/SelectedMatchesForm.h"
#include "frame/qt/TeamPickers.h"
#include "frame/qt/TourEntry.h"
#include "frame/qt/TourHeadings.h"
#include "frame/qt/TourTeamDialog.h"
#include "match/qt/DetailsForms.h"
#include "tests/frame/qt/GameEntryFixture.h"

namespace everywindow {

// Builds a table that pairs a readable name with a factory, so a test can loop over it, make one
// window at a time and let it go before the next. Building the table constructs no window; the
// forms come into being when a factory is called, and the caller owns the result. Several
// factories work on the caller's data, and the roster maintenance one on the global gDirectory, so
// a change made through one window can be seen by a window made later from the same data.
struct NamedWindow {
    const char* name;
    // Typed as QWidget so that unlike forms fit in one table; QWidget's virtual destructor still
    // destroys the whole form through this pointer.
    std::function<std::unique_ptr<QWidget>()> make;
};

// The windows, over data (which must outlive them); the tournament window
// works with entry.
inline std::vector<NamedWindow> EveryWindow(EveryWindowData& data, moxtn::TformGameEntry* entry) {
    using namespace moxtn;
    using Window = std::unique_ptr<QWidget>;
    // The lambdas capture data by reference, which means the caller's object, but entry by value:
    // it is a parameter of this function, and a reference to it would dangle once the table is
    // returned. They must also stay copyable, because std::function and the braced list both copy
    // them.
    return {
        {"main window",
         [] {
             // Kept under its own type until FormCreate has run, since the constructor does not
             // call for that second step and a QWidget pointer could not reach it.
             auto main = std::make_unique<TformMain>();
             main->FormCreate();
             return Window(std::move(main));
         }},
        {"results entry", [] { return Window(new TformGameEntry); }},
        {"tournament entry", [entry] { return Window(new TformTourEntry(nullptr, entry)); }},
        {"singles details", [] { return Window(new TformSinglesDetails); }},
        {"doubles details", [] { return Window(new TformDoublesDetails); }},
        {"tournament team", [] { return Window(new TformEdTeam); }},
        {"tournament headings", [] { return Window(new TformTourHdg); }},
        {"help", [] { return Window(new TformHelp); }},
        {"roster maintenance", [] { return Window(new TformMoxRmaint(nullptr, &gDirectory.teams)); }},
        {"roster editor", [&data] { return Window(new TformMoxRoster(nullptr, &data.roster)); }},
        {"roster player", [&data] { return Window(new TformMoxPlEdit(nullptr, &data.player, &data.team)); }},
        {"line-up player", [] { return Window(new TformEdPlayer); }},
        {"team information", [&data] { return Window(new TformMoxEditTeam(nullptr, &data.team)); }},
        {"team picker", [] { return Window(new TformSelectTeam(nullptr)); }},
        {"match picker", [] { return Window(new TformMoxSelGame(nullptr)); }},
        {"backup", [] { return Window(new TformMoxBackup(nullptr)); }},
        {"restore", [] { return Window(new TformMoxRestore(nullptr)); }},
        {"about", [] { return Window(new TformMoxAbout(nullptr)); }},
        {"general options", [] { return Window(new TformMoxDirOptions(nullptr)); }},
        {"text editor", [&data] { return Window(new TformMoxEditFile(nullptr, false, data.textFile)); }},
        {"input prompt", [] { return Window(new TformMoxInputField(nullptr)); }},
        {"match import", [] { return Window(new TformImportEdit); }},
        {"rearrange", [] { return Window(new TformRearrange); }},
        {"roster import", [] { return Window(new TformImportRoster); }},
        {"report window", [&data] { return Window(new TformReport(nullptr, "Report", "", &data.reportLines)); }},
        {"report window while editing",
         [&data] {
             auto report = std::make_unique<TformReport>(nullptr, "Report", "", &data.reportLines);
             // The editing state counts as a window of its own, reached as a user would by
             // clicking the button; this relies on a button whose object name is btnEdit.
             report->findChild<QPushButton*>("btnEdit")->click();
             return Window(std::move(report));
         }},
        {"tennis season editor", [] { return Window(new TformEditSeason); }},
        {"squash season editor", [] { return Window(new TformEditSqSeason); }},
        {"beach volleyball season editor", [] { return Window(new TformEditVbSeason); }},
        {"selected matches", [] { return Window(new TformSelectedMatches); }},
        {"conference divisions", [] { return Window(new TformConfDivs); }},
        {"career records", [] { return Window(new TformCareerRecords); }},
    };
}

}  // namespace everywindow
