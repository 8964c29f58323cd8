#include "stats/SeasonEditing.h"

#include <algorithm>
#include <cstdio>

#include "common/GalList.h"
#include "common/StrUtils.h"
#include "match/Sport.h"

namespace {

constexpr int kMinPlayerRows = 49;
constexpr int kSpareRows = 10;

// The heading of a position column: its number, "Exh" over the exhibition,
// "Ext" over the extra line.
std::string PositionHeading(EditorCell cell, int p) {
    if (cell == EditorCell::kSinglesPosition && IsExhibitionPosition(p)) return "Exh";
    if (cell == EditorCell::kDoublesPosition && IsExtraPairPosition(p)) return "Ext";
    return std::to_string(p);
}

void AddPositions(std::vector<EditorColumn>& columns, EditorCell cell, int count) {
    for (int p = 1; p <= count; ++p) columns.push_back({PositionHeading(cell, p), 32, cell, p});
}

}  // namespace

const EditorTeamRecord kEditorTeamRecords[6] = {
    {"edWltOverall", kTallyAll, kSiteAll},     {"edWltConf", kTallyConference, kSiteAll},
    {"edWltRegion", kTallyRegional, kSiteAll}, {"edWltHome", kTallyAll, kSiteHome},
    {"edWltAway", kTallyAll, kSiteAway},       {"edWltNeutral", kTallyAll, kSiteNeutral},
};

std::vector<EditorColumn> SeasonEditorColumns(EditorVenue venue) {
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
    return "Tennis season editor - " + label;
}

int SeasonEditorPlayerRows(const MoxtnSeason& season) {
    return std::max(kMinPlayerRows, season.PlayerCount() + kSpareRows);
}

std::string EditorTrim(const std::string& text) {
    auto kept = [](char c) { return static_cast<unsigned char>(c) > 32; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string EditorCellText(const WltCount& c) {
    if (c.won == 0 && c.lost == 0 && c.tied == 0) return {};
    return EditorRecordText(c);
}

std::string EditorRecordText(const WltCount& c) {
    return c.tied != 0 ? Format("%i-%i-%i", c.won, c.lost, c.tied) : Format("%i-%i", c.won, c.lost);
}

WltCount ScanEditorWlt(const std::string& text) {
    WltCount c{0, 0, 0};
    std::sscanf(text.c_str(), "%d-%d-%d", &c.won, &c.lost, &c.tied);
    return c;
}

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
    WltCount* counts = EditorCellCounts(const_cast<SeasonPlayerRecord&>(record), column);
    return counts ? EditorCellText(*counts) : std::string();
}

WltCount TeamRecordCounts(const MoxtnSeason& season, const EditorTeamRecord& r) {
    return WltCount{season.tallies.At(r.category, r.site, kResultWon),
                    season.tallies.At(r.category, r.site, kResultLost),
                    season.tallies.At(r.category, r.site, kResultTied)};
}

void SetTeamRecordCounts(MoxtnSeason& season, const EditorTeamRecord& r, const WltCount& c) {
    season.tallies.At(r.category, r.site, kResultWon) = c.won;
    season.tallies.At(r.category, r.site, kResultLost) = c.lost;
    season.tallies.At(r.category, r.site, kResultTied) = c.tied;
}

void StoreEditorRows(MoxtnSeason& season, EditorVenue venue, const std::vector<EditorRow>& rows) {
    const std::vector<EditorColumn> columns = SeasonEditorColumns(venue);
    GalListFree(&season.players);
    for (const EditorRow& row : rows) {
        const std::string name = row.empty() ? std::string() : EditorTrim(row[0]);
        if (name.empty()) continue;
        SeasonPlayerRecord r{};
        SetField(r.name, name);
        for (std::size_t i = 1; i < columns.size() && i < row.size(); ++i)
            if (WltCount* counts = EditorCellCounts(r, columns[i])) *counts = ScanEditorWlt(row[i]);
        GalListAddRecord(&season.players, r);
    }
}
