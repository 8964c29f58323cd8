#include "stats/Conference.h"

#include <set>
#include <string_view>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/Percent.h"
#include "common/StrUtils.h"
#include "common/TextLines.h"
#include "common/ToInt.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/OwnFiles.h"
#include "stats/Compile.h"
#include "stats/MatchCache.h"
#include "stats/ReportSorts.h"

GalList gConfDivisions = [] {
    GalList list{};
    GalListInit(&list);
    return list;
}();

namespace {

ListDamage& DivisionNamesDamage() {
    static ListDamage damage;
    return damage;
}

// "divs.txt" as the names in gConfDivisions were read from it.
platform::FileAsRead& DivisionNamesRead() {
    static platform::FileAsRead read;
    return read;
}

// The longest entry a divisions file holds: the reader of the program these
// files come from took a line into 511 bytes with its line end.
constexpr std::size_t kMaxConferenceEntry = 510;

template <typename Record>
void AppendCopies(GalList& to, const GalList& from) {
    for (int i = 0; i < GalListCount(&from); ++i)
        GalListAddRecord(&to, *static_cast<const Record*>(GalListItem(&from, i)));
}

}  // namespace

void BuildConferenceSeason(const MainOptions& options, MoxtnSeason& season) {
    // Every team's compile walks the same matches: each file is parsed once.
    MatchLoadRun run;
    ResetSeason(season);
    GalListFree(&gConfTeams);
    MoxTeamsList& teams = gDirectory.teams;
    teams.Damage().Note();
    std::set<std::string> built;
    bool listLoaded = false;
    for (int i = 0; i < teams.Count(); ++i) {
        const TeamRecord* team = teams.TeamAt(i);
        if (!team || !team->confteam) continue;
        // A team id listed again is the team of its first entry, built once.
        if (!built.insert(team->id).second) {
            LeftOutRun::Note(LeftOutKind::kTeam, team->id, "only its first entry counts");
            continue;
        }
        options.ShowStatus(std::string(FieldText(team->name)));
        gSeason.team = *team;
        // The master list once for every team: a compile leaves it as it is.
        if (!listLoaded) LoadSeasonGamesList(gSeason);
        listLoaded = true;
        CompileSeason(options, gSeason, std::string(FieldText(team->id)));
        AppendCopies<SeasonPlayerRecord>(season.players, gSeason.players);
        AppendCopies<DoublesPairRecord>(season.pairs, gSeason.pairs);
        ConferenceTeamSummary summary{};
        summary.team = *team;
        summary.tallies = gSeason.tallies;
        GalListAddRecord(&gConfTeams, summary);
    }
    ReadConferenceDivisions();
}

void ReadConferenceDivisions() {
    GalListFree(&gConfDivisions);
    std::vector<std::string> names;
    ReadConferenceListFile(DivisionsFilePath(), names, &DivisionNamesDamage(), &DivisionNamesRead());
    for (const std::string& name : names) GalListAddStr(&gConfDivisions, name.c_str());
    DivisionNamesDamage().Note();
}

// ---------------------------------------------------------------- divisions files

std::string DivisionsFilePath() { return platform::JoinPath(gConfig.dataDir, kDivisionsFileName); }

std::string DivisionTeamsFilePath(int division) {
    return platform::JoinPath(gConfig.dataDir, DivisionTeamsFileName(std::to_string(division)));
}

bool ReadConferenceListFile(const std::string& path, std::vector<std::string>& lines, ListDamage* damage,
                            platform::FileAsRead* asRead) {
    lines.clear();
    if (damage) *damage = {};
    // A file copied from Windows may carry another case of its name.
    const std::string found = platform::ResolveExistingPath(path);
    std::string reason;
    const auto read = platform::ReadFileSnapshot(found, kMaxListFileBytes, &reason);
    if (asRead) *asRead = read ? platform::FileReadAs(found, *read) : platform::NothingReadAt(found);
    bool whole = read.has_value() || reason.empty();  // a missing file is no damage
    if (read) {
        std::string converted;
        const std::string_view text = FileText(read->bytes, converted);
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
            if (!line.empty() && line.back() == '\r' && end != std::string_view::npos) line.remove_suffix(1);
            // Cut short, a zero byte, or more than an entry holds: the
            // entries before it are what could be read.
            if (end == std::string_view::npos || line.find('\0') != std::string_view::npos ||
                line.size() > kMaxConferenceEntry) {
                whole = false;
                break;
            }
            lines.push_back(StrTrimRight(std::string(line)));
            start = end + 1;
        }
    }
    if (!whole && damage) *damage = {platform::NameOf(found), reason};
    return whole;
}

const ListDamage& ConferenceDivisionsDamage() { return DivisionNamesDamage(); }

std::vector<std::string> DivisionMembers(int division) {
    std::vector<std::string> lines;
    std::vector<std::string> members;
    if (division <= 0) return members;
    ListDamage damage;
    if (!ReadConferenceListFile(DivisionTeamsFilePath(division), lines, &damage)) damage.Note();
    for (std::string& id : lines) {
        // A team id names the team's files and pages; a line that could not
        // be one is never taken for a team.
        if (platform::IsSafePathComponent(id))
            members.push_back(std::move(id));
        else if (!id.empty())
            gDiagnostics.Log("Division " + std::to_string(division) + ": not a team id: " + id, 1);
    }
    return members;
}

bool WriteConferenceListFile(const std::string& path, const std::vector<std::string>& lines, std::string* error,
                             platform::FileAsRead& asRead, bool* changed) {
    std::string why;
    bool changedSince = false;
    // The file the reader finds, whatever the case of its name (one copied
    // from Windows), is the one replaced, not joined by a second one.
    const bool saved = SaveTextLines(platform::ResolveExistingPath(path), lines, asRead, &why, &changedSince);
    if (changed) *changed = changedSince;
    if (saved) return true;
    // Read again as it is now, the file no longer holds the change made in
    // the window: the user makes it again.
    if (error)
        *error = "Could not save " + PathInText(path) + (why.empty() ? "" : ": " + why) +
                 (changedSince ? std::string("; ") + kChangeAgain + "." : ".");
    return false;
}

std::vector<std::string> CleanDivisionNames(const std::vector<std::string>& editedLines) {
    std::vector<std::string> names;
    for (const std::string& line : editedLines) {
        std::string name = StrTrimControls(line);
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

std::string DivisionsNotWrittenText(const std::string& path, const ListDamage& damage) {
    return "Could not save " + PathInText(path) + ": " + NotWrittenOverText(damage) + ".";
}

bool SaveConferenceDivisions(const std::vector<std::string>& names, std::string* error) {
    if (const ListDamage& damage = DivisionNamesDamage(); damage.Any()) {
        if (error) *error = DivisionsNotWrittenText(DivisionsFilePath(), damage);
        return false;
    }
    // The list holds the names as the file will.
    GalListFree(&gConfDivisions);
    for (const std::string& name : TextLinesAsSaved(names)) GalListAddStr(&gConfDivisions, name.c_str());
    bool changed = false;
    if (WriteConferenceListFile(DivisionsFilePath(), names, error, DivisionNamesRead(), &changed)) return true;
    // Names edited from a file saved since by another program or window give
    // way to what that file holds now.
    if (changed) ReadConferenceDivisions();
    return false;
}

std::string ConferenceTeamLineId(const std::string& line) { return StrTrimRight(line.substr(0, 8)); }

std::string ConferenceTeamLine(const TeamRecord& team) {
    const std::string id(FieldText(team.id));
    const std::string name(FieldText(team.name));
    std::string line = id;
    if (line.size() < 8) line.append(8 - line.size(), ' ');
    return line + " " + name;
}

// ---------------------------------------------------------------- standings

std::vector<int> StandingsDivisions() {
    const int n = GalListCount(&gConfDivisions);
    if (n == 0) return {0};
    std::vector<int> divisions;
    for (int d = 1; d <= n; ++d) divisions.push_back(d);
    return divisions;
}

std::string DivisionName(int division) {
    const char* name = division > 0 ? GalListStr(&gConfDivisions, division - 1) : nullptr;
    return name ? name : "";
}

std::vector<const ConferenceTeamSummary*> DivisionStandings(int division) {
    SortConferenceTable();
    const std::vector<std::string> members = DivisionMembers(division);
    std::vector<const ConferenceTeamSummary*> shown;
    for (int i = 0; i < GalListCount(&gConfTeams); ++i) {
        const auto* entry = static_cast<const ConferenceTeamSummary*>(GalListItem(&gConfTeams, i));
        const std::string id(FieldText(entry->team.id));
        bool member = division == 0;
        for (const std::string& m : members) member = member || m == id;
        if (member) shown.push_back(entry);
    }
    return shown;
}

std::string ConferenceColumnLabel(const std::string& abbreviation) {
    return StrIsBlank(abbreviation.c_str()) ? "Conference" : abbreviation;
}

WltCount StandingsRecord(const ConferenceTeamSummary& entry, int category) {
    const TeamTallies& t = entry.tallies;
    return {t.At(category, kSiteAll, kResultWon), t.At(category, kSiteAll, kResultLost), 0};
}

// ---------------------------------------------------------------- leaders

LeaderLimits CurrentLeaderLimits(const MainOptions& o) {
    return {ToInt(o.confSinglesEntries), ToInt(o.confSinglesMin), ToInt(o.confDoublesEntries), ToInt(o.confDoublesMin)};
}

namespace {

std::vector<int> Positions(int last) {
    std::vector<int> positions;
    for (int p = 0; p <= last; ++p) positions.push_back(p);
    return positions;
}

}  // namespace

std::vector<int> SinglesLeaderPositions(const Sport& sport) {
    if (!sport.ShowsSingles()) return {};
    return Positions(sport.SinglesPositions());
}

std::vector<int> DoublesLeaderPositions(const Sport& sport) {
    if (!sport.ShowsDoubles()) return {};
    return Positions(sport.DoublesPositions());
}

std::string LeadersTitle(int position, bool doubles) {
    const std::string what = doubles ? "DOUBLES LEADERS" : "SINGLES LEADERS";
    return position == 0 ? "ALL " + what : "#" + std::to_string(position) + " " + what;
}

namespace {

// Walks a list in leaders order: rows for records with enough decisions,
// until entries rows were taken.
template <typename Record, typename Cells>
std::vector<const Record*> TakeLeaders(const GalList& list, int entries, int minimum, Cells cells) {
    std::vector<const Record*> rows;
    for (int i = 0; i < GalListCount(&list) && static_cast<int>(rows.size()) < entries; ++i) {
        const auto* rec = static_cast<const Record*>(GalListItem(&list, i));
        const WltCount& c = cells(*rec);
        if (c.won + c.lost >= minimum) rows.push_back(rec);
    }
    return rows;
}

}  // namespace

std::vector<const SeasonPlayerRecord*> SelectSinglesLeaders(MoxtnSeason& season, int position, int entries,
                                                            int minimum) {
    SortPlayersBySinglesPct(season, position);
    return TakeLeaders<SeasonPlayerRecord>(
        season.players, entries, minimum,
        [position](const SeasonPlayerRecord& r) -> const WltCount& { return r.singles[position]; });
}

std::vector<const DoublesPairRecord*> SelectDoublesLeaders(MoxtnSeason& season, int position, int entries,
                                                           int minimum) {
    SortPairsByPct(season, position);
    return TakeLeaders<DoublesPairRecord>(
        season.pairs, entries, minimum,
        [position](const DoublesPairRecord& r) -> const WltCount& { return r.doubles[position]; });
}

std::string LeaderLabel(const SeasonPlayerRecord& player) {
    return std::string(FieldText(player.name)) + "-" + std::string(FieldText(player.teamId));
}

std::string LeaderLabel(const DoublesPairRecord& pair) {
    return std::string(FieldText(pair.nameA)) + "/" + std::string(FieldText(pair.nameB)) + "-" +
           std::string(FieldText(pair.teamId));
}
