// A team's roster in the season directory: its record of a player, the
// roster as read from and saved to the team's roster file, and the roster
// editor's entry point.
#pragma once

#include <string>
#include <vector>

#include "common/GalList.h"
#include "season/ListFiles.h"
#include "season/TeamsList.h"

class MoxWindow;

// Field sizes (characters plus the terminator).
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
    // Whether the roster holds a change of its own: players other than those
    // it read from its file or last saved there (their order aside).
    bool HoldsChange() const;
    // The roster read again by the last save (or MaySave) held a change of
    // its own then, which is lost: the user makes it again. A roster whose
    // changes were all saved, or that held none, lost nothing.
    bool DroppedChange() const { return droppedChange_; }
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
    // Each player's fields as one text (blanks at their ends aside), sorted.
    std::vector<std::string> PlayerTexts() const;
    // Reads the roster of id again after a save found its file changed.
    void ReadAgainFrom(const std::string& id);

    ListDamage unread_;
    platform::FileAsRead asRead_;
    bool readAgain_ = false;
    bool droppedChange_ = false;
    // PlayerTexts as the roster read its file or last saved it.
    std::vector<std::string> asFile_;
};

// A new player record: all fields empty, active.
PlayerRecord NewPlayerRecord();

// Roster editor for a roster.
void ShowRosterForm(MoxRoster& roster, MoxWindow* owner);

// A roster file: false when the file cannot be read (not a regular file,
// larger than kMaxListFileBytes) or does not read to its end (its root met
// and closed); *reason (when given) then holds the reader's refusal, empty
// when the file is missing or did not read to its end. Root name compared
// case-insensitively, the players appended to roster (those before any
// damage).
bool ParseRosterFile(const std::string& path, const std::string& root, MoxRoster& roster,
                     std::string* reason = nullptr);
// A roster text already in memory; true when it read to its end.
bool ParseRosterText(const std::string& text, const std::string& root, MoxRoster& roster);

// The "team" element of the last roster file read.
extern TeamRecord gRosterFileTeam;
