#include "season/RosterEdit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Paths.h"
#include "season/MoxConfiguration.h"
#include "season/MoxHooks.h"
#include "season/MoxUtilities.h"

namespace {

const char* const kClassCodes[] = {"FR", "SO", "JR", "SR"};
constexpr int kOtherClass = 4;

void WriteRosterRow(std::FILE* f, const char* a, const char* b, const char* c, const char* d) {
    std::fprintf(f, "%-20s %-4s %-40s %s\n", a, b, c, d);
}

}  // namespace

std::string PlayerPositionText(const PlayerRecord& player) {
    std::string text = player.pos;
    if (!StrIsBlank(player.pos2)) {
        if (!StrIsBlank(player.pos)) text += "/";
        text += player.pos2;
    }
    return text;
}

std::string RosterListLine(const PlayerRecord& p) {
    std::string line;
    for (const std::string& field : {std::string(p.uni), std::string(p.name), std::string(p.cls),
                                     std::string(p.active ? "Y" : ""), PlayerPositionText(p), std::string(p.height),
                                     std::string(p.weight), std::string(p.hometown), std::string(p.misc)})
        line += field + "\t";
    return line;
}

std::string RosterDuplicateWarning(const MoxRoster& roster) {
    const int n = roster.Count();
    for (int i = 0; i < n; ++i) {
        const PlayerRecord& a = *roster.PlayerAt(i);
        if (StrIsBlank(a.uni)) continue;
        for (int j = 0; j < n; ++j) {
            if (j != i && std::strcmp(a.uni, roster.PlayerAt(j)->uni) == 0)
                return std::string("Warning: duplicate uni # ") + a.uni + " in roster.";
        }
    }
    for (int i = 0; i < n; ++i) {
        const PlayerRecord& a = *roster.PlayerAt(i);
        if (StrIsBlank(a.name)) continue;
        for (int j = 0; j < n; ++j) {
            if (j != i && CompareNames(a.name, roster.PlayerAt(j)->name) == 0)
                return std::string("Warning: duplicate name ") + a.name + " in roster.";
        }
    }
    return {};
}

std::string DamagedRosterText(const MoxRoster& roster, const std::string& teamId, bool notSaved) {
    const ListDamage& damage = roster.Damage();
    if (!damage.Any()) return {};
    return "The roster of team " + teamId +
           " is shown as far as it could be read: " + (notSaved ? NotWrittenOverText(damage) : damage.Text()) + ".";
}

namespace {

// The message of a roster that was not saved, why being what the save (or
// MoxRoster::MaySave) said: not saved over a file that could not be read
// whole or was changed since it was read, else not written. A roster read
// again because another program saved it meanwhile no longer holds the
// change made here: the user is told to make it again. One that held no
// change of its own (its changes saved, or none made) lost nothing: it is
// said to be read again, and nothing is asked.
std::string RosterNotSavedText(const MoxRoster& roster, const std::string& teamId, const std::string& why) {
    if (roster.ReadAgain() && !roster.DroppedChange())
        return "The roster of team " + teamId + " " +
               platform::ReadAgainNothingLostText(platform::NameOf(roster.FilePath())) + ".";
    const bool refused = roster.ReadAgain() || roster.Damage().Any();
    return "The roster of team " + teamId + (refused ? " is not saved: " : " could not be written: ") + why +
           (roster.ReadAgain() ? std::string("; ") + kChangeAgain + "." : ".");
}

// Checks that the roster may be saved (MoxRoster::MaySave) and, when it may
// not, shows the refusal; true when it may.
bool CheckRosterMaySaveOrSay(MoxRoster& roster, const std::string& teamId) {
    std::string why;
    if (roster.MaySave(teamId, &why)) return true;
    ShowMessage(RosterNotSavedText(roster, teamId, why));
    return false;
}

}  // namespace

bool ApplyRoster(MoxRoster& roster, const std::string& teamId, bool check) {
    roster.SortRosterByUni();
    std::string why;
    const bool saved = roster.SaveRoster(teamId, &why);
    if (!saved) ShowMessage(RosterNotSavedText(roster, teamId, why));
    if (check) {
        const std::string warning = RosterDuplicateWarning(roster);
        if (!warning.empty()) ShowMessage(warning);
    }
    return saved;
}

void RewritePlayerNames(MoxRoster& roster, PlayerNameForm form) {
    for (int i = 0; i < roster.Count(); ++i) {
        char* name = roster.PlayerAt(i)->name;
        switch (form) {
            case PlayerNameForm::FirstLast: ToFirstLast(name); break;
            case PlayerNameForm::LastFirst: ToLastFirst(name); break;
            case PlayerNameForm::MixedCase: ToMixedCase(name); break;
            case PlayerNameForm::UpperCase: NormalizeName(name, false); break;
        }
        StrTrimRight(name);  // the normal forms are blank-padded
    }
}

namespace {

const char* const kRenameCaption = "Player name change";

// One line per rename left: the match files still holding the old name and,
// withRoster, a roster not saved with the new one.
std::string PendingText(const PendingRenames& pending, bool withRoster) {
    std::string text;
    for (const PendingRename& r : pending) {
        std::string line;
        if (!r.matches.empty())
            line = "'" + r.oldName + "' is still the name in " + StrJoin(r.matches, ", ") +
                   ", which could not be saved with '" + r.newName + "'.";
        if (withRoster && !r.rosterSaved)
            line += std::string(line.empty() ? "" : " ") + "The roster is not saved with '" + r.newName + "' yet.";
        if (!line.empty()) text += (text.empty() ? "" : "\r") + line;
    }
    return text;
}

// Pushes every pending rename again into the files it did not reach; those
// saved now leave its list.
void RetryRenames(const std::string& teamId, PendingRenames& pending) {
    for (PendingRename& r : pending) {
        if (r.matches.empty()) continue;
        const auto& push = FrameHooks().renamePlayerInGames;
        r.matches = push ? push(teamId, r.oldName, r.newName, &r.matches) : std::vector<std::string>{};
    }
}

// Saves the roster, marks the renames as saved in it, drops those that are
// done and, with tell, names the match files still holding an old name.
[[nodiscard]] bool SaveWithRenames(MoxRoster& roster, const std::string& teamId, bool check, PendingRenames& pending,
                                   bool tell) {
    const bool saved = ApplyRoster(roster, teamId, check);
    if (saved)
        for (PendingRename& r : pending) r.rosterSaved = true;
    std::erase_if(pending, [](const PendingRename& r) { return r.matches.empty() && r.rosterSaved; });
    if (const std::string left = PendingText(pending, false); tell && !left.empty())
        ShowMessage(left + "\r\rThe name is changed there at the next save of this roster.");
    return saved;
}

}  // namespace

bool OfferPlayerRename(MoxRoster& roster, const std::string& teamId, const std::string& oldName,
                       const std::string& newName, PendingRenames& pending) {
    if (StrIsBlank(oldName) || SameNameText(oldName, newName)) return false;
    // The match files would carry a name the roster file never gets.
    if (!CheckRosterMaySaveOrSay(roster, teamId)) return false;
    if (gConfig.AskYesNo("Change '" + oldName + "' to '" + newName + "' in all games?", kRenameCaption) != MsgYes)
        return false;
    // The files an earlier rename did not reach take the player's newest
    // name; renamed back to the name they hold, they are right as they are.
    for (PendingRename& r : pending)
        if (CompareNames(r.newName, oldName) == 0) r.newName = newName;
    std::erase_if(pending, [](const PendingRename& r) { return SameNameText(r.oldName, r.newName); });
    RetryRenames(teamId, pending);
    const auto& push = FrameHooks().renamePlayerInGames;
    if (push) {
        std::vector<std::string> left = push(teamId, oldName, newName, nullptr);
        pending.push_back({oldName, newName, std::move(left), false});
    }
    // The match files now carry the new name: a roster left unsaved would
    // come back with the old one. A save that fails is said by ApplyRoster,
    // and the rename stays pending (rosterSaved false) until a later save.
    (void)SaveWithRenames(roster, teamId, false, pending, true);
    return true;
}

bool ApplyRosterWithRenames(MoxRoster& roster, const std::string& teamId, bool check, PendingRenames& pending,
                            bool tell) {
    const bool retry =
        std::any_of(pending.begin(), pending.end(), [](const PendingRename& r) { return !r.matches.empty(); });
    if (retry && !CheckRosterMaySaveOrSay(roster, teamId)) return false;
    if (retry) RetryRenames(teamId, pending);
    return SaveWithRenames(roster, teamId, check, pending, tell);
}

bool MayCloseWithRenames(const PendingRenames& pending) { return MayCloseRoster("", true, pending); }

bool MayCloseRoster(const std::string& teamId, bool saved, const PendingRenames& pending) {
    std::string left = PendingText(pending, true);
    const bool rosterNamed =
        std::any_of(pending.begin(), pending.end(), [](const PendingRename& r) { return !r.rosterSaved; });
    if (!saved && !rosterNamed) {
        const std::string unsaved = "The roster of team " + teamId +
                                    " is not saved: the changes made here since it was last saved are lost when it "
                                    "closes.";
        left = left.empty() ? unsaved : unsaved + "\r" + left;
    }
    if (left.empty()) return true;
    // The match files a rename left are named; they stay as they are.
    const bool filesNamed = !PendingText(pending, false).empty();
    return AskBeforeDestroying(
               left + "\r\rClose the roster all the same?" + (filesNamed ? " What is named here stays as it is." : ""),
               pending.empty() ? "Roster not saved" : kRenameCaption) == MsgYes;
}

bool WriteRosterReport(MoxRoster& roster, const std::string& teamName, const std::string& path, std::string* error) {
    roster.SortRosterByName();
    std::string reason;
    std::FILE* f = gConfig.OpenFile(path, "w", 0, &reason);
    if (!f) {
        if (error) *error = ReportNotWrittenText(path, reason);
        return false;
    }
    gConfig.WriteReportFont(f, 10, 0);
    std::fprintf(f, "%s\n\n", StrCenter(teamName + " Team Roster", 80).c_str());
    std::fprintf(f, "<bold>\n");
    WriteRosterRow(f, "Player", "Year", "Hometown/School", "Miscellaneous");
    std::fprintf(f, "</bold>\n");
    for (int i = 0; i < roster.Count(); ++i) {
        const PlayerRecord& p = *roster.PlayerAt(i);
        if (p.active) WriteRosterRow(f, p.name, p.cls, p.hometown, p.misc);
    }
    if (gConfig.CloseFile(f, &reason)) return true;
    if (error) *error = ReportNotWrittenText(path, reason, true);
    return false;
}

void ShowRosterReport(MoxRoster& roster, const std::string& teamName, MoxWindow* owner) {
    const std::string path = gConfig.ReportFilePath("roster.tem");
    std::string error;
    if (WriteRosterReport(roster, teamName, path, &error))
        gUtilities.ShowReport(owner, path, "Team Roster", 0, false);
    else
        ShowMessage(error);
}

int PlayerClassChoice(const std::string& cls) {
    const std::string upper = platform::AsciiUpper(cls);
    for (int i = 0; i < kOtherClass; ++i)
        if (upper == kClassCodes[i]) return i;
    return kOtherClass;
}

std::string PlayerClassText(int choice, const std::string& other) {
    if (choice >= 0 && choice < kOtherClass) return kClassCodes[choice];
    return platform::AsciiUpper(other);
}

std::string PlayerEntryError(const std::string& uni, const std::string& name, bool noUni) {
    if (!noUni && StrIsBlank(StrTrim(uni))) return "Enter a value for Uni";
    if (StrIsBlank(StrTrim(name))) return "Enter a value for Name";
    return {};
}
