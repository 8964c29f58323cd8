// Crash consistency of the programs' saves. For each writer a child process
// saves in a loop, turn about the two versions of what it saves, and is
// killed at a random moment. Then every file the writer saves must hold the
// whole of one version or the other: never cut off, never a settings file
// with keys of both. Once the folders are opened again as the program opens
// them, no temporary file may be left.
//
// Before the kills, a leftover of each file a writer saves (a temporary
// file of a process that is gone) is put beside it and the folders opened
// again: each must be gone, so every file the writers save stands in the
// list of its folder's own files (season/OwnFiles.h) whatever moment a kill
// takes. With every writer run, each entry of the season folder's and the
// career folder's lists must be saved by one of them: a new kind of data
// file comes with its writer here.
//
//   crash_consistency [--kills N] [--writer NAME] [--seed S]
//
// prints for each writer the kills, the saves the children finished, the
// files checked, the broken ones (of neither version, or missing), the mixed
// ones (settings files holding keys of both versions), the temporary files
// the kills left and those still there after the folders were opened again.
// It fails when a file was broken or mixed, a temporary file was left, a
// file saved is in no list of its folder, an entry of those lists is saved
// by no writer, or a child failed. The child is this program again: --child
// WRITER FOLDER.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/IncludeFiles.h"
#include "common/TextLines.h"
#include "match/MoxtnGame.h"
#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptedDialogs.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/OwnFiles.h"
#include "season/ProductConstants.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/Conference.h"
#include "stats/Season.h"
#include "stats/SeasonStatsReport.h"
#include "tests/support/GoneProcess.h"
#include "tests/support/TempFolder.h"
#include "viewer/ViewerSettings.h"
#include "web/WebServices.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- the world

// A start folder with its season folder (reports, html) and a career folder.
struct World {
    std::string start;
    std::string season() const { return start + "/season"; }
    std::string career() const { return CareerFolder(start, "WOMENS", false, false); }
};

ScriptedMessageBoxes gBoxes;
platform::FixedClock gClock{2026, 3, 20, 10, 0, 0};

// What a child does when a save fails: it stops, and the parent counts a
// failed child instead of a kill.
[[noreturn]] void SaveFailed(const std::string& what) {
    std::fprintf(stderr, "crash_consistency: %s failed\n", what.c_str());
    std::fflush(stderr);
    std::_Exit(3);
}

void Check(bool ok, const std::string& what) {
    if (!ok) SaveFailed(what);
}

// Points the program at the world as its start does, and opens the folders
// as the program opens them: the start folder, the season folder with its
// reports and html folders, the career folder.
void OpenWorld(const World& w) {
    SetMessageBoxes(&gBoxes);
    platform::SetClock(&gClock);
    if (::chdir(w.start.c_str()) != 0) SaveFailed("entering " + w.start);
    gConfig.startDir = w.start;
    gConfig.dataDir = w.season();
    ApplyProductConstants(gConfig);
    gConfig.Initialize(nullptr, "moxtn.ini", "tngames.ini");
    gDirectory.ActivateDirectory();
    SetBaseDir(w.start.c_str());
    MakeCareerFolders(w.career(), w.start);
    MainOptions& o = GetMainOptions();
    o.optionsTeam = "NSU";
    o.htmlDir = gConfig.htmlDir;
    o.htmlTeamRoster = o.htmlIndPages = true;
    o.careerDir = w.career();
    o.careerGender = "WOMENS";
    o.includeMode = kIncludeAll;
    o.showStatus = nullptr;
}

constexpr int kMatches = 6;
constexpr int kPlayers = 6;

std::string OpponentId(int n) { return "OPP" + std::to_string(n % 3 + 1); }

// Match n; version 1 of match 1 is played a day later with another score.
void BuildMatch(MoxtnGame& g, int n, int version) {
    g.Clear();
    const int us = n % 2;
    SetField(g.team[us].id, "NSU");
    SetField(g.team[us].name, "North State");
    SetField(g.team[us ^ 1].id, OpponentId(n));
    SetField(g.team[us ^ 1].name, "Team " + OpponentId(n));
    SetField(g.date, "Mar " + std::to_string(n + 1 + version) + ", 2026");
    SetField(g.location, "Court " + std::to_string(n));
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kPlayers; ++i) {
            SetField(g.players[s][i].uni, std::to_string(i + 1));
            SetField(g.players[s][i].name, (s == us ? "Player" : "Rival") + std::to_string(i) + ", Pat");
        }
    for (int k = 0; k < 6; ++k) {
        const std::string uni = std::to_string((k + n) % kPlayers + 1);
        SetField(g.singles[k].uni[0], uni);
        SetField(g.singles[k].uni[1], uni);
        g.singles[k].sets[us][0] = 6;
        g.singles[k].sets[us ^ 1][0] = (k + n + version) % 3 ? 3 : 7;
    }
    for (int k = 0; k < 3; ++k) {
        for (int p = 0; p < 4; ++p) SetField(g.doubles[k].uni[p], std::to_string((2 * k + p % 2) % kPlayers + 1));
        g.doubles[k].sets[us][0] = 8;
        g.doubles[k].sets[us ^ 1][0] = k == version ? 9 : 4;
    }
    g.ComputeStats();
}

// As the roster editor saves it: read, changed, saved over the file read.
void SaveRoster(int version) {
    MoxRoster roster;
    roster.LoadRoster("NSU");
    GalListFree(&roster.players);
    for (int i = 0; i < kPlayers; ++i) {
        PlayerRecord r = NewPlayerRecord();
        SetField(r.uni, std::to_string(i + 1));
        SetField(r.name, "Player" + std::to_string(i) + ", Pat");
        SetField(r.hometown, (version ? "Riverton " : "Lakeside ") + std::to_string(i));
        roster.Add(r);
    }
    Check(roster.SaveRoster("NSU"), "the roster");
}

void SaveTeams(int version) {
    MoxTeamsList& teams = gDirectory.teams;
    teams.LoadTeamsList();
    GalListFree(&teams);
    for (const char* id : {"NSU", "OPP1", "OPP2", "OPP3"}) {
        TeamRecord t{};
        SetField(t.id, id);
        SetField(t.name, std::string(id) == "NSU" ? "North State" : "Team " + std::string(id));
        SetField(t.coach, version ? "Coach Two" : "Coach One");
        teams.Add(t);
    }
    Check(teams.SaveTeamsList(), "the teams list");
}

// The season folder with its teams, roster, matches and settings, and a
// career folder with a captured season and its records settings.
void BuildWorld(const World& w) {
    fs::create_directories(w.season());
    testsupport::WriteBytes(w.start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    OpenWorld(w);
    gDirectory.Heading = "North State Tennis";
    gDirectory.Season = "2025-26";
    gDirectory.Team = "NSU";
    gDirectory.SaveProfile();
    gConfig.SaveConfig();
    SaveTeams(0);
    SaveRoster(0);
    auto g = std::make_unique<MoxtnGame>();
    for (int n = 0; n < kMatches; ++n) {
        BuildMatch(*g, n, 0);
        Check(g->Save("G" + std::to_string(n)), "a match");
    }
    Check(SetSeasonTeam(gSeason, "NSU"), "the season team");
    gSeason.label = "2024-25";
    platform::FileAsRead captured = platform::NothingReadAt(CareerSeasonFilePath(w.career(), "2024-25"));
    Check(CompileAndWriteSeasonXml(GetMainOptions(), gSeason, CareerSeasonFilePath(w.career(), "2024-25"), captured),
          "the captured season");
    Check(WriteCareerRecordSettings(w.career(), CareerRecordSettings{}), "the records settings");
    platform::WaitForFolderSyncs();
}

// ---------------------------------------------------------------- writers

struct Writer {
    const char* name;
    // The files the writer saves, relative to the start folder; a name that
    // ends in "/" stands for every file of that folder.
    std::vector<std::string> files;
    // Settings files: one that holds neither version is looked at key by key.
    bool ini = false;
    // Readies the state the saves start from (after OpenWorld).
    std::function<void(const World&)> prepare;
    // Saves version 0 or 1.
    std::function<void(const World&, int version)> save;
};

std::vector<Writer> Writers() {
    static auto match = std::make_unique<MoxtnGame>();
    static MoxtnSeason seasonFile;
    static platform::FileAsRead seasonFileRead;
    static platform::FileAsRead divisionNamesRead;
    static platform::FileAsRead divisionTeamsRead;
    static platform::FileAsRead legendRead;
    return {
        {"match",
         {"season/G1.xtg", "season/NSU.xtd", "season/OPP2.xtd", "season/xxgames.xtd"},
         false,
         [](const World&) {},
         [](const World&, int v) {
             // As the entry window saves it: over the file it read.
             if (!match->FileRead().Any()) match->Load("G1");
             const platform::FileAsRead read = match->FileRead();
             BuildMatch(*match, 1, v);
             match->SetFileRead(read);
             Check(match->Save("G1"), "the match");
         }},
        {"lists",
         {"season/xxteams.xtt", "season/NSU.xtr"},
         false,
         [](const World&) {},
         [](const World&, int v) {
             SaveTeams(v);
             SaveRoster(v);
         }},
        {"settings",
         {"season/tngames.ini", "moxtn.ini", "Vistrel.ini"},
         true,
         [](const World&) {},
         [](const World& w, int v) {
             // The general options dialog's save, the configuration's, and
             // the viewer's settings dialog's.
             gDirectory.Heading = v ? "Women's Tennis" : "North State Tennis";
             gDirectory.Season = v ? "2026-27" : "2025-26";
             gDirectory.Type = v ? "Indoor" : "Outdoor";
             gDirectory.Division = v ? "II" : "I";
             gDirectory.AsOfPrefix = v ? "As of" : "Through games of";
             gDirectory.BoxFormat = v;
             gDirectory.SaveProfile();
             gConfig.fixedFont = v ? "Courier New" : "Lucida Sans Typewriter";
             gConfig.SaveConfig();
             ViewerSettings s;
             s.fontName = v ? "Times New Roman" : "Arial";
             s.marginLeft = s.marginRight = v ? "0.75" : "0.50";
             s.shadePct = v ? "20" : "10";
             s.enabled = v == 0;
             s.image1Enabled = v == 1;
             std::string error;
             Check(SaveViewerSettings(ViewerIniPath(w.start), s, &error), "the viewer's settings: " + error);
         }},
        {"season",
         {"career-w/2024-25.sea"},
         false,
         [](const World& w) {
             Check(
                 ReadSeasonXml(seasonFile, CareerSeasonFilePath(w.career(), "2024-25"), true, nullptr, &seasonFileRead),
                 "reading the season");
         },
         [](const World& w, int v) {
             // The season editor's save.
             SetField(seasonFile.team.coach, v ? "Coach Two" : "Coach One");
             SetField(seasonFile.team.conf, v ? "Big Sky Conference" : "");
             std::string error;
             Check(WriteSeasonXml(seasonFile, CareerSeasonFilePath(w.career(), "2024-25"), seasonFileRead, &error),
                   "the season file: " + error);
         }},
        {"career",
         {"career-w/2025-26.sea", "career-w/tncar.ini"},
         true,
         [](const World&) { Check(SetSeasonTeam(gSeason, "NSU"), "the season team"); },
         [](const World& w, int v) {
             // A capture of the current season, then the records dialog's save.
             gSeason.label = "2025-26";
             gSeason.venueType = v ? "Indoor" : "Outdoor";
             gSeason.division = v ? "II" : "I";
             std::string error;
             const std::string path = CareerSeasonFilePath(w.career(), "2025-26");
             platform::FileAsRead replaced = platform::FileSeenAt(path);
             Check(CompileAndWriteSeasonXml(GetMainOptions(), gSeason, path, replaced, &error),
                   "the capture: " + error);
             CareerRecordSettings r;
             r.career = {10 + v, 11 + v, 12 + v, 13 + v, 14 + v, 15 + v, v == 1};
             r.season = {20 + v, 21 + v, 22 + v, 23 + v, 24 + v, 25 + v, v == 0};
             Check(WriteCareerRecordSettings(w.career(), r, &error), "the records settings: " + error);
         }},
        {"divisions",
         {"season/divs.txt", "season/div1.txt"},
         false,
         [](const World&) {
             // As the divisions dialog reads them.
             std::vector<std::string> lines;
             ReadConferenceListFile(DivisionsFilePath(), lines, nullptr, &divisionNamesRead);
             ReadConferenceListFile(DivisionTeamsFilePath(1), lines, nullptr, &divisionTeamsRead);
         },
         [](const World&, int v) {
             // The divisions dialog's saves: the division names, then the
             // teams of the first division.
             const std::vector<std::string> names =
                 v ? std::vector<std::string>{"North", "South"} : std::vector<std::string>{"East"};
             const std::vector<std::string> teams =
                 v ? std::vector<std::string>{"NSU", "OPP1"} : std::vector<std::string>{"OPP2"};
             std::string error;
             Check(WriteConferenceListFile(DivisionsFilePath(), names, &error, divisionNamesRead),
                   "the division names: " + error);
             Check(WriteConferenceListFile(DivisionTeamsFilePath(1), teams, &error, divisionTeamsRead),
                   "the division's teams: " + error);
         }},
        {"legend",
         {"season/xxlegend"},
         false,
         [](const World& w) { legendRead = platform::FileSeenAt(w.season() + "/xxlegend"); },
         [](const World& w, int v) {
             // The text editor's save of the schedule legend.
             const std::vector<std::string> lines = v ? std::vector<std::string>{"* conference match", "% region match"}
                                                      : std::vector<std::string>{"* conference match"};
             std::string error;
             Check(SaveTextLines(w.season() + "/xxlegend", lines, legendRead, &error), "the legend: " + error);
         }},
        {"report",
         {"season/reports/tnstats.txt"},
         false,
         [](const World&) {
             Check(SetSeasonTeam(gSeason, "NSU"), "the season team");
             gSeason.label.clear();  // the current season, not a captured one
         },
         [](const World&, int v) {
             gDirectory.Heading = v ? "Women's Tennis" : "North State Tennis";
             std::string error;
             Check(WriteSeasonStatsReport(GetMainOptions(), gSeason, gConfig.ReportFilePath("tnstats.txt"),
                                          kStatsOfCompiledSeason, &error),
                   "the report: " + error);
         }},
        {"site",
         {"season/html/"},
         false,
         [](const World&) { Check(SetSeasonTeam(gSeason, "NSU"), "the season team"); },
         [](const World&, int v) {
             gDirectory.Heading = v ? "Women's Tennis" : "North State Tennis";
             const TeamSiteResult result = GenerateTeamHtml(GetMainOptions(), gSeason);
             Check(result.Complete(), "the team site: " + result.status);
         }},
    };
}

const Writer* FindWriter(const std::vector<Writer>& writers, const std::string& name) {
    for (const Writer& w : writers)
        if (name == w.name) return &w;
    return nullptr;
}

// ---------------------------------------------------------------- the child

// Saves version 1, 0, 1, ... until killed; a byte on standard output when
// it is ready and after each save.
int RunChild(const std::string& writerName, const std::string& folder) {
    const std::vector<Writer> writers = Writers();
    const Writer* writer = FindWriter(writers, writerName);
    if (!writer) return 2;
    const World world{folder};
    OpenWorld(world);
    GetMainSettings().reportFailure = [](const std::string& message) { SaveFailed(message); };
    writer->prepare(world);
    if (::write(STDOUT_FILENO, "r", 1) != 1) return 2;
    for (int version = 1;; version ^= 1) {
        writer->save(world, version);
        if (::write(STDOUT_FILENO, "s", 1) != 1) return 2;
    }
}

// ---------------------------------------------------------------- checking

using Snapshot = std::map<std::string, std::string>;  // relative path -> bytes

std::vector<std::string> FilesOf(const Writer& writer, const World& world) {
    std::vector<std::string> files;
    for (const std::string& f : writer.files) {
        if (f.back() != '/') {
            files.push_back(f);
            continue;
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(world.start + "/" + f, ec)) {
            const std::string name = e.path().filename().string();
            if (!platform::IsHidden(name) && e.is_regular_file()) files.push_back(f + name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

Snapshot Take(const Writer& writer, const World& world) {
    Snapshot snap;
    for (const std::string& f : FilesOf(writer, world)) snap[f] = testsupport::ReadBytes(world.start + "/" + f);
    return snap;
}

// [section]key -> value of an INI text (first of duplicates).
std::map<std::string, std::string> IniKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::string section;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (!line.empty() && line[0] == '[') {
            section = line;
        } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
            keys.emplace(section + line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return keys;
}

enum class FileState { Whole, Broken, Mixed };

FileState Judge(const std::string& bytes, const std::string& a, const std::string& b, bool ini) {
    if (bytes == a || bytes == b) return FileState::Whole;
    if (!ini) return FileState::Broken;
    // A settings file of neither version: each key holds one version's value
    // or the other's; of both, it is mixed.
    const auto have = IniKeys(bytes), ka = IniKeys(a), kb = IniKeys(b);
    bool fromA = false, fromB = false;
    for (const auto& [key, value] : ka) {
        const auto it = have.find(key);
        const auto other = kb.find(key);
        if (it == have.end() || other == kb.end()) return FileState::Broken;
        if (value == other->second) {
            if (it->second != value) return FileState::Broken;
            continue;
        }
        if (it->second == value)
            fromA = true;
        else if (it->second == other->second)
            fromB = true;
        else
            return FileState::Broken;
    }
    return fromA && fromB ? FileState::Mixed : FileState::Broken;
}

// The temporary files of saves anywhere in the world.
std::vector<std::string> TemporaryFiles(const World& world) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(world.start, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (platform::TemporaryFileProcess(name) != 0) found.push_back(it->path().string());
    }
    return found;
}

// Puts beside each file the writer saved a leftover of a save cut off by a
// crash (a temporary file of a process that is gone) and opens the folders
// again as the program opens them. A leftover that stays is of a file its
// folder's list of own files (season/OwnFiles.h) leaves out: each is named
// and removed, and their number returned.
int LeftoversKept(const Writer& writer, const World& world, const Snapshot& saved) {
    const std::string gone = testsupport::GoneProcessId();
    std::vector<std::pair<std::string, std::string>> planted;  // file, its leftover
    for (const auto& [file, bytes] : saved) {
        const fs::path path = fs::path(world.start) / file;
        const fs::path leftover = path.parent_path() / ("." + path.filename().string() + ".moxtn-tmp" + gone + "_0");
        testsupport::WriteBytes(leftover.string(), bytes);
        planted.emplace_back(file, leftover.string());
    }
    OpenWorld(world);
    int kept = 0;
    for (const auto& [file, leftover] : planted) {
        std::error_code ec;
        if (!fs::remove(leftover, ec)) continue;
        ++kept;
        std::fprintf(stderr,
                     "%s: %s is in no list of its folder's own files (season/OwnFiles.h): a crash in its save "
                     "leaves a temporary file that stays\n",
                     writer.name, file.c_str());
    }
    return kept;
}

// The entries of the lists of own files of the season folder and the career
// folder (the data files) that none of the writers saves, each named; their
// number.
int EntriesNoWriterSaves(const std::vector<Writer>& writers, const std::string& scratch) {
    const World world{scratch + "/own-files"};
    fs::create_directories(world.season());
    OpenWorld(world);
    const std::pair<std::string, std::vector<std::string>> folders[] = {
        {"season", SeasonFolderFiles(gConfig)}, {fs::path(world.career()).filename().string(), CareerFolderFiles()}};
    int unsaved = 0;
    for (const auto& [folder, entries] : folders)
        for (const std::string& entry : entries) {
            bool saved = false;
            for (const Writer& writer : writers)
                for (const std::string& file : writer.files)
                    saved = saved || (fs::path(file).parent_path() == folder &&
                                      platform::FileNameMatches(fs::path(file).filename().string(), entry));
            if (saved) continue;
            ++unsaved;
            std::fprintf(stderr, "%s/%s: a data file that no writer here saves\n", folder.c_str(), entry.c_str());
        }
    return unsaved;
}

struct Figures {
    int kills = 0;
    long saves = 0;
    long filesChecked = 0;
    int broken = 0;
    int mixed = 0;
    int temporaryFound = 0;
    int temporaryLeft = 0;
    int unlisted = 0;  // files saved that their folder's list of own files leaves out
    int childFailures = 0;
    bool Good() const { return broken == 0 && mixed == 0 && temporaryLeft == 0 && unlisted == 0 && childFailures == 0; }
};

// Starts the child for the writer in the world; its standard output is the
// pipe whose reading end comes back in readFd.
pid_t StartChild(const std::string& self, const Writer& writer, const World& world, int& readFd) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        const char* argv[] = {self.c_str(), "--child", writer.name, world.start.c_str(), nullptr};
        ::execv(self.c_str(), const_cast<char* const*>(argv));
        std::_Exit(127);
    }
    ::close(fds[1]);
    readFd = fds[0];
    return pid;
}

// Bytes the child wrote: "r" once ready, "s" per finished save. Waits up to
// timeoutMs for the first byte when wait is set.
std::string ReadChild(int fd, int timeoutMs) {
    std::string got;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0) {
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
        timeoutMs = 0;
    }
    return got;
}

Figures RunWriter(const std::string& self, const Writer& writer, const std::string& scratch, int kills,
                  std::mt19937& random) {
    Figures fig;
    const World world{scratch + "/" + writer.name};
    BuildWorld(world);
    writer.prepare(world);
    // The two versions.
    writer.save(world, 1);
    const Snapshot one = Take(writer, world);
    writer.save(world, 0);
    platform::WaitForFolderSyncs();
    const Snapshot zero = Take(writer, world);
    bool differ = false;
    for (const auto& [file, bytes] : one) differ = differ || !zero.count(file) || zero.at(file) != bytes;
    if (one.size() != zero.size() || !differ) {
        std::fprintf(stderr, "%s: the two versions save other files, or the same bytes\n", writer.name);
        fig.childFailures = 1;
        return fig;
    }
    fig.unlisted = LeftoversKept(writer, world, zero);
    // The first child is timed over two saves and killed after them; the
    // others are killed at a random moment of their first three saves or so.
    long spell = 0;
    for (int k = 0; k < kills; ++k) {
        int fd = -1;
        const pid_t pid = StartChild(self, writer, world, fd);
        if (pid < 0) {
            ++fig.childFailures;
            break;
        }
        std::string ready = ReadChild(fd, 60000);
        if (ready.empty() || ready[0] != 'r') {
            ++fig.childFailures;
        } else if (k == 0) {
            const auto start = std::chrono::steady_clock::now();
            while (std::count(ready.begin(), ready.end(), 's') < 2) {
                const std::string more = ReadChild(fd, 60000);
                if (more.empty()) break;
                ready += more;
            }
            const auto took = std::chrono::steady_clock::now() - start;
            spell = std::chrono::duration_cast<std::chrono::microseconds>(took).count() / 2;
        } else {
            std::uniform_int_distribution<long> delay(0, std::max<long>(1000, spell * 3));
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string said = ready + ReadChild(fd, 0);
        ::close(fd);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) ++fig.childFailures;
        ++fig.kills;
        fig.saves += static_cast<long>(std::count(said.begin(), said.end(), 's'));

        // Every file: the whole of one version.
        const std::vector<std::string> files = FilesOf(writer, world);
        for (const auto& [file, bytesOne] : one) {
            ++fig.filesChecked;
            const std::string path = world.start + "/" + file;
            const FileState state = fs::exists(path)
                                        ? Judge(testsupport::ReadBytes(path), zero.at(file), bytesOne, writer.ini)
                                        : FileState::Broken;
            if (state == FileState::Broken) {
                ++fig.broken;
                std::fprintf(stderr, "%s: kill %d: %s is of neither version\n", writer.name, k + 1, file.c_str());
            } else if (state == FileState::Mixed) {
                ++fig.mixed;
                std::fprintf(stderr, "%s: kill %d: %s holds keys of both versions\n", writer.name, k + 1, file.c_str());
            }
        }
        for (const std::string& file : files)
            if (!one.count(file)) {
                ++fig.broken;
                std::fprintf(stderr, "%s: kill %d: %s was not saved by either version\n", writer.name, k + 1,
                             file.c_str());
            }
        // The folders opened again: nothing of the cut-off save is left.
        fig.temporaryFound += static_cast<int>(TemporaryFiles(world).size());
        OpenWorld(world);
        for (const std::string& left : TemporaryFiles(world)) {
            ++fig.temporaryLeft;
            std::fprintf(stderr, "%s: kill %d: %s left\n", writer.name, k + 1, left.c_str());
        }
    }
    return fig;
}

int Usage() {
    std::fprintf(stderr, "usage: crash_consistency [--kills N] [--writer NAME] [--seed S]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--child") return RunChild(args[1], args[2]);
    int kills = 30;
    std::string only;
    unsigned seed = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return Usage();
        if (args[i] == "--kills")
            kills = std::atoi(args[++i].c_str());
        else if (args[i] == "--writer")
            only = args[++i];
        else if (args[i] == "--seed")
            seed = static_cast<unsigned>(std::strtoul(args[++i].c_str(), nullptr, 10));
        else
            return Usage();
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::vector<Writer> writers = Writers();
    if (!only.empty() && !FindWriter(writers, only)) return Usage();

    testsupport::TempFolder scratch("moxtn-crash-");
    std::mt19937 random(seed);
    std::printf("%-9s %6s %7s %7s %7s %6s %10s %10s\n", "writer", "kills", "saves", "checked", "broken", "mixed",
                "temp found", "temp left");
    bool good = true;
    for (const Writer& writer : writers) {
        if (!only.empty() && only != writer.name) continue;
        const Figures f = RunWriter(self, writer, scratch.path(), kills, random);
        std::printf("%-9s %6d %7ld %7ld %7d %6d %10d %10d\n", writer.name, f.kills, f.saves, f.filesChecked, f.broken,
                    f.mixed, f.temporaryFound, f.temporaryLeft);
        if (f.childFailures) std::printf("%-9s %d children failed\n", writer.name, f.childFailures);
        if (f.unlisted) std::printf("%-9s %d files saved in no list of own files\n", writer.name, f.unlisted);
        std::fflush(stdout);
        good = good && f.Good();
    }
    if (only.empty()) {
        const int unsaved = EntriesNoWriterSaves(writers, scratch.path());
        if (unsaved) std::printf("%d data files of the lists of own files saved by no writer\n", unsaved);
        good = good && unsaved == 0;
    }
    // Out of the scratch folder before it is removed.
    if (::chdir("/") != 0) return 1;
    return good ? 0 : 1;
}
