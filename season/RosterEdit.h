// What the roster editor and its player dialog do to a roster, apart from
// showing it: the list lines, the duplicate warning, saving, the name forms,
// the roster report "roster.tem", and the checks and class choice of the
// player dialog. The windows call these and show the result.
#pragma once

#include <string>
#include <vector>

#include "season/Roster.h"

class MoxWindow;

// ---- list lines

// The position, "/" and the second position; either alone when the other
// is blank.
std::string PlayerPositionText(const PlayerRecord& player);
// Uni, name, class, "Y" when active, position text, height, weight, home
// town, miscellaneous, each followed by a tab.
std::string RosterListLine(const PlayerRecord& player);

// ---- a roster that could not be read whole

// What a window that shows a roster read from a damaged file says: "The
// roster of team NSU is shown as far as it could be read: NSU.xtr could not
// be read to its end."; with notSaved, the reason why it is not saved
// instead of the plain finding. "" when the roster read whole.
std::string DamagedRosterText(const MoxRoster& roster, const std::string& teamId, bool notSaved = false);

// ---- saving

// The warning for the first pair of players with the same uni (exact text),
// else for the first pair with the same name (CompareNames); "" for none.
std::string RosterDuplicateWarning(const MoxRoster& roster);
// Sorts by uni and writes the roster file of teamId; with check, then warns
// about duplicates (the file is written all the same). A file that cannot be
// written is reported, as is a roster loaded from a file that could not be
// read whole, which is never written over, or from a file changed since it
// was read (MoxRoster::ReadAgain: the roster is read again). True when it
// was written.
[[nodiscard]] bool ApplyRoster(MoxRoster& roster, const std::string& teamId, bool check);

// ---- names

enum class PlayerNameForm { FirstLast, LastFirst, MixedCase, UpperCase };
// Rewrites every player's name in one form ("Upper case": the normalised
// name, last name first, no blank after the comma).
void RewritePlayerNames(MoxRoster& roster, PlayerNameForm form);

// ---- a renamed player in the match files

// A player rename carried into the team's match files that is not finished:
// matches that still hold the old name because they could not be saved
// (disk full, say), or a roster not saved with the new name since. The
// roster editor keeps them while it is open and tries them again at each
// save of the roster.
struct PendingRename {
    std::string oldName;
    std::string newName;
    std::vector<std::string> matches;  // ids of the match files still holding oldName
    bool rosterSaved = false;
};
using PendingRenames = std::vector<PendingRename>;

// Called after a player's name was edited from oldName: when oldName was not
// blank and the name changed, asks whether to change it in all games; on Yes
// the new name is pushed into every match of the team (renamePlayerInGames
// hook) and the roster is saved at once (as by ApplyRosterWithRenames), so
// roster and match files agree. A rename of a name that an unfinished rename
// gave follows on: the files still holding the first name get the last. The
// matches the push could not save stay in pending and a message names them.
// True when the name was pushed. A roster that cannot be saved (its file
// could not be read whole, or was changed since it was read: the roster is
// then read again) pushes nothing: the refusal is shown instead.
bool OfferPlayerRename(MoxRoster& roster, const std::string& teamId, const std::string& oldName,
                       const std::string& newName, PendingRenames& pending);

// The roster editor's save: the pending renames are tried again on the match
// files they did not reach (only when the roster may be saved; else its
// refusal is shown and nothing is written), then ApplyRoster. Renames that
// reached every file and whose roster was saved since are done and dropped;
// with tell, one message names the match files that still hold an old name.
// True when the roster was written.
[[nodiscard]] bool ApplyRosterWithRenames(MoxRoster& roster, const std::string& teamId, bool check,
                                          PendingRenames& pending, bool tell = true);

// Asked as the roster editor closes: with renames not finished, names what
// is left and asks whether to close all the same (No is the default). True
// when the editor may close.
bool MayCloseWithRenames(const PendingRenames& pending);

// Asked as "Okay" closes the roster editor: MayCloseWithRenames, and also
// when the roster could not be saved (saved false: a full disk, a file that
// did not read to its end), whose changes would be lost. True when the editor
// may close.
bool MayCloseRoster(const std::string& teamId, bool saved, const PendingRenames& pending);

// ---- roster report

// Writes the roster report to path in report markup: font lines for size
// 10, the centred title "<team name> Team Roster", then the heading and one
// line per active player, in name order (the roster is left sorted by name).
// It is the one report written without a ReportRun (stats/ReportRun.h lies
// above this layer), through MoxConfiguration::OpenFile and CloseFile. False
// when the file could not be created or written whole (the old report is
// then kept; error, when given, names it and says why).
[[nodiscard]] bool WriteRosterReport(MoxRoster& roster, const std::string& teamName, const std::string& path,
                                     std::string* error = nullptr);
// Writes "roster.tem" in the reports folder and shows it in a report window
// captioned "Team Roster", also when reports go to the viewer (the report
// commands of frame/ReportCommands.h name it as their exception); one that
// could not be written is named in a message instead.
void ShowRosterReport(MoxRoster& roster, const std::string& teamName, MoxWindow* owner);

// ---- player dialog

// Radio choice of a class: 0 "FR", 1 "SO", 2 "JR", 3 "SR" (compared in upper
// case), 4 any other text.
int PlayerClassChoice(const std::string& cls);
// The class stored for a choice: the four codes, or the other text in upper
// case.
std::string PlayerClassText(int choice, const std::string& other);
// The message for a player that cannot be stored ("Enter a value for Uni"
// unless unis are off, then "Enter a value for Name"), or "".
std::string PlayerEntryError(const std::string& uni, const std::string& name, bool noUni);
