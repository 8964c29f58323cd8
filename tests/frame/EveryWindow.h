// Every window of the program, each made fresh on demand, for the tests that
// check a rule over all of them (access keys, Enter, plain labels).
#pragma once

#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "frame/AboutAndOptions.h"
#include "frame/BackupForms.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/ConfDivs.h"
#include "frame/DetailsForms.h"
#include "frame/EdPlayer.h"
#include "frame/EditFile.h"
#include "frame/EditTeam.h"
#include "frame/HelpWindow.h"
#include "frame/ImportForms.h"
#include "frame/MainWindow.h"
#include "frame/PlayerEdit.h"
#include "frame/ReportWindow.h"
#include "frame/RosterEditor.h"
#include "frame/RosterMaint.h"
#include "frame/SeasonEditors.h"
#include "frame/SelectedMatchesForm.h"
#include "frame/TeamPickers.h"
#include "frame/TourEntry.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"
#include "tests/frame/GameEntryFixture.h"

namespace everywindow {

// Builds a table of labelled factories, one entry for each window state a test may want to look
// at. Building the table constructs no window; calling an entry's make does, and the caller then
// owns the result. Entries that need input read it from the shared data object, from the entry
// pointer or from the global gDirectory.teams, so windows made from the same table can see each
// other's changes to that state. Two entries do more than construct: the main window runs its
// creation step, and one report window is switched by a button click first.
struct NamedWindow {
    // Points at a string literal, so copies of an entry share the text and nobody frees it.
    const char* name;
    // Returning the base type lets windows of unrelated classes share one signature; deleting
    // through it works because QWidget's destructor is virtual.
    std::function<std::unique_ptr<QWidget>()> make;
};

// The windows, over data (which must outlive them); the tournament window
// works with entry.
inline std::vector<NamedWindow> EveryWindow(EveryWindowData& data, moxtn::TformGameEntry* entry) {
    using namespace moxtn;
    using Window = std::unique_ptr<QWidget>;
    // The lambdas outlive this call, so entry is captured by value: a reference to that parameter
    // would dangle once the function returns. Capturing data by reference is different, as it
    // refers to the caller's object.
    return {
        {"main window",
         [] {
             // Held by its own type until FormCreate has run, since that method can't be reached
             // through a QWidget pointer.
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
             // The button is looked up by object name at run time, so renaming it breaks this
             // entry without a compile error. click() emits its signal synchronously, so directly
             // connected handlers finish before the window is handed over.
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
