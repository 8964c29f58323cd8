// A won-lost text typed into a season editor's grid cell or team record
// edit (ScanEditorWlt): any bytes are the text.
//
// A text the editor takes gives counts of 0 to the int's limit, and what a
// cell or edit shows of them (EditorCellText, EditorRecordText) reads back
// as the same counts. A text refused is the one the editor names, in a
// player's cell and in a team record edit alike, and nothing else is.
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "stats/SeasonEditing.h"

namespace {

bool SameCounts(const WltCount& a, const WltCount& b) { return a.won == b.won && a.lost == b.lost && a.tied == b.tied; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::optional<WltCount> read = ScanEditorWlt(text);

    // The text in Jane Doe's doubles "Tour" cell, then in the home record.
    const std::vector<EditorColumn> columns = SeasonEditorColumns(EditorVenue::kTennis);
    EditorRow row(columns.size());
    row[0] = "Jane Doe";
    const int tour = static_cast<int>(columns.size()) - 2;
    row[static_cast<std::size_t>(tour)] = text;
    const std::vector<std::string> records{"1-0", "", "0-0-0", "", "", ""};
    const std::optional<EditorRefusal> inCell = RefusedEditorCount(EditorVenue::kTennis, records, {EditorRow(3), row});
    std::vector<std::string> typedRecords = records;
    typedRecords[3] = text;
    const std::optional<EditorRefusal> inRecord = RefusedEditorCount(EditorVenue::kTennis, typedRecords, {});
    fuzz::Check(inCell.has_value() == !read.has_value(), "a cell is refused when its text is");
    fuzz::Check(inRecord.has_value() == !read.has_value(), "a record edit is refused when its text is");
    if (!read) {
        fuzz::Check(inCell->record == -1 && inCell->row == 1 && inCell->column == tour, "the refused cell");
        fuzz::Check(inCell->message == EditorWltRefusalText("Jane Doe's doubles record in tournaments", text),
                    "the message names the cell");
        fuzz::Check(inRecord->record == 3, "the refused record edit");
        return 0;
    }
    fuzz::Check(read->won >= 0 && read->lost >= 0 && read->tied >= 0, "counts of 0 or more");
    const std::optional<WltCount> shownCell = ScanEditorWlt(EditorCellText(*read));
    const std::optional<WltCount> shownRecord = ScanEditorWlt(EditorRecordText(*read));
    fuzz::Check(shownCell && SameCounts(*shownCell, *read), "a cell shown reads back as its counts");
    fuzz::Check(shownRecord && SameCounts(*shownRecord, *read), "a record shown reads back as its counts");
    return 0;
}
