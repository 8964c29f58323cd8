#include "stats/MatchCache.h"

#include <time.h>

#include <memory>
#include <optional>
#include <unordered_map>

#include "frame/MoxConfiguration.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"

namespace {

struct CachedMatch {
    platform::FileStamp stamp;
    int periods = 0;  // the INI default a cleared match took
    std::unique_ptr<MoxtnGame> match;
};

struct RunCache {
    std::unordered_map<std::string, CachedMatch> matches;
    int parses = 0;
};

int gRunDepth = 0;
std::unique_ptr<RunCache> gRun;

// The default a cleared match takes from the directory INI.
int ClearedPeriods() { return gConfig.dirIniPath.empty() ? 5 : gConfig.DirIniReadInt("RuleCtrl", "Periods", "5"); }

// True when a stamp taken after a read still describes what was read: the
// file's time lies before the read began, so a second change within the
// file system's clock step cannot hide behind the same stamp.
bool Settled(const platform::FileStamp& st, const timespec& start) {
    return st.size >= 0 &&
           (st.mtimeSec < start.tv_sec || (st.mtimeSec == start.tv_sec && st.mtimeNsec < start.tv_nsec));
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

bool LoadMatchOfRun(MoxtnGame& game, const std::string& id) {
    if (!gRun) return game.Load(id);
    std::string path;
    std::optional<std::string> found;
    if (game.GamePath(id, path))
        found = platform::FindFileCaseInsensitive(platform::FolderOf(path), platform::NameOf(path));
    if (!found) return game.Load(id);

    const std::optional<platform::FileStamp> before = platform::CurrentStamp(*found);
    const int periods = ClearedPeriods();
    const std::string key = *found + '\n' + id;
    auto it = gRun->matches.find(key);
    if (before && it != gRun->matches.end() && it->second.stamp == *before && it->second.periods == periods) {
        game = *it->second.match;
        return true;
    }

    timespec start{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    const bool result = game.Load(id);
    ++gRun->parses;
    const std::optional<platform::FileStamp> after = platform::CurrentStamp(*found);
    if (before && after && *before == *after && Settled(*after, start)) {
        CachedMatch& entry = gRun->matches[key];
        entry.stamp = *after;
        entry.periods = periods;
        if (entry.match)
            *entry.match = game;
        else
            entry.match = std::make_unique<MoxtnGame>(game);
    } else {
        gRun->matches.erase(key);
    }
    return result;
}
