#include "stats/MatchCache.h"

#include <time.h>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "common/StrUtils.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/SeasonFileNames.h"

namespace {

// The fixed tables are copied as bytes and a cleared match has them zeroed.
static_assert(std::is_trivially_copyable_v<MatchPlayerRecord> && std::is_trivially_copyable_v<SinglesLineRecord> &&
              std::is_trivially_copyable_v<DoublesLineRecord> && std::is_trivially_copyable_v<TourTeamRecord> &&
              std::is_trivially_copyable_v<TourPlayerRecord>);
// A field added to the match must be kept by CompactMatch below as well.
static_assert(sizeof(MoxGame) == 520 && sizeof(MoxtnGame) == 147008,
              "the match has changed: keep every field of it in CompactMatch (stats/MatchCache.cpp)");

// The records of a fixed table up to the last one in use; the rest are zero.
template <class Record>
struct UsedRecords {
    std::vector<Record> records;

    template <std::size_t N>
    void Keep(const Record (&table)[N]) {
        std::size_t used = N;
        while (used > 0 && IsZero(table[used - 1])) --used;
        records.assign(table, table + used);
    }
    template <std::size_t N>
    void Restore(Record (&table)[N]) const {
        const std::size_t used = records.size();
        if (used > 0) std::memcpy(static_cast<void*>(table), records.data(), used * sizeof(Record));
        std::memset(static_cast<void*>(table + used), 0, (N - used) * sizeof(Record));
    }
    static bool IsZero(const Record& r) {
        static const Record zero{};
        return std::memcmp(&r, &zero, sizeof r) == 0;
    }
};

// A match as read from its file, kept small: the fixed tables hold a few
// records in use among hundreds, so a whole copy of the match would make a
// run's memory many times the size of its match files, and taking fresh
// memory costs more than the parse it saves.
struct CompactMatch {
    MoxGame header;
    std::string loadedAs;
    platform::FileAsRead fileRead;
    int natRank[2];
    int regRank[2];
    int periods;
    std::uint8_t doublesone, doublestwo, indivonly, suspended;
    int format, squash, sandvb, indwlt;
    char officials[kOfficials][21];
    char notes[kNotes][81];
    UsedRecords<MatchPlayerRecord> players[2];
    MatchPlayerRecord totals[2];
    UsedRecords<SinglesLineRecord> singles;
    UsedRecords<DoublesLineRecord> doubles;
    UsedRecords<TourTeamRecord> tourTeams;
    UsedRecords<TourPlayerRecord> tourPlayers;
    int rdOfficials, rdPlayer, rdSide, rdNotes, rdLine, rdTourTeams, rdTourPlayers;

    explicit CompactMatch(const MoxtnGame& g) : header(g), loadedAs(g.loadedAs), fileRead(g.FileRead()) {
        CopyPlainFields(g, *this);
        for (int s = 0; s < 2; ++s) players[s].Keep(g.players[s]);
        singles.Keep(g.singles);
        doubles.Keep(g.doubles);
        tourTeams.Keep(g.tourTeams);
        tourPlayers.Keep(g.tourPlayers);
    }

    // Makes g the match kept here. g has read a file to its end (the one
    // state of it that only a load sets).
    void RestoreInto(MoxtnGame& g) const {
        static_cast<MoxGame&>(g) = header;
        g.savedText.Reset();  // as after a load, which clears the match
        g.loadedAs = loadedAs;
        g.SetFileRead(fileRead);  // no agreement to replace another file, as after a load
        CopyPlainFields(*this, g);
        for (int s = 0; s < 2; ++s) players[s].Restore(g.players[s]);
        singles.Restore(g.singles);
        doubles.Restore(g.doubles);
        tourTeams.Restore(g.tourTeams);
        tourPlayers.Restore(g.tourPlayers);
    }

private:
    // The fields kept as they are, one list for keeping and restoring alike:
    // from and to are the match and this record, either way round.
    template <class From, class To>
    static void CopyPlainFields(const From& from, To& to) {
        std::memcpy(to.natRank, from.natRank, sizeof to.natRank);
        std::memcpy(to.regRank, from.regRank, sizeof to.regRank);
        to.periods = from.periods;
        to.doublesone = from.doublesone;
        to.doublestwo = from.doublestwo;
        to.indivonly = from.indivonly;
        to.suspended = from.suspended;
        to.format = from.format;
        to.squash = from.squash;
        to.sandvb = from.sandvb;
        to.indwlt = from.indwlt;
        std::memcpy(to.officials, from.officials, sizeof to.officials);
        std::memcpy(to.notes, from.notes, sizeof to.notes);
        std::memcpy(static_cast<void*>(to.totals), from.totals, sizeof to.totals);
        to.rdOfficials = from.rdOfficials;
        to.rdPlayer = from.rdPlayer;
        to.rdSide = from.rdSide;
        to.rdNotes = from.rdNotes;
        to.rdLine = from.rdLine;
        to.rdTourTeams = from.rdTourTeams;
        to.rdTourPlayers = from.rdTourPlayers;
    }
};

struct CachedMatch {
    std::string path;  // the file as found
    platform::FileStamp stamp;
    int periods = 0;  // the INI default a cleared match took
    std::unique_ptr<CompactMatch> match;
    int checkedLook = 0;  // the look that last found the file unchanged
};

struct RunCache {
    std::unordered_map<std::string, CachedMatch> matches;  // by match id
    // A match that read its file to its end: restoring into a match that
    // did not starts from it.
    std::unique_ptr<MoxtnGame> completeRead;
    int parses = 0;
    int pass = 1;
    // The run's looks at the season folder: a file found unchanged is not
    // looked at again until the next look, which comes when the program has
    // saved into the folder since (or the folder is another one).
    int look = 1;
    std::string lookFolder;  // the season folder of the look
    std::uint64_t lookSaves = 0;  // the program's saves into it then
    // The INI default of a cleared match, as read in periodsPass.
    int periods = 0;
    int periodsPass = 0;
    // The entries found for the ids of a walk over the master list, in the
    // order asked for since the pass began: each compile walks the same list
    // (a conference run once per team and build), and finding an id where
    // the last walk found it spares looking it up. A null entry is looked up
    // again; an entry removed from matches empties the walk.
    std::vector<std::pair<std::string, CachedMatch*>> walk;
    std::size_t walkAt = 0;
};

int gRunDepth = 0;
std::unique_ptr<RunCache> gRun;

// The default a cleared match takes from the directory INI, read once a pass.
int ClearedPeriods() {
    if (gRun->periodsPass != gRun->pass) {
        gRun->periods = ClearedMatchPeriods();
        gRun->periodsPass = gRun->pass;
    }
    return gRun->periods;
}

// The file a load of id reads now, as MoxtnGame::Load finds it.
std::optional<std::string> MatchFile(const MoxtnGame& game, const std::string& id) {
    std::string path;
    if (!game.GamePath(id, path)) return std::nullopt;
    return platform::FindFileCaseInsensitive(platform::FolderOf(path), platform::NameOf(path));
}

// The path of id's file under its own spelling: when a file is there, a
// load reads that one.
std::string ExactMatchPath(const std::string& id) {
    const std::string base = StrTrimRight(id);
    return platform::JoinPath(gConfig.dataDir, gConfig.gameExt.empty() ? base : base + "." + gConfig.gameExt);
}

// The run's entry for id when its file is the one a load would read and is
// unchanged since it was read; a file found unchanged in this pass is not
// looked at again.
// The run's entry for id, or null.
CachedMatch* EntryOf(const std::string& id) {
    RunCache& run = *gRun;
    // The same id asked for twice in a row (its header, then the match).
    if (run.walkAt > 0 && run.walk[run.walkAt - 1].second && run.walk[run.walkAt - 1].first == id)
        return run.walk[run.walkAt - 1].second;
    if (run.walkAt < run.walk.size() && run.walk[run.walkAt].second && run.walk[run.walkAt].first == id)
        return run.walk[run.walkAt++].second;
    const auto it = run.matches.find(id);
    CachedMatch* entry = it == run.matches.end() ? nullptr : &it->second;
    if (run.walkAt < run.walk.size())
        run.walk[run.walkAt] = {id, entry};
    else
        run.walk.emplace_back(id, entry);
    ++run.walkAt;
    return entry;
}

void Forget(const std::string& id) {
    gRun->matches.erase(id);
    gRun->walk.clear();
    gRun->walkAt = 0;
}

const CachedMatch* Unchanged(const MoxtnGame& game, const std::string& id) {
    if (!gRun) return nullptr;
    CachedMatch* found = EntryOf(id);
    if (!found) return nullptr;
    CachedMatch& entry = *found;
    if (entry.checkedLook == gRun->look) return &entry;
    // A file under the exact name is the one a load finds first; a file of
    // another spelling is looked for again.
    if (entry.path != ExactMatchPath(id)) {
        const std::optional<std::string> found = MatchFile(game, id);
        if (!found || *found != entry.path) return nullptr;
    }
    const std::optional<platform::FileStamp> now = platform::CurrentStamp(entry.path);
    if (!now || !(*now == entry.stamp)) return nullptr;
    entry.checkedLook = gRun->look;
    return &entry;
}

}  // namespace

MatchLoadRun::MatchLoadRun() {
    if (gRunDepth++ == 0) gRun = std::make_unique<RunCache>();
}

MatchLoadRun::~MatchLoadRun() {
    if (--gRunDepth == 0) gRun.reset();
}

bool MatchLoadRun::Active() { return gRun != nullptr; }

int MatchLoadRun::ParseCount() { return gRun ? gRun->parses : 0; }

void MatchLoadRun::NewPass() {
    if (!gRun) return;
    ++gRun->pass;
    gRun->walkAt = 0;
    const std::uint64_t saves = platform::SavesInto(gConfig.dataDir);
    if (gConfig.dataDir == gRun->lookFolder && saves == gRun->lookSaves) return;
    ++gRun->look;
    gRun->lookFolder = gConfig.dataDir;
    gRun->lookSaves = saves;
}

const MoxGame* MatchHeaderOfRun(const std::string& id) {
    const CachedMatch* entry = Unchanged(gGame, id);
    return entry ? &entry->match->header : nullptr;
}

bool LoadMatchOfRun(MoxtnGame& game, const std::string& id) {
    // An id that names no file of the season directory is no path either.
    if (!gRun || !IsUsableId(id)) return game.Load(id);
    const int periods = ClearedPeriods();
    if (const CachedMatch* entry = Unchanged(game, id); entry && entry->periods == periods) {
        if (!game.LastReadComplete()) game = *gRun->completeRead;
        entry->match->RestoreInto(game);
        return true;
    }

    std::optional<std::string> found = ExactMatchPath(id);
    std::optional<platform::FileStamp> before = platform::CurrentStamp(*found);
    if (!before) {
        found = MatchFile(game, id);
        before = found ? platform::CurrentStamp(*found) : std::nullopt;
    }
    timespec start{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    const bool result = game.Load(id);
    if (!found) return result;
    ++gRun->parses;
    const std::optional<platform::FileStamp> after = platform::CurrentStamp(*found);
    // Only a whole read of a file that stood still is kept.
    if (game.LastReadComplete() && before && after && *before == *after && platform::StampSettled(*after, start)) {
        CachedMatch& entry = gRun->matches[id];
        RunCache& run = *gRun;
        if (run.walkAt > 0 && run.walk[run.walkAt - 1].first == id) run.walk[run.walkAt - 1].second = &entry;
        entry.path = *found;
        entry.stamp = *after;
        entry.periods = periods;
        entry.match = std::make_unique<CompactMatch>(game);
        entry.checkedLook = gRun->look;
        if (!gRun->completeRead) gRun->completeRead = std::make_unique<MoxtnGame>(game);
    } else {
        Forget(id);
    }
    return result;
}
