/*
 * Turns the run's options and the season's records into the content of the statistics tables, with
 * no output of its own. MakeStatsTableOptions fixes the choices first, StatsColumns builds an
 * ordered column list from them, and a form then passes each column with a record to PlayerCell or
 * PairCell. The layout questions about a column are answered from one table of rules, RulesOf, so
 * the cells and the forms can't disagree about a kind. Nothing is kept between calls; the career
 * index that the cells use belongs to the caller.
 */
#include "stats/SeasonTableRules.h"

#include "common/PersonNames.h"
#include "common/Saturating.h"
#include "common/StrUtils.h"
#include "season/MainOptions.h"
#include "stats/Career.h"
#include "stats/ReportValues.h"
#include "stats/Season.h"

StatsTableOptions MakeStatsTableOptions(const MainOptions& m, const MoxtnSeason& season, bool careerFile) {
    StatsTableOptions o;
    o.squash = m.squash;
    o.sandvb = m.sandvb;
    o.careerFile = careerFile;
    o.showCareer = !careerFile && m.seasonCareer;
    o.showRankings = !careerFile && m.vsRanked;
    o.showMisc = !careerFile && m.miscInfo;
    o.confTeam = season.team.confteam != 0;
    // Trailing blanks are cut before the empty test, so a field of blanks alone also falls back to
    // "Conf". The result becomes the conference column's caption in StatsCaption.
    const std::string abb = StrTrimRight(std::string(FieldText(season.team.confabb)));
    o.confLabel = abb.empty() ? "Conf" : abb;
    return o;
}

// Pairs and individual doubles both take the doubles count; only the singles table differs.
int StatsPositionCount(StatsTable table, const StatsTableOptions& o) {
    return table == StatsTable::kSingles ? o.sport().SinglesPositions() : o.sport().DoublesPositions();
}

namespace {

using K = StatsColumnKind;

// Positions count from 1 because slot 0 of a record's arrays holds the overall record, and
// PlayerCounts and PairCounts index those arrays with this number. The flight flag makes an
// unplayed position show dashes.
void AddPositions(std::vector<StatsColumn>& cols, StatsTable table, const StatsTableOptions& o) {
    for (int p = 1; p <= StatsPositionCount(table, o); ++p) cols.push_back({K::kPosition, p, true});
}

// The order of the pushes is the order of the columns on the page. With squash and no extra
// options the list is name, overall, the positions, then the tournament column; otherwise dual,
// tournament and conference stand before the positions.
std::vector<StatsColumn> SinglesColumns(const StatsTableOptions& o, StatsLayout layout) {
    std::vector<StatsColumn> cols = {{K::kName}, {K::kOverall}};
    if (!o.squash) {
        cols.push_back({K::kDual});
        cols.push_back({K::kTour});
        // Only report XML drops the conference column for a career file; the text and HTML forms
        // keep it.
        if (layout != StatsLayout::kXml || !o.careerFile) cols.push_back({K::kConference});
    }
    AddPositions(cols, StatsTable::kSingles, o);
    // The flight flag is what separates this tournament column from the one above: RulesOf gives
    // it narrow counts and ShowsDashes turns its 0-0 into dashes.
    if (o.squash) cols.push_back({K::kTour, 0, true});
    if (o.showRankings) {
        cols.push_back({K::kNational});
        cols.push_back({K::kRegional});
    }
    if (o.showMisc) {
        cols.push_back({K::kStreak});
        cols.push_back({K::kLastTen});
    }
    // Must stay the last push, since EndsTextLine has the text forms end their line at this
    // column.
    if (o.showCareer) cols.push_back({K::kCareer});
    return cols;
}

// The pairs and the individual doubles tables share their columns, except
// that only pairs have a streak and the last ten results.
std::vector<StatsColumn> DoublesColumns(StatsTable table, const StatsTableOptions& o, StatsLayout layout) {
    std::vector<StatsColumn> cols = {{K::kName}, {K::kOverall}};
    // Beach volleyball has its own column set in report XML and HTML only. The text forms fall to
    // the other branch and show dual, tournament and conference columns like the other sports.
    const bool pageSandvb = o.sandvb && layout != StatsLayout::kText;
    if (pageSandvb) {
        if (o.confTeam) cols.push_back({K::kConference});
    } else {
        cols.push_back({K::kDual});
        cols.push_back({K::kTour});
        // Conference is left out for just one combination: individual doubles, in report XML, from
        // a career file. Pairs keep it in every layout.
        if (!(table == StatsTable::kDoubles && layout == StatsLayout::kXml && o.careerFile))
            cols.push_back({K::kConference});
    }
    AddPositions(cols, table, o);
    // Pushed without the flight flag, unlike the squash column in singles, so it keeps wide counts
    // and shows 0-0 as numbers.
    if (pageSandvb) cols.push_back({K::kTour});
    if (o.showRankings) {
        cols.push_back({K::kNational});
        cols.push_back({K::kRegional});
    }
    if (table == StatsTable::kPairs && o.showMisc) {
        cols.push_back({K::kStreak});
        cols.push_back({K::kLastTen});
    }
    return cols;
}

// Ties are dropped here, so a record of 5 won, 2 lost and 1 tied gives 5-2.
WonLost Counts(const WltCount& r) { return {r.won, r.lost}; }

// Won and lost are subtracted separately: 12-5 overall with 4-2 in tournaments gives a dual record
// of 8-3.
WonLost Difference(const WltCount& all, const WltCount& part) {
    return {SaturatedDifference(all.won, part.won), SaturatedDifference(all.lost, part.lost)};
}

}  // namespace

std::vector<StatsColumn> StatsColumns(StatsTable table, const StatsTableOptions& o, StatsLayout layout) {
    return table == StatsTable::kSingles ? SinglesColumns(o, layout) : DoublesColumns(table, o, layout);
}

std::string StatsCaption(StatsTable table, const StatsColumn& c, const StatsTableOptions& o, StatsLayout layout) {
    const bool page = layout != StatsLayout::kText;
    switch (c.kind) {
        case K::kName:
            if (table == StatsTable::kSingles) return "SINGLES";
            if (table == StatsTable::kPairs) return page && o.sandvb ? "Pairs" : "DOUBLES TEAMS";
            return page && o.sandvb ? "Individuals" : "DOUBLES";
        case K::kOverall: return "Overall";
        case K::kDual: return "Dual";
        case K::kTour: return "Tour";
        case K::kConference: return o.confLabel;
        case K::kPosition:
            // The table is tested along with the number because singles and doubles have separate
            // rules for which position gets a special caption.
            if (table == StatsTable::kSingles && IsExhibitionPosition(c.position)) return "Exh";
            if (table != StatsTable::kSingles && IsExtraPairPosition(c.position)) return "Ext";
            return std::to_string(c.position);
        case K::kNational: return "Nat'l";
        case K::kRegional: return "Reg'l";
        case K::kStreak:
            if (layout == StatsLayout::kXml) return "Strk";
            if (layout == StatsLayout::kHtml) return "Streak";
            // In the text forms the singles table takes the short caption and the pairs table the
            // long one.
            return table == StatsTable::kSingles ? "Strk" : "Streak";
        case K::kLastTen: return layout == StatsLayout::kXml ? "10" : "Last10";
        case K::kCareer: return "Career";
    }
    return "";
}

// A tie or a counted match is enough for a row, so a player can be listed with 0-0 in the won-lost
// columns.
bool HasSinglesRow(const SeasonPlayerRecord& r) {
    const WltCount& s = r.singles[0];
    return s.won != 0 || s.lost != 0 || s.tied != 0 || r.singlesMatches != 0;
}

bool HasDoublesRow(const SeasonPlayerRecord& r) {
    const WltCount& d = r.doubles[0];
    // Slot 6 is tested apart from the overall slot, so a player at 0-0 overall but 1-0 there still
    // gets a row.
    const WltCount& ext = r.doubles[6];
    return d.won != 0 || d.lost != 0 || d.tied != 0 || ext.won != 0 || ext.lost != 0 || r.doublesMatches != 0;
}

WonLost PlayerCounts(StatsTable table, const SeasonPlayerRecord& r, const StatsColumn& c,
                     CareerTotalsIndex& careerTotals) {
    const bool singles = table == StatsTable::kSingles;
    const WltCount* slots = singles ? r.singles : r.doubles;
    const WltCount& tour = singles ? r.singlesTour : r.doublesTour;
    switch (c.kind) {
        case K::kOverall: return Counts(slots[0]);
        case K::kDual: return Difference(slots[0], tour);
        case K::kTour: return Counts(tour);
        case K::kConference: return Counts(singles ? r.confSingles : r.confDoubles);
        // The position is not range-checked; it must come from a column that StatsColumns built
        // for the same table.
        case K::kPosition: return Counts(slots[c.position]);
        case K::kNational: return singles ? r.singlesVsNat : r.doublesVsNat;
        case K::kRegional: return singles ? r.singlesVsReg : r.doublesVsReg;
        // Reads the singles record whichever table is asked for. The lookup key is the team id
        // together with the name.
        case K::kCareer: return Counts(careerTotals.FindOrAdd(std::string(r.teamId), std::string(r.name)).singles[0]);
        case K::kName:
        case K::kStreak:
        case K::kLastTen: break;
    }
    return {0, 0};
}

WonLost PairCounts(const DoublesPairRecord& r, const StatsColumn& c) {
    switch (c.kind) {
        case K::kOverall: return Counts(r.doubles[0]);
        case K::kDual: return Difference(r.doubles[0], r.doublesTour);
        case K::kTour: return Counts(r.doublesTour);
        case K::kConference: return Counts(r.confDoubles);
        case K::kPosition: return Counts(r.doubles[c.position]);
        case K::kNational: return r.doublesVsNat;
        case K::kRegional: return r.doublesVsReg;
        case K::kName:
        case K::kStreak:
        case K::kLastTen:
        case K::kCareer: break;  // a pair has no career column
    }
    return {0, 0};
}

// Only won and lost are looked at, so a flight record made up of ties alone shows dashes too.
bool ShowsDashes(const StatsColumn& c, const WonLost& counts) {
    return c.flight && counts.won == 0 && counts.lost == 0;
}

std::string PairName(const DoublesPairRecord& r) {
    return std::string(FieldText(r.nameA)) + "/" + std::string(FieldText(r.nameB));
}

namespace {

// What a kind of column is, decided in one line a kind (RulesOf): what its
// cells hold, whether the totals row leaves it empty, whether it is a team
// position, whether the text forms lay its counts out wide, its place in the
// ranked pair and whether it ends the text forms' line.
struct KindRules {
    // RulesOf fills these fields by place, so their order must match its rows; the neighbouring
    // bools would swap without a compile error.
    StatsCellContent content;
    bool emptyOnTotals;
    bool position;
    bool wideCounts;
    RankedPlace ranked;
    bool endsTextLine;
};

// Takes the whole column rather than its kind because the tournament row depends on the flight
// flag.
KindRules RulesOf(const StatsColumn& c) {
    using C = StatsCellContent;
    using R = RankedPlace;
    // content, empty on the totals row, position, wide counts, ranked place, ends the line
    switch (c.kind) {
        case K::kName: return {C::kName, false, false, false, R::kNone, false};
        case K::kOverall: return {C::kCounts, false, false, true, R::kNone, false};
        case K::kDual: return {C::kCounts, false, false, true, R::kNone, false};
        // A flight column: the squash column after the positions, laid out as one.
        case K::kTour: return {C::kCounts, false, false, !c.flight, R::kNone, false};
        case K::kConference: return {C::kCounts, false, false, true, R::kNone, false};
        case K::kPosition: return {C::kCounts, false, true, false, R::kNone, false};
        case K::kNational: return {C::kCounts, false, false, false, R::kFirst, false};
        case K::kRegional: return {C::kCounts, false, false, false, R::kSecond, false};
        case K::kStreak: return {C::kStreak, true, false, false, R::kNone, false};
        case K::kLastTen: return {C::kLastTen, true, false, false, R::kNone, false};
        // Holds counts yet is empty on the totals row, so the content alone doesn't tell whether a
        // totals cell is written.
        case K::kCareer: return {C::kCounts, true, false, true, R::kNone, true};
    }
    return {C::kCounts, false, false, false, R::kNone, false};
}

}  // namespace

StatsCellContent CellContentOf(const StatsColumn& c) { return RulesOf(c).content; }

bool EmptyOnTotalsRow(const StatsColumn& c) { return RulesOf(c).emptyOnTotals; }

bool HasPercentageCell(const StatsColumn& c) { return !EmptyOnTotalsRow(c); }

bool IsNameColumn(const StatsColumn& c) { return CellContentOf(c) == StatsCellContent::kName; }

bool IsPositionColumn(const StatsColumn& c) { return RulesOf(c).position; }

bool HasWideCounts(const StatsColumn& c) { return RulesOf(c).wideCounts; }

RankedPlace RankedPlaceOf(const StatsColumn& c) { return RulesOf(c).ranked; }

// For name, overall, conference, national, regional, streak this gives before 3 and count 2.
// Without ranked columns the first loop runs to the end, leaving before at the number of columns
// and count at 0.
StatsColumnSpan RankedSpan(const std::vector<StatsColumn>& cols) {
    const int n = static_cast<int>(cols.size());
    StatsColumnSpan span;
    while (span.before < n && RankedPlaceOf(cols[span.before]) != RankedPlace::kFirst) ++span.before;
    // Counts on until the first unranked column, which relies on the two ranked ones being pushed
    // together.
    while (span.before + span.count < n && RankedPlaceOf(cols[span.before + span.count]) != RankedPlace::kNone)
        ++span.count;
    return span;
}

bool EndsTextLine(const StatsColumn& c) { return RulesOf(c).endsTextLine; }

namespace {

// The cell of column c in the row of a record (a player or a pair): its
// name, its running results or its counts (countsOf).
template <typename Record, typename NameOf, typename CountsOf>
StatsRowCell RowCell(const StatsColumn& c, const Record& r, NameOf nameOf, CountsOf countsOf) {
    StatsRowCell v;
    // Only the callable that the content needs is run, so a career lookup happens just for a
    // counts cell.
    switch (CellContentOf(c)) {
        case StatsCellContent::kName: v.text = nameOf(); break;
        case StatsCellContent::kStreak: v.streak = r.streak; break;
        case StatsCellContent::kLastTen: v.text = LastTenText(r.last10); break;
        case StatsCellContent::kCounts: v.counts = countsOf(); break;
    }
    return v;
}

}  // namespace

StatsRowCell PlayerCell(StatsTable table, const StatsColumn& c, const SeasonPlayerRecord& r, bool totals,
                        CareerTotalsIndex& careerTotals) {
    // Tested before the cell is built, so the totals row is never looked up in the career index,
    // where it would be added as if it were a player.
    if (totals && EmptyOnTotalsRow(c)) {
        StatsRowCell v;
        v.empty = true;
        return v;
    }
    return RowCell(
        c, r, [&] { return std::string(FieldText(r.name)); }, [&] { return PlayerCounts(table, r, c, careerTotals); });
}

// Takes no totals flag, so each cell is filled from the pair's own record.
StatsRowCell PairCell(const StatsColumn& c, const DoublesPairRecord& r) {
    return RowCell(
        c, r, [&] { return PairName(r); }, [&] { return PairCounts(r, c); });
}
