/*
 * Turns the season files of a career folder into two lists, one record per player and season and
 * one total per player, and derives the seasons text from the record labels. LoadCareerSeasons
 * appends the players of each whole file through AddSeasonFile, then sums the career. While a
 * CareerLoadRun lives, a store shared by the whole program and keyed by path spares parsing
 * unchanged files. Look-ups of totals and histories go through PlayerNameKey, so they agree on who
 * is the same player. CareerHistory keeps pointers into the seasons list, so that list must
 * outlive it.
 */
#include "stats/Career.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/PersonNames.h"
#include "common/Saturating.h"
#include "common/ToInt.h"
#include "platform/core/CodePage.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/OwnFiles.h"
#include "stats/CareerRecords.h"
#include "stats/SeasonFile.h"

// The gender is compared exactly, so any text but "MENS" gives career-w; "MENS" with squash gives
// career-mq.
std::string CareerFolder(const std::string& progDir, const std::string& gender, bool squash, bool sandvb) {
    std::string dir = platform::JoinPath(progDir, gender == "MENS" ? "career-m" : "career-w");
    if (squash) dir += "q";
    if (sandvb) dir += "v";
    return dir;
}

void MakeCareerFolders(const std::string& careerDir, const std::string& progDir) {
    for (const OwnFolder& folder : CareerFolders(careerDir, progDir)) {
        std::error_code ec;
        // Makes one level only, so a parent has to come before its children in CareerFolders'
        // list.
        std::filesystem::create_directory(folder.path, ec);
        // What saves cut off by a crash left behind.
        platform::RemoveLeftoverTemporaryFiles(folder.path, folder.files);
    }
}

std::string CareerSeasonFileName(const std::string& label) { return label + "." + kSeasonFileExtension; }

std::vector<std::string> ListCareerFiles(const std::string& careerDir) {
    GalList list{};
    GalListInit(&list);
    ListDirectory(careerDir.c_str(), CareerSeasonFileName("*").c_str(), &list);
    std::vector<std::string> names;
    for (int i = 0; i < list.count; ++i) names.emplace_back(static_cast<DirListEntry*>(list.items[i])->name);
    GalListFree(&list);
    // Newest first: names in descending byte order (std::string compares its
    // bytes as unsigned).
    std::stable_sort(names.begin(), names.end(), std::greater<>());
    // Cut after the sort, as this decides the order: with the extension on, "2003.sea" comes
    // before "2003-04.sea" because "." is above "-"; cut first, "2003-04" would lead.
    for (std::string& name : names) name = name.substr(0, name.find('.'));
    return names;
}

std::string CareerSeasonFilePath(const std::string& careerDir, const std::string& label) {
    return platform::ResolveExisting(careerDir, CareerSeasonFileName(label));
}

bool CheckSeasonLabel(const std::string& label, std::string* message) {
    const platform::PathComponentCode code = platform::CheckPathComponent(label);
    if (code == platform::kNameOk) return true;
    if (message) {
        *message =
            code == platform::kNameBlank
                ? std::string("The season label is blank.")
                : "The season label \"" + label + "\" cannot name a file: " + platform::PathComponentErrorText(code);
    }
    return false;
}

namespace {

// What a career set takes from one season file read to its end.
struct CareerSeasonFile {
    platform::FileStamp stamp;
    TeamRecord team{};
    TeamTallies tallies{};
    std::string label;
    std::string venueType;
    std::string division;
    std::string source;
    std::string version;
    std::string generated;
    std::vector<SeasonPlayerRecord> players;
};

struct CareerRunFiles {
    std::unordered_map<std::string, CareerSeasonFile> byPath;
    // Raised before the file is read, so a file that fails counts too.
    int parses = 0;
};

// Counts the living CareerLoadRun objects; gCareerRun exists only while it is above zero.
int gCareerRunDepth = 0;
std::unique_ptr<CareerRunFiles> gCareerRun;

// The team fields of a season file read (a season or a kept file), copied
// to a set, which they overwrite as reading into it would (its players are
// appended with their season label), or to a kept file.
template <typename To, typename From>
void TakeTeamFields(To& to, const From& from) {
    to.team = from.team;
    to.tallies = from.tallies;
    to.label = from.label;
    to.venueType = from.venueType;
    to.division = from.division;
    to.source = from.source;
    to.version = from.version;
    to.generated = from.generated;
}

// Reads the season file at path for seasons (false: not to its end). In a
// run, a file read before and unchanged since is not parsed again, and a
// file that stood still while it was read is kept for the later loads.
bool AddSeasonFile(MoxtnSeason& seasons, const std::string& path, MoxtnSeason& one) {
    if (gCareerRun) {
        const auto kept = gCareerRun->byPath.find(path);
        if (kept != gCareerRun->byPath.end()) {
            const std::optional<platform::FileStamp> now = platform::CurrentStamp(path);
            if (now && *now == kept->second.stamp) {
                TakeTeamFields(seasons, kept->second);
                for (const SeasonPlayerRecord& r : kept->second.players) GalListAddRecord(&seasons.players, r);
                return true;
            }
            // No stamp or a different one drops the entry, so a file that then fails to parse is
            // not answered from the old copy.
            gCareerRun->byPath.erase(kept);
        }
    }
    // Stays empty outside a run, which also keeps the storing step at the end from touching
    // gCareerRun.
    std::optional<platform::FileSnapshot> read;
    if (gCareerRun) {
        ++gCareerRun->parses;
        // Bytes and stamp come from the same snapshot, so what is kept belongs to the stamp it is
        // kept under.
        read = platform::ReadFileSnapshot(path, kMaxSeasonFileBytes);
        if (!read) {
            ResetSeason(one);
            return false;
        }
        if (!ParseSeasonXml(one, read->bytes, true)) return false;
    } else if (!ReadSeasonXml(one, path, true)) {
        return false;
    }
    // Reached only with a file read whole, so a damaged one leaves seasons as it was.
    TakeTeamFields(seasons, one);
    for (int i = 0; i < one.PlayerCount(); ++i) GalListAddRecord(&seasons.players, *one.PlayerAt(i));
    if (read && read->settled) {
        CareerSeasonFile& file = gCareerRun->byPath[path];
        file.stamp = read->stamp;
        TakeTeamFields(file, one);
        file.players.clear();
        for (int i = 0; i < one.PlayerCount(); ++i) file.players.push_back(*one.PlayerAt(i));
    }
    return true;
}

}  // namespace

CareerLoadRun::CareerLoadRun() {
    // Only the outermost run makes the store; in the destructor, only the last one to end drops
    // it.
    if (gCareerRunDepth++ == 0) gCareerRun = std::make_unique<CareerRunFiles>();
}

CareerLoadRun::~CareerLoadRun() {
    if (--gCareerRunDepth == 0) gCareerRun.reset();
}

int CareerLoadRun::ParseCount() { return gCareerRun ? gCareerRun->parses : 0; }

CareerLoadResult LoadCareerSeasons(const std::string& careerDir, const std::vector<std::string>& labels,
                                   MoxtnSeason& seasons, MoxtnSeason& career) {
    CareerLoadResult result;
    ResetSeason(seasons);
    ResetSeason(career);
    MoxtnSeason one;
    // Walks backwards: for "2004-05", "2003-04" the older file is read first, so its records come
    // first and the team fields end as those of 2004-05.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        const std::string path = CareerSeasonFilePath(careerDir, *it);
        std::error_code ec;
        // A label without a file is passed over and counts neither as read nor as damaged.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (!AddSeasonFile(seasons, path, one)) {
            result.damaged.push_back(*it);
            continue;
        }
        ++result.seasonsRead;
    }
    if (seasons.PlayerCount() > 0) RebuildSeasonTotals(seasons);
    BuildCareerTotals(seasons, career);
    seasons.unreadFiles.clear();
    for (const std::string& label : result.damaged) seasons.unreadFiles.push_back(CareerSeasonFileName(label));
    // Both sets carry the file names, so a report built from either can pass its set to
    // NoteUnreadSeasonFiles.
    career.unreadFiles = seasons.unreadFiles;
    return result;
}

void NoteUnreadSeasonFiles(const MoxtnSeason& seasons) {
    for (const std::string& file : seasons.unreadFiles)
        LeftOutRun::Note(LeftOutKind::kFile, file, platform::NotReadToEndText());
}

std::string CareerLoadStatus(const CareerLoadResult& result) {
    if (result.damaged.empty()) return {};
    std::string names;
    for (const std::string& label : result.damaged)
        names += (names.empty() ? "" : ", ") + PathInText(CareerSeasonFileName(label));
    return (result.damaged.size() == 1 ? "Damaged season file skipped: " : "Damaged season files skipped: ") + names;
}

void AddCareerTotals(SeasonPlayerRecord& total, const SeasonPlayerRecord& s) {
    total.mp = SaturatedSum(total.mp, s.mp);
    total.singlesMatches = SaturatedSum(total.singlesMatches, s.singlesMatches);
    total.doublesMatches = SaturatedSum(total.doublesMatches, s.doublesMatches);
    AddWonLostCounts(total, s);
}

// Adds to career without emptying it: LoadCareerSeasons resets it first, and a second call on the
// same career would count each season twice. The first record of a name gives a new total its team
// id; later ones only add counts.
void BuildCareerTotals(const MoxtnSeason& seasons, MoxtnSeason& career) {
    CareerTotalsIndex totals(career);
    for (int i = 0; i < seasons.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *seasons.PlayerAt(i);
        AddCareerTotals(totals.FindOrAdd(std::string(FieldText(r.teamId)), std::string(FieldText(r.name))), r);
    }
}

void CareerTotalsIndex::Index(bool namesAsTyped) {
    positions_.clear();
    names_.clear();
    for (int i = 0; i < career_.PlayerCount(); ++i) {
        const std::string_view name = FieldText(career_.PlayerAt(i)->name);
        // A copy, so that FindOrAdd can compare it later with what the record holds by then.
        names_.emplace_back(name);
        positions_.emplace(PlayerNameKey(name, namesAsTyped), i);  // the first of a name stays
    }
    count_ = career_.PlayerCount();
    items_ = career_.players.items;
    namesAsTyped_ = namesAsTyped;
}

SeasonPlayerRecord& CareerTotalsIndex::FindOrAdd(const std::string& teamId, const std::string& name) {
    const bool asTyped = NamesComparedAsTyped();
    const std::string key = PlayerNameKey(name, asTyped);
    // The first attempt may meet a list that changed unnoticed; count_ = -1 then forces a new
    // index for the second. Only a mismatch in both leads to the call after the loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cheap signs of a changed list. A sort in place alters neither the count nor the items
        // pointer; the name comparison further down is there for that.
        if (count_ != career_.PlayerCount() || items_ != career_.players.items || namesAsTyped_ != asTyped)
            Index(asTyped);
        const auto it = positions_.find(key);
        if (it == positions_.end()) {
            // None of that name: a record of its own, as FindOrAddCareerTotals adds it.
            SeasonPlayerRecord* added = AppendCareerTotals(career_, teamId, name);
            // Indexed from the stored field, as Index does, at the new last position.
            names_.emplace_back(FieldText(added->name));
            positions_.emplace(PlayerNameKey(names_.back(), asTyped), career_.PlayerCount() - 1);
            // Takes this append into the remembered state; otherwise each new player would look
            // like a change from outside and cost a whole new index.
            count_ = career_.PlayerCount();
            items_ = career_.players.items;
            return *added;
        }
        SeasonPlayerRecord* found = career_.PlayerAt(it->second);
        if (SameNameText(FieldText(found->name), names_[static_cast<std::size_t>(it->second)])) return *found;
        count_ = -1;  // the list changed under the index
    }
    return *FindOrAddCareerTotals(career_, teamId, name);
}

namespace {

// Adds one season label's year; a long career keeps its first years, so the
// list never grows past its bound.
void AddSeasonYear(std::vector<int>& years, bool& dashed, const std::string& label) {
    // "2003-04" gives 2003 and sets dashed; "2003" gives the same year, as substr up to npos takes
    // the whole label, but leaves dashed alone.
    const std::size_t dash = label.find('-');
    if (dash != std::string::npos) dashed = true;
    if (static_cast<int>(years.size()) < kMaxSeasonYears) years.push_back(ToInt(label.substr(0, dash).c_str()));
}

std::vector<int> FinishSeasonYears(std::vector<int> years, bool dashed) {
    // Labels "2001-02" and "2002-03" give 2001 and 2002, and the end of the last season adds 2003,
    // shown as "2001-03". The added year follows the last in list order; a full list gets none.
    if (dashed && !years.empty() && static_cast<int>(years.size()) < kMaxSeasonYears) years.push_back(years.back() + 1);
    return years;
}

}  // namespace

// Walks the whole list, where CareerHistory::Years uses its table; both build the years with
// AddSeasonYear and FinishSeasonYears, so a change there reaches both.
std::vector<int> CollectSeasonYears(const MoxtnSeason& seasons, const std::string& name) {
    std::vector<int> years;
    bool dashed = false;
    const std::string key = PlayerNameKey(name);
    for (int i = 0; i < seasons.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *seasons.PlayerAt(i);
        if (PlayerNameKey(std::string(FieldText(r.name))) == key)
            AddSeasonYear(years, dashed, std::string(FieldText(r.label)));
    }
    return FinishSeasonYears(std::move(years), dashed);
}

CareerHistory::CareerHistory(const MoxtnSeason& seasons, MoxtnSeason& career) : totals_(career) {
    const bool asTyped = NamesComparedAsTyped();
    for (int i = 0; i < seasons.PlayerCount(); ++i) {
        const SeasonPlayerRecord* r = seasons.PlayerAt(i);
        seasons_[PlayerNameKey(FieldText(r->name), asTyped)].push_back(r);
    }
}

const std::vector<const SeasonPlayerRecord*>& CareerHistory::Seasons(const std::string& name) const {
    // Static, so the reference returned for an unknown name outlives the call.
    static const std::vector<const SeasonPlayerRecord*> kNone;
    const auto it = seasons_.find(PlayerNameKey(name));
    return it == seasons_.end() ? kNone : it->second;
}

std::vector<int> CareerHistory::Years(const std::string& name) const {
    std::vector<int> years;
    bool dashed = false;
    for (const SeasonPlayerRecord* r : Seasons(name)) AddSeasonYear(years, dashed, std::string(FieldText(r->label)));
    return FinishSeasonYears(std::move(years), dashed);
}

const SeasonPlayerRecord& CareerHistory::Total(const std::string& name) { return totals_.FindOrAdd("", name); }

std::vector<std::size_t> ShownCareerPlayers(const std::vector<std::string>& names, const std::vector<bool>& selected,
                                            bool everyWhenNoneSelected) {
    // selected may be shorter than names; entries past its end count as not selected.
    const auto isSelected = [&](std::size_t i) { return i < selected.size() && selected[i]; };
    bool anySelected = false;
    for (std::size_t i = 0; i < names.size(); ++i) anySelected = anySelected || isSelected(i);
    const bool every = everyWhenNoneSelected && !anySelected;
    std::vector<std::size_t> shown;
    // "No player" is dropped only here, after it has counted as a selection: if it is the only one
    // selected, every is false and the result is empty, even with everyWhenNoneSelected.
    for (std::size_t i = 0; i < names.size(); ++i)
        if ((every || isSelected(i)) && !IsNoPlayer(names[i])) shown.push_back(i);
    return shown;
}

std::vector<bool> CareerPlayersSelected(const std::vector<std::string>& names, const std::vector<std::string>& picked) {
    const std::unordered_set<std::string> chosen(picked.begin(), picked.end());
    std::vector<bool> selected;
    // Compared by exact text rather than by name key, so a difference in case alone leaves a name
    // unselected.
    for (const std::string& name : names) selected.push_back(chosen.count(name) > 0);
    return selected;
}

std::string FormatSeasonYears(const std::vector<int>& years) {
    std::string text;
    char buf[32];
    const std::size_t n = std::min<std::size_t>(years.size(), kMaxSeasonYears);
    std::size_t i = 0;
    while (i < n && years[i] != 0) {
        if (i > 0) text += ",";
        std::snprintf(buf, sizeof buf, "%04i", years[i]);
        text += buf;
        // last moves to the end of the run of following years. For 2001, 2002, 2003, 2005 it goes
        // from 0 to 2, giving "2001-03"; the next round starts at 3 and adds ",2005".
        std::size_t last = i;
        while (last + 1 < n && years[last + 1] != 0 && years[last + 1] == years[last] + 1) ++last;
        if (last > i) {
            // Two digits of the last year: 1999 and 2000 give "1999-00".
            std::snprintf(buf, sizeof buf, "-%02i", years[last] % 100);
            text += buf;
        }
        i = last + 1;
    }
    return text;
}

std::string SeasonYearsText(const MoxtnSeason& seasons, const std::string& name) {
    return FormatSeasonYears(CollectSeasonYears(seasons, name));
}
