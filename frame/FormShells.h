// The forms and data modules that live for the whole run, created once at
// start in a fixed order.
#pragma once

#include "frame/CareerRecordsDialog.h"
#include "frame/ConfDivs.h"
#include "frame/DetailsForms.h"
#include "frame/EdPlayer.h"
#include "frame/GameEntry.h"
#include "frame/HelpWindow.h"
#include "frame/ImportForms.h"
#include "frame/SeasonEditors.h"
#include "frame/SelectedMatchesForm.h"
#include "frame/TourEntry.h"
#include "frame/TourHeadings.h"
#include "frame/TourTeamDialog.h"

class TdmodSeason;

namespace moxtn {

class TformMain;

// The season file module of the statistics library, made in its place in
// the order and kept until the program ends.
extern ::TdmodSeason* dmodSeason;
extern TformEdPlayer* formEdPlayer;
extern TformEditSeason* formEditSeason;
extern TformImportEdit* formImportEdit;
extern TformRearrange* formRearrange;
extern TformSinglesDetails* formSinglesDetails;
extern TformDoublesDetails* formDoublesDetails;
extern TformSelectedMatches* formSelectedMatches;
extern TformImportRoster* formImportRoster;
extern TformConfDivs* formConfDivs;
extern TformCareerRecords* formCareerRecords;
extern TformEditSqSeason* formEditSqSeason;
extern TformEditVbSeason* formEditVbSeason;

// Creates the main window (running its creation handler) and then the other
// forms and data modules, in the program's order (the match file module
// dmodGame is a static object of the match library).
void CreateApplicationForms();
// Frees them in reverse order.
void DestroyApplicationForms();

// The program entry: initialises the application, creates the forms and data
// modules in order, shows the main window and runs the event loop until the
// main window closes. An exception that escapes is shown and ends the
// program. Returns 0 in both cases.
int WinMain(int argc, char** argv);

}  // namespace moxtn
