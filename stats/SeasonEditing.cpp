/*
 * Turns a season's won-lost counts into editor text and typed text back into counts.
 * SeasonEditorColumns gives the venue's column table, and showing, checking and storing all have
 * to use the same one, because a cell is known by its column index alone. EditorCellCounts maps a
 * column to the counts inside a player record, for reading as well as writing. RefusedEditorCount
 * has to run before StoreEditorRows, which frees the old player list and stores text it cannot
 * take as 0-0-0.
 */
#include "stats/SeasonEditing.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "common/GalList.h"
#include "common/StrUtils.h"
#include "match/Sport.h"

namespace {

constexpr int kMinPlayerRows = 49;
constexpr int kSpareRows = 10;

// The heading of a position column: its number, "Exh" over the exhibition,
// "Ext" over the extra line.
std::string PositionHeading(EditorCell cell, int p) {
    // Each test applies to one kind of column, so the same number can be "Ext" among the doubles
    // and a plain number among the singles.
    if (cell == EditorCell::kSinglesPosition && IsExhibitionPosition(p)) return "Exh";
    if (cell == EditorCell::kDoublesPosition && IsExtraPairPosition(p)) return "Ext";
    return std::to_string(p);
}

// Must agree with EditorCellCounts, which returns null for these same two kinds: checking skips a
// column by this test, storing skips it by the null pointer.
bool HoldsCounts(const EditorColumn& column) {
    return column.cell != EditorCell::kName && column.cell != EditorCell::kSeparator;
}

// Positions start at 1 because the number is later used as an index into the record's counts,
// where entry 0 holds the overall record.
void AddPositions(std::vector<EditorColumn>& columns, EditorCell cell, int count) {
    for (int p = 1; p <= count; ++p) columns.push_back({PositionHeading(cell, p), 32, cell, p});
}

}  // namespace

// The order is part of the interface: RefusedEditorCount matches its record texts to these entries
// by index and reports that index back.
const EditorTeamRecord kEditorTeamRecords[6] = {
    {"edWltOverall", kTallyAll, kSiteAll, "The team's overall record"},
    {"edWltConf", kTallyConference, kSiteAll, "The team's conference record"},
    {"edWltRegion", kTallyRegional, kSiteAll, "The team's regional record"},
    {"edWltHome", kTallyAll, kSiteHome, "The team's record at home"},
    {"edWltAway", kTallyAll, kSiteAway, "The team's record away"},
    {"edWltNeutral", kTallyAll, kSiteNeutral, "The team's record at neutral sites"},
};

std::vector<EditorColumn> SeasonEditorColumns(EditorVenue venue) {
    // The name has to stay at index 0: storing and checking read it from there and start the
    // counts at 1. Separators take up an index too, so a row needs a text in their place.
    std::vector<EditorColumn> c = {{"Player", 130, EditorCell::kName, 0}, {"", 5, EditorCell::kSeparator, 0}};
    switch (venue) {
        case EditorVenue::kTennis:
            c.push_back({"Singles", 44, EditorCell::kSinglesAll, 0});
            AddPositions(c, EditorCell::kSinglesPosition, kTennis.SinglesPositions());
            c.push_back({"Tour", 32, EditorCell::kSinglesTour, 0});
            c.push_back({"Conf", 32, EditorCell::kSinglesConf, 0});
            c.push_back({"", 5, EditorCell::kSeparator, 0});
            c.push_back({"Doubles", 44, EditorCell::kDoublesAll, 0});
            AddPositions(c, EditorCell::kDoublesPosition, kTennis.DoublesPositions());
            c.push_back({"Tour", 32, EditorCell::kDoublesTour, 0});
            c.push_back({"Conf", 32, EditorCell::kDoublesConf, 0});
            break;
        // Squash shows neither conference nor doubles columns, so those counts are zero in the
        // records StoreEditorRows builds for it.
        case EditorVenue::kSquash:
            c.push_back({"Overall", 44, EditorCell::kSinglesAll, 0});
            AddPositions(c, EditorCell::kSinglesPosition, kSquash.SinglesPositions());
            c.push_back({"Tour", 32, EditorCell::kSinglesTour, 0});
            break;
        case EditorVenue::kSandVb:
            c.push_back({"Doubles", 44, EditorCell::kDoublesAll, 0});
            AddPositions(c, EditorCell::kDoublesPosition, kBeachVolleyball.DoublesPositions());
            c.push_back({"Tour", 32, EditorCell::kDoublesTour, 0});
            c.push_back({"Conf", 32, EditorCell::kDoublesConf, 0});
            break;
    }
    return c;
}

std::string SeasonEditorCaption(EditorVenue venue, const std::string& label) {
    switch (venue) {
        case EditorVenue::kSquash: return "Squash season editor - " + label;
        case EditorVenue::kSandVb: return "Sand Volleyball season editor - " + label;
        case EditorVenue::kTennis: break;
    }
    // Tennis leaves the switch to get here, so a value outside the enumerators also gets a
    // caption.
    return "Tennis season editor - " + label;
}

int SeasonEditorPlayerRows(const MoxtnSeason& season) {
    // 20 players give 49 rows, as 30 is below the minimum; 45 players give 55.
    return std::max(kMinPlayerRows, season.PlayerCount() + kSpareRows);
}

std::string EditorTrim(const std::string& text) {
    // The cast matters where char is signed: a byte from 128 up, as in an accented letter, would
    // be negative there and be trimmed like a blank.
    auto kept = [](char c) { return static_cast<unsigned char>(c) > 32; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    // base() points just past the last kept character: for " Jo " first is 1 and last is 3. In a
    // text of blanks first is the end and last the beginning, so the comparison fails and the
    // result is empty.
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string EditorCellText(const WltCount& c) {
    // Nothing is lost by the empty text, since ScanEditorWlt reads it back as 0-0-0.
    if (c.won == 0 && c.lost == 0 && c.tied == 0) return {};
    return EditorRecordText(c);
}

std::string EditorRecordText(const WltCount& c) {
    return c.tied != 0 ? Format("%i-%i-%i", c.won, c.lost, c.tied) : Format("%i-%i", c.won, c.lost);
}

namespace {

// The range from tab to carriage return covers line feed, vertical tab and form feed as well,
// whatever the locale.
bool IsScanSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One "%d" conversion from at: white space, an optional sign, then at least
// one digit; false, at left alone, without digits. The value may lie
// beyond the int range (its digits stop counting once past the limit),
// which the caller refuses.
bool ScanCount(std::string_view text, std::size_t& at, long long& value) {
    std::size_t p = at;
    while (p < text.size() && IsScanSpace(text[p])) ++p;
    const bool negative = p < text.size() && text[p] == '-';
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) ++p;
    if (p >= text.size() || !IsDigit(text[p])) return false;
    long long v = 0;
    // A value still within the limit can grow to at most 21474836479, which a long long holds. The
    // loop goes on past further digits without adding them, so that at ends up behind the whole
    // number.
    for (; p < text.size() && IsDigit(text[p]); ++p)
        if (v <= INT_MAX) v = v * 10 + (text[p] - '0');
    value = negative ? -v : v;
    at = p;
    return true;
}

}  // namespace

std::optional<WltCount> ScanEditorWlt(const std::string& text) {
    long long counts[3] = {0, 0, 0};
    std::size_t at = 0;
    // A scan that stops early leaves the remaining counts 0. "5 - 2" gives 5-0-0, since a blank
    // stands where the "-" is expected, while "5- 2" gives 5-2-0. In "5--2" the first "-"
    // separates and the second is a sign, so -2 is read and the text is refused below.
    for (int i = 0; i < 3; ++i) {
        // The "-" between two counts is matched as it stands.
        if (i > 0 && (at >= text.size() || text[at++] != '-')) break;
        if (!ScanCount(text, at, counts[i])) break;
    }
    // One count out of range refuses the whole text, and the casts below rely on this test to keep
    // their values.
    for (const long long count : counts)
        if (count < 0 || count > INT_MAX) return std::nullopt;
    return WltCount{static_cast<int>(counts[0]), static_cast<int>(counts[1]), static_cast<int>(counts[2])};
}

std::string EditorWltRefusalText(const std::string& record, const std::string& text) {
    return record + " is a won-lost record: the matches won, lost and tied, each a whole number from 0 to " +
           std::to_string(INT_MAX) + ", as 12-10 or 12-10-1; '" + text + "' is not one.";
}

// The pointer leads into r and lasts no longer than it. The position is used as an index
// unchecked, so the column should come from SeasonEditorColumns.
WltCount* EditorCellCounts(SeasonPlayerRecord& r, const EditorColumn& column) {
    switch (column.cell) {
        case EditorCell::kSinglesAll: return &r.singles[0];
        case EditorCell::kSinglesPosition: return &r.singles[column.position];
        case EditorCell::kSinglesTour: return &r.singlesTour;
        case EditorCell::kSinglesConf: return &r.confSingles;
        case EditorCell::kDoublesAll: return &r.doubles[0];
        case EditorCell::kDoublesPosition: return &r.doubles[column.position];
        case EditorCell::kDoublesTour: return &r.doublesTour;
        case EditorCell::kDoublesConf: return &r.confDoubles;
        case EditorCell::kName:
        case EditorCell::kSeparator: return nullptr;
    }
    return nullptr;
}

std::string EditorCellText(const SeasonPlayerRecord& record, const EditorColumn& column) {
    if (column.cell == EditorCell::kName) return std::string(FieldText(record.name));
    // The cast lets reading share the one mapping of columns; the counts are only read through the
    // pointer, so the record stays unchanged.
    WltCount* counts = EditorCellCounts(const_cast<SeasonPlayerRecord&>(record), column);
    return counts ? EditorCellText(*counts) : std::string();
}

// Meant for columns that hold counts: a name or separator column would come out as a doubles
// record, which is why RefusedEditorCount skips those first.
std::string EditorCellName(const EditorColumn& column, const std::string& player) {
    const bool singles = column.cell == EditorCell::kSinglesAll || column.cell == EditorCell::kSinglesPosition ||
                         column.cell == EditorCell::kSinglesTour || column.cell == EditorCell::kSinglesConf;
    std::string name = player + "'s " + (singles ? "singles" : "doubles") + " record";
    switch (column.cell) {
        case EditorCell::kSinglesPosition:
            if (IsExhibitionPosition(column.position)) return name + " at the exhibition position (Exh)";
            return name + " at position " + std::to_string(column.position);
        case EditorCell::kDoublesPosition:
            if (IsExtraPairPosition(column.position)) return name + " at the extra position (Ext)";
            return name + " at position " + std::to_string(column.position);
        case EditorCell::kSinglesTour:
        case EditorCell::kDoublesTour: return name + " in tournaments";
        case EditorCell::kSinglesConf:
        case EditorCell::kDoublesConf: return name + " in conference matches";
        default: return name;
    }
}

WltCount TeamRecordCounts(const MoxtnSeason& season, const EditorTeamRecord& r) {
    return WltCount{season.tallies.At(r.category, r.site, kResultWon),
                    season.tallies.At(r.category, r.site, kResultLost),
                    season.tallies.At(r.category, r.site, kResultTied)};
}

// Sets just the three entries of this category and site. The overall record is not worked out from
// home, away and neutral, so changing one leaves the others as they were.
void SetTeamRecordCounts(MoxtnSeason& season, const EditorTeamRecord& r, const WltCount& c) {
    season.tallies.At(r.category, r.site, kResultWon) = c.won;
    season.tallies.At(r.category, r.site, kResultLost) = c.lost;
    season.tallies.At(r.category, r.site, kResultTied) = c.tied;
}

void StoreEditorRows(MoxtnSeason& season, EditorVenue venue, const std::vector<EditorRow>& rows) {
    const std::vector<EditorColumn> columns = SeasonEditorColumns(venue);
    // The old players go before any row is looked at, so whatever is to survive must already be in
    // the rows.
    GalListFree(&season.players);
    for (const EditorRow& row : rows) {
        const std::string name = row.empty() ? std::string() : EditorTrim(row[0]);
        if (name.empty()) continue;
        SeasonPlayerRecord r{};
        SetField(r.name, name);
        // Both bounds are needed: a row shorter than the table leaves its missing columns at zero,
        // and texts beyond the table are ignored.
        for (std::size_t i = 1; i < columns.size() && i < row.size(); ++i)
            if (WltCount* counts = EditorCellCounts(r, columns[i]))
                *counts = ScanEditorWlt(row[i]).value_or(WltCount{0, 0, 0});
        // Records follow the order of the rows, and two rows with the same name stay two records.
        GalListAddRecord(&season.players, r);
    }
}

std::optional<EditorRefusal> RefusedEditorCount(EditorVenue venue, const std::vector<std::string>& records,
                                                const std::vector<EditorRow>& rows) {
    // Texts beyond the six known records are ignored. The -1 in row and column marks the refusal
    // as belonging to a record edit.
    for (std::size_t i = 0; i < records.size() && i < std::size(kEditorTeamRecords); ++i)
        if (!ScanEditorWlt(records[i]))
            return EditorRefusal{static_cast<int>(i), -1, -1,
                                 EditorWltRefusalText(kEditorTeamRecords[i].name, records[i])};
    const std::vector<EditorColumn> columns = SeasonEditorColumns(venue);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const EditorRow& row = rows[r];
        const std::string name = row.empty() ? std::string() : EditorTrim(row[0]);
        if (name.empty()) continue;
        for (std::size_t c = 1; c < columns.size() && c < row.size(); ++c) {
            // An empty cell passes, as it scans as 0-0-0. Without the first test, text in a
            // separator column could be refused although storing ignores it.
            if (!HoldsCounts(columns[c]) || ScanEditorWlt(row[c])) continue;
            return EditorRefusal{-1, static_cast<int>(r), static_cast<int>(c),
                                 EditorWltRefusalText(EditorCellName(columns[c], name), row[c])};
        }
    }
    return std::nullopt;
}
