#include "match/MoxtnGame.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/GalList.h"
#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "match/GameFile.h"
#include "match/LineSets.h"
#include "match/SetCodes.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"

namespace {

// Team ids of a cleared match: a side still holding its one has no team.
constexpr std::string_view kClearedTeamIds[2] = {"VIS", "HOME"};

// True when a and b are equal after upper-casing both.
bool SameUpper(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AnsiUpper(static_cast<unsigned char>(a[i])) != AnsiUpper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string RankText(int rank) {
    if (rank == 0) return std::string();
    return "#" + std::to_string(rank) + " ";
}

int WinnerOf(const int (&sets)[2][kSetsPerLine]) {
    if (IsCodedLine(sets)) return kLineCoded;
    // The count's winner is a side's index, or -1 while neither side has won.
    switch (CountLineSets(sets).winner) {
        case 0: return kLineVisitor;
        case 1: return kLineHome;
        default: return kLineNoDecision;
    }
}

void Tally(WltCount& c, int own, int other) {
    if (other < own)
        ++c.won;
    else if (other > own)
        ++c.lost;
    else
        ++c.tied;
}

int CompareTourTeams(const TourTeamRecord& a, const TourTeamRecord& b) {
    // Texts compare as unsigned bytes, a text before any longer one it begins.
    int r = FieldText(a.name).compare(FieldText(b.name));
    if (r == 0) r = FieldText(a.id).compare(FieldText(b.id));
    return r;
}

int CompareTourNames(const TourPlayerRecord& a, const TourPlayerRecord& b) {
    return CompareNamesEmptyLast(FieldText(a.name), FieldText(b.name));
}

int CompareTourPlayersByName(const TourPlayerRecord& a, const TourPlayerRecord& b) {
    int r = CompareTourNames(a, b);
    if (r == 0) r = FieldText(a.teamId).compare(FieldText(b.teamId));
    return r;
}

int CompareTourPlayersByCode(const TourPlayerRecord& a, const TourPlayerRecord& b) {
    std::string_view ta = FieldText(a.teamId);
    std::string_view tb = FieldText(b.teamId);
    if (ta.empty()) ta = "zzzzzzz";
    if (tb.empty()) tb = "zzzzzzz";
    int r = ta.compare(tb);
    if (r == 0) r = CompareNames(std::string(FieldText(a.name)), std::string(FieldText(b.name)));
    return r;
}

// Line numbers of the lines (1..count) whose order is 1..count, by order
// value and then line number, a "," before each entry whose order is above 1.
template <typename Line>
std::string FinishList(const Line* lines, int count) {
    std::string out;
    for (int v = 1; v <= count; ++v)
        for (int i = 0; i < count; ++i)
            if (lines[i].order == v) {
                if (v > 1) out += ',';
                out += std::to_string(i + 1);
            }
    return out;
}

}  // namespace

MoxtnGame::MoxtnGame() { MoxtnGame::Clear(); }

MoxtnGame::~MoxtnGame() = default;

void MoxtnGame::Clear() {
    MoxGame::Clear();
    savedText.Reset();
    loadedAs.clear();
    fileRead_ = {};
    agreedRead_ = {};
    std::memset(natRank, 0, sizeof natRank);
    std::memset(regRank, 0, sizeof regRank);
    periods = 0;
    doublesone = doublestwo = indivonly = suspended = 0;
    format = squash = sandvb = indwlt = 0;
    std::memset(officials, 0, sizeof officials);
    std::memset(notes, 0, sizeof notes);
    std::memset(static_cast<void*>(players), 0, sizeof players);
    std::memset(static_cast<void*>(totals), 0, sizeof totals);
    std::memset(static_cast<void*>(singles), 0, sizeof singles);
    std::memset(static_cast<void*>(doubles), 0, sizeof doubles);
    std::memset(static_cast<void*>(tourTeams), 0, sizeof tourTeams);
    std::memset(static_cast<void*>(tourPlayers), 0, sizeof tourPlayers);

    SetField(team[0].id, kClearedTeamIds[0]);
    SetField(team[1].id, kClearedTeamIds[1]);
    SetField(team[0].name, "Visitors");
    SetField(team[1].name, "Home team");
    SetField(totals[0].name, "Totals");
    SetField(totals[1].name, "Totals");

    periods = ClearedMatchPeriods();
}

int ClearedMatchPeriods() { return gConfig.dirIniPath.empty() ? 5 : gConfig.DirIniReadInt("RuleCtrl", "Periods", "5"); }

bool MoxtnGame::Load(const std::string& name) {
    // The base load clears the match (through Clear) and takes name as the
    // file name; the name is kept only when the file reads to its end, where
    // the reader sets it again.
    const bool result = MoxGame::Load(name);
    fileName.clear();
    lastReadComplete_ = false;
    lastReadRefusal_.clear();
    // The path is the existing file's spelling when there is one; reading it
    // tells whether it exists.
    std::string path;
    if (GamePath(name, path)) {
        bool exists = false;
        lastReadComplete_ = ReadGameXml(*this, path, name, &exists, &lastReadRefusal_, &fileRead_);
        if (exists) {
            loadedAs = name;
            if (tournament) played = 1;
        }
    }
    return result;
}

void MoxtnGame::AgreeToReplace(const std::string& name) {
    std::string path;
    agreedRead_ = GamePath(name, path) ? platform::FileSeenAt(path, kMaxMatchFileBytes) : platform::FileAsRead{};
}

bool MoxtnGame::StillAgreedToReplace(const std::string& name) const {
    std::string path;
    // An agreement of another file (or none) tells nothing read at path: a
    // file there is not covered.
    return GamePath(name, path) && platform::StillAsRead(platform::AsReadAt(agreedRead_, path), path);
}

bool MoxtnGame::TeamChosen(int side) const {
    const std::string_view id = FieldText(team[side & 1].id);
    if (id.empty()) return false;
    return id != kClearedTeamIds[side & 1] || gDirectory.teams.FindTeam(std::string(id)) != nullptr;
}

bool MoxtnGame::Save(const std::string& nameIn) {
    changedSinceRead_ = false;
    const std::string name = nameIn == "0" ? fileName : nameIn;
    // A tournament has no teams of its own to choose and enters the master
    // list only.
    const bool teamsMissing =
        tournament ? FieldBlank(team[0].id) || FieldBlank(team[1].id) : !TeamChosen(0) || !TeamChosen(1);
    if (teamsMissing) {
        ShowMessage("Select the visitor and home teams before saving a game.");
        return false;
    }
    // The path names an existing file of the id whatever its case (perhaps
    // "AB12.XTG" from a Windows folder), so that file is replaced in place
    // rather than joined by a second one.
    std::string path;
    if (!GamePath(name, path)) {
        ShowMessage(platform::PathComponentErrorText(platform::CheckPathComponent(name)));
        return false;
    }
    // What the save may replace: the file this match was read from or last
    // saved as, else the one the user agreed to replace, else nothing.
    const bool own = fileRead_.Any() && platform::EqualsIgnoringAsciiCase(fileRead_.path, path);
    platform::FileAsRead read = own ? fileRead_ : platform::AsReadAt(agreedRead_, path);
    // Another program or window saved the file since this match was read
    // from it: that is not written over (the writer checks again just
    // before the new file goes in place).
    if (!platform::StillAsRead(read, path)) {
        changedSinceRead_ = true;
        return false;
    }
    const auto wasPlayed = played;
    played = 1;
    // The match file and the games lists it enters are saved as one step:
    // each file is synced before it replaces the old one, the folder once.
    platform::FolderSyncBatch batch;
    std::string why;
    if (!WriteGameXml(*this, path, name, read, &why, &changedSinceRead_)) {
        if (changedSinceRead_) {
            played = wasPlayed;  // as it was read: nothing was saved
            return false;
        }
        ShowMessage("Cannot write the match file " + PathInText(path) + ": " + why + ".");
        return false;
    }
    fileRead_ = read;
    agreedRead_ = {};
    const bool result = MoxGame::Save(name);
    loadedAs = fileName;
    return result;
}

MatchPlayerRecord* MoxtnGame::FindPlayerByUni(int side, const char* uni, bool create) {
    if (side != 0 && side != 1) return nullptr;
    if (uni == nullptr) uni = "";
    MatchPlayerRecord* lineup = players[side];
    // A uni too long for the field matches no entry; one that fits matches
    // the entry whose field holds it and its terminator.
    const std::size_t length = std::strlen(uni);
    if (length < sizeof lineup[0].uni)
        for (int i = 0; i < kLineupSize; ++i)
            if (lineup[i].uni[0] == uni[0] && std::memcmp(lineup[i].uni, uni, length + 1) == 0) return &lineup[i];
    if (!create) return nullptr;
    for (int i = 0; i < kLineupSize; ++i)
        if (FieldBlank(lineup[i].uni)) {
            SetField(lineup[i].uni, uni);
            return &lineup[i];
        }
    if (IsTeamEntryUni(uni)) return &lineup[kLineupSize];
    return FindPlayerByUni(side, kTeamEntryUni, true);
}

MatchPlayerRecord* MoxtnGame::FindPlayerByName(int side, const char* text) {
    if ((side != 0 && side != 1) || text == nullptr) return nullptr;
    // Compared in place, without copies: a lookup allocates nothing.
    const std::string_view want = platform::TrimTrailingBlanks(text);
    if (want.empty()) return nullptr;
    MatchPlayerRecord* candidate = nullptr;
    int candidates = 0;
    for (int i = 0; i < kLineupSize; ++i) {
        MatchPlayerRecord& p = players[side][i];
        const std::string_view have = FieldText(p.name);
        if (have.size() < want.size() || !SameUpper(have.substr(0, want.size()), want)) continue;
        if (have.size() == want.size()) return &p;
        candidate = &p;
        ++candidates;
    }
    return candidates == 1 ? candidate : nullptr;
}

void MoxtnGame::TallySingles(MatchPlayerStats& stats, int flight, int side, const int (&won)[2]) const {
    if (flight < 1 || flight > kSinglesFlights) return;
    const int own = won[side & 1];
    const int other = won[(side & 1) ^ 1];
    Tally(stats.singlesByFlight[flight - 1], own, other);
    // A match of individual records only counts every position overall.
    if (indivonly != 0 || !SportOf(*this).IsExhibition(flight)) Tally(stats.singles, own, other);
}

void MoxtnGame::TallyDoubles(MatchPlayerStats& stats, int flight, int side, const int (&won)[2]) const {
    if (flight < 1 || flight > kDoublesFlights) return;
    const int own = won[side & 1];
    const int other = won[(side & 1) ^ 1];
    Tally(stats.doublesByFlight[flight - 1], own, other);
    if (indivonly != 0 || !SportOf(*this).IsExtraLine(flight)) Tally(stats.doubles, own, other);
}

void MoxtnGame::ComputeStats() {
    // Every entry's tallies are rebuilt from the lines, the overflow entry's
    // too, so applying the same match twice never doubles a count.
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i <= kLineupSize; ++i) players[s][i].stats = MatchPlayerStats{};
        totals[s].stats = MatchPlayerStats{};
    }

    for (int n = 1; n <= kSinglesFlights; ++n) {
        const SinglesLineRecord& line = singles[n - 1];
        if (FieldBlank(line.uni[0]) || FieldBlank(line.uni[1])) continue;
        const LineSets counted = CountLineSets(line.sets);
        const int(&won)[2] = counted.setsWon;
        const bool credited = LineCreditsPlayers(line.sets);
        // Copies of the unis: a created entry must not see a changing key.
        const std::string vu(FieldText(line.uni[0]));
        const std::string hu(FieldText(line.uni[1]));
        MatchPlayerRecord* vp = FindPlayerByUni(0, vu.c_str(), true);
        MatchPlayerRecord* hp = FindPlayerByUni(1, hu.c_str(), true);
        if (credited) {
            TallySingles(vp->stats, n, 0, won);
            TallySingles(hp->stats, n, 1, won);
        }
        vp->stats.played = 1;
        hp->stats.played = 1;
        TallySingles(totals[0].stats, n, 0, won);
        TallySingles(totals[1].stats, n, 1, won);
    }

    for (int n = 1; n <= kDoublesFlights; ++n) {
        const DoublesLineRecord& line = doubles[n - 1];
        if (FieldBlank(line.uni[0]) || FieldBlank(line.uni[1]) || FieldBlank(line.uni[2]) || FieldBlank(line.uni[3]))
            continue;
        const LineSets counted = CountLineSets(line.sets);
        const int(&won)[2] = counted.setsWon;
        if (LineCreditsPlayers(line.sets)) {
            for (int p = 0; p < 4; ++p) {
                const int side = p < 2 ? 0 : 1;
                const std::string u(FieldText(line.uni[p]));
                TallyDoubles(FindPlayerByUni(side, u.c_str(), true)->stats, n, side, won);
            }
        }
        TallyDoubles(totals[0].stats, n, 0, won);
        TallyDoubles(totals[1].stats, n, 1, won);
    }

    const int d0 = totals[0].stats.doubles.won;
    const int d1 = totals[1].stats.doubles.won;
    int points[2] = {d0, d1};
    if (doublesone || doublestwo) {
        const int worth = doublesone ? 1 : 2;
        points[0] = d0 > d1 ? worth : 0;
        points[1] = d1 > d0 ? worth : 0;
    }

    if (IsForfeited()) {
        played = 1;
    } else {
        finalScore[0] = totals[0].stats.singles.won + points[0];
        finalScore[1] = totals[1].stats.singles.won + points[1];
        played = (finalScore[0] != 0 || finalScore[1] != 0) ? 1 : 0;
    }
    if (suspended) {
        finalScore[0] = 0;
        finalScore[1] = 0;
    }
}

bool MoxtnGame::IncludeGameForSide(int side, const MainOptions& options) const {
    if (side != 0 && side != 1) return false;
    switch (options.includeMode) {
        case kIncludeAll: return true;
        case kIncludeConference: return league != 0;
        case kIncludeRegion: return region != 0;
        case kIncludeHome: return side == 1 && !neutral;
        case kIncludeAway: return side == 0 && !neutral;
        case kIncludeNeutral: return neutral != 0;
        case kIncludeSelected: return IsMatchSelected(options.selectedMatches, fileName);
    }
    return true;
}

bool MoxtnGame::IncludeGameForTeam(const std::string& teamId, const MainOptions& options) const {
    const std::string want = StrTrimRight(teamId);
    bool listed = false;
    for (const auto& t : tourTeams) listed = listed || FieldText(t.id) == want;
    if (!listed) return false;
    switch (options.includeMode) {
        case kIncludeAll: return true;
        case kIncludeConference: return league != 0;
        case kIncludeRegion: return region != 0;
        case kIncludeHome:
        case kIncludeAway:
        case kIncludeNeutral: return false;
        case kIncludeSelected: return IsMatchSelected(options.selectedMatches, fileName);
    }
    return true;
}

int MoxtnGame::SinglesWinner(const SinglesLineRecord& line) const { return WinnerOf(line.sets); }

int MoxtnGame::DoublesWinner(const DoublesLineRecord& line) const { return WinnerOf(line.sets); }

// In a regional match the team and line prefixes give the national ranking
// when there is one and nothing otherwise, which is the same text as outside
// one.
std::string MoxtnGame::TeamRankPrefix(int side) const { return RankText(natRank[side & 1]); }
std::string MoxtnGame::TeamNatRankPrefix(int side) const { return RankText(natRank[side & 1]); }
std::string MoxtnGame::TeamRegRankPrefix(int side) const { return RankText(regRank[side & 1]); }
std::string MoxtnGame::SinglesRankPrefix(int side, const SinglesLineRecord& line) const {
    return RankText(line.natRank[side & 1]);
}
std::string MoxtnGame::SinglesNatRankPrefix(int side, const SinglesLineRecord& line) const {
    return RankText(line.natRank[side & 1]);
}
std::string MoxtnGame::SinglesRegRankPrefix(int side, const SinglesLineRecord& line) const {
    return RankText(line.regRank[side & 1]);
}
std::string MoxtnGame::DoublesRankPrefix(int side, const DoublesLineRecord& line) const {
    return RankText(line.natRank[side & 1]);
}
std::string MoxtnGame::DoublesNatRankPrefix(int side, const DoublesLineRecord& line) const {
    return RankText(line.natRank[side & 1]);
}
std::string MoxtnGame::DoublesRegRankPrefix(int side, const DoublesLineRecord& line) const {
    return RankText(line.regRank[side & 1]);
}

std::vector<std::string> MoxtnGame::BoxNotes() const {
    std::vector<std::string> out;
    for (int s = 0; s < 2; ++s) {
        const std::string_view rec = FieldText(recordText[s]);
        if (rec.empty()) continue;
        std::string line(FieldText(team[s].name));
        line += ' ';
        line += rec;
        if (natRank[s] > 0) line += "; National ranking #" + std::to_string(natRank[s]);
        if (regRank[s] > 0) line += "; Regional ranking #" + std::to_string(regRank[s]);
        out.push_back(line);
    }

    bool anyOrder = false;
    for (int i = 0; i < kSinglesFlights; ++i) anyOrder = anyOrder || singles[i].order != 0;
    for (int i = 0; i < kDoublesFlights; ++i) anyOrder = anyOrder || doubles[i].order != 0;
    if (anyOrder && !indivonly) {
        std::string line = "Order of finish: ";
        if (SportOf(*this).ShowsDoubles()) line += "Doubles (" + FinishList(doubles, kDoublesFlights) + "); ";
        if (SportOf(*this).ShowsSingles()) line += "Singles (" + FinishList(singles, kSinglesFlights) + ")";
        out.push_back(line);
    }

    for (const auto& note : notes) {
        const std::string_view t = FieldText(note);
        if (!t.empty()) out.emplace_back(t);
    }

    const std::string_view official = FieldText(officials[0]);
    const std::string_view dur = FieldText(duration);
    if (!official.empty() || !dur.empty() || attendance != 0) {
        std::string line;
        if (!official.empty()) line += "Official: " + std::string(official) + "  ";
        if (!dur.empty()) line += "T-" + std::string(dur) + "  ";
        if (attendance != 0) line += "A-" + std::to_string(attendance) + "  ";
        out.push_back(line);
    }
    return out;
}

void MoxtnGame::BuildBoxNotes(GalList* list) const {
    if (list == nullptr) return;
    while (GalListCount(list) > 0) GalListDelete(list, GalListCount(list) - 1);
    for (const std::string& line : BoxNotes()) GalListAddStr(list, line.c_str());
}

TourTeamRecord* MoxtnGame::FindTourTeam(const std::string& id) {
    const std::string want = StrTrimRight(id);
    for (auto& t : tourTeams)
        if (FieldText(t.id) == want) return &t;
    return nullptr;
}

int MoxtnGame::AddTourTeam(const TourTeamRecord& entry) {
    const std::string_view id = FieldText(entry.id);
    for (int i = 0; i < kTourTeams; ++i) {
        TourTeamRecord& t = tourTeams[i];
        if (FieldText(t.id) == id) return i;
        if (FieldBlank(t.id)) {
            // Copies first: entry may be an element of the table itself.
            const std::string newId(id);
            const std::string newName(FieldText(entry.name));
            SetField(t.id, newId);
            SetField(t.name, newName);
            return i;
        }
    }
    return -1;
}

int MoxtnGame::AddTourPlayer(const std::string& teamIdIn, const std::string& nameIn) {
    const std::string teamId = StrTrimRight(teamIdIn);
    const std::string name = StrTrimRight(nameIn);
    for (int i = 0; i < kTourPlayers; ++i) {
        const TourPlayerRecord& p = tourPlayers[i];
        if (FieldText(p.teamId) == teamId && SameNameText(FieldText(p.name), name)) return i;
    }
    for (int i = 0; i < kTourPlayers; ++i) {
        TourPlayerRecord& p = tourPlayers[i];
        if (FieldBlank(p.teamId)) {
            SetField(p.teamId, teamId);
            SetField(p.name, name);
            return i;
        }
    }
    return -1;
}

TourPlayerRecord* MoxtnGame::FindTourPlayer(const std::string& teamIdIn, const std::string& nameIn) {
    const std::string teamId = StrTrimRight(teamIdIn);
    const std::string name = StrTrimRight(nameIn);
    for (auto& p : tourPlayers)
        if (FieldText(p.teamId) == teamId && CompareNames(std::string(FieldText(p.name)), name) == 0) return &p;
    return nullptr;
}

void MoxtnGame::SortTourTeams() {
    std::stable_sort(std::begin(tourTeams), std::end(tourTeams),
                     [](const TourTeamRecord& a, const TourTeamRecord& b) { return CompareTourTeams(a, b) < 0; });
}

void MoxtnGame::SortTourPlayersByName() {
    std::stable_sort(
        std::begin(tourPlayers), std::end(tourPlayers),
        [](const TourPlayerRecord& a, const TourPlayerRecord& b) { return CompareTourPlayersByName(a, b) < 0; });
}

void MoxtnGame::SortTourPlayersByCode() {
    std::stable_sort(
        std::begin(tourPlayers), std::end(tourPlayers),
        [](const TourPlayerRecord& a, const TourPlayerRecord& b) { return CompareTourPlayersByCode(a, b) < 0; });
}
