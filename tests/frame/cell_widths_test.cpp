// Cells, columns and list sections are wide enough for the widest text they
// hold, measured with the control's own font: set codes and scores, won-lost
// texts, headings, ids and long names. A column is never narrower than the
// width it was laid out with.
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <vector>

#include "GameEntryFixture.h"
#include "frame/LineGrid.h"
#include "frame/RosterEditor.h"
#include "frame/RosterMaint.h"
#include "frame/SeasonEditors.h"
#include "frame/TeamPickers.h"
#include "frame/TourEntry.h"
#include "frame/TourGrid.h"
#include "frame/TourHeadings.h"
#include "match/SetCodes.h"
#include "platform/qt/TabbedListBox.h"
#include "season/Roster.h"
#include "season/TeamsList.h"
#include "stats/Career.h"
#include "tests/support/ModalScript.h"

using namespace moxtn;

namespace {

// A long player name (20 characters, the name field's size) and a long
// team id (8 characters).
const QString kLongName = "Alexandra Richardson";
const QString kLongId = "NORTHFLD";
// The text of every set code.
QStringList AllSetCodeTexts() {
    QStringList texts;
    for (const SetCode& code : kSetCodes) texts << QString::fromLatin1(code.text.data(), code.text.size());
    return texts;
}

// One column: how wide it is, and what it must show whole in which font
// with how many pixels beside the text.
struct Column {
    std::string what;
    int width;
    QFont font;
    int room;
    QStringList texts;
};

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

// A table's cells drawn by the style: its text margins and one grid line.
int StyledCellRoom(const QTableWidget* table) {
    return 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) +
           (table->showGrid() ? 1 : 0);
}

int HeaderRoom(const QHeaderView* header) {
    return 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

// The column heads of a table or the sections of a header control.
std::vector<Column> Heads(const std::string& what, const QHeaderView* header) {
    std::vector<Column> heads;
    for (int i = 0; i < header->count(); ++i) {
        const QString caption = header->model()->headerData(i, Qt::Horizontal).toString();
        heads.push_back({what + " head " + caption.toStdString(),
                         header->sectionSize(i),
                         header->font(),
                         HeaderRoom(header),
                         {caption}});
    }
    return heads;
}

// The painted line grids of the entry windows keep 2 pixels left of the
// text, 4 right of it, and one grid line.
constexpr int kPaintedCellRoom = 7;
// A tabbed list keeps 3 pixels either side of each column's text.
constexpr int kTabbedColumnRoom = 6;

}  // namespace

class CellWidthsTest : public GameEntryTest {};

TEST_F(CellWidthsTest, EveryColumnHoldsItsWidestText) {
    entry->BindGame(game.get(), true);
    ChooseTeams();
    TformTourEntry tour(nullptr, entry.get());
    TformEditSeason tennis;
    TformEditSqSeason squash;
    TformEditVbSeason beach;
    TformTourHdg headings;
    TformMoxRmaint maintenance(nullptr, &gDirectory.teams);
    TformSelectTeam teamPicker(nullptr);
    TformMoxSelGame matchPicker(nullptr);
    TeamRecord team = Team("HU", "Home University");
    MoxRoster roster(&team);
    TformMoxRoster rosterEditor(nullptr, &roster);

    std::vector<Column> columns;
    auto add = [&columns](std::vector<Column> more) { columns.insert(columns.end(), more.begin(), more.end()); };

    // Results entry: row labels, players and set cells of a singles and a
    // doubles line, in the grid's font.
    for (const char* name : {"sgSingles1", "sgSingles6", "sgDoubles1", "sgDoubles3"}) {
        const TStringGrid* grid = Grid(name);
        const QFont font = grid->font();
        add({{std::string(name) + " row labels",
              grid->columnWidth(0),
              font,
              kPaintedCellRoom,
              {"SINGLES 10", "DOUBLES 6", "Visitor", "Home", kLongId}},
             {std::string(name) + " players", grid->columnWidth(1), font, kPaintedCellRoom, {"Players", kLongName}}});
        for (int c = kFirstSetColumn; c <= kLastSetColumn; ++c)
            add({{std::string(name) + " set " + std::to_string(c - 1), grid->columnWidth(c), font, kPaintedCellRoom,
                  AllSetCodeTexts() + QStringList{"10"}}});
    }
    // Results entry: the line-up lists beside the grids.
    for (const char* name : {"hdrSinglesHome", "hdrDoublesVis"}) {
        const auto* header = Find<THeaderControl>(*entry, name);
        add(Heads(name, header));
        const QFont font = Find<TRzTabbedListBox>(*entry, "lbSinglesHome")->font();
        add({{std::string(name) + " unis", header->sectionSize(0), font, kTabbedColumnRoom, {"TM", "999"}}});
    }

    // Tournament: heads, and cells drawn bold.
    for (const char* name : {"sgSingles", "sgDoubles"}) {
        const auto* grid = Find<TTourGrid>(tour, name);
        const bool doubles = grid->IsDoubles();
        const QFont bold = Bold(grid->font());
        add(Heads(name, grid->horizontalHeader()));
        add({{std::string(name) + " round", grid->columnWidth(0), bold, kPaintedCellRoom, {"32", "qf", "sf", "fi"}},
             {std::string(name) + " team", grid->columnWidth(1), bold, kPaintedCellRoom, {kLongId}}});
        const int sets = doubles ? 3 : 5;
        const int firstSet = doubles ? 4 : 3;
        for (int c = 2; c < firstSet; ++c)
            add({{std::string(name) + " players", grid->columnWidth(c), bold, kPaintedCellRoom, {kLongName}}});
        for (int c = firstSet; c < firstSet + sets; ++c)
            add({{std::string(name) + " set", grid->columnWidth(c), bold, kPaintedCellRoom,
                  AllSetCodeTexts() + QStringList{"1 (10)", "7 (10)", "10"}}});
        for (int c = firstSet + sets; c < grid->columnCount(); ++c)
            add({{std::string(name) + " rank", grid->columnWidth(c), bold, kPaintedCellRoom, {"125"}}});
    }

    // Season editors: heads, names and won-lost cells (with ties as typed).
    for (SeasonEditorForm* editor : {static_cast<SeasonEditorForm*>(&tennis), static_cast<SeasonEditorForm*>(&squash),
                                     static_cast<SeasonEditorForm*>(&beach)}) {
        const QTableWidget* grid = editor->findChild<QTableWidget*>("sgPlayers");
        const std::string what = editor->objectName().toStdString();
        add(Heads(what, grid->horizontalHeader()));
        const int room = StyledCellRoom(grid);
        add({{what + " player", grid->columnWidth(0), grid->font(), room, {kLongName}}});
        for (int c = 2; c < grid->columnCount(); ++c) {
            if (grid->horizontalHeaderItem(c)->text().isEmpty()) continue;  // a separator
            add({{what + " record " + grid->horizontalHeaderItem(c)->text().toStdString(),
                  grid->columnWidth(c),
                  grid->font(),
                  room,
                  {"1-0-1", "12-10"}}});
        }
    }

    // Tournament headings: heads, and the abbreviations and counts.
    {
        const QTableWidget* grid = Find<QTableWidget>(headings, "sgBreakdown");
        add(Heads("sgBreakdown", grid->horizontalHeader()));
        const int room = StyledCellRoom(grid);
        add({{"sgBreakdown matches", grid->columnWidth(1), grid->font(), room, {"128"}},
             {"sgBreakdown abbrev", grid->columnWidth(2), grid->font(), room, {"Cons"}}});
    }

    // Tabbed lists of the maintenance dialogs and pickers: heads, and the
    // columns of ids, codes and short values.
    add(Heads("maintenance", Find<THeaderControl>(maintenance, "hdrTeams")));
    add(Heads("team picker", Find<THeaderControl>(teamPicker, "hdrTeams")));
    add(Heads("match picker", Find<THeaderControl>(matchPicker, "hdrGames")));
    add(Heads("roster", Find<THeaderControl>(rosterEditor, "hdrRoster")));
    {
        const auto* header = Find<THeaderControl>(maintenance, "hdrTeams");
        const QFont font = Find<TRzTabbedListBox>(maintenance, "lbTeams")->font();
        add({{"maintenance ids", header->sectionSize(1), font, kTabbedColumnRoom, {kLongId}},
             {"maintenance codes", header->sectionSize(3), font, kTabbedColumnRoom, {kLongId}}});
    }
    {
        const auto* header = Find<THeaderControl>(teamPicker, "hdrTeams");
        add({{"team picker ids",
              header->sectionSize(1),
              Find<TRzTabbedListBox>(teamPicker, "lbTeams")->font(),
              kTabbedColumnRoom,
              {kLongId}}});
    }
    {
        const auto* header = Find<THeaderControl>(matchPicker, "hdrGames");
        add({{"match picker ids",
              header->sectionSize(0),
              Find<TRzTabbedListBox>(matchPicker, "lbGames")->font(),
              kTabbedColumnRoom,
              {kLongId}}});
    }
    {
        const auto* header = Find<THeaderControl>(rosterEditor, "hdrRoster");
        const QFont font = Find<TRzTabbedListBox>(rosterEditor, "lbRoster")->font();
        add({{"roster unis", header->sectionSize(0), font, kTabbedColumnRoom, {"999"}},
             {"roster names", header->sectionSize(1), font, kTabbedColumnRoom, {kLongName}},
             {"roster years", header->sectionSize(2), font, kTabbedColumnRoom, {"FR", "GR", "5TH"}},
             {"roster heights", header->sectionSize(5), font, kTabbedColumnRoom, {"6-11"}},
             {"roster weights", header->sectionSize(6), font, kTabbedColumnRoom, {"215"}}});
    }

    for (const Column& c : columns) {
        SCOPED_TRACE(c.what);
        const QFontMetrics metrics(c.font);
        for (const QString& text : c.texts)
            EXPECT_GE(c.width, metrics.horizontalAdvance(text) + c.room) << "\"" << text.toStdString() << "\"";
    }
}

// The season editors' columns widen beyond the samples they were laid out
// for to the texts a season holds: a name of 20 wide letters and won-lost
// records of many digits, as a season is loaded and as a cell is typed. The
// grid holds every column, and the window the grid.
TEST_F(CellWidthsTest, SeasonEditorColumnsWidenForTheNamesAndRecordsTheyHold) {
    const QString wideName = "Alexandrina Whitmore";  // 20 characters, as the name field holds
    const QString record = "1234-567-89";
    std::vector<std::unique_ptr<SeasonEditorForm>> editors;
    editors.push_back(std::make_unique<TformEditSeason>());
    editors.push_back(std::make_unique<TformEditSqSeason>());
    editors.push_back(std::make_unique<TformEditVbSeason>());
    for (const std::unique_ptr<SeasonEditorForm>& owned : editors) {
        SeasonEditorForm* editor = owned.get();
        SCOPED_TRACE(editor->objectName().toStdString());
        MoxtnSeason season;
        SeasonPlayerRecord player{};
        SetField(player.name, wideName.toStdString());
        player.singles[0] = WltCount{1234, 567, 89};
        player.doubles[0] = WltCount{1234, 567, 89};  // column 2 of the beach-volleyball editor
        GalListAddRecord(&season.players, player);
        QTableWidget* grid = editor->findChild<QTableWidget*>("sgPlayers");
        const QFontMetrics metrics(grid->font());
        const int room = StyledCellRoom(grid);
        // The laid-out name column does not show the name whole.
        ASSERT_LT(grid->columnWidth(0), metrics.horizontalAdvance(wideName) + room);
        const std::vector<Column> held = {{"player", 0, grid->font(), room, {wideName}},
                                          {"won-lost", 2, grid->font(), room, {record}}};
        const auto check = [&](const std::vector<Column>& columns) {
            int sum = 0;
            for (int c = 0; c < grid->columnCount(); ++c) sum += grid->columnWidth(c);
            EXPECT_GE(grid->viewport()->width(), sum);
            EXPECT_GE(editor->width(), grid->width());
            for (const Column& c : columns)
                for (const QString& text : c.texts)
                    EXPECT_GE(grid->columnWidth(c.width), metrics.horizontalAdvance(text) + c.room)
                        << c.what << " \"" << text.toStdString() << "\"";
        };
        editor->careerDir = start;
        // Each editor writes a file of its own as it closes.
        const std::string label = editor->objectName().toStdString();
        const std::string path = CareerSeasonFilePath(start, label);
        WhenShown<SeasonEditorForm>([&](SeasonEditorForm& shown) {
            EXPECT_EQ(&shown, editor);
            check(held);
            // A name typed into a free row widens its column too.
            const QString wider = "WWWWWWWWWWWWWWWWWWWW";
            grid->setItem(1, 0, new QTableWidgetItem(wider));
            check({{"typed player", 0, grid->font(), room, {wider}}});
            grid->item(1, 0)->setText("");
            shown.close();
        });
        editor->EditSeason(season, label, platform::FileAsRead{path, false, {}, false, 0});
    }
}
