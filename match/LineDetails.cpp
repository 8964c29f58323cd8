/*
 * Carries one line of a dual match between its record and the texts of a details dialog. The Load
 * functions combine record fields with the names and set games of the grid; the Store functions
 * write back the record fields alone, so names and games are not changed here. In the record's
 * two-sided arrays index 1 is home and 0 is visitor.
 */
#include "match/LineDetails.h"

#include "common/StrUtils.h"
#include "common/ToInt.h"

namespace {

std::string RankText(int rank) { return rank < 1 ? std::string() : std::to_string(rank); }

// Fields common to singles and doubles lines; the names and games come from
// the grid rows of each side.
template <int Players>
LineDetailsText LoadDetails(const LineRecord<Players>& line, const LineGridText& grid, int homeRow, int visitorRow) {
    LineDetailsText t;
    t.homePre = FieldText(line.info[1]);
    t.visitorPre = FieldText(line.info[0]);
    t.homeRank = RankText(line.natRank[1]);
    t.visitorRank = RankText(line.natRank[0]);
    t.homeRankReg = RankText(line.regRank[1]);
    t.visitorRankReg = RankText(line.regRank[0]);
    // Unlike a rank, a negative order is shown; only 0 gives an empty text.
    t.order = line.order == 0 ? std::string() : std::to_string(line.order);
    t.flight = FieldText(line.asflight);
    t.tourOpp = FieldText(line.touropp);
    for (int k = 0; k < kSetsPerLine; ++k) {
        t.homeGames[k] = grid.Cell(kFirstSetColumn + k, homeRow);
        t.visitorGames[k] = grid.Cell(kFirstSetColumn + k, visitorRow);
        const int home = line.ties[1][k];
        const int visitor = line.ties[0][k];
        // One nonzero score fills both texts, so 7 and 0 show as "7" and "0"; with both 0 they
        // stay empty.
        if (home != 0 || visitor != 0) {
            t.homeTie[k] = std::to_string(home);
            t.visitorTie[k] = std::to_string(visitor);
        }
        t.tieShown[k] = !(t.homeGames[k].empty() && t.visitorGames[k].empty());
    }
    return t;
}

// Empty tie-break texts go back as 0, so a set without a tie-break loads and stores unchanged.
template <int Players>
void StoreDetails(const LineDetailsText& t, LineRecord<Players>& line) {
    SetField(line.info[1], StrTrimControls(t.homePre));
    SetField(line.info[0], StrTrimControls(t.visitorPre));
    line.natRank[1] = ToInt(t.homeRank);
    line.natRank[0] = ToInt(t.visitorRank);
    line.regRank[1] = ToInt(t.homeRankReg);
    line.regRank[0] = ToInt(t.visitorRankReg);
    line.order = ToInt(t.order);
    for (int k = 0; k < kSetsPerLine; ++k) {
        line.ties[1][k] = ToInt(t.homeTie[k]);
        line.ties[0][k] = ToInt(t.visitorTie[k]);
    }
    SetField(line.asflight, t.flight);
    SetField(line.touropp, t.tourOpp);
}

}  // namespace

LineDetailsText LoadSinglesDetails(const SinglesLineRecord& line, const LineGridText& grid, int position) {
    LineDetailsText t = LoadDetails(line, grid, 1, 2);
    t.caption = "Singles Flight " + std::to_string(position) + " details";
    t.homeName = grid.Cell(kPlayerColumn, 1);
    t.visitorName = grid.Cell(kPlayerColumn, 2);
    return t;
}

LineDetailsText LoadDoublesDetails(const DoublesLineRecord& line, const LineGridText& grid, int position) {
    // Each pair takes two grid rows, home 1 and 2, visitor 3 and 4, and its games are read from
    // the first of them, hence 1 and 3.
    LineDetailsText t = LoadDetails(line, grid, 1, 3);
    t.caption = "Doubles Flight " + std::to_string(position) + " details";
    t.homeName = grid.Cell(kPlayerColumn, 1) + "\n" + grid.Cell(kPlayerColumn, 2);
    t.visitorName = grid.Cell(kPlayerColumn, 3) + "\n" + grid.Cell(kPlayerColumn, 4);
    return t;
}

void StoreSinglesDetails(const LineDetailsText& text, SinglesLineRecord& line) { StoreDetails(text, line); }

void StoreDoublesDetails(const LineDetailsText& text, DoublesLineRecord& line) { StoreDetails(text, line); }

std::string NormalizeRankText(const std::string& text) {
    std::string t = text;
    // Trimming is done only after a "#" was dropped. "#0" becomes "0", which is below 1 and gives
    // an empty text.
    if (!t.empty() && t[0] == '#') t = StrTrimControls(t.substr(1));
    const int n = ToInt(t);
    return n < 1 ? std::string() : std::to_string(n);
}
