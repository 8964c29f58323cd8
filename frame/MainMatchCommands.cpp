// The main window's match commands: the season team, a new dual match, a
// stored match opened for editing, the match of the match reports and the
// deletion of a match.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "common/StrUtils.h"
#include "frame/GameEntry.h"
#include "frame/MainTabMatchReports.h"
#include "frame/MainTabResults.h"
#include "frame/MainTabSeason.h"
#include "frame/MainTabUtilities.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/TourEntry.h"
#include "match/MoxtnGame.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/qt/QtText.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxLists.h"
#include "stats/Season.h"

namespace moxtn {

// The season, results, match report and utilities tabs must exist by now, since their buttons are
// used here.
void TformMain::ConnectMatchCommands() {
    Command(season_->btnSeasonTeam, &TformMain::btnSeasonTeamClick);
    Command(results_->btnNewGame, &TformMain::btnNewGameClick);
    Command(results_->btnNewTour, &TformMain::btnNewTourClick);
    Command(results_->btnLoadGame, &TformMain::btnLoadGameClick);
    Command(matchReports_->btnEventSelectGame, &TformMain::btnEventSelectGameClick);
    Command(matchReports_->btnEventBox1, &TformMain::btnEventBox1Click);
    Command(matchReports_->btnPre, &TformMain::btnPreClick);
    Command(utils_->btnDelete, &TformMain::btnDeleteClick);
}

// Only the id is stored; the name serves the label, as in "ABC - Some Team". Cancelling keeps both
// the setting and the label.
void TformMain::btnSeasonTeamClick() {
    const std::optional<TeamRecord> team = MoxTeamsList::PickTeam(gDirectory.teams, this, true);
    if (!team) return;
    const std::string id(FieldText(team->id));
    Store(pref::kSeasonTeam, id);
    season_->lblSeasonTeam->setText(ToQString(id + " - " + std::string(FieldText(team->name))));
}

// Runs the entry window on the shared gGame, which the caller must have cleared or loaded
// beforehand. The page is chosen before editing starts, and the main window comes back when
// EditGame returns.
void TformMain::RunGameEntry(const char* page) {
    hide();
    formGameEntry->ShowPage(page);
    formGameEntry->EditGame(&gGame, true);
    show();
    raise();
    activateWindow();
}

void TformMain::btnNewGameClick() {
    // Clearing comes first, as it would wipe the flags and the date set below. The sport flags are
    // taken from the season tab's boxes at this moment.
    gGame.Clear();
    if (season_->cbSquash->isChecked()) gGame.squash = 1;
    if (season_->cbSandvb->isChecked()) gGame.sandvb = 1;
    std::string today = FormatToday();
    // With the second date format chosen, today's date is normalized before it goes into the
    // record; otherwise it stays as FormatToday gives it.
    if (results_->rgDateFormat->ItemIndex() == 1) today = NormalizeDate(today);
    SetField(gGame.date, today);
    gGame.format = 1;
    gGame.doublesone = results_->cbDoublesOneDefault->isChecked() ? 1 : 0;
    RunGameEntry("tbIdent");
}

// The tournament counterpart of RunGameEntry, with the same hide and show steps around the same
// gGame.
void TformMain::RunTourEntry(const char* page) {
    hide();
    formTourEntry->ShowPage(page);
    formTourEntry->EditTournament(&gGame);
    show();
    raise();
    activateWindow();
}

// Differs from a new dual match in its flags: the match is marked as a tournament with individual
// play only, indwlt follows the sandvb box, and doublesone is 0 whatever the default box on the
// results tab says.
void TformMain::btnNewTourClick() {
    gGame.Clear();
    if (season_->cbSquash->isChecked()) gGame.squash = 1;
    if (season_->cbSandvb->isChecked()) gGame.sandvb = 1;
    gGame.indwlt = season_->cbSandvb->isChecked() ? 1 : 0;
    std::string today = FormatToday();
    if (results_->rgDateFormat->ItemIndex() == 1) today = NormalizeDate(today);
    SetField(gGame.date, today);
    gGame.format = 1;
    gGame.tournament = 1;
    gGame.indivonly = 1;
    gGame.doublesone = 0;
    gGame.suspended = 0;
    RunTourEntry("tbIdent");
}

namespace {

// Loads match id into gGame; false, with a message naming its file, when
// the reader refused the file (not a regular file, larger than any match
// file): there is nothing of it to show or to save back.
bool LoadChosenMatch(const std::string& id) {
    // Only a refusal by the reader counts as failure here. The message is put together before
    // gGame is cleared, because it takes the reason from gGame.
    gGame.Load(id);
    if (gGame.LastReadRefusal().empty()) return true;
    ShowMessage("The match file " + id + "." + gConfig.gameExt + " " + platform::NotReadText(gGame.LastReadRefusal()) +
                ".");
    gGame.Clear();
    return false;
}

}  // namespace

// Gives an index into gDirectory.games, negative when no match was chosen. The import commands use
// it too.
int TformMain::ChooseMatch() { return MoxGamesList::SelectGameDialog(gDirectory.games, this, gConfig.gamesListName); }

void TformMain::btnLoadGameClick() {
    const int index = ChooseMatch();
    if (index < 0) return;
    const GamesListEntry* entry = gDirectory.games.GameAt(index);
    if (!entry) return;
    // After a refused file gGame is empty, so no entry window may be opened on it.
    if (!LoadChosenMatch(std::string(FieldText(entry->id)))) return;
    // The loaded record itself decides which window opens; both start on a singles page rather
    // than the "tbIdent" page used for a new match.
    if (gGame.IsTournament())
        RunTourEntry("tbSingles");
    else
        RunGameEntry("tbSinglesResults");
}

// Loads the match for the reports and shows it on the label. Cancelling the choice keeps the
// present match and label, while a refused file clears gGame and leaves the label as it was.
void TformMain::btnEventSelectGameClick() {
    const int index = ChooseMatch();
    if (index < 0) return;
    const GamesListEntry* entry = gDirectory.games.GameAt(index);
    if (!entry) return;
    gGame.Clear();
    if (!LoadChosenMatch(std::string(FieldText(entry->id)))) return;
    const std::string text = std::string(gGame.TeamName(0)) + " vs " + gGame.TeamName(1) + "\r(" + gGame.GameDate() +
                             " at " + gGame.Location() + ") [" + gGame.fileName + "]";
    std::string shown = text;
    // The text is built with a carriage return between the teams and the details; the label needs
    // a line feed to break there.
    for (char& c : shown)
        if (c == '\r') c = '\n';
    matchReports_->lblEventGame->setText(ToQString(shown));
}

void TformMain::RunMatchReport(MatchReportWriter writer, const char* fileName, const char* caption, bool waitCursor) {
    // A match already in gGame is reported without asking, even if another command loaded it. The
    // choice is offered only when there is no file name, and the second test catches a cancelled
    // choice or a refused file.
    if (gGame.fileName.empty()) {
        btnEventSelectGameClick();
        if (gGame.fileName.empty()) {
            ShowMessage("Select a match.");
            return;
        }
    }
    WriteAndShowMatchReport(this, gGame, writer, fileName, caption, waitCursor);
}

void TformMain::btnEventBox1Click() { RunMatchReport(WriteBoxScore, "game.box", "Match Results", true); }

void TformMain::btnPreClick() { RunMatchReport(WritePreMatchReport, "game.pre", "Pre-match information", false); }

// Deletes in a fixed order: read the match, ask, check that the file is unchanged, take the match
// off the lists, and remove the file last. Each failure stops the steps after it.
void TformMain::btnDeleteClick() {
    const int index = ChooseMatch();
    if (index < 0) return;
    const GamesListEntry* entry = gDirectory.games.GameAt(index);
    if (!entry) return;
    const std::string id(FieldText(entry->id));
    const std::string desc(FieldText(entry->desc));
    // The match goes as it was read when the question was asked: one saved
    // since (by another program or window) is not deleted.
    auto match = std::make_unique<MoxtnGame>();
    match->Clear();
    match->Load(id);
    if (AskBeforeDestroying("Delete match " + id + " - " + desc + "?", "Delete match") != MsgYes) return;
    std::string path;
    // The file is compared with what was read before the question, ahead of any change to the
    // lists. A refused file was not read, so there is nothing to compare; it passes on to the
    // lists and is dealt with at the end.
    if (match->GamePath(id, path) && match->LastReadRefusal().empty() &&
        !platform::StillAsRead(platform::AsReadAt(match->FileRead(), path), path)) {
        ShowMessage("Match " + id +
                    " is not deleted: " + platform::ChangedSinceReadNotRemovedText(platform::NameOf(path)) + ".");
        return;
    }
    // The file goes only once no list still names the match, so a list that
    // keeps its entry never names a match that is gone.
    const std::string lists[] = {gConfig.gamesListName, match->TeamId(0), match->TeamId(1)};
    for (const std::string& list : lists) {
        std::string why;
        // False without a reason is not taken as a failure, and the loop goes on. With a reason it
        // stops: if the second list fails, the match is already off the master list, but the third
        // list and the file are untouched.
        if (!RemoveGameFromList(id, list, &why) && !why.empty()) {
            ShowMessage("Match " + id + " is still in the match list " + list + ": " + why + ".");
            return;
        }
    }
    std::string why;
    // Without a path there is no file to remove, and the command ends with the lists updated.
    if (path.empty()) return;
    // A file the reader refused is kept and the reason shown, although the lists no longer name
    // it.
    if (!match->LastReadRefusal().empty())
        why = "it " + platform::NotReadText(match->LastReadRefusal());
    else if (platform::RemoveFileAsRead(platform::AsReadAt(match->FileRead(), path), &why))
        return;
    ShowMessage("Cannot delete the match file " + path + ": " + why + ".");
}

}  // namespace moxtn
