// Career loading: any bytes, cut at form-feed bytes, are the season files of
// a career folder (up to four, the newest first) and its records settings
// "tncar.ini" (the last part, when there are two or more). The folder is
// loaded as the career tab loads it, and everything built from it is made:
// the career totals, the seasons texts, the records lists, the career and
// records reports and the season statistics of the newest file (in the form
// and order the input's size picks) and the career pages.
//
// Counts may be any int: a career total stops at the ends of the int range,
// so where a player's season counts share a sign the total is their sum held
// within it; the records lists come out in order whatever the counts.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSeason.h"
#include "common/Percent.h"
#include "common/PersonNames.h"
#include "platform/core/Files.h"
#include "season/MainOptions.h"
#include "stats/Career.h"
#include "stats/CareerRecords.h"
#include "stats/CareerReports.h"
#include "stats/Season.h"
#include "web/HtmlCareer.h"
#include "web/HtmlRecords.h"

namespace {

// Every count of a record a career total adds up, in one order.
std::vector<int> Counts(const SeasonPlayerRecord& r) {
    std::vector<int> all = {r.mp, r.singlesMatches, r.doublesMatches};
    for (const WltCount* group : {&r.singlesTour, &r.doublesTour, &r.confSingles, &r.confDoubles})
        all.insert(all.end(), {group->won, group->lost, group->tied});
    for (const WltCount& c : r.singles) all.insert(all.end(), {c.won, c.lost, c.tied});
    for (const WltCount& c : r.doubles) all.insert(all.end(), {c.won, c.lost, c.tied});
    return all;
}

void CheckTotals(const MoxtnSeason& seasons, const MoxtnSeason& career) {
    for (int i = 0; i < career.PlayerCount(); ++i) {
        const SeasonPlayerRecord& total = *career.PlayerAt(i);
        const std::string key = PlayerNameKey(std::string(FieldText(total.name)));
        const std::vector<int> have = Counts(total);
        std::vector<long long> sum(have.size(), 0);
        std::vector<bool> negative(have.size(), false), positive(have.size(), false);
        for (int s = 0; s < seasons.PlayerCount(); ++s) {
            const SeasonPlayerRecord& r = *seasons.PlayerAt(s);
            if (PlayerNameKey(std::string(FieldText(r.name))) != key) continue;
            const std::vector<int> add = Counts(r);
            for (std::size_t k = 0; k < add.size(); ++k) {
                sum[k] += add[k];
                negative[k] = negative[k] || add[k] < 0;
                positive[k] = positive[k] || add[k] > 0;
            }
        }
        for (std::size_t k = 0; k < have.size(); ++k) {
            if (negative[k] && positive[k]) continue;  // where it stops depends on the order
            const long long held = sum[k] > INT_MAX ? INT_MAX : sum[k] < INT_MIN ? INT_MIN : sum[k];
            fuzz::Check(have[k] == held, "a career total is the sum of its seasons, held within the int range");
        }
    }
}

void CheckRecordsLists(MoxtnSeason& source, const RecordsGroupSettings& settings, bool careerLists) {
    const MainOptions& o = GetMainOptions();
    for (const RecordsList& list : BuildRecordsLists(source, settings, careerLists, SportOf(o))) {
        for (std::size_t i = 1; i < list.rows.size(); ++i) {
            const WltCount a = RecordsRowCounts(list, list.rows[i - 1]);
            const WltCount b = RecordsRowCounts(list, list.rows[i]);
            if (list.Wins())
                fuzz::Check(a.won >= b.won, "a wins list runs from the most wins down");
            else
                fuzz::Check(WinPct(a.won, a.lost) >= WinPct(b.won, b.lost),
                            "a percentage list runs from the best percentage down");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& start = fuzz::SeasonStart("career");
    const std::string dir = CareerFolder(start, "WOMENS", false, false);
    fuzz::FreshFolder(dir);
    MakeCareerFolders(dir, start);

    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 5);
    const std::size_t files = parts.size() > 1 ? parts.size() - 1 : 1;
    for (std::size_t i = 0; i < files; ++i)
        fuzz::Check(platform::AtomicWriteFile(CareerSeasonFilePath(dir, std::to_string(2010 - i)), parts[i]),
                    "season file written");
    if (parts.size() > 1)
        fuzz::Check(platform::AtomicWriteFile(CareerRecordSettingsPath(dir), parts.back()), "settings written");

    // The venue, the report form and the order of the players from the
    // input's size.
    MainOptions& options = GetMainOptions();
    options.squash = size % 3 == 1;
    options.sandvb = size % 3 == 2;
    const int form = static_cast<int>(size / 3 % 3);
    options.sortBy = static_cast<int>(size / 9 % 3);
    gDirectory.TabStops = form == 1 ? 1 : 0;
    fuzz::Check(platform::AtomicWriteFile(start + "/Vistrel.ini",
                                          form == 2 ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n"),
                "viewer settings written");

    MoxtnSeason seasons, career;
    const std::vector<std::string> labels = ListCareerFiles(dir);
    fuzz::Check(labels.size() == files, "every season file is listed");
    const CareerLoadResult loaded = LoadCareerSeasons(dir, labels, seasons, career);
    fuzz::Check(loaded.seasonsRead + loaded.damaged.size() == files, "every season file is read or named");
    CheckTotals(seasons, career);

    const CareerRecordSettings settings = ReadCareerRecordSettings(dir);
    CheckRecordsLists(career, settings.career, true);
    CheckRecordsLists(seasons, settings.season, false);

    const CareerHistory history(seasons, career);
    std::vector<std::string> names;
    for (int i = 0; i < career.PlayerCount(); ++i) {
        names.emplace_back(FieldText(career.PlayerAt(i)->name));
        fuzz::Check(history.Years(names.back()).size() <= static_cast<std::size_t>(kMaxSeasonYears),
                    "a player's seasons stay within their bound");
    }

    std::string error;
    const std::string reports = dir + "/reports/";
    fuzz::Check(WriteCareerSummaryReport(GetMainOptions(), career, seasons, reports + "career.sum", &error),
                "summary written");
    fuzz::Check(
        WriteIndividualCareerReport(GetMainOptions(), seasons, career, names, {}, reports + "career.ind", &error),
        "individual careers written");
    fuzz::Check(
        WriteCareerRecordsReport(GetMainOptions(), career, seasons, reports + "career.rec", settings.career, &error),
        "career records written");
    fuzz::Check(WriteSeasonRecordsReport(GetMainOptions(), seasons, reports + "season.rec", settings.season, &error),
                "season records written");
    // The season statistics of the newest file, as it was read.
    MoxtnSeason newest;
    if (ReadSeasonXml(newest, CareerSeasonFilePath(dir, labels.front()), true))
        fuzz::Check(WriteSeasonStatsReport(GetMainOptions(), newest, reports + "team.ind", 1, &error),
                    "season statistics written");

    char* page = nullptr;
    std::size_t pageSize = 0;
    std::FILE* f = ::open_memstream(&page, &pageSize);
    fuzz::Check(f != nullptr, "page opened");
    fuzz::Check(
        WriteIndividualCareerHtml(GetMainOptions(), seasons, career, names, std::vector<bool>(names.size(), true), f),
        "career histories written");
    fuzz::Check(WriteCareerRecordsHtml(GetMainOptions(), career, seasons, settings.career, f),
                "career records page written");
    fuzz::Check(WriteSeasonRecordsHtml(GetMainOptions(), seasons, settings.season, f), "season records page written");
    std::fclose(f);
    std::free(page);
    return 0;
}
