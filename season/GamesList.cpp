#include "season/GamesList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "common/XmlDataFile.h"
#include "common/XmlWriter.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/FileCache.h"
#include "platform/core/Files.h"
#include "platform/core/XmlReader.h"
#include "season/LeftOut.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"

using platform::AsciiLower;

TeamRecord gRosterFileTeam{};

namespace {

// Whether a list may be saved as the file at path: not when its last load
// could not read its file whole (what followed the damage would be lost),
// nor when name cannot make a path (path empty), nor when the file was
// changed since the list read it (asRead): another program or window saved
// it, and what it saved would be lost. Such a list is read again (reread)
// and readAgain set. error (when given) then says which.
bool MaySaveList(const ListDamage& unread, const platform::FileAsRead& asRead, const std::string& path,
                 const std::string& name, std::string* error, bool& readAgain, const std::function<void()>& reread) {
    readAgain = false;
    std::string why;
    if (unread.Any()) {
        why = NotWrittenOverText(unread);
    } else if (path.empty()) {
        why = IdNameError(name);
    } else if (!platform::StillAsRead(platform::AsReadAt(asRead, path), path)) {
        why = platform::ChangedSinceReadText(platform::NameOf(path));
        reread();
        readAgain = true;
    } else {
        return true;
    }
    if (error) *error = why;
    return false;
}

// Writes a list file: the root with its head, the body, the root's end tag,
// saved as every XML data file is (SaveXmlDataFile: read is what was read of
// the file). False when the file was not written; *error (when given) then
// names it and says why ("<path>: disk full"), or is
// platform::ChangedSinceReadText when the file was changed since it was read
// (*changed set). read then describes the new file.
[[nodiscard]] bool WriteDataFile(const std::string& path, const std::string& root, std::string* error,
                                 const std::function<void(std::FILE*)>& body, platform::FileAsRead& read,
                                 bool* changed) {
    std::string why;
    bool changedSince = false;
    const bool saved = SaveXmlDataFile(
        path,
        [&](XmlTextBuffer& buffer) {
            std::FILE* f = buffer.file();
            XmlEscapeScope plain(false);
            XmlWriterReset();
            XmlOpenElement(f, root.c_str());
            XmlStrAttr(f, "source", gConfig.title);
            XmlStrAttr(f, "version", "1.0.0");
            XmlStrAttr(f, "date", platform::ShortDateToday());
            XmlEndStartTag(f);
            WriteVenueElement(f);
            body(f);
            XmlCloseParent(f, root.c_str());
            return true;
        },
        read, &why, &changedSince);
    if (changed) *changed = changedSince;
    if (!saved && error) *error = changedSince ? why : PathInText(path) + ": " + why;
    return saved;
}

// Saves a list as the file at path: what MaySaveList checks, then write,
// which saves the list over the file as the list read it (read: what it was
// read from or last saved as; a list read from no file there makes it anew,
// and is refused over one made meanwhile) and sets *changed when the file
// was changed since. A file found changed, by either, is read again (reread)
// and readAgain set. On success asRead describes the file written.
[[nodiscard]] bool SaveListWith(const ListDamage& unread, platform::FileAsRead& asRead, const std::string& path,
                                const std::string& name, std::string* error, bool& readAgain,
                                const std::function<void()>& reread,
                                const std::function<bool(platform::FileAsRead& read, bool* changed)>& write) {
    if (!MaySaveList(unread, asRead, path, name, error, readAgain, reread)) return false;
    platform::FileAsRead read = platform::AsReadAt(asRead, path);
    bool changed = false;
    if (write(read, &changed)) {
        asRead = read;
        return true;
    }
    if (changed) {
        reread();
        readAgain = true;
    }
    return false;
}

// SaveListWith for a list written as a data file of root and body.
[[nodiscard]] bool SaveListFile(const ListDamage& unread, platform::FileAsRead& asRead, const std::string& path,
                                const std::string& name, const std::string& root, std::string* error, bool& readAgain,
                                const std::function<void()>& reread, const std::function<void(std::FILE*)>& body) {
    return SaveListWith(unread, asRead, path, name, error, readAgain, reread,
                        [&](platform::FileAsRead& read, bool* changed) {
                            return WriteDataFile(path, root, error, body, read, changed);
                        });
}

void WriteTeamAttributes(std::FILE* f, const TeamRecord& t, bool withCode) {
    XmlStrAttr(f, "name", t.name);
    if (withCode) XmlStrAttr(f, "code", t.code);
    XmlStrAttr(f, "site", t.site);
    XmlStrAttr(f, "conf", t.conf);
    XmlStrAttr(f, "confabb", t.confabb);
    XmlStrAttr(f, "coach", t.coach);
    XmlIntAttr(f, "confteam", t.confteam ? 1 : 0);
}

// Runs one of the data module's readers over a text: element starts inside
// the root (compared in lower case) go to onElement with the lower-cased name.
// True when the text read to its end: the root was met and closed, and no
// markup was lost (XmlParseResult::Whole).
bool ReadRooted(XmlEventReader TdmodMoxDirParse::*which, const std::string& text, const std::string& root,
                const std::function<void(const std::string&, const XmlAttributes&)>& onElement) {
    // The module exists while the configuration lives; a private one serves
    // the moments before and after.
    TdmodMoxDirParse fallback;
    TdmodMoxDirParse& module = dmodMoxDirParse ? *dmodMoxDirParse : fallback;
    XmlEventReader& reader = module.*which;
    module.rootName = AsciiLower(root);
    module.inRoot = false;
    bool rootMet = false;
    reader.OnBegin = [&](const std::string& name, const XmlAttributes& attrs) {
        const std::string n = AsciiLower(name);
        if (n == module.rootName) {
            module.inRoot = true;
            rootMet = true;
            return;
        }
        if (module.inRoot) onElement(n, attrs);
    };
    reader.OnEnd = [&](const std::string& name) {
        if (AsciiLower(name) == module.rootName) module.inRoot = false;
    };
    const XmlParseResult result = reader.Parse(text);
    reader.OnBegin = nullptr;
    reader.OnEnd = nullptr;
    return result.Whole() && rootMet;
}

bool Flag(std::string_view value) { return ToInt(value) != 0; }

void ShowTeamMessage(const std::string& text) { ShowMessageBox(text, gConfig.shortName, MsgButtons::Ok); }

template <typename Rec, typename Less>
void StableSortList(GalList* list, Less less) {
    if (!list || list->count < 2) return;
    std::stable_sort(list->items, list->items + list->count,
                     [&](void* a, void* b) { return less(*static_cast<const Rec*>(a), *static_cast<const Rec*>(b)); });
}

bool ByteLess(const char* a, const char* b) { return std::strcmp(a, b) < 0; }

enum class ListRead { kMissing, kWhole, kDamaged };

// Reads the list file at path into list with parse: kMissing when there is
// nothing at path, kDamaged (reason: the reader's refusal, or empty when the
// text did not read to its end) when it could not be read whole. asRead
// (when given) tells what was read.
template <typename List>
ListRead ReadListFile(const std::string& path, bool (*parse)(const std::string&, const std::string&, List&),
                      const std::string& root, List& list, std::string& reason,
                      platform::FileAsRead* asRead = nullptr) {
    const auto text = platform::ReadFileSnapshot(path, kMaxListFileBytes, &reason);
    if (asRead) *asRead = text ? platform::FileReadAs(path, *text) : platform::NothingReadAt(path);
    if (!text) return reason.empty() ? ListRead::kMissing : ListRead::kDamaged;
    return parse(text->bytes, root, list) ? ListRead::kWhole : ListRead::kDamaged;
}

// Whether the list file at path may be read, changed and saved as one step
// of the folder's lock (step, held from now on): false when another
// program's step held the folder for the whole wait (error, when given, then
// names the file and says so).
bool ListStepTaken(const platform::PutInPlaceLock& step, const std::string& path, std::string* error) {
    if (step.refusal().empty()) return true;
    if (error) *error = PathInText(path) + ": " + step.refusal();
    return false;
}

}  // namespace

std::string ListDamage::Finding() const { return platform::NotReadText(reason); }

std::string ListDamage::Text() const {
    return reason.empty() ? platform::NotReadToEndText(file) : PathInText(file) + " " + Finding();
}

void ListDamage::Note() const {
    if (Any()) LeftOutRun::Note(LeftOutKind::kFile, file, Finding());
}

bool IsUsableId(const std::string& id) {
    return platform::IsSafePathComponent(id) && ValidateFileName(StrTrimRight(id)) == 0;
}

std::string SeasonFilePath(const std::string& name, const std::string& ext) {
    if (!IsUsableId(name)) return {};
    const std::string base = StrTrimRight(name);
    return platform::ResolveExisting(gConfig.dataDir, ext.empty() ? base : base + "." + ext);
}

namespace {

// What the ids of one match file have in common: equal keys are needed for
// SameMatchFile, and (but for two files side by side) enough.
std::string MatchIdKey(std::string_view id) { return AsciiLower(platform::TrimTrailingBlanks(id)); }

}  // namespace

bool SameMatchFile(std::string_view a, std::string_view b) {
    a = platform::TrimTrailingBlanks(a);
    b = platform::TrimTrailingBlanks(b);
    if (a == b) return true;
    if (!platform::EqualsIgnoringAsciiCase(a, b)) return false;
    // Spellings that differ in case find one file: the one that is there
    // under either, or the one the first save writes. Only two files of
    // their own, side by side, are two matches.
    const std::string pathA = SeasonFilePath(std::string(a), gConfig.gameExt);
    const std::string pathB = SeasonFilePath(std::string(b), gConfig.gameExt);
    if (pathA.empty() || pathB.empty() || pathA == pathB) return pathA == pathB;
    std::error_code ec;
    return !std::filesystem::exists(pathA, ec);
}

std::string IdNameError(const std::string& id) {
    const platform::PathComponentCode code = platform::CheckPathComponent(id);
    return code == platform::kNameOk ? std::string() : platform::PathComponentErrorText(code);
}

std::string IdInputError(const std::string& id, const char* what, const char* ending, const char* separator) {
    if (id.empty()) return {};
    const std::string why = IdNameError(id);
    if (why.empty()) return {};
    return why + separator + what + " '" + id + "' is not allowed - re-enter a new " + ending + ".";
}

std::string MatchIdInputError(const std::string& id) { return IdInputError(id, "Game ID", "game ID", "\n\n"); }

bool MatchFileTaken(const std::string& id, const std::string& loadedAs) {
    if (id.empty() || id == loadedAs) return false;
    const std::string path = SeasonFilePath(id, gConfig.gameExt);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // Another spelling of the loaded id finds the loaded file itself.
    return loadedAs.empty() || !SameMatchFile(id, loadedAs);
}

void WriteVenueElement(std::FILE* file) {
    XmlOpenElement(file, "venue");
    XmlStrAttr(file, "type", gDirectory.Type);
    XmlStrAttr(file, "season", gDirectory.Season);
    XmlStrAttr(file, "ncaadivision", gDirectory.Division);
    XmlCloseLeaf(file, "venue");
}

// ---------------------------------------------------------------- teams list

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
    if (ReadListFile(path, ParseTeamsText, gConfig.teamsRoot, *this, reason, &asRead_) == ListRead::kDamaged) {
        unread_ = {platform::NameOf(path), reason};
        loadFindings_.Add(LeftOutKind::kFile, unread_.file, unread_.Finding());
    }
    // A team id listed twice: the first entry is the one every lookup finds.
    std::unordered_map<std::string, int> seen;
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
    const platform::PutInPlaceLock step(path);
    if (!ListStepTaken(step, path, error)) return false;
    if (!FileUnchanged()) LoadTeamsList();
    if (FindTeam(team.id)) return true;
    Add(team);
    return SaveTeamsList(error);
}

bool MoxTeamsList::FileUnchanged() const {
    const std::string path = TeamsListPath();
    return platform::StillAsRead(platform::AsReadAt(asRead_, path), path);
}

TeamRecord* MoxTeamsList::TeamAt(int i) const { return static_cast<TeamRecord*>(GalListItem(this, i)); }

TeamRecord* MoxTeamsList::FindTeam(const std::string& id) const {
    for (int i = 0; i < count; ++i) {
        TeamRecord* t = TeamAt(i);
        if (id == t->id) return t;
    }
    return nullptr;
}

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

int MoxTeamsList::SelectTeamDialog(MoxTeamsList& list, MoxWindow* owner, bool setCurrent) {
    if (!FrameHooks().selectTeam) return -1;
    const int index = FrameHooks().selectTeam(list, owner);
    if (index >= 0 && setCurrent) {
        if (TeamRecord* t = list.TeamAt(index)) SetCurrentTeam(list, t->id);
    }
    return index;
}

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

// ---------------------------------------------------------------- roster

PlayerRecord NewPlayerRecord() {
    PlayerRecord p{};
    p.active = 1;
    return p;
}

MoxRoster::MoxRoster() { GalListInit(&players); }

MoxRoster::MoxRoster(TeamRecord* t) : team(t) { GalListInit(&players); }

MoxRoster::~MoxRoster() { GalListFree(&players); }

bool MoxRoster::RosterPath(const std::string& id, std::string& out) const {
    out = SeasonFilePath(id, gConfig.rosterExt);
    return !out.empty();
}

void MoxRoster::Clear() {
    GalListFree(&players);
    unread_ = {};
    asRead_ = {};
}

void MoxRoster::Add(const PlayerRecord& player) { GalListAddRecord(&players, player); }

bool MoxRoster::LoadRoster(const std::string& id) {
    Clear();
    std::string path, reason;
    if (!RosterPath(id, path) ||
        ReadListFile(path, ParseRosterText, gConfig.rosterRoot, *this, reason, &asRead_) != ListRead::kDamaged)
        return true;
    // What could be read is kept for display; the roster is named as not read.
    unread_ = {platform::NameOf(path), reason};
    unread_.Note();
    return false;
}

bool MoxRoster::MaySave(const std::string& id, std::string* error) {
    std::string path;
    RosterPath(id, path);
    return MaySaveList(unread_, asRead_, path, id, error, readAgain_, [this, &id] { LoadRoster(id); });
}

bool MoxRoster::SaveRoster(const std::string& id, std::string* error) {
    std::string path;
    RosterPath(id, path);
    return SaveListFile(
        unread_, asRead_, path, id, gConfig.rosterRoot, error, readAgain_, [this, &id] { LoadRoster(id); },
        [this, &id](std::FILE* f) {
            XmlOpenElement(f, "team");
            XmlStrAttr(f, "id", id);
            if (const TeamRecord* t = gDirectory.teams.FindTeam(id)) WriteTeamAttributes(f, *t, true);
            XmlEndStartTag(f);
            for (int i = 0; i < players.count; ++i) {
                PlayerRecord& p = *PlayerAt(i);
                for (char* field :
                     {p.uni, p.name, p.code, p.cls, p.pos, p.pos2, p.height, p.weight, p.hometown, p.misc})
                    StrTrimRight(field);
                XmlOpenElement(f, "player");
                XmlStrAttr(f, "uni", p.uni);
                XmlStrAttr(f, "name", p.name);
                XmlStrAttr(f, "code", p.code);
                XmlStrAttr(f, "class", p.cls);
                XmlStrAttr(f, "pos", p.pos);
                XmlStrAttr(f, "pos2", p.pos2);
                XmlStrAttr(f, "height", p.height);
                XmlStrAttr(f, "weight", p.weight);
                XmlStrAttr(f, "hometown", p.hometown);
                XmlStrAttr(f, "misc", p.misc);
                XmlIntAttr(f, "active", p.active ? 1 : 0);
                XmlCloseLeaf(f, "player");
            }
            XmlCloseParent(f, "team");
        });
}

PlayerRecord* MoxRoster::PlayerAt(int i) const { return static_cast<PlayerRecord*>(GalListItem(&players, i)); }

void MoxRoster::SortRosterByUni(GalList* list) {
    StableSortList<PlayerRecord>(
        list, [](const PlayerRecord& a, const PlayerRecord& b) { return ToInt(a.uni) < ToInt(b.uni); });
}

void MoxRoster::SortRosterByName(GalList* list) {
    StableSortList<PlayerRecord>(
        list, [](const PlayerRecord& a, const PlayerRecord& b) { return CompareNames(a.name, b.name) < 0; });
}

void ShowRosterForm(MoxRoster& roster, MoxWindow* owner) {
    if (FrameHooks().showRosterForm) FrameHooks().showRosterForm(roster, owner);
}

// ---------------------------------------------------------------- games list

MoxGamesList::MoxGamesList() { GalListInit(&games); }

MoxGamesList::~MoxGamesList() { GalListFree(&games); }

bool MoxGamesList::GamesListPath(const std::string& name, std::string& out) const {
    out = SeasonFilePath(name, gConfig.gamesExt);
    return !out.empty();
}

void MoxGamesList::Clear() {
    GalListFree(&games);
    unread_ = {};
    asRead_ = {};
    repeated_.clear();
}

void MoxGamesList::NoteRepeats() const {
    for (const std::string& id : repeated_)
        LeftOutRun::Note(LeftOutKind::kFile, platform::NameOf(asRead_.path), "lists match " + id + " more than once");
}

void MoxGamesList::NoteFindings() const {
    NoteRepeats();
    unread_.Note();
}

void MoxGamesList::Add(const std::string& id, const std::string& desc) {
    GamesListEntry e{};
    CopyField(e.id, id);
    CopyField(e.desc, desc);
    GalListAddRecord(&games, e);
}

int MoxGamesList::Find(const std::string& id) const {
    for (int i = 0; i < games.count; ++i) {
        if (SameMatchFile(id, GameAt(i)->id)) return i;
    }
    return -1;
}

namespace {

// A match id as the writer writes it (right-trimmed).
std::string WrittenId(const char* id) { return StrTrimRight(std::string(id)); }

// A games list file as read: its entries in file order and, for each id
// key (MatchIdKey), the first entry with it. Kept in memory while the file
// is unchanged, so a save late in a season neither reads nor searches the
// whole list again. Once saved, the entries are as they were written.
struct GamesListContent {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::string root;  // the root name the file was read with
    bool whole = true;  // the file read to its end
    std::vector<GamesListEntry> entries;
    // By MatchIdKey: the first entry with the key, and whether more than one
    // entry has it: the same match named again, or (rarely) two match files
    // whose names differ in case only. Which is which is asked of the folder
    // as it is at each use (SameMatchFile).
    struct Keyed {
        std::size_t first;
        bool shared = false;
    };
    std::unordered_map<std::string, Keyed> index;
    std::vector<std::size_t> firstWithKey;  // for each entry, the first entry with its key
    std::size_t sharedKeys = 0;
    std::size_t hash = 0;  // of the file's bytes as read or last written (platform::FileBytesHash)

    // The entries' text as last written, under the writer state keptWriter:
    // entry i's text ends at keptEnds[i], and the texts of the first
    // keptValid entries are still those of the entries now. A list saved
    // again after a match was added writes only that match's entry anew.
    std::string keptText;
    std::vector<std::size_t> keptEnds;
    std::size_t keptValid = 0;
    XmlWriterState keptWriter{};

    // Entries from i on have changed (or moved) since they were written.
    void ChangedFrom(std::size_t i) { keptValid = std::min(keptValid, i); }

    void Reindex() {
        index.clear();
        firstWithKey.clear();
        sharedKeys = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) Indexed(i);
    }
    // Entry i, the last one indexed so far, joins the index.
    void Indexed(std::size_t i) {
        const auto [at, made] = index.try_emplace(MatchIdKey(entries[i].id), Keyed{i});
        firstWithKey.resize(i + 1);
        firstWithKey[i] = at->second.first;
        if (made || at->second.shared) return;
        at->second.shared = true;
        ++sharedKeys;
    }
    // The first entry of the match id names (SameMatchFile), or kNone.
    std::size_t FindMatch(const std::string& id) const {
        const std::string key = MatchIdKey(id);
        const auto found = index.find(key);
        if (found == index.end()) return kNone;
        const std::size_t first = found->second.first;
        if (SameMatchFile(id, entries[first].id)) return first;
        if (!found->second.shared) return kNone;
        for (std::size_t i = first + 1; i < entries.size(); ++i)
            if (MatchIdKey(entries[i].id) == key && SameMatchFile(id, entries[i].id)) return i;
        return kNone;
    }
    // For each entry, whether it names a match an earlier entry names; the
    // first spelling of each such match is appended to repeated (in the
    // order its second entry comes).
    std::vector<bool> Repeats(std::vector<std::string>& repeated) const {
        std::vector<bool> again(entries.size(), false);
        if (sharedKeys == 0) return again;
        // By the first entry of a key: the later entries with the key that
        // name a match of their own (files whose names differ in case only).
        std::unordered_map<std::size_t, std::vector<std::size_t>> others;
        std::vector<bool> named(entries.size(), false);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::size_t first = firstWithKey[i];
            if (first == i) continue;
            std::size_t owner = first;
            if (!SameMatchFile(entries[i].id, entries[first].id)) {
                std::vector<std::size_t>& own = others[first];
                const auto found = std::find_if(
                    own.begin(), own.end(), [&](std::size_t j) { return SameMatchFile(entries[i].id, entries[j].id); });
                if (found == own.end()) {
                    own.push_back(i);
                    continue;
                }
                owner = *found;
            }
            again[i] = true;
            if (named[owner]) continue;
            named[owner] = true;
            repeated.push_back(WrittenId(entries[owner].id));
        }
        return again;
    }
    // The entries as the writer writes them (ids and descriptions
    // right-trimmed); their keys and kept texts stay as they are.
    void AsWritten() {
        for (GamesListEntry& e : entries) {
            StrTrimRight(e.id);
            StrTrimRight(e.desc);
        }
    }
};

platform::FileCache<GamesListContent>& GamesListFiles() {
    static platform::FileCache<GamesListContent> cache(64, kMaxListFileBytes);
    return cache;
}

// The list file at path as it is now; nullptr when there is none or it
// cannot be read (*reason then says why, and is empty when there is none).
std::shared_ptr<GamesListContent> ReadGamesListContent(const std::string& path, std::string* reason) {
    const std::string root = gConfig.gamesRoot;
    auto parse = [&root](const std::string& bytes) {
        MoxGamesList list;
        GamesListContent content;
        content.whole = ParseGamesText(bytes, root, list);
        content.root = root;
        content.entries.reserve(static_cast<std::size_t>(list.Count()));
        for (int i = 0; i < list.Count(); ++i) content.entries.push_back(*list.GameAt(i));
        content.Reindex();
        content.hash = platform::FileBytesHash(bytes);
        return content;
    };
    auto content = GamesListFiles().Get(path, parse, reason);
    if (content && content->root != root) {
        GamesListFiles().Forget(path);
        content = GamesListFiles().Get(path, parse, reason);
    }
    return content;
}

void WriteGamesListEntry(std::FILE* f, const GamesListEntry& e) {
    XmlOpenElement(f, "game");
    XmlStrAttr(f, "id", e.id);
    XmlStrAttr(f, "desc", e.desc);
    XmlCloseLeaf(f, "game");
}

// Writes the entries of content: those unchanged since the last write as
// the text kept from it, the others anew, keeping their text for the next.
void WriteKeptGamesListEntries(std::FILE* f, GamesListContent& content) {
    if (content.keptWriter != gXmlWriter) {
        content.keptValid = 0;
        content.keptWriter = gXmlWriter;
    }
    const std::size_t valid = std::min(content.keptValid, content.entries.size());
    const std::size_t validEnd = valid > 0 ? content.keptEnds[valid - 1] : 0;
    XmlWriteRaw(f, std::string_view(content.keptText).substr(0, validEnd));
    content.keptText.resize(validEnd);
    content.keptEnds.resize(valid);
    const std::size_t start = XmlBufferedSize(f);
    const bool keeping = start != std::string::npos;  // only a text built in memory can be kept
    for (std::size_t i = valid; i < content.entries.size(); ++i) {
        WriteGamesListEntry(f, content.entries[i]);
        if (keeping) content.keptEnds.push_back(validEnd + (XmlBufferedSize(f) - start));
    }
    if (keeping) content.keptText.append(XmlBufferedText(f, start));
    content.keptValid = keeping ? content.entries.size() : 0;
}

// Writes the list file of name at path with the entries of content over the
// file as read; error, read and changed as WriteDataFile.
[[nodiscard]] bool WriteGamesListFile(const std::string& path, const std::string& name, GamesListContent& content,
                                      platform::FileAsRead& read, std::string* error, bool* changed) {
    return WriteDataFile(
        path, gConfig.gamesRoot, error,
        [&](std::FILE* f) {
            XmlOpenElement(f, "team");
            XmlStrAttr(f, "id", name);
            if (const TeamRecord* t = gDirectory.teams.FindTeam(name)) {
                XmlStrAttr(f, "name", t->name);
                XmlStrAttr(f, "code", t->code);
            }
            XmlEndStartTag(f);
            WriteKeptGamesListEntries(f, content);
            XmlCloseParent(f, "team");
        },
        read, changed);
}

// Saves content as the list file of name over the file as read (read: what
// was read of it) and keeps it, as written, as that file's content; on
// failure the file is read again at its next use, and error (when given)
// names it and says why (*changed set when the file was changed since it was
// read). read then describes the new file.
[[nodiscard]] bool SaveGamesListContent(const std::string& path, const std::string& name,
                                        const std::shared_ptr<GamesListContent>& content, platform::FileAsRead& read,
                                        std::string* error, bool* changed = nullptr) {
    content->AsWritten();
    if (!WriteGamesListFile(path, name, *content, read, error, changed)) {
        GamesListFiles().Forget(path);
        return false;
    }
    content->hash = read.hash;
    GamesListFiles().Put(path, content, read.stamp);
    return true;
}

}  // namespace

bool MoxGamesList::LoadGamesList(const std::string& name) {
    Clear();
    std::string path, reason;
    if (!GamesListPath(name, path)) return true;
    const auto content = ReadGamesListContent(path, &reason);
    if (!content && reason.empty()) {
        asRead_ = platform::NothingReadAt(path);
        return true;  // no list yet
    }
    if (content) {
        // One entry per match file: a match the list names again (under any
        // spelling of its id that finds the same file) keeps its first entry
        // only, so every walk of the list, every picker and every count
        // meets it once.
        const std::vector<bool> again = content->Repeats(repeated_);
        for (std::size_t i = 0; i < content->entries.size(); ++i)
            if (!again[i]) GalListAdd(&games, &content->entries[i], sizeof content->entries[i]);
        asRead_ = platform::BytesReadAt(path, content->hash);
        NoteRepeats();
    }
    if (content && content->whole) return true;
    // What could be read is kept; the list is named as not read.
    unread_ = {platform::NameOf(path), reason};
    unread_.Note();
    return false;
}

bool MoxGamesList::SaveGamesList(const std::string& name, std::string* error) {
    std::string path;
    GamesListPath(name, path);
    auto content = std::make_shared<GamesListContent>();
    if (!SaveListWith(
            unread_, asRead_, path, name, error, readAgain_, [this, &name] { LoadGamesList(name); },
            [&](platform::FileAsRead& read, bool* changed) {
                content->root = gConfig.gamesRoot;
                for (int i = 0; i < games.count; ++i) content->entries.push_back(*GameAt(i));
                content->Reindex();
                return SaveGamesListContent(path, name, content, read, error, changed);
            }))
        return false;
    // The list holds what was written, as a load of the file would, and
    // knows which matches the file now names more than once.
    for (int i = 0; i < games.count; ++i) *GameAt(i) = content->entries[static_cast<std::size_t>(i)];
    repeated_.clear();
    (void)content->Repeats(repeated_);
    return true;
}

std::string NotWrittenOverText(const ListDamage& damage) {
    return damage.Text() + ", so it is not written over (mend it with \"Edit data files\" on the Utilities tab)";
}

std::string NotWrittenOverText(const std::string& fileName, const std::string& reason) {
    return NotWrittenOverText(ListDamage{fileName, reason});
}

namespace {

// One try of SetGamesListEntry; *changed set when the list was saved between
// its read and the save (by a program that takes no lock, or where the
// folder's file system keeps none).
[[nodiscard]] bool SetGamesListEntryOnce(const std::string& listName, const std::string& id, const std::string& desc,
                                         std::string* error, bool* changed) {
    std::string path;
    // The entry's id names its match file: one that could not is never
    // stored, as a match is never saved under it.
    if (!IsUsableId(id) || !IsUsableId(listName) || (path = SeasonFilePath(listName, gConfig.gamesExt)).empty())
        return false;
    // Read, changed and saved as one step: no other program saves the list
    // between this read and this save.
    const platform::PutInPlaceLock step(path);
    if (!ListStepTaken(step, path, error)) return false;
    // A missing list reads as none (one look at the file, not two).
    std::string reason;
    auto content = ReadGamesListContent(path, &reason);
    platform::FileAsRead read = content ? platform::BytesReadAt(path, content->hash) : platform::NothingReadAt(path);
    if (!content && !reason.empty()) {
        if (error) *error = NotWrittenOverText(platform::NameOf(path), reason);
        return false;
    }
    if (!content) {
        content = std::make_shared<GamesListContent>();
        content->root = gConfig.gamesRoot;
    } else if (!content->whole) {
        if (error) *error = NotWrittenOverText(platform::NameOf(path));
        return false;
    }
    const std::size_t found = content->FindMatch(id);
    if (found != GamesListContent::kNone) {
        // The match's entry takes the id as it is saved now, whatever
        // spelling the list held.
        GamesListEntry& e = content->entries[found];
        const std::string written = WrittenId(id.c_str());
        if (written == WrittenId(e.id) && StrTrimRight(desc) == e.desc) return true;
        CopyField(e.id, written);
        CopyField(e.desc, desc);
        content->ChangedFrom(found);
    } else {
        GamesListEntry e{};
        CopyField(e.id, id);
        CopyField(e.desc, desc);
        content->entries.push_back(e);
        content->Indexed(content->entries.size() - 1);
    }
    return SaveGamesListContent(path, listName, content, read, error, changed);
}

// One try of RemoveGamesListEntry; changed as SetGamesListEntryOnce.
[[nodiscard]] bool RemoveGamesListEntryOnce(const std::string& listName, const std::string& id, std::string* error,
                                            bool* changed) {
    std::string path;
    if (!IsUsableId(listName) || (path = SeasonFilePath(listName, gConfig.gamesExt)).empty()) return false;
    const platform::PutInPlaceLock step(path);
    if (!ListStepTaken(step, path, error)) return false;
    std::string reason;
    const auto content = ReadGamesListContent(path, &reason);
    if (!content) {
        // A list that cannot be read may hold the entry.
        if (!reason.empty() && error) *error = NotWrittenOverText(platform::NameOf(path), reason);
        return false;
    }
    if (!content->whole) {
        if (error) *error = NotWrittenOverText(platform::NameOf(path));
        return false;
    }
    const std::size_t first = content->FindMatch(id);
    if (first == GamesListContent::kNone) return false;
    // Every entry of the match goes: its file goes after them, and an entry
    // left behind would name a match that is gone.
    std::vector<GamesListEntry>& entries = content->entries;
    entries.erase(std::remove_if(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                                 [&id](const GamesListEntry& e) { return SameMatchFile(id, e.id); }),
                  entries.end());
    content->ChangedFrom(first);
    content->Reindex();
    platform::FileAsRead read = platform::BytesReadAt(path, content->hash);
    return SaveGamesListContent(path, listName, content, read, error, changed);
}

// Runs a try of an entry update again while it finds the list saved between
// its read and its save, a few times at most: each try reads the list as it
// is now and changes only its entry, so nothing saved meanwhile is lost.
// Every program of this system reads and saves the list as one step of the
// folder's lock, so only a program that takes no such lock (an editor), or a
// folder whose file system keeps none, makes a second try needed.
bool TriedWhileChanged(const std::function<bool(bool* changed)>& once) {
    constexpr int kTries = 3;
    for (int tries = 1;; ++tries) {
        bool changed = false;
        if (once(&changed)) return true;
        if (!changed || tries == kTries) return false;
    }
}

}  // namespace

bool SetGamesListEntry(const std::string& listName, const std::string& id, const std::string& desc, std::string* error,
                       bool* changed) {
    return TriedWhileChanged([&](bool* changedNow) {
        const bool set = SetGamesListEntryOnce(listName, id, desc, error, changedNow);
        if (changed) *changed = *changedNow;
        return set;
    });
}

bool RemoveGamesListEntry(const std::string& listName, const std::string& id, std::string* error) {
    return TriedWhileChanged([&](bool* changed) { return RemoveGamesListEntryOnce(listName, id, error, changed); });
}

GamesListEntry* MoxGamesList::GameAt(int i) const { return static_cast<GamesListEntry*>(GalListItem(&games, i)); }

int MoxGamesList::SelectGameDialog(MoxGamesList& list, MoxWindow* owner, const std::string& name) {
    if (!FrameHooks().selectGame) return -1;
    return FrameHooks().selectGame(list, owner, name);
}

// ---------------------------------------------------------------- readers

namespace {

enum class TeamCode { kRead, kIgnore };

// The team attributes shared by the teams list and a roster's team element.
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

}  // namespace

bool ParseTeamsText(const std::string& text, const std::string& root, MoxTeamsList& list) {
    return ReadRooted(&TdmodMoxDirParse::xmlParseTeams, text, root,
                      [&](const std::string& element, const XmlAttributes& attrs) {
                          if (element != "team") return;
                          TeamRecord t{};
                          ReadTeamAttributes(attrs, t, TeamCode::kRead);
                          list.Add(t);
                      });
}

bool ParseGamesText(const std::string& text, const std::string& root, MoxGamesList& list) {
    return ReadRooted(&TdmodMoxDirParse::xmlParseGames, text, root,
                      [&](const std::string& element, const XmlAttributes& attrs) {
                          if (element != "game") return;
                          GamesListEntry e{};
                          for (int i = 1; i <= attrs.Count(); ++i) {
                              const std::string n = AsciiLower(attrs.Name(i));
                              const std::string_view v = attrs.Value(i);
                              if (n == "id")
                                  CopyField(e.id, v);
                              else if (n == "desc")
                                  CopyField(e.desc, StrTrim(std::string(v)));
                          }
                          GalListAddRecord(list.List(), e);
                      });
}

bool ParseRosterText(const std::string& text, const std::string& root, MoxRoster& roster) {
    return ReadRooted(&TdmodMoxDirParse::xmlParseRoster, text, root,
                      [&](const std::string& element, const XmlAttributes& attrs) {
                          if (element == "team") {
                              gRosterFileTeam = TeamRecord{};
                              // A roster's team element carries no school code: the teams list owns it.
                              ReadTeamAttributes(attrs, gRosterFileTeam, TeamCode::kIgnore);
                          } else if (element == "player") {
                              PlayerRecord p = NewPlayerRecord();
                              for (int i = 1; i <= attrs.Count(); ++i) {
                                  const std::string n = AsciiLower(attrs.Name(i));
                                  const std::string_view v = attrs.Value(i);
                                  if (n == "uni")
                                      CopyField(p.uni, v);
                                  else if (n == "name")
                                      CopyField(p.name, v);
                                  else if (n == "code")
                                      CopyField(p.code, v);
                                  else if (n == "class")
                                      CopyField(p.cls, v);
                                  else if (n == "pos")
                                      CopyField(p.pos, v);
                                  else if (n == "pos2")
                                      CopyField(p.pos2, v);
                                  else if (n == "height")
                                      CopyField(p.height, v);
                                  else if (n == "weight")
                                      CopyField(p.weight, v);
                                  else if (n == "hometown")
                                      CopyField(p.hometown, v);
                                  else if (n == "misc")
                                      CopyField(p.misc, v);
                                  else if (n == "active" && !v.empty())
                                      p.active = Flag(v) ? 1 : 0;
                              }
                              roster.Add(p);
                          }
                      });
}

bool ParseRosterFile(const std::string& path, const std::string& root, MoxRoster& roster, std::string* reason) {
    std::string why;
    const bool whole = ReadListFile(path, ParseRosterText, root, roster, why) == ListRead::kWhole;
    if (reason) *reason = why;
    return whole;
}

bool DeleteTeamFiles(const std::string& id, const platform::FileAsRead& roster, const platform::FileAsRead& games,
                     std::string* error) {
    if (!IsUsableId(id)) return true;
    std::string why;
    for (const auto& [ext, read] : {std::pair{gConfig.gamesExt, &games}, std::pair{gConfig.rosterExt, &roster}}) {
        // The path is the season directory plus one checked name.
        const std::string path = SeasonFilePath(id, ext);
        if (path.empty()) continue;
        std::string kept;
        bool changed = false;
        if (platform::RemoveFileAsRead(platform::AsReadAt(*read, path), &kept, &changed)) continue;
        why += (why.empty() ? "" : "; ") + (changed ? kept : PathInText(path) + ": " + kept);
    }
    if (error) *error = why;
    return why.empty();
}
