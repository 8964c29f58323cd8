// The season directory's data files: the teams list, one roster per team and
// the games lists (one per team and the master list of all matches), with
// their records, XML writers and readers.
#pragma once

#include "platform/core/FileAsRead.h"
#include "platform/core/XmlReader.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GalList.h"
#include "season/LeftOut.h"

class MoxWindow;

// The most bytes a teams list, a roster, a games list or a divisions file
// may hold (the readers refuse a larger file unread). The largest real ones
// are far smaller: a player of a roster takes about 300 bytes and a match of
// a games list about 190, so the bound is some 50,000 players or 80,000
// matches.
inline constexpr std::uint64_t kMaxListFileBytes = std::uint64_t{16} << 20;

// A list file that could not be read whole. What was read of it is kept for
// display, but it is not the whole list: no save writes it over the file,
// which the user can still mend by hand.
struct ListDamage {
    std::string file;  // the file's name; empty when it read whole or there was none
    // Why the reader refused it ("a folder", "not a regular file", ...);
    // empty for a file that did not read to its end.
    std::string reason;

    bool Any() const { return !file.empty(); }
    // As a run names it: "could not be read" or "could not be read (a folder)".
    std::string Finding() const;
    // As a message names it: "NSU.xtr could not be read to its end" or
    // "NSU.xtr could not be read (a folder)".
    std::string Text() const;
    // Notes it in the run in progress (LeftOutRun), or at once outside one.
    void Note() const;
};

// Every save of a list writes only over the file the list was read from (or
// last saved as), checked just before the new file goes in place
// (platform::SaveFileAsRead): a file saved, replaced or made there since by
// another program or window is not written over. A list read from no file of
// its name (made in memory, or read from another file) makes its file anew,
// and is refused over one that is there.

// Field sizes (characters plus the terminator).
struct TeamRecord {
    char id[9];
    char name[31];
    char code[9];
    char site[41];
    char conf[41];
    char confabb[9];
    char coach[21];
    std::uint8_t confteam;  // 1: a conference team
};

struct PlayerRecord {
    char uni[4];
    char name[21];
    char code[9];
    char pos[9];
    char pos2[9];
    char cls[5];  // class (year)
    char height[9];
    char weight[9];
    char hometown[41];
    char misc[41];
    std::uint8_t active;  // 1: on the active roster
};

struct GamesListEntry {
    char id[9];  // match id, base name of the match file
    char desc[133];
};

// True when the id may become part of a file name in the season directory
// (the file-name rules plus no path separators, "..", or control
// characters). Shows nothing.
bool IsUsableId(const std::string& id);

// Path of the data file "name.ext" in the season directory, found
// case-insensitively when it exists; "" when name cannot be a file name.
std::string SeasonFilePath(const std::string& name, const std::string& ext);

// True when match ids a and b name one match file, as SeasonFilePath finds
// it: right-trimmed of blanks, the case of ASCII letters aside ("m0002" and
// "M0002 " find M0002.xtg alike, or the same new file when there is none).
// Only two files of their own whose names differ in case (as copied from
// elsewhere) make two such spellings two matches. Games-list entries, the
// selected matches and the ids the entry windows hold compare so.
bool SameMatchFile(std::string_view a, std::string_view b);

// ---- ids typed by the user

// Why id cannot name a file of the season directory (the file-name check's
// message: a reserved name, a blank, an embedded blank, one of @:\./, a
// control character), or "" when it can (IsUsableId).
std::string IdNameError(const std::string& id);
// The message for a typed (trimmed) id that cannot name its file: the
// reason, the separator, then "<what> '<id>' is not allowed - re-enter a new
// <ending>."; "" when it can. An empty id is not checked here.
std::string IdInputError(const std::string& id, const char* what, const char* ending, const char* separator);
// The message for a typed (trimmed) match id that cannot name a match file:
// the reason, then "Game ID '%s' is not allowed - re-enter a new game ID.";
// "" when it can. An empty id is not checked here.
std::string MatchIdInputError(const std::string& id);
// True when id names an existing match file of the season directory other
// than the one the match was loaded as (loadedAs): saving under id would
// replace another match.
bool MatchFileTaken(const std::string& id, const std::string& loadedAs);

// The teams list: a GalList of TeamRecord.
class MoxTeamsList : public GalList {
public:
    MoxTeamsList();
    ~MoxTeamsList();
    MoxTeamsList(const MoxTeamsList&) = delete;
    MoxTeamsList& operator=(const MoxTeamsList&) = delete;

    void TeamsListPath(std::string& out) const;
    std::string TeamsListPath() const;
    // Empties the list and reads the teams list file when it exists. A file
    // that does not read to its end keeps the teams read before the damage;
    // it and every team id listed more than once are named in the status line
    // and the diagnostics log (LoadStatus keeps the text).
    void LoadTeamsList();
    // What the last load found wrong ("xxteams.xtt could not be read; 1 team
    // id listed more than once: ALD (...)"); empty when nothing.
    std::string LoadStatus() const;
    // The name of the teams list file when the last load could not read it
    // whole; else empty.
    std::string UnreadFile() const { return unread_.file; }
    const ListDamage& Damage() const { return unread_; }
    // Writes the whole list; false when the file could not be written, when
    // the last load could not read it to its end (the teams after the damage
    // would be lost), or when the file was changed since it was read (saved
    // by another program or window): then nothing is written, the list is
    // read again as the file is now and ReadAgain() tells. error (when
    // given) names the file and says why ("<path>: disk full",
    // NotWrittenOverText, or platform::ChangedSinceReadText).
    [[nodiscard]] bool SaveTeamsList(std::string* error = nullptr);
    // Adds team to the teams list file and saves it, as one step of the
    // folder's lock (platform::PutInPlaceLock): a list saved by another
    // program since this one read it is read again first, so the team is
    // added to the list as it is now and nothing the other program saved is
    // lost. A team of that id in the list as it is now is left as it is
    // (nothing to save). For a command that adds a team of its own accord (an
    // import); the team maintenance saves the list the user sees. False when
    // the list could not be saved, error as SaveTeamsList's (or "<path>: "
    // platform::FolderBusyText).
    [[nodiscard]] bool AddTeamAndSave(const TeamRecord& team, std::string* error = nullptr);
    // What SaveTeamsList checks before it writes, without writing: true when
    // the list may be saved. A file changed since it was read is read again
    // as in SaveTeamsList.
    bool MaySave(std::string* error = nullptr);
    // Whether the teams list file is still the one the list was read from
    // (or last saved as).
    bool FileUnchanged() const;
    // The last save found the file changed since it was read, and read the
    // list again.
    bool ReadAgain() const { return readAgain_; }
    TeamRecord* TeamAt(int i) const;
    int Count() const { return count; }
    // First record whose id equals id exactly (case-sensitive), or null.
    TeamRecord* FindTeam(const std::string& id) const;
    // Appends a copy of a record.
    void Add(const TeamRecord& team);
    void Clear();
    // Trims the fields and checks id and name; shows a message and returns
    // false when the team cannot be stored.
    static bool ValidateTeam(TeamRecord* team);

    // Sorts of a GalList of TeamRecord (byte order of the text keys).
    static void SortById(GalList* list);
    static void SortByCode(GalList* list);
    static void SortByName(GalList* list);
    static void SortByConfTeam(GalList* list);
    static void SortBySite(GalList* list);
    static void SortByConf(GalList* list);

    // Team picker; the chosen index or -1. With setCurrent the chosen team
    // becomes the directory's current team.
    static int SelectTeamDialog(MoxTeamsList& list, MoxWindow* owner, bool setCurrent);
    // The team picked in the team picker, copied out of the list, or nothing
    // when the picker was cancelled or gave no team of the list.
    static std::optional<TeamRecord> PickTeam(MoxTeamsList& list, MoxWindow* owner, bool setCurrent = false);

private:
    LeftOutList loadFindings_;
    ListDamage unread_;
    platform::FileAsRead asRead_;
    bool readAgain_ = false;
};

// The directory's current team becomes id and the profile is saved: the
// team the user picked is written whatever the file holds, even the team
// read from it.
void SetCurrentTeam(MoxTeamsList& list, const std::string& id);

// A team's roster: a GalList of PlayerRecord.
class MoxRoster {
public:
    MoxRoster();
    explicit MoxRoster(TeamRecord* team);
    ~MoxRoster();
    MoxRoster(const MoxRoster&) = delete;
    MoxRoster& operator=(const MoxRoster&) = delete;

    // Path of team id's roster; false (out empty) when id is not usable.
    bool RosterPath(const std::string& id, std::string& out) const;
    // Empties the roster and reads the roster file of id when it exists. A
    // file that does not read whole (cut short, garbage after some players,
    // not a regular file) keeps the players read before the damage, is noted
    // as not read (LeftOutRun) and gives false; UnreadFile names it until the
    // roster is emptied or loaded again.
    bool LoadRoster(const std::string& id);
    const std::string& UnreadFile() const { return unread_.file; }
    const ListDamage& Damage() const { return unread_; }
    // The file the roster was last read from or saved as; "" after Clear.
    const std::string& FilePath() const { return asRead_.path; }
    // What the roster read of that file, which its save checks: a roster
    // read from no file of its team (made in memory, read from another
    // file) makes the file anew, and is refused over one that is there.
    const platform::FileAsRead& FileRead() const { return asRead_; }
    // A roster made to replace the file its caller read as read (an
    // imported roster over the team's roster, once checked): its save
    // replaces that file while it is still the one read.
    void SetFileRead(const platform::FileAsRead& read) { asRead_ = read; }
    // Writes the roster file of id; false when it could not be written,
    // when the roster was loaded from a file that did not read whole
    // (UnreadFile): the players after the damage would be lost, or when the
    // file was changed since the roster read it: then nothing is written,
    // the roster is read again from the file and ReadAgain() tells. error
    // (when given) then names the file and says why ("<path>: disk full",
    // NotWrittenOverText, or platform::ChangedSinceReadText).
    [[nodiscard]] bool SaveRoster(const std::string& id, std::string* error = nullptr);
    // What SaveRoster checks before it writes, without writing: true when
    // the roster may be saved as the file of id. A file changed since it
    // was read is read again as in SaveRoster.
    bool MaySave(const std::string& id, std::string* error = nullptr);
    // The last save (or MaySave) found the file changed since it was read,
    // and read the roster again.
    bool ReadAgain() const { return readAgain_; }
    PlayerRecord* PlayerAt(int i) const;
    int Count() const { return players.count; }
    GalList* Players() { return &players; }
    void Add(const PlayerRecord& player);
    void Clear();
    void SetTeam(TeamRecord* t) { team = t; }

    static void SortRosterByUni(GalList* list);
    static void SortRosterByName(GalList* list);
    void SortRosterByUni() { SortRosterByUni(&players); }
    void SortRosterByName() { SortRosterByName(&players); }

    TeamRecord* team = nullptr;  // not owned
    GalList players;

private:
    ListDamage unread_;
    platform::FileAsRead asRead_;
    bool readAgain_ = false;
};

// A new player record: all fields empty, active.
PlayerRecord NewPlayerRecord();

// Roster editor for a roster.
void ShowRosterForm(MoxRoster& roster, MoxWindow* owner);

// A games list: a GalList of GamesListEntry.
class MoxGamesList {
public:
    MoxGamesList();
    ~MoxGamesList();
    MoxGamesList(const MoxGamesList&) = delete;
    MoxGamesList& operator=(const MoxGamesList&) = delete;

    // Path of the games list called name; false (out empty) when the name
    // is not usable.
    bool GamesListPath(const std::string& name, std::string& out) const;
    // Empties the list and reads the file of name when it exists, one entry
    // per match: a match the file names again, under any spelling of its id
    // (SameMatchFile), keeps its first entry only, and the file is named as
    // listing it more than once. A file that does not read whole (cut
    // short, garbage, not a regular file) keeps the entries read before the
    // damage, is noted as not read (LeftOutRun) and gives false; UnreadFile
    // names it until the list is emptied.
    bool LoadGamesList(const std::string& name);
    const std::string& UnreadFile() const { return unread_.file; }
    const ListDamage& Damage() const { return unread_; }
    // Names again what the last load found, in the run in progress
    // (LeftOutRun) or at once outside one: each match the file lists more
    // than once, and the file when it did not read whole.
    void NoteFindings() const;
    // The file the list was last read from or saved as; "" after Clear.
    const std::string& FilePath() const { return asRead_.path; }
    // What the list read of that file, which its save checks (a list read
    // from no file of name makes the file anew).
    const platform::FileAsRead& FileRead() const { return asRead_; }
    // Writes the list as the file of name; false when it could not be
    // written, when the list was loaded from a file that did not read to its
    // end (UnreadFile), or when the file was changed since the list read it:
    // then nothing is written, the list is read again and ReadAgain() tells.
    // error (when given) then names the file and says why ("<path>: disk
    // full", NotWrittenOverText, or platform::ChangedSinceReadText).
    [[nodiscard]] bool SaveGamesList(const std::string& name, std::string* error = nullptr);
    // The last save found the file changed since it was read, and read the
    // list again.
    bool ReadAgain() const { return readAgain_; }
    GamesListEntry* GameAt(int i) const;
    int Count() const { return games.count; }
    GalList* List() { return &games; }
    void Add(const std::string& id, const std::string& desc);
    // Index of the entry of match id (SameMatchFile), or -1.
    int Find(const std::string& id) const;
    void Clear();

    static int SelectGameDialog(MoxGamesList& list, MoxWindow* owner, const std::string& name);

    GalList games;

private:
    void NoteRepeats() const;

    ListDamage unread_;
    platform::FileAsRead asRead_;
    bool readAgain_ = false;
    std::vector<std::string> repeated_;  // first spellings of the matches the file lists more than once
};

// Sets the entry of match id in the games list called listName to id as
// given and desc (appended when the list has no entry of the match) and saves
// the list when that changed it; the first entry of the match (SameMatchFile)
// is the one set, so a match saved under another spelling of its id keeps
// its one entry, under the new spelling. The list is read, changed and saved
// as one step of the folder's lock (platform::PutInPlaceLock), so another
// program's save of the list never makes it give up: it waits its turn. The
// list is read from memory while its file is unchanged. A list saved between
// the read and the save all the same (by a program that takes no lock, or
// where the folder keeps none) is read and changed again (a few times at
// most). False (nothing stored) when the list's name or the id could not name
// a file (IsUsableId), or the list could not be saved; error (when given)
// then names the list file and says why it was not saved ("<path>: disk
// full", "<path>: " platform::FolderBusyText, NotWrittenOverText, or
// platform::ChangedSinceReadText); *changed (when given) is set when the list
// was still found changed at its last try, so that a later try may succeed.
// A list file that does not read to its end is never written over: what
// could be read is not the whole list.
[[nodiscard]] bool SetGamesListEntry(const std::string& listName, const std::string& id, const std::string& desc,
                                     std::string* error = nullptr, bool* changed = nullptr);
// Removes every entry of match id (SameMatchFile) from the games list called
// listName and saves the list, as one step as SetGamesListEntry. False when
// the list has no such entry (error stays empty) or could not be saved
// (error, when given, says why).
[[nodiscard]] bool RemoveGamesListEntry(const std::string& listName, const std::string& id,
                                        std::string* error = nullptr);
// Why a list file that could not be read whole is not written over; reason
// as in ListDamage (empty: it did not read to its end).
std::string NotWrittenOverText(const std::string& fileName, const std::string& reason = {});
std::string NotWrittenOverText(const ListDamage& damage);
// What the user does when a change to a list (the teams list, a roster) was
// not saved because another program saved the list meanwhile: the list is
// read again, without the change.
inline constexpr const char* kChangeAgain = "make the change again";

// The data module of the season directory's readers: one event reader per
// kind of file, and the reading state of the run in progress (the expected
// root name in lower case and whether the reader is inside it).
class TdmodMoxDirParse {
public:
    XmlEventReader xmlParseTeams;
    XmlEventReader xmlParseGames;
    XmlEventReader xmlParseRoster;
    std::string rootName;
    bool inRoot = false;
};

// ---- Readers: root name compared case-insensitively, records appended
// to the target list (those before any damage).
// A roster file: false when the file cannot be read (not a regular file,
// larger than kMaxListFileBytes) or does not read to its end (its root met
// and closed); *reason (when given) then holds the reader's refusal, empty
// when the file is missing or did not read to its end.
bool ParseRosterFile(const std::string& path, const std::string& root, MoxRoster& roster,
                     std::string* reason = nullptr);
// A text already in memory; true when it read to its end.
bool ParseTeamsText(const std::string& text, const std::string& root, MoxTeamsList& list);
bool ParseGamesText(const std::string& text, const std::string& root, MoxGamesList& list);
bool ParseRosterText(const std::string& text, const std::string& root, MoxRoster& roster);

// The "team" element of the last roster file read.
extern TeamRecord gRosterFileTeam;

// The venue element of a data file's head.
void WriteVenueElement(std::FILE* file);

// Deletes the roster file and the games list file of team id from the season
// directory, each only while it is still the one read (roster, games: what
// was read of them; platform::RemoveFileAsRead): one changed since, or made
// where nothing was read, is kept. Nothing is deleted for an id that cannot
// be a file name, and nothing outside the season directory. False when a
// file was kept; error (when given) then says which and why
// (platform::ChangedSinceReadNotRemovedText, or "<path>: <system's reason>").
// A new kind of file per team goes here and into ChangeTeamIdInGames
// (match/Propagate.h; season/OwnFiles.h).
[[nodiscard]] bool DeleteTeamFiles(const std::string& id, const platform::FileAsRead& roster,
                                   const platform::FileAsRead& games, std::string* error = nullptr);
