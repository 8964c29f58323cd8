// Season statistics and reports: the objects and operations the frame and
// the match entry reach. The statistics themselves are built in this folder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/GalList.h"
#include "platform/core/XmlReader.h"
#include "season/GamesList.h"
#include "season/TeamsList.h"
#include "stats/SeasonRecords.h"

class MoxtnGame;
struct MainOptions;
struct SeasonCompileIndex;
struct SeasonFileRead;

// The season statistics of one team, or of a merged set of teams or seasons.
// The lists own their records; the report file and the match are not owned.
class MoxtnSeason {
public:
    // Empty strings and lists, then ResetSeason. reportFile, team and game
    // are left for their users to set.
    MoxtnSeason();
    ~MoxtnSeason();
    MoxtnSeason(const MoxtnSeason&) = delete;
    MoxtnSeason& operator=(const MoxtnSeason&) = delete;

    std::FILE* reportFile = nullptr;  // the report or page being written
    TeamRecord team{};  // the season's team
    MoxtnGame* game = nullptr;  // the match being added
    SeasonCompileIndex* compileIndex = nullptr;  // the look-ups of the compile running on it, else null
    TeamTallies tallies{};
    std::int32_t streak = 0;  // team streak
    std::int32_t homeStreak = 0;  // over home matches only
    GalList players{};  // SeasonPlayerRecord items, in the order first met
    GalList pairs{};  // DoublesPairRecord items
    SeasonPlayerRecord totals{};  // the team's own totals, "Totals"
    std::string label;  // season label of a career file
    std::string venueType;
    std::string division;  // NCAA division
    std::string source;  // header values of a season file
    std::string version;
    std::string generated;
    // The files a set of seasons was built without: career season files
    // that could not be read to their end ("2002-03.sea").
    std::vector<std::string> unreadFiles;

    int PlayerCount() const { return players.count; }
    SeasonPlayerRecord* PlayerAt(int i) const { return static_cast<SeasonPlayerRecord*>(GalListItem(&players, i)); }
    int PairCount() const { return pairs.count; }
    DoublesPairRecord* PairAt(int i) const { return static_cast<DoublesPairRecord*>(GalListItem(&pairs, i)); }
};

// Constructed in this order at program start, destroyed in reverse.
extern MoxtnSeason gSeason;  // the selected team's season
extern MoxtnSeason gCareerSeasons;  // every career season file appended
extern MoxtnSeason gCareer;  // career totals per player
extern MoxtnSeason gConfSeason;  // all conference teams

// Conference team summaries in standings order, built by the conference
// reports; emptied when the main window closes.
extern GalList gConfTeams;

// The reader of season files and the element context it keeps while a file
// is read (empty at program start). The season file reader binds the
// parser's handlers to the state of its read.
class TdmodSeason {
public:
    XmlEventReader parseSeason;
    std::string elementContext;

    // The parser's events on each start and end tag of a season file.
    void parseSeasonBeginElement(SeasonFileRead& read, const std::string& name, const XmlAttributes& attrs);
    void parseSeasonEndElement(SeasonFileRead& read, const std::string& name);
};
TdmodSeason& SeasonModule();

// ---- Season operations

// Zeroes the tallies, both streaks and the totals record (named "Totals") and
// frees every record of both lists; team, label, the other texts, reportFile
// and game keep their values.
void ResetSeason(MoxtnSeason& season);
// Makes a team the season's team. A blank id is replaced by the current
// team of the season folder's profile (gDirectory.Team, [Options] Team as
// read at the directory's activation or the main window's, or as last set),
// the team the main window shows. An id still blank: false, nothing changed. An id not
// in the teams list: false and the team zeroed. Found: the team copied in,
// the master games list loaded into the directory's work list, true.
bool SetSeasonTeam(MoxtnSeason& season, const std::string& teamId);
// Loads the master games list into the directory's shared work list and
// returns its count. The season keeps no list of its own: whoever loads
// another list into the work list changes what the next compile walks.
int LoadSeasonGamesList(MoxtnSeason& season);
// The directory's shared work games list (gDirectory.games), whatever season
// is being compiled, and its number of entries.
MoxGamesList& DirectoryWorkGamesList();
int DirectoryWorkGamesCount();
// The player whose name equals name by CompareNames (the team id is not
// compared); else a new zeroed record labelled "Totals" with teamId and name.
// A look-up that asks many names goes through a CareerTotalsIndex
// (stats/Career.h) instead.
SeasonPlayerRecord* FindOrAddCareerTotals(MoxtnSeason& season, const std::string& teamId, const std::string& name);
// Appends the career-totals record of a name FindOrAddCareerTotals does not
// find: zeroed, labelled "Totals", with teamId and name. The one maker of
// such a record.
SeasonPlayerRecord* AppendCareerTotals(MoxtnSeason& season, const std::string& teamId, const std::string& name);
// The "Squash venue" and "Beach VB venue" boxes of the options.
bool IsSquashVenue(const MainOptions& options);
bool IsSandVbVenue(const MainOptions& options);

// The most bytes a season file may hold (the readers refuse a larger one
// unread): a season's player takes about 1 KB, so the bound is some 16,000
// players, where a team's season has tens.
inline constexpr std::uint64_t kMaxSeasonFileBytes = std::uint64_t{16} << 20;

// Season files (SeasonFile.h): false with error saying why when a file
// cannot be read whole or written. asRead (when given) tells what was read
// of the file (nothing, for none there), for a later save over it.
bool ReadSeasonXml(MoxtnSeason& season, const std::string& path, bool reset, std::string* error = nullptr,
                   platform::FileAsRead* asRead = nullptr);
void SortPlayersByName(MoxtnSeason& season);
void BuildConferenceSeason(const MainOptions& options, MoxtnSeason& confSeason);
// The two writers save over the file at path as it was read (read: what was
// read of it, or platform::NothingReadAt(path) for a file made new), as
// every XML data file is saved (SaveXmlDataFile, common/XmlDataFile.h): a
// file changed since it was read is not written over (false, *changed set
// when given, error "The season file <path> is not saved: " and
// platform::ChangedSinceReadText); a save that failed says "The season file
// <path> could not be written: <reason>; the old file is kept.". On success
// read describes the file written.
[[nodiscard]] bool CompileAndWriteSeasonXml(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                            platform::FileAsRead& read, std::string* error = nullptr,
                                            bool* changed = nullptr);
[[nodiscard]] bool WriteSeasonXml(MoxtnSeason& season, const std::string& path, platform::FileAsRead& read,
                                  std::string* error = nullptr, bool* changed = nullptr);

// ---- Report writers: true when the whole report file was written. False
// when it could not be created, or when a write or the close failed (error,
// when given, names the file and says why).
[[nodiscard]] bool WriteBoxScore(const MainOptions& options, MoxtnGame& game, const std::string& path,
                                 std::string* error = nullptr);
[[nodiscard]] bool WriteTournamentBoxScore(const MainOptions& options, MoxtnGame& game, const std::string& path,
                                           std::string* error = nullptr);
[[nodiscard]] bool WritePreMatchReport(const MainOptions& options, MoxtnGame& game, const std::string& path,
                                       std::string* error = nullptr);
[[nodiscard]] bool WriteSeasonResultsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                            std::string* error = nullptr);
// mode 0: the season team compiled from its match files; 1: a season read
// from a career season file.
[[nodiscard]] bool WriteSeasonStatsReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                          int mode, std::string* error = nullptr);
[[nodiscard]] bool WriteTeamMatchByMatchReport(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                                               std::string* error = nullptr);
[[nodiscard]] bool WriteIndividualMatchByMatchReport(const MainOptions& options, MoxtnSeason& season,
                                                     const std::string& path, std::string* error = nullptr);
[[nodiscard]] bool WriteConferenceStatsReport(const MainOptions& options, MoxtnSeason& confSeason,
                                              const std::string& path, std::string* error = nullptr);
