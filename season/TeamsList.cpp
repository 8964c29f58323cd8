/*
 * Reads the season's teams list file into records, looks them up, checks and sorts them, and
 * writes them back as XML. A load also keeps what was read of the file and the damage found, which
 * MaySave and SaveTeamsList hand to the shared list-file code with a callback that loads the list
 * again. The sorts reorder the list itself, so they change what an index means and the order a
 * later save writes.
 */
#include "season/TeamsList.h"

#include <cstring>
#include <unordered_map>

#include "common/StrUtils.h"
#include "common/XmlWriter.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/PutInPlaceLock.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/SeasonFileNames.h"

using namespace listfile;
using platform::AsciiLower;

namespace {

void ShowTeamMessage(const std::string& text) { ShowMessageBox(text, gConfig.shortName, MsgButtons::Ok); }

// Plain byte order: "T10" comes before "T9", and "Zeta" before "alpha".
bool ByteLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

}  // namespace

MoxTeamsList::MoxTeamsList() { GalListInit(this); }

MoxTeamsList::~MoxTeamsList() { GalListFree(this); }

void MoxTeamsList::TeamsListPath(std::string& out) const {
    out = platform::ResolveExisting(gConfig.dataDir, gConfig.teamsListName + "." + gConfig.teamsExt);
}

std::string MoxTeamsList::TeamsListPath() const {
    std::string out;
    TeamsListPath(out);
    return out;
}

void MoxTeamsList::Clear() {
    GalListFree(this);
    loadFindings_.Clear();
    unread_ = {};
    asRead_ = {};
}

void MoxTeamsList::Add(const TeamRecord& team) { GalListAddRecord(this, team); }

void MoxTeamsList::LoadTeamsList() {
    gConfig.ShowStatus("Teams list");
    Clear();
    loadFindings_.Clear();
    const std::string path = TeamsListPath();
    std::string reason;
    // Entries go into this list while the parse runs. After damage this method leaves those
    // already added in place, and unread_ marks the list as incomplete.
    const auto parse = [this](const std::string& text) { return ParseTeamsText(text, gConfig.teamsRoot, *this); };
    if (ReadListFile(path, parse, reason, &asRead_) == ListRead::kDamaged) {
        unread_ = {platform::NameOf(path), reason};
        loadFindings_.Add(LeftOutKind::kFile, unread_.file, unread_.Finding());
    }
    // A team id listed twice: the first entry is the one every lookup finds.
    std::unordered_map<std::string, int> seen;
    // Counting to exactly 2 reports an id once however often it recurs: three entries of "AB"
    // count 1, 2, 3 and give one finding. "AB" and "ab" are two ids here.
    for (int i = 0; i < count; ++i)
        if (++seen[TeamAt(i)->id] == 2)
            loadFindings_.Add(LeftOutKind::kTeam, TeamAt(i)->id, "only its first entry counts");
    if (loadFindings_.Empty()) return;
    const std::string text = LoadStatus();
    // Logged whatever the diagnostics level: at program start the list is
    // read before the level is set.
    gDiagnostics.Log("Teams list: " + text, 0);
    gConfig.ShowStatus(text);
}

std::string MoxTeamsList::LoadStatus() const { return loadFindings_.Summary(); }

bool MoxTeamsList::MaySave(std::string* error) {
    // The callback may replace the list's contents, so a caller must not go on with an index or
    // record pointer taken before when ReadAgain is true.
    return MaySaveList(unread_, asRead_, TeamsListPath(), {}, error, readAgain_, [this] { LoadTeamsList(); });
}

bool MoxTeamsList::SaveTeamsList(std::string* error) {
    return SaveListFile(
        unread_, asRead_, TeamsListPath(), {}, gConfig.teamsRoot, error, readAgain_, [this] { LoadTeamsList(); },
        [this](std::FILE* f) {
            for (int i = 0; i < count; ++i) {
                const TeamRecord& t = *TeamAt(i);
                XmlOpenElement(f, "team");
                XmlStrAttr(f, "id", t.id);
                XmlStrAttr(f, "code", t.code);
                // false leaves out the code, which is already written above; an XML element may
                // not carry one attribute twice.
                WriteTeamAttributes(f, t, false);
                XmlCloseLeaf(f, "team");
            }
        });
}

bool MoxTeamsList::AddTeamAndSave(const TeamRecord& team, std::string* error) {
    // What an earlier save found says nothing of this one (which may not get
    // as far as a save).
    readAgain_ = false;
    const std::string path = TeamsListPath();
    // Taken before the file is compared and held until return, so a program that takes the same
    // lock cannot save between the compare and this save.
    const platform::PutInPlaceLock step(path);
    if (!ListStepTaken(step, path, error)) return false;
    if (!FileUnchanged()) LoadTeamsList();
    // An id already listed counts as success: nothing is written, and the other fields of team are
    // neither compared nor stored.
    if (FindTeam(team.id)) return true;
    Add(team);
    return SaveTeamsList(error);
}

bool MoxTeamsList::FileUnchanged() const {
    const std::string path = TeamsListPath();
    return platform::StillAsRead(platform::AsReadAt(asRead_, path), path);
}

TeamRecord* MoxTeamsList::TeamAt(int i) const { return static_cast<TeamRecord*>(GalListItem(this, i)); }

// Compares exact bytes, case included. Of two entries with one id the first in the present order
// is found, so a sort by name can change which one that is.
TeamRecord* MoxTeamsList::FindTeam(const std::string& id) const {
    for (int i = 0; i < count; ++i) {
        TeamRecord* t = TeamAt(i);
        if (id == t->id) return t;
    }
    return nullptr;
}

// Trims the caller's record in place before the checks, so an id of blanks counts as missing and
// the caller goes on with the trimmed text. The first failed check shows its message and ends the
// method.
bool MoxTeamsList::ValidateTeam(TeamRecord* team) {
    StrTrim(team->id);
    StrTrim(team->name);
    StrTrim(team->code);
    StrTrim(team->site);
    StrTrim(team->conf);
    StrTrim(team->coach);
    if (StrIsBlank(team->id)) {
        ShowTeamMessage("Team ID must be filled in.");
        return false;
    }
    if (StrIsBlank(team->name)) {
        ShowTeamMessage("Team name must be filled in.");
        return false;
    }
    // The id names the team's roster and games list files; the master
    // games list's name would make the team share that file.
    const std::string id = team->id;
    // Case is ignored because file names are found that way: with a master list named "games", a
    // team "GAMES" would find the same file.
    if (!IsUsableId(id) || AsciiLower(id) == AsciiLower(gConfig.gamesListName)) {
        ShowTeamMessage("'" + id + "' is a reserved name.");
        return false;
    }
    return true;
}

void MoxTeamsList::SortById(GalList* list) {
    StableSortList<TeamRecord>(list, [](const TeamRecord& a, const TeamRecord& b) { return ByteLess(a.id, b.id); });
}

void MoxTeamsList::SortByCode(GalList* list) {
    StableSortList<TeamRecord>(list, [](const TeamRecord& a, const TeamRecord& b) { return ByteLess(a.code, b.code); });
}

void MoxTeamsList::SortByName(GalList* list) {
    StableSortList<TeamRecord>(list, [](const TeamRecord& a, const TeamRecord& b) { return ByteLess(a.name, b.name); });
}

void MoxTeamsList::SortByConfTeam(GalList* list) {
    StableSortList<TeamRecord>(list, [](const TeamRecord& a, const TeamRecord& b) {
        const bool ca = a.confteam != 0, cb = b.confteam != 0;
        // When the flags differ, ca is true exactly if a is the conference team, which puts it
        // first.
        if (ca != cb) return ca;
        return ByteLess(a.name, b.name);
    });
}

void MoxTeamsList::SortBySite(GalList* list) {
    StableSortList<TeamRecord>(list, [](const TeamRecord& a, const TeamRecord& b) {
        const int c = std::strcmp(a.site, b.site);
        return c != 0 ? c < 0 : ByteLess(a.name, b.name);
    });
}

void MoxTeamsList::SortByConf(GalList* list) {
    StableSortList<TeamRecord>(list, [](const TeamRecord& a, const TeamRecord& b) {
        const int c = std::strcmp(a.conf, b.conf);
        return c != 0 ? c < 0 : ByteLess(a.name, b.name);
    });
}

// Gives -1 when no dialog hook is set. The index is resolved after the dialog returns, in the list
// as it stands then; a negative one leaves the current team as it was.
int MoxTeamsList::SelectTeamDialog(MoxTeamsList& list, MoxWindow* owner, bool setCurrent) {
    if (!FrameHooks().selectTeam) return -1;
    const int index = FrameHooks().selectTeam(list, owner);
    if (index >= 0 && setCurrent) {
        if (TeamRecord* t = list.TeamAt(index)) SetCurrentTeam(list, t->id);
    }
    return index;
}

// Returns a copy, so a later sort or reload of the list does not change what the caller holds.
std::optional<TeamRecord> MoxTeamsList::PickTeam(MoxTeamsList& list, MoxWindow* owner, bool setCurrent) {
    const int index = SelectTeamDialog(list, owner, setCurrent);
    const TeamRecord* team = index >= 0 ? list.TeamAt(index) : nullptr;
    if (!team) return std::nullopt;
    return *team;
}

void SetCurrentTeam(MoxTeamsList& /*list*/, const std::string& id) {
    gDirectory.Team = id;
    gDirectory.MarkSet(MoxDirectory::ProfileKey::kTeam);
    gDirectory.SaveProfile();
}

bool ParseTeamsText(const std::string& text, const std::string& root, MoxTeamsList& list) {
    return ReadRooted(&TdmodMoxDirParse::xmlParseTeams, text, root,
                      [&](const std::string& element, const XmlAttributes& attrs) {
                          if (element != "team") return;
                          // Zeroed first, so an attribute the element lacks reads as empty text or
                          // 0.
                          TeamRecord t{};
                          ReadTeamAttributes(attrs, t, TeamCode::kRead);
                          list.Add(t);
                      });
}

namespace listfile {

// Matches names with ASCII case aside and skips unknown ones, as it does "code" unless kRead is
// given. An absent attribute leaves its field alone, so t must be initialized beforehand.
void ReadTeamAttributes(const XmlAttributes& attrs, TeamRecord& t, TeamCode code) {
    for (int i = 1; i <= attrs.Count(); ++i) {
        const std::string n = AsciiLower(attrs.Name(i));
        const std::string_view v = attrs.Value(i);
        if (n == "id")
            CopyField(t.id, v);
        else if (n == "name")
            CopyField(t.name, v);
        else if (n == "code" && code == TeamCode::kRead)
            CopyField(t.code, v);
        else if (n == "site")
            CopyField(t.site, v);
        else if (n == "conf")
            CopyField(t.conf, v);
        else if (n == "confabb")
            CopyField(t.confabb, v);
        else if (n == "coach")
            CopyField(t.coach, v);
        else if (n == "confteam")
            t.confteam = Flag(v) ? 1 : 0;
    }
}

// The id is not written here: the caller writes it, as SaveTeamsList does before this call.
void WriteTeamAttributes(std::FILE* f, const TeamRecord& t, bool withCode) {
    XmlStrAttr(f, "name", t.name);
    if (withCode) XmlStrAttr(f, "code", t.code);
    XmlStrAttr(f, "site", t.site);
    XmlStrAttr(f, "conf", t.conf);
    XmlStrAttr(f, "confabb", t.confabb);
    XmlStrAttr(f, "coach", t.coach);
    XmlIntAttr(f, "confteam", t.confteam ? 1 : 0);
}

}  // namespace listfile
