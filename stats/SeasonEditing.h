// What the season editors show of a season and how they store it back: the
// grid columns of each venue's editor, the text of a won-lost cell or record
// edit, and the scan of a typed text. The editor windows only move these
// texts between the season and their controls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/Season.h"

enum class EditorVenue { kTennis, kSquash, kSandVb };

// What one grid column holds.
enum class EditorCell {
    kName,
    kSeparator,
    kSinglesAll,
    kSinglesPosition,
    kSinglesTour,
    kSinglesConf,
    kDoublesAll,
    kDoublesPosition,
    kDoublesTour,
    kDoublesConf,
};

struct EditorColumn {
    std::string heading;
    int width;
    EditorCell cell;
    int position;  // for the position columns
};

// The grid columns of a venue's editor, left to right.
std::vector<EditorColumn> SeasonEditorColumns(EditorVenue venue);
// "Tennis season editor - ", "Squash season editor - " or "Sand Volleyball
// season editor - " followed by the label.
std::string SeasonEditorCaption(EditorVenue venue, const std::string& label);
// Grid player rows: 49, or as many as the season has players plus ten, so
// that a long season loses nobody and still has free rows.
int SeasonEditorPlayerRows(const MoxtnSeason& season);

// The text without leading and trailing blanks and control characters.
std::string EditorTrim(const std::string& text);

// A cell: "%i-%i", with the tie count as "%i-%i-%i" when it is not 0 (so a
// load and store keep it); empty when all three are 0. A record edit shows
// "0-0" for an empty record.
std::string EditorCellText(const WltCount& c);
std::string EditorRecordText(const WltCount& c);
// A typed text scanned as "%d-%d-%d" into won, lost and tied, each 0 when
// missing: "5-2" 5-2-0, "7" 7-0-0, "x" or "" 0-0-0, "5-2x" 5-2-0. Nothing
// when a count read is negative ("-3-2" holds no -3 won) or beyond the range
// of an int ("2147483648-0"): the editor does not take such a text.
std::optional<WltCount> ScanEditorWlt(const std::string& text);
// What the editor says of a text it does not take (ScanEditorWlt), for the
// record named (EditorCellName, EditorTeamRecord::name): what a record
// holds, and the text.
std::string EditorWltRefusalText(const std::string& record, const std::string& text);

// The counts a column shows of a record (the name and separators none).
WltCount* EditorCellCounts(SeasonPlayerRecord& record, const EditorColumn& column);
std::string EditorCellText(const SeasonPlayerRecord& record, const EditorColumn& column);
// How a message names the record of a column's cell: the player's, then
// what the column counts ("Jane Doe's singles record at position 3").
std::string EditorCellName(const EditorColumn& column, const std::string& player);

// The six team record edits: category and site of the tallies.
struct EditorTeamRecord {
    const char* control;  // edWltOverall, ...
    int category;
    int site;
    const char* name;  // how a message names it: "The team's overall record", ...
};
extern const EditorTeamRecord kEditorTeamRecords[6];
WltCount TeamRecordCounts(const MoxtnSeason& season, const EditorTeamRecord& record);
void SetTeamRecordCounts(MoxtnSeason& season, const EditorTeamRecord& record, const WltCount& counts);

// One grid row as typed: the texts of every column.
using EditorRow = std::vector<std::string>;
// Replaces the season's player list by the rows whose trimmed name is not
// empty, each a new record holding the name and the counts of the shown
// columns (separator columns ignored). A text the editor does not take
// stores 0-0-0 (the editor refuses such text before it stores:
// RefusedEditorCount).
void StoreEditorRows(MoxtnSeason& season, EditorVenue venue, const std::vector<EditorRow>& rows);

// A text of the editor that it does not take, and where it stands.
struct EditorRefusal {
    int record;  // the team record edit (index of kEditorTeamRecords), or -1
    int row;  // else the grid row (from 0) and column
    int column;
    std::string message;  // EditorWltRefusalText
};
// The first text the editor does not take: the six team record edits in
// order, then the grid's rows with a name, left to right. Rows without a
// name are stored as nothing and never refused.
std::optional<EditorRefusal> RefusedEditorCount(EditorVenue venue, const std::vector<std::string>& records,
                                                const std::vector<EditorRow>& rows);
