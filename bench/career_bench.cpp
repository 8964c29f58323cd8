// A career folder of 40 season files with 20 players each (every player
// plays four seasons): loading the career (the file list, every file read,
// the career totals built) and writing each career report after a load,
// against reading the 40 files once with the season file reader
// (BM_ReadFortySeasonFiles_Ref). The figure of each benchmark is its CPU
// time over that of the reference in the same run; the goal is 3 or less.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchData.h"
#include "bench/BenchSeason.h"
#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/CareerReports.h"
#include "stats/SeasonFile.h"
#include "tests/support/TempFolder.h"

namespace {

// The season count serves twice: as the number of files the setup writes and as the number each
// load must report having read.
constexpr int kSeasons = 40;
constexpr int kPlayersPerSeason = 20;

// The constructor writes the season files one after another, then lists them, so labels holds what
// the folder really contains by then. folder is a member with its own initializer, so the
// directory exists before the constructor body asks for its path.
struct CareerFolderSetup {
    CareerFolderSetup() {
        SetBaseDir(folder.path().c_str());
        careerDir = CareerFolder(folder.path(), "WOMENS", false, false);
        MakeCareerFolders(careerDir, folder.path());
        MoxtnSeason season;
        for (int s = 0; s < kSeasons; ++s) {
            // One MoxtnSeason serves for all the files and players are appended to its list, so it
            // is reset before each season is filled.
            ResetSeason(season);
            // The second year is built digit by digit to keep its leading zero: s = 0 gives
            // "1980-81", s = 19 gives "1999-00" and s = 39 gives "2019-20".
            season.label =
                std::to_string(1980 + s) + "-" + std::to_string((81 + s) % 100 / 10) + std::to_string((81 + s) % 10);
            SetField(season.team.id, "NSU");
            SetField(season.team.name, "North State University");
            season.venueType = "WOMENS";
            for (int j = 0; j < kPlayersPerSeason; ++j) {
                // Each season moves the ids on by 5 over a window of 20, so seasons overlap. Id 15
                // is in seasons 0 to 3 with uni 16, 11, 6 and 1: the name stays the same while the
                // uni changes. Ids near either end appear in fewer seasons; 0 to 4 are in season 0
                // only.
                const int id = s * 5 + j;
                const SeasonPlayerRecord r =
                    benchdata::CareerSeasonPlayer(id, j + 1, "Player" + std::to_string(1000 + id) + ", Pat");
                GalListAddRecord(&season.players, r);
            }
            const std::string path = CareerSeasonFilePath(careerDir, season.label);
            platform::FileAsRead made = platform::NothingReadAt(path);
            if (!WriteSeasonXml(season, path, made)) std::abort();
        }
        labels = ListCareerFiles(careerDir);
        reportPath = platform::JoinPath(careerDir, "reports/career.ind");
    }

    testsupport::TempFolder folder{"moxtn-career-bench-"};
    std::string careerDir;
    std::vector<std::string> labels;
    std::string reportPath;
};

// Built on the first call and shared by every benchmark after it. The reference makes that call
// ahead of its loop, so writing the files stays out of its time.
CareerFolderSetup& Setup() {
    static CareerFolderSetup setup;
    return setup;
}

// 0 report XML, 1 report markup, 2 tab-separated lines.
void UseForm(int form) {
    // Both switches are set on every call, so nothing carries over from the form of the benchmark
    // before.
    gDirectory.TabStops = form == 2 ? 1 : 0;
    benchseason::WriteViewerSwitch(Setup().folder.path(), form == 0);
}

// Lists the folder anew on each call, so the listing counts in the load's time, while the
// reference goes through the labels kept by the setup.
void Load(MoxtnSeason& seasons, MoxtnSeason& career) {
    const CareerFolderSetup& s = Setup();
    const CareerLoadResult result = LoadCareerSeasons(s.careerDir, ListCareerFiles(s.careerDir), seasons, career);
    // A load that skipped files would look fast, so it ends the run instead.
    if (result.seasonsRead != kSeasons) std::abort();
}

void BM_ReadFortySeasonFiles_Ref(benchmark::State& state) {
    const CareerFolderSetup& s = Setup();
    MoxtnSeason season;
    for (auto _ : state)
        for (const std::string& label : s.labels)
            if (!ReadSeasonXml(season, CareerSeasonFilePath(s.careerDir, label), true)) std::abort();
}

void BM_LoadCareer(benchmark::State& state) {
    MoxtnSeason seasons, career;
    for (auto _ : state) Load(seasons, career);
}

void BM_LoadAndWriteCareerSummary(benchmark::State& state) {
    UseForm(static_cast<int>(state.range(0)));
    MoxtnSeason seasons, career;
    for (auto _ : state) {
        Load(seasons, career);
        if (!WriteCareerSummaryReport(GetMainOptions(), career, seasons, Setup().reportPath, nullptr)) std::abort();
    }
}

// The names come from a first load outside the timing. They are held as strings of their own
// because each iteration loads career again.
void BM_LoadAndWriteIndividualReport(benchmark::State& state) {
    UseForm(static_cast<int>(state.range(0)));
    MoxtnSeason seasons, career;
    Load(seasons, career);
    std::vector<std::string> names;
    for (int i = 0; i < career.PlayerCount(); ++i) names.emplace_back(FieldText(career.PlayerAt(i)->name));
    for (auto _ : state) {
        Load(seasons, career);
        if (!WriteIndividualCareerReport(GetMainOptions(), seasons, career, names, {}, Setup().reportPath, nullptr))
            std::abort();
    }
}

void BM_LoadAndWriteCareerRecords(benchmark::State& state) {
    UseForm(static_cast<int>(state.range(0)));
    MoxtnSeason seasons, career;
    const RecordsGroupSettings settings;
    for (auto _ : state) {
        Load(seasons, career);
        if (!WriteCareerRecordsReport(GetMainOptions(), career, seasons, Setup().reportPath, settings)) std::abort();
    }
}

// The report takes seasons alone, yet the whole career is loaded as in the other benchmarks.
void BM_LoadAndWriteSeasonRecords(benchmark::State& state) {
    UseForm(static_cast<int>(state.range(0)));
    MoxtnSeason seasons, career;
    const RecordsGroupSettings settings = CareerRecordSettings{}.season;
    for (auto _ : state) {
        Load(seasons, career);
        if (!WriteSeasonRecordsReport(GetMainOptions(), seasons, Setup().reportPath, settings)) std::abort();
    }
}

}  // namespace

BENCHMARK(BM_ReadFortySeasonFiles_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCareer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndWriteCareerSummary)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndWriteIndividualReport)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndWriteCareerRecords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndWriteSeasonRecords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The plain main prints no ratios: divide each CPU time by that of the reference.
BENCHMARK_MAIN();
