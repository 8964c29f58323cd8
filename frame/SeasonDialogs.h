// The season dialogs as the main window reaches them: selected matches,
// conference divisions and career records. The dialogs are created once at
// start and kept for the run; each entry point fills its dialog from the
// season objects and shows it.
#pragma once

class MoxtnSeason;

namespace moxtn {

class TformSelectedMatches;
class TformConfDivs;
class TformCareerRecords;

// Fills the dialog from the master games list and shows it modally; the
// picks stay in the dialog and decide the "Selected matches" include mode.
void ShowSelectedMatchesDialog(TformSelectedMatches* dialog);
// Empties the dialog's list of selected matches (after a change of season
// directory).
void ClearSelectedMatches(TformSelectedMatches* dialog);
// Fills the divisions dialog from the conference season and shows it modally.
void ShowConfDivsDialog(TformConfDivs* dialog, MoxtnSeason& confSeason);
// Binds the career objects to the records dialog and shows it modally.
void ShowCareerRecordsDialog(TformCareerRecords* dialog, MoxtnSeason& careerSeasons, MoxtnSeason& careerTotals);
// Reads "tncar.ini" of the career folder into the records dialog's controls
// (defaults when the file is missing).
void LoadCareerRecordSettings(TformCareerRecords* dialog);

}  // namespace moxtn
