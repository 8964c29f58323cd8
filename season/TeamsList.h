// The season directory's teams list: its record of a team, the list as read
// from and saved to its file, the team picker, and the team attributes a
// roster's team element shares with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "common/GalList.h"
#include "season/LeftOut.h"
#include "season/ListFiles.h"

class MoxWindow;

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

// A teams list text already in memory; true when it read to its end. Root
// name compared case-insensitively, the teams appended to list (those before
// any damage).
bool ParseTeamsText(const std::string& text, const std::string& root, MoxTeamsList& list);

namespace listfile {

// Whether a reader takes the team's school code: a roster's team element
// carries none (the teams list owns it).
enum class TeamCode { kRead, kIgnore };

// The team attributes shared by the teams list and a roster's team element:
// read into t, or written from t (the code with withCode).
void ReadTeamAttributes(const XmlAttributes& attrs, TeamRecord& t, TeamCode code);
void WriteTeamAttributes(std::FILE* f, const TeamRecord& t, bool withCode);

}  // namespace listfile
