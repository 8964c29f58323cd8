// One match of the tennis product: a dual match between a visitor and a home
// team, or a tournament. Extends the generic match header (MoxGame,
// season/MoxGame.h: id, sides, date, site, the match file's path and the
// games-list entry) with the rules and flags, officials and notes, the
// line-ups of both sides, the singles and doubles lines and the tournament
// tables, and computes the tallies, line winners and team score the reports
// need.
//
// All tables are fixed-size members, so a match is one flat value: nothing is
// allocated while it is cleared, filled, computed or looked up. The object is
// large (about 150 KB); temporary instances belong on the heap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/MatchRecords.h"
#include "match/Sport.h"
#include "platform/core/FileAsRead.h"
#include "season/MoxGame.h"

struct GalList;
struct MainOptions;
struct SavedLineTexts;

class MoxtnGame : public MoxGame {
public:
    MoxtnGame();
    ~MoxtnGame() override;
    MoxtnGame(const MoxtnGame&) = default;
    MoxtnGame& operator=(const MoxtnGame&) = default;

    // Resets the whole match: header, rules, tables; team ids "VIS" and
    // "HOME", names "Visitors" and "Home team", totals named "Totals";
    // periods as ClearedMatchPeriods gives them.
    void Clear() override;
    // Loads the match file of the match id name from the season directory
    // (found case-insensitively). Always true: a missing file leaves a
    // cleared match with empty names. LastReadComplete() tells whether the
    // file was read to its closing root tag.
    bool Load(const std::string& name) override;
    // Saves under name ("0": the current file name). The file is written
    // first (safely, through a temporary file); only when that succeeded is
    // the match entered in the games lists. False when a dual match has no
    // team chosen for a side (a tournament: a team id is blank), the id
    // cannot be a file name, or the file cannot be written (each said in a
    // message); false without a message, writing nothing, when the file the
    // match was loaded from (or last saved as) was changed since by another
    // program or window: ChangedSinceRead() then tells, and the caller reads
    // it again.
    [[nodiscard]] bool Save(const std::string& name) override;
    // The last Save found the match's file changed since it was read.
    bool ChangedSinceRead() const { return changedSinceRead_; }
    // The file as the last Load read it or the last Save wrote it (none
    // after Clear): what Save checks. A kept copy of a match read keeps it.
    const platform::FileAsRead& FileRead() const { return fileRead_; }
    // As a load leaves it: read, and no agreement to replace another file.
    void SetFileRead(const platform::FileAsRead& read) {
        fileRead_ = read;
        agreedRead_ = {};
    }
    // The user agreed that this match replace the file of match id name,
    // which it was not read from (another match's file, when it is saved
    // under that id): the file as it is now is what a Save under name may
    // replace, while it stays so. Saved under an id whose file it neither
    // read nor was agreed to replace, a match makes the file anew, and a
    // file there is not written over. Cleared with the match.
    void AgreeToReplace(const std::string& name);
    // Whether the agreement to replace the file of match id name
    // (AgreeToReplace) still covers that file as it is now: false when there
    // is none for name, or the file was saved, replaced or made since.
    bool StillAgreedToReplace(const std::string& name) const;

    // Whether a team was chosen for side (0 visitor, 1 home): its id is
    // neither blank nor still the one a cleared match holds ("VIS", "HOME"),
    // unless the season's teams list has a team of that id.
    bool TeamChosen(int side) const;

    // True when the last Load read its file to the closing root tag; false
    // after a Load of a missing, unreadable or incomplete file. Callers must
    // not write back a match whose file could not be read.
    bool LastReadComplete() const { return lastReadComplete_; }
    // Why the last Load did not read its file at all: "not a regular file",
    // "a folder", "larger than a file of its kind can be (...)", the
    // system's reason; empty when it read the file or there was none.
    const std::string& LastReadRefusal() const { return lastReadRefusal_; }

    // ---- line-ups and lines
    // The side's line-up entry whose uni equals uni exactly; with create an
    // unknown uni takes the first blank entry, else the "TM" entry, else the
    // overflow entry (never null with create). Null for a side other than
    // 0 or 1.
    MatchPlayerRecord* FindPlayerByUni(int side, const char* uni, bool create);
    // The entry whose name equals text (right-trimmed, upper case), else the
    // only entry whose name begins with it; null for none, several, or a
    // blank text.
    MatchPlayerRecord* FindPlayerByName(int side, const char* text);
    MatchPlayerRecord* FindPlayerByUni(int side, const std::string& uni, bool create) {
        return FindPlayerByUni(side, uni.c_str(), create);
    }
    MatchPlayerRecord* FindPlayerByName(int side, const std::string& text) {
        return FindPlayerByName(side, text.c_str());
    }
    // Recomputes every tally, the final scores and the played flag.
    void ComputeStats();
    // The line's winner by CountLineSets (kLineVisitor, kLineHome or
    // kLineNoDecision), or kLineCoded when a set cell of either side holds a
    // code of a coded line (IsCodedLine).
    int SinglesWinner(const SinglesLineRecord& line) const;
    int DoublesWinner(const DoublesLineRecord& line) const;
    bool IsSquash() const { return squash != 0; }

    // Include filters of the season compile, under the include mode of
    // options (IncludeMode of season/MainOptions.h; mode 6 asks the options'
    // selected matches with the file name): whether this dual match counts
    // for the team on side (-1: never), and whether this tournament counts
    // for teamId.
    bool IncludeGameForSide(int side, const MainOptions& options) const;
    bool IncludeGameForTeam(const std::string& teamId, const MainOptions& options) const;
    bool IsSandVb() const { return sandvb != 0; }

    // ---- ranking prefixes: "#%i " or "" for a ranking of 0 (each returns
    // its own text)
    std::string TeamRankPrefix(int side) const;
    std::string TeamNatRankPrefix(int side) const;
    std::string TeamRegRankPrefix(int side) const;
    std::string SinglesRankPrefix(int side, const SinglesLineRecord& line) const;
    std::string SinglesNatRankPrefix(int side, const SinglesLineRecord& line) const;
    std::string SinglesRegRankPrefix(int side, const SinglesLineRecord& line) const;
    std::string DoublesRankPrefix(int side, const DoublesLineRecord& line) const;
    std::string DoublesNatRankPrefix(int side, const DoublesLineRecord& line) const;
    std::string DoublesRegRankPrefix(int side, const DoublesLineRecord& line) const;

    // Empties list (a GalList of texts) and fills it with the box-score note
    // lines.
    void BuildBoxNotes(GalList* list) const;
    std::vector<std::string> BoxNotes() const;

    // ---- tournament tables
    TourTeamRecord* FindTourTeam(const std::string& id);
    int AddTourTeam(const TourTeamRecord& entry);
    int AddTourPlayer(const std::string& teamId, const std::string& name);
    TourPlayerRecord* FindTourPlayer(const std::string& teamId, const std::string& name);
    void SortTourTeams();
    void SortTourPlayersByName();
    void SortTourPlayersByCode();

    // ---- fields added to the header
    std::string loadedAs;  // id last loaded or saved under; "" after Clear
    int natRank[2]{};
    int regRank[2]{};
    int periods = 0;
    std::uint8_t doublesone = 0;
    std::uint8_t doublestwo = 0;
    std::uint8_t indivonly = 0;
    std::uint8_t suspended = 0;
    int format = 0;
    int squash = 0;
    int sandvb = 0;
    int indwlt = 0;
    char officials[kOfficials][21]{};
    char notes[kNotes][81]{};
    MatchPlayerRecord players[2][kLineupSize + 1]{};  // 64 entries and one overflow per side
    MatchPlayerRecord totals[2]{};
    SinglesLineRecord singles[kSinglesLines]{};
    DoublesLineRecord doubles[kDoublesLines]{};
    TourTeamRecord tourTeams[kTourTeams]{};
    TourPlayerRecord tourPlayers[kTourPlayers]{};

    // Reader state, owned by the match-file reader (reset when a read
    // starts, not by Clear).
    int rdOfficials = 0;
    int rdPlayer = 0;
    int rdSide = 0;
    int rdNotes = 0;
    int rdLine = 0;
    int rdTourTeams = 0;
    int rdTourPlayers = 0;

    // The texts the lines and tournament tables were last saved as, each
    // kept with what it was written from, so that a save writes anew only
    // what changed since the last one (see WriteGameXml). Made at the first
    // save and let go of by Clear; a copy of a match starts without them.
    class SavedTextSlot {
    public:
        SavedTextSlot();
        ~SavedTextSlot();
        SavedTextSlot(const SavedTextSlot&);
        SavedTextSlot& operator=(const SavedTextSlot&);
        SavedLineTexts& Get();
        void Reset();

    private:
        std::unique_ptr<SavedLineTexts> texts_;
    };
    SavedTextSlot savedText;

private:
    void TallySingles(MatchPlayerStats& stats, int flight, int side, const int (&won)[2]) const;
    void TallyDoubles(MatchPlayerStats& stats, int flight, int side, const int (&won)[2]) const;

    bool lastReadComplete_ = false;
    std::string lastReadRefusal_;
    platform::FileAsRead fileRead_;
    platform::FileAsRead agreedRead_;  // the other file the user agreed to replace
    bool changedSinceRead_ = false;
};

// The periods a cleared match takes: [RuleCtrl] Periods of the directory
// INI, 5 while the configuration has no directory INI (gGame is cleared
// during static initialisation, possibly before it has one).
int ClearedMatchPeriods();

// The sport the match is played in, from its squash and beach-volleyball
// flags.
inline Sport SportOf(const MoxtnGame& match) { return Sport(match.IsSquash(), match.IsSandVb()); }

// The match being entered or reported.
extern MoxtnGame gGame;
