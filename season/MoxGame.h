// The generic header of one match: its id, both sides, date, time, site,
// flags and attendance. It knows its match file's path and enters the match
// in the season directory's games lists when it is saved.
//
// MoxGame is not the match itself: the tennis match with its line-ups, lines,
// tournament tables and tallies, which the entry windows, the reports and the
// pages use, is MoxtnGame (match/MoxtnGame.h), built on this header one layer
// up. The season's code knows a match only as a MoxGame.
#pragma once

#include <cstdint>
#include <string>

struct GalList;

// Team block of one side: the first three fields of a TeamRecord.
struct MoxTeamBlock {
    char id[9];
    char name[31];
    char code[9];
};

class MoxGame {
public:
    MoxGame() = default;
    virtual ~MoxGame() = default;

    // Empties every field; side letters "V" and "H".
    virtual void Clear();
    // Clear (through the virtual slot), then the file name becomes name.
    virtual bool Load(const std::string& name);
    // The file name becomes name, the games lists are updated and the
    // modified flag is cleared. False (nothing written) when name cannot be
    // a file name in the season directory, and false when a games list
    // could not be written (a message names it; the modified flag stays).
    [[nodiscard]] virtual bool Save(const std::string& name);
    // The date and the place of the match as its titles give them: "<date>
    // at <location>", or the date alone when the location is blank.
    std::string DateAtSite() const;
    // Appends report-markup heading lines to a GalList of texts.
    virtual void WriteReportHeading(GalList* lines, const std::string& title, int width, int size, int lpi);

    // Path of the match file of name; false (out empty) when name cannot
    // be a file name.
    bool GamePath(const std::string& name, std::string& out) const;
    // Enters the match in the visitor's, the home team's and the master
    // games lists (a tournament only in the master list). False when a list
    // could not be written.
    [[nodiscard]] bool UpdateGamesLists();
    // Enters the match in the games list listName (appended when new, the
    // description updated in place when it changed, nothing written when it
    // is the same). A list that cannot be written is named in a message and
    // left as it was on disk; false then.
    [[nodiscard]] bool AddToGamesList(const std::string& listName, const std::string& desc);

    // Accessors; the text ones return the fields themselves.
    char* TeamId(int side) { return team[side & 1].id; }
    char* TeamName(int side) { return team[side & 1].name; }
    char* TeamCode(int side) { return team[side & 1].code; }
    const char* TeamId(int side) const { return team[side & 1].id; }
    const char* TeamName(int side) const { return team[side & 1].name; }
    const char* TeamCode(int side) const { return team[side & 1].code; }
    int FinalScore(int side) const { return finalScore[side & 1]; }
    char* GameDate() { return date; }
    char* GameTime() { return time; }
    char* Duration() { return duration; }
    char* Location() { return location; }
    char* Arena() { return arena; }
    char* TournamentName() { return tourName; }
    char* SchedNote() { return schedNote; }
    const char* GameDate() const { return date; }
    const char* GameTime() const { return time; }
    const char* Duration() const { return duration; }
    const char* Location() const { return location; }
    const char* Arena() const { return arena; }
    const char* TournamentName() const { return tourName; }
    const char* SchedNote() const { return schedNote; }
    bool IsLeagueGame() const { return league != 0; }
    bool IsRegionGame() const { return region != 0; }
    bool IsPostSeason() const { return postSeason != 0; }
    bool IsNeutralGame() const { return neutral != 0; }
    bool IsTournament() const { return tournament != 0; }
    bool IsForceHome() const { return forceHome != 0; }
    bool IsPlayed() const { return played != 0; }
    // A side forfeited the match: forfeitby is 'V' or 'H' (any other value,
    // blank included, is no forfeit).
    bool IsForfeited() const { return forfeitby == 'V' || forfeitby == 'H'; }
    int Attendance() const { return attendance; }

    // Fields, in order. Sides: 0 visitor, 1 home.
    std::string fileName;  // match id
    std::string source;  // "source" of the match file read
    std::string version;
    std::string generated;
    char sideLetter[2]{'V', 'H'};
    MoxTeamBlock team[2]{};
    char recordText[2][21]{};
    std::int32_t finalScore[2]{};
    char schedNote[4]{};
    char date[57]{};
    char time[18]{};
    char duration[9]{};
    char location[41]{};
    char arena[41]{};
    char tourName[41]{};
    std::uint8_t league = 0;
    std::uint8_t postSeason = 0;
    std::uint8_t neutral = 0;
    std::uint8_t nite = 0;
    std::uint8_t forceHome = 0;
    std::uint8_t played = 0;
    std::uint8_t forfeitKeep = 0;
    std::uint8_t region = 0;
    std::uint8_t tournament = 0;
    char forfeitby = 0;  // 'V', 'H', or 0 / blank
    std::int32_t attendance = 0;
    std::uint32_t modified = 0;
};
