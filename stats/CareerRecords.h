// Career and season records: the team's all-time leader lists (most wins and
// best winning percentage, singles and doubles) over whole careers and within
// single seasons, their settings file "tncar.ini" in the career folder, and
// the two reports "career.rec" and "season.rec". The selection of the lists
// is shared with the records pages of the web site.
#pragma once

#include <string>
#include <vector>

#include "match/Sport.h"
#include "platform/core/Ini.h"
#include "season/OwnFiles.h"
#include "stats/Season.h"

// The settings of one group of lists (section "Career" or "Season").
struct RecordsGroupSettings {
    int numSinglesWins = 25;
    int numSinglesPct = 25;
    int numDoublesWins = 25;
    int numDoublesPct = 25;
    int minSinglesPct = 30;  // minimum singles wins of the percentage list
    int minDoublesPct = 30;
    bool includeHtml = false;
};

struct CareerRecordSettings {
    RecordsGroupSettings career{};
    RecordsGroupSettings season{25, 25, 25, 25, 15, 15, false};
};

// careerDir/tncar.ini.
std::string CareerRecordSettingsPath(const std::string& careerDir);
// The settings of the file; a missing file or key gives its default. taken
// (when given) notes each value as read.
CareerRecordSettings ReadCareerRecordSettings(const std::string& careerDir, platform::IniBaseline* taken = nullptr);
// Writes the fourteen keys with one write of the file: with a baseline,
// only those the user set (MarkRecordsSettingSet) and those whose values are
// not the ones it noted (read or last written), so another program's save of
// the others stands. False (error says why) when the file could not be
// written; the old file is then kept.
[[nodiscard]] bool WriteCareerRecordSettings(const std::string& careerDir, const CareerRecordSettings& settings,
                                             std::string* error = nullptr, platform::IniBaseline* baseline = nullptr);
// The fields of a group in the order of RecordsGroupSettings: the six
// numbers, then the switch.
inline constexpr int kRecordsGroupFields = 7;
// Notes in the baseline that the user set field (0 to kRecordsGroupFields -
// 1) of the career group (else the season group): the next write writes it
// whatever it equals.
void MarkRecordsSettingSet(platform::IniBaseline& baseline, const std::string& careerDir, bool careerGroup, int field);

enum class RecordsListKind { kSinglesWins, kSinglesPct, kDoublesWins, kDoublesPct };

// One leader list: its title and its rows, best first.
struct RecordsList {
    RecordsListKind kind;
    std::string title;
    std::vector<SeasonPlayerRecord> rows;
    bool Doubles() const { return kind == RecordsListKind::kDoublesWins || kind == RecordsListKind::kDoublesPct; }
    bool Wins() const { return kind == RecordsListKind::kSinglesWins || kind == RecordsListKind::kDoublesWins; }
};

// The lists of a records report or page, in order: the singles lists and the
// doubles lists, each when the sport shows its kind of line. source is the career
// totals (careerLists) or the season records; it is sorted in place.
// A wins list of size n takes the first n records and every later one tied
// with the n-th in wins; a percentage list of size n takes the first n
// records with at least the minimum wins. A size below 1 lists nobody.
std::vector<RecordsList> BuildRecordsLists(MoxtnSeason& source, const RecordsGroupSettings& settings, bool careerLists,
                                           const Sport& sport);
// The overall won-lost of a row in its list's kind.
WltCount RecordsRowCounts(const RecordsList& list, const SeasonPlayerRecord& row);

// The reports. career holds the career totals, seasons the season records
// (for the years of the career lists; sorted by name and season). False when
// the file cannot be created or written whole (error names it and says why).
[[nodiscard]] bool WriteCareerRecordsReport(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                                            const std::string& path, const RecordsGroupSettings& settings,
                                            std::string* error = nullptr);
[[nodiscard]] bool WriteSeasonRecordsReport(const MainOptions& options, MoxtnSeason& seasons, const std::string& path,
                                            const RecordsGroupSettings& settings, std::string* error = nullptr);
