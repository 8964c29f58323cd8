// The career history: the career folder of a career set, its season files,
// the career objects built from them (one record per player and season, and
// one career total per player) and the seasons text of a player. The career
// reports, the records and the web pages all build on these.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "stats/Season.h"

// Most season years kept for one player's seasons text.
inline constexpr int kMaxSeasonYears = 50;

// The career folder: progDir/career-m (gender "MENS") or career-w, with "q"
// for squash and "v" for beach volleyball appended.
std::string CareerFolder(const std::string& progDir, const std::string& gender, bool squash, bool sandvb);
// Creates the career folder, its "reports" and "html" folders and the
// "live" folder of progDir where missing (one level each, failures ignored),
// and removes from them the temporary files of saves a crash cut off (the
// folders and their files: CareerFolders, season/OwnFiles.h).
void MakeCareerFolders(const std::string& careerDir, const std::string& progDir);
// The name of a season's file in the career folder: label + ".sea"
// (kSeasonFileExtension).
std::string CareerSeasonFileName(const std::string& label);
// The season labels of the folder's "*.sea" files, newest first (names in
// descending byte order), each cut at its first ".".
std::vector<std::string> ListCareerFiles(const std::string& careerDir);
// careerDir/label.sea, whatever the case of the name there.
std::string CareerSeasonFilePath(const std::string& careerDir, const std::string& label);
// Whether a season label may name a file or page: not blank, and it passes
// the path check (no "/", "\", ".", ":", "@", blank inside or control
// character, not a reserved device name). False with a message otherwise.
bool CheckSeasonLabel(const std::string& label, std::string* message);

// What loading a career folder found.
struct CareerLoadResult {
    int seasonsRead = 0;
    std::vector<std::string> damaged;  // labels whose file could not be read to its end
};

// Empties seasons and career, then reads the season files of labels from
// the last to the first (oldest first when the list is newest first). Only a
// file read to its end adds its players; a damaged one is skipped whole and
// named in the result. Then the career totals are built.
CareerLoadResult LoadCareerSeasons(const std::string& careerDir, const std::vector<std::string>& labels,
                                   MoxtnSeason& seasons, MoxtnSeason& career);
// While one is alive (the main window keeps one for its life, since the
// career tab reloads the career before every career report and page), each
// season file a load reads is parsed once: a
// later load of the same file takes what was read, as long as the file's
// stamp (platform::StampSettled) is unchanged, so the result is exactly that
// of reading the file again. Nested runs share the outermost one's files;
// outside a run every load reads its files.
class CareerLoadRun {
public:
    CareerLoadRun();
    ~CareerLoadRun();
    CareerLoadRun(const CareerLoadRun&) = delete;
    CareerLoadRun& operator=(const CareerLoadRun&) = delete;

    // Season files parsed by the open run so far; 0 outside a run.
    static int ParseCount();
};
// The status line text of a load: empty when every file was read.
std::string CareerLoadStatus(const CareerLoadResult& result);
// Notes the season files a set of seasons was built without in the run in
// progress (LeftOutRun): a report of the set names them at its end.
void NoteUnreadSeasonFiles(const MoxtnSeason& seasons);
// One record per player name (CompareNames) in career, the season records
// of seasons added into it (FindOrAddCareerTotals, through a
// CareerTotalsIndex).
void BuildCareerTotals(const MoxtnSeason& seasons, MoxtnSeason& career);
// Adds a season record's merged counts into a career total: matches played,
// singles and doubles overall, by position, in tournaments and conference;
// each sum stops at the ends of the int range (AddWonLostCounts).
void AddCareerTotals(SeasonPlayerRecord& total, const SeasonPlayerRecord& season);

// The career totals of a career list by name: the record
// FindOrAddCareerTotals gives, found through a table of the names' keys
// (PlayerNameKey) instead of a walk over every record, since a long career
// has thousands. The table is built at the first look-up and again whenever
// the list changed under it (read again, sorted, emptied) or "NAMESOK" did.
// Every look-up of a career total by name goes through one: the career
// build, the career column of the statistics tables and the career history.
class CareerTotalsIndex {
public:
    explicit CareerTotalsIndex(MoxtnSeason& career) : career_(career) {}
    CareerTotalsIndex(const CareerTotalsIndex&) = delete;
    CareerTotalsIndex& operator=(const CareerTotalsIndex&) = delete;

    // The first record whose name compares equal to name; none: a zeroed one
    // appended with teamId and name (AppendCareerTotals).
    SeasonPlayerRecord& FindOrAdd(const std::string& teamId, const std::string& name);

private:
    void Index(bool namesAsTyped);

    MoxtnSeason& career_;
    std::unordered_map<std::string, int> positions_;  // name as compared -> first record
    std::vector<std::string> names_;  // each record's name when indexed
    int count_ = -1;  // the list's count when indexed; -1: to be indexed
    void** items_ = nullptr;
    bool namesAsTyped_ = false;
};

// The years of a player's seasons, in the order of seasons' list: each
// matching record's label up to its first "-" as a number; one more year
// (the last plus one) when any label held "-". At most kMaxSeasonYears.
std::vector<int> CollectSeasonYears(const MoxtnSeason& seasons, const std::string& name);
// "2001-03,2005": runs of following years joined; stops at a year 0.
std::string FormatSeasonYears(const std::vector<int>& years);
// FormatSeasonYears of CollectSeasonYears.
std::string SeasonYearsText(const MoxtnSeason& seasons, const std::string& name);

// The career history by player that the career reports, the records and the
// web site's career page show: each player's season records in the order of
// the seasons list, the seasons text and the career total, each found by
// name as CompareNames compares names. A run makes one after it sorted the
// seasons list, which must not change while the history is used.
class CareerHistory {
public:
    // seasons: one record per player and season; career: the career totals.
    CareerHistory(const MoxtnSeason& seasons, MoxtnSeason& career);

    // The season records of name, in list order (none: empty).
    const std::vector<const SeasonPlayerRecord*>& Seasons(const std::string& name) const;
    // The years of those records, as CollectSeasonYears gives them, and their
    // seasons text.
    std::vector<int> Years(const std::string& name) const;
    std::string YearsText(const std::string& name) const { return FormatSeasonYears(Years(name)); }
    // The career total of name. A name the career does not hold gets a
    // zeroed total with a blank team id appended there (FindOrAddCareerTotals).
    const SeasonPlayerRecord& Total(const std::string& name);

private:
    std::unordered_map<std::string, std::vector<const SeasonPlayerRecord*>> seasons_;  // by name key
    CareerTotalsIndex totals_;
};

// The entries of a career player list whose histories a report or page
// shows, as positions in names, in list order: the selected ones, or every
// one when none is selected and everyWhenNoneSelected; never "No player"
// (IsNoPlayer).
std::vector<std::size_t> ShownCareerPlayers(const std::vector<std::string>& names, const std::vector<bool>& selected,
                                            bool everyWhenNoneSelected);
// For each of names whether it is among picked: the selection of the career
// player list as the reports and pages take it.
std::vector<bool> CareerPlayersSelected(const std::vector<std::string>& names, const std::vector<std::string>& picked);
