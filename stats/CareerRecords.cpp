/*
 * Picks the leader lists of wins and winning percentage from player records, writes them as a
 * paged report in the run's form, and loads and stores the settings that size them.
 * BuildRecordsLists sorts the source once per list and copies the leading rows out straight
 * afterwards, so each selection depends on the sort just before it. WriteRecordsReport then passes
 * every list through WriteListHeading and WriteRow, which share the line count in RecordsRun to
 * decide on page breaks. The settings code handles both groups with one table of keys, so reading,
 * writing and marking a field use the same names.
 */
#include "stats/CareerRecords.h"

#include <cstdio>
#include <iterator>
#include <optional>

#include "common/Percent.h"
#include "common/RpxXml.h"
#include "common/StrUtils.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/LeftOut.h"
#include "season/MainOptions.h"
#include "season/MoxUtilities.h"
#include "stats/Career.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"
#include "stats/ReportValues.h"
#include "stats/TitleBlocks.h"

namespace {

// Compared with RecordsRun::lines, which starts at 3 below the title block, so a page takes 57
// more counted lines before PageCheck breaks it.
constexpr int kPageLines = 60;

// The keys of one group with their field.
struct SettingKey {
    const char* key;
    // A pointer to member, so the same table serves the career and the season group.
    int RecordsGroupSettings::*field;
};
// The order must follow the fields of RecordsGroupSettings, because MarkRecordsSettingSet uses a
// field number as an index here.
constexpr SettingKey kIntKeys[] = {
    {"NumSinglesWins", &RecordsGroupSettings::numSinglesWins}, {"NumSinglesPct", &RecordsGroupSettings::numSinglesPct},
    {"NumDoublesWins", &RecordsGroupSettings::numDoublesWins}, {"NumDoublesPct", &RecordsGroupSettings::numDoublesPct},
    {"MinSinglesPct", &RecordsGroupSettings::minSinglesPct},   {"MinDoublesPct", &RecordsGroupSettings::minDoublesPct},
};

// Six numbers and the switch make seven. A key added here without raising kRecordsGroupFields
// stops the build; a wrong order is not noticed.
static_assert(std::size(kIntKeys) + 1 == kRecordsGroupFields);
// The switch of a group, after its numbers.
constexpr const char* kIncludeHtmlKey = "IncludeHtml";

const char* GroupSection(bool careerGroup) { return careerGroup ? "Career" : "Season"; }

// The values already in group serve as the defaults of the numbers, so it must come in
// initialized: without a MinSinglesPct key the career group keeps 30 and the season group 15.
void ReadGroup(const std::string& path, const char* section, RecordsGroupSettings& group,
               platform::IniBaseline* taken) {
    for (const SettingKey& k : kIntKeys) {
        group.*k.field = platform::IniReadInt(path, section, k.key, group.*k.field);
        // Notes the value in effect after the default is applied, so a missing key is noted with
        // its default.
        if (taken) taken->Note(path, section, k.key, std::to_string(group.*k.field));
    }
    // Any number other than 0 turns the switch on. It is noted as "1" or "0", the same two values
    // SetGroup stores, so a 5 in the file counts as "1".
    group.includeHtml = platform::IniReadInt(path, section, kIncludeHtmlKey, 0) != 0;
    if (taken) taken->Note(path, section, kIncludeHtmlKey, group.includeHtml ? "1" : "0");
}

// Only fills the edit; the file is written when the caller commits it.
void SetGroup(platform::IniEdit& edit, const char* section, const RecordsGroupSettings& group,
              platform::IniBaseline* baseline) {
    for (const SettingKey& k : kIntKeys) edit.SetInt(section, k.key, group.*k.field, baseline);
    edit.SetInt(section, kIncludeHtmlKey, group.includeHtml ? 1 : 0, baseline);
}

// Element 0 is the overall record; the elements from 1 on belong to the single positions.
const WltCount& Counts(bool doubles, const SeasonPlayerRecord& r) { return doubles ? r.doubles[0] : r.singles[0]; }

// Needs source sorted by wins of the same kind, highest first. With n = 2 and wins of 40, 31, 31,
// 28, the second record has 31, the third ties with it and raises n to 3, and 28 ends the loop:
// three rows. The rows are copies, so sorting source again for the next list leaves them as they
// are.
std::vector<SeasonPlayerRecord> WinsRows(const MoxtnSeason& source, bool doubles, int n) {
    std::vector<SeasonPlayerRecord> rows;
    // Also keeps the index n - 1 below from going negative.
    if (n < 1) return rows;
    const int count = source.PlayerCount();
    // Ties are looked for only when records follow the n-th; with fewer records than n, PlayerAt(n
    // - 1) would lie past the end.
    if (count > n) {
        const int wins = Counts(doubles, *source.PlayerAt(n - 1)).won;
        while (n < count && Counts(doubles, *source.PlayerAt(n)).won == wins) ++n;
    }
    for (int i = 0; i < n && i < count; ++i) rows.push_back(*source.PlayerAt(i));
    return rows;
}

// Needs source sorted by percentage. n counts the rows taken, not the records looked at, and ties
// do not extend the list: with n = 2, minWins = 15 and wins of 3, 20, 14, 18, 30 in sorted order,
// it takes 20 and 18 and stops.
std::vector<SeasonPlayerRecord> PctRows(const MoxtnSeason& source, bool doubles, int n, int minWins) {
    std::vector<SeasonPlayerRecord> rows;
    // The cast keeps the comparison signed, so a negative n gives an empty list instead of
    // becoming a huge unsigned limit.
    for (int i = 0; i < source.PlayerCount() && static_cast<int>(rows.size()) < n; ++i)
        if (Counts(doubles, *source.PlayerAt(i)).won >= minWins) rows.push_back(*source.PlayerAt(i));
    return rows;
}

// ---------------------------------------------------------------- report

struct RecordsRun {
    ReportRun run;
    const char* title = "";
    // Lines counted on the current page. Whatever writes a line must add to it, or the page breaks
    // come too late.
    int lines = 0;
};

// The title block, then the lists' body size: the viewer sets the lists in
// a smaller font under an empty line; tab-separated lines take no size.
void WriteTitleBlock(RecordsRun& r) {
    WriteRecordsReportTitle(r.run, r.title, 11, 6);
    ReportOut& out = r.run.Out();
    switch (r.run.form()) {
        case ReportForm::kXml:
            out.LinesPerInch(6);
            out.Font("", 10);
            out.EmptyLine();
            break;
        case ReportForm::kMarkup:
            out.Size(10);
            out.LinesPerInch(6);
            break;
        case ReportForm::kTabbed:
        case ReportForm::kHtml: break;
    }
    // Set, not added to, because each title block starts a new page count.
    r.lines = 3;
}

// Called before a line is written, not after, so a page that fills up exactly is not followed by
// an empty one. The title block resets the count, so the check doesn't fire again at once.
void PageCheck(RecordsRun& r) {
    if (r.lines < kPageLines) return;
    r.run.Out().Page();
    WriteTitleBlock(r);
}

void WriteListHeading(RecordsRun& r, const std::string& title, int size) {
    // The size is a setting of "tncar.ini", which may hold any int.
    if (r.lines > 10 && static_cast<long long>(r.lines) + size + 2 > kPageLines) r.lines = kPageLines;
    PageCheck(r);
    switch (r.run.form()) {
        case ReportForm::kXml:
            r.run.Out().Indent("left");
            r.run.Out().TextTable(title, 50, 1, kRpxAlignLeft, 5, 0);
            break;
        case ReportForm::kTabbed: r.run.DataLine(title + " "); break;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: r.run.BannerLine(" " + title + " "); break;
    }
    ++r.lines;
}

// Text of blanks only gives an empty string.
std::string LeftTrimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// What one row shows: the leading value (wins, or the percentage of a
// percentage list), the name, "what" (the years text of a career list or
// the season label of a season list) and the won-lost record.
struct RecordsRow {
    WltCount c;
    std::string name;
    std::string what;
    std::string pct;
    // Selects the leading value, and whether the percentage is shown again after the record.
    bool wins;
};

// Report XML: the leading value, which shows the row's record on hover, and
// the rest at its own indent.
void WriteXmlRow(ReportOut& out, const RecordsRow& v) {
    const std::string pct = LeftTrimmed(v.pct);
    out.Indent("0.15");
    out.PlacedText(v.wins ? Format("%i", v.c.won) : pct, true);
    out.Indent("0.75");
    out.Text(v.wins ? Format("%s; %s (%i-%i  %s)", v.name.c_str(), v.what.c_str(), v.c.won, v.c.lost, pct.c_str())
                    : Format("%s; %s (%i-%i)", v.name.c_str(), v.what.c_str(), v.c.won, v.c.lost));
}

// A tab-separated row; the season singles wins list sets its percentage one
// blank further in.
std::string TabbedRow(const RecordsRow& v, bool indentPct) {
    // A percentage list has four cells; a wins list has five, with the percentage last.
    if (!v.wins) return Format("%s\t%s\t%s\t%i-%i", v.pct.c_str(), v.name.c_str(), v.what.c_str(), v.c.won, v.c.lost);
    return Format("%i\t%s\t%s\t%i-%i", v.c.won, v.name.c_str(), v.what.c_str(), v.c.won, v.c.lost) +
           Format(indentPct ? "\t %s" : "\t%s", v.pct.c_str());
}

// A markup row in columns; "what" is wider in a career list.
std::string MarkupRow(const RecordsRow& v, bool careerList) {
    // The widths pad but don't cut, so a longer text pushes the columns after it to the right.
    const std::string whatCell = careerList ? Format("%-15s", v.what.c_str()) : Format("%-10s  ", v.what.c_str());
    if (v.wins)
        return Format("%4i   %-20s   ", v.c.won, v.name.c_str()) + whatCell +
               Format("%3i-%-3i  %s", v.c.won, v.c.lost, v.pct.c_str());
    return Format("%s  %-20s   ", v.pct.c_str(), v.name.c_str()) + whatCell + Format("%3i-%-3i", v.c.won, v.c.lost);
}

void WriteRow(RecordsRun& r, const RecordsList& list, const SeasonPlayerRecord& row, const std::string& what,
              bool careerList) {
    // A list that runs over the page goes on under a new title block; its own heading is not
    // repeated.
    PageCheck(r);
    const WltCount c = RecordsRowCounts(list, row);
    const RecordsRow v{c, std::string(FieldText(row.name)), what, PctText(c.won, c.lost), list.Wins()};
    switch (r.run.form()) {
        case ReportForm::kXml: WriteXmlRow(r.run.Out(), v); break;
        case ReportForm::kTabbed: r.run.DataLine(TabbedRow(v, !careerList && v.wins && !list.Doubles())); break;
        case ReportForm::kMarkup:
        case ReportForm::kHtml: r.run.DataLine(MarkupRow(v, careerList)); break;
    }
    ++r.lines;
}

// The configured size, used to estimate the room a list needs before its rows are written.
int ListSize(const RecordsList& list, const RecordsGroupSettings& s) {
    switch (list.kind) {
        case RecordsListKind::kSinglesWins: return s.numSinglesWins;
        case RecordsListKind::kSinglesPct: return s.numSinglesPct;
        case RecordsListKind::kDoublesWins: return s.numDoublesWins;
        case RecordsListKind::kDoublesPct: return s.numDoublesPct;
    }
    // Reached only by a value outside the enumerators; every path has to return something.
    return s.numDoublesPct;
}

// For season lists source and seasons are the same object, so the sorts in BuildRecordsLists
// reorder the caller's season records as well.
[[nodiscard]] bool WriteRecordsReport(const MainOptions& options, MoxtnSeason& source, MoxtnSeason& seasons,
                                      const std::string& path, const RecordsGroupSettings& settings, bool careerLists,
                                      std::string* error) {
    RecordsRun r;
    r.title = careerLists ? "Career Records" : "Season Records";
    LeftOutRun leftOut(r.title);
    NoteUnreadSeasonFiles(seasons);
    if (!r.run.Open(options, path, ChooseReportForm(true), error)) return false;
    WriteTitleBlock(r);
    if (careerLists) SortPlayersByNameAndSeason(seasons);
    // Stays empty for season lists, which show the row's own label; it is dereferenced only when
    // careerLists is set.
    std::optional<CareerHistory> history;  // the career lists' years
    if (careerLists) history.emplace(seasons, source);
    for (const RecordsList& list : BuildRecordsLists(source, settings, careerLists, SportOf(options))) {
        WriteListHeading(r, list.title, ListSize(list, settings));
        for (const SeasonPlayerRecord& row : list.rows) {
            const std::string what =
                careerLists ? history->YearsText(std::string(FieldText(row.name))) : std::string(FieldText(row.label));
            WriteRow(r, list, row, what, careerLists);
        }
        r.run.Out().EmptyLine();
        // The empty line counts too, so the next heading judges the remaining room correctly.
        ++r.lines;
    }
    const bool ok = r.run.Close(error);
    // The left-out run is finished only once the report has closed without error; a failed open
    // returns before this.
    if (ok) leftOut.Finish("");
    return ok;
}

}  // namespace

std::string CareerRecordSettingsPath(const std::string& careerDir) {
    return platform::JoinPath(careerDir, kCareerRecordSettingsFile);
}

CareerRecordSettings ReadCareerRecordSettings(const std::string& careerDir, platform::IniBaseline* taken) {
    CareerRecordSettings s;
    const std::string path = CareerRecordSettingsPath(careerDir);
    ReadGroup(path, GroupSection(true), s.career, taken);
    ReadGroup(path, GroupSection(false), s.season, taken);
    return s;
}

bool WriteCareerRecordSettings(const std::string& careerDir, const CareerRecordSettings& settings, std::string* error,
                               platform::IniBaseline* baseline) {
    // Both groups in one write: a crash leaves the old settings or the new.
    platform::IniEdit edit(CareerRecordSettingsPath(careerDir));
    SetGroup(edit, GroupSection(true), settings.career, baseline);
    SetGroup(edit, GroupSection(false), settings.season, baseline);
    return edit.Commit(error);
}

// Fields 0 to 5 index the number keys and 6 is the switch; other values are ignored. Field 4 with
// careerGroup false marks MinSinglesPct in section "Season".
void MarkRecordsSettingSet(platform::IniBaseline& baseline, const std::string& careerDir, bool careerGroup, int field) {
    if (field < 0 || field >= kRecordsGroupFields) return;
    const char* key = field < static_cast<int>(std::size(kIntKeys)) ? kIntKeys[field].key : kIncludeHtmlKey;
    baseline.MarkSet(CareerRecordSettingsPath(careerDir), GroupSection(careerGroup), key);
}

// Every sort must stay directly before the selection that follows it, as WinsRows and PctRows rely
// on the order it leaves. Afterwards source keeps the order of the last list built.
std::vector<RecordsList> BuildRecordsLists(MoxtnSeason& source, const RecordsGroupSettings& s, bool careerLists,
                                           const Sport& sport) {
    const char* span = careerLists ? "Career" : "Season";
    std::vector<RecordsList> lists;
    if (sport.ShowsSingles()) {
        SortPlayersBySinglesWins(source, 0);
        lists.push_back({RecordsListKind::kSinglesWins, Format("Most Singles Wins, %s", span),
                         WinsRows(source, false, s.numSinglesWins)});
        SortPlayersBySinglesPct(source, 0);
        lists.push_back({RecordsListKind::kSinglesPct,
                         Format("Best Singles Record, %s (Min. %i Wins)", span, s.minSinglesPct),
                         PctRows(source, false, s.numSinglesPct, s.minSinglesPct)});
    }
    if (sport.ShowsDoubles()) {
        SortPlayersByDoublesWins(source, 0);
        lists.push_back({RecordsListKind::kDoublesWins, Format("Most Doubles Wins, %s", span),
                         WinsRows(source, true, s.numDoublesWins)});
        SortPlayersByDoublesPct(source, 0);
        lists.push_back({RecordsListKind::kDoublesPct,
                         Format("Best Doubles Record, %s (Min. %i Wins)", span, s.minDoublesPct),
                         PctRows(source, true, s.numDoublesPct, s.minDoublesPct)});
    }
    return lists;
}

WltCount RecordsRowCounts(const RecordsList& list, const SeasonPlayerRecord& row) {
    return Counts(list.Doubles(), row);
}

bool WriteCareerRecordsReport(const MainOptions& options, MoxtnSeason& career, MoxtnSeason& seasons,
                              const std::string& path, const RecordsGroupSettings& settings, std::string* error) {
    return WriteRecordsReport(options, career, seasons, path, settings, true, error);
}

// The season records are both the source of the rows and the seasons argument; no career history
// is built from them here.
bool WriteSeasonRecordsReport(const MainOptions& options, MoxtnSeason& seasons, const std::string& path,
                              const RecordsGroupSettings& settings, std::string* error) {
    return WriteRecordsReport(options, seasons, seasons, path, settings, false, error);
}
