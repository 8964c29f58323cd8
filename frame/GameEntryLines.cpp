// The results-entry window's line grids and roster lists: grids laid out and
// filled from the match, stored back, players resolved as they are typed or
// when a cell or grid is left, players dropped from the roster lists, the
// teams chosen and the line-ups edited.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "common/PersonNames.h"
#include "frame/EdPlayer.h"
#include "frame/EntryWidgets.h"
#include "frame/GameEntry.h"
#include "frame/LineGrid.h"
#include "frame/MoxWidgets.h"
#include "match/MoxtnGame.h"
#include "match/Sport.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/ListRows.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TabbedListBox.h"
#include "season/MoxDirectory.h"
#include "season/Roster.h"
#include "season/RosterEdit.h"
#include "season/TeamsList.h"

namespace moxtn {

namespace {

// Side 1 is the home team and side 0 the visitor, the order used for every two-element array of
// the match here. Without a match, or when team labels are not asked for, the fixed words stand in
// for the team id.
std::string Label(const MoxtnGame* game, int side, bool teamLabels) {
    if (!teamLabels || !game) return side == 1 ? "Home" : "Visitor";
    return std::string(FieldText(game->team[side].id));
}

// The uni of a roster list item: its text before the first tab.
std::string ItemUni(const std::string& line) { return line.substr(0, line.find('\t')); }

}  // namespace

// ---------------------------------------------------------------- layout

void TformGameEntry::SetupGrids(bool teamLabels) {
    // The two check boxes decide how many flights are shown. Grids past that number are hidden and
    // not laid out, so they keep their former headings until a sport that uses them is chosen and
    // this runs again.
    const Sport sport(cbSquash->isChecked(), cbSandvb->isChecked());
    const bool tournament = game && game->IsTournament();
    for (int i = 0; i < kSinglesFlights; ++i) {
        const bool shown = i < sport.SinglesPositions();
        sgSingles[i]->setVisible(shown);
        btnS[i]->setVisible(shown);
        if (shown) SetupSinglesGrid(sgSingles[i], i + 1, teamLabels);
    }
    // A tournament hides both result pages whatever the sport shows, since its lines are kept in
    // the tournament window. The grids on them are still laid out.
    ShowPageTab(pgResults, tbDoublesResults, sport.ShowsDoubles() && !tournament);
    for (int i = 0; i < kDoublesFlights; ++i) {
        const bool shown = i < sport.DoublesPositions();
        sgDoubles[i]->setVisible(shown);
        btnD[i]->setVisible(shown);
        if (shown) SetupDoublesGrid(sgDoubles[i], i + 1, teamLabels);
    }
    ShowPageTab(pgResults, tbSinglesResults, sport.ShowsSingles() && !tournament);
}

namespace {

// The grids and their buttons stand at fixed places in their area, which
// keeps room for them when a font makes a grid wider.
void KeepRoomFor(QWidget* button) {
    // QRect's right() is x + width - 1, so one is added to get the width needed: a button at x 400
    // and 36 wide has right() 435 and needs 436. The minimum only grows, so a narrower grid later
    // does not shrink the area. Call this after the button has its final geometry.
    QWidget* area = button->parentWidget();
    area->setMinimumWidth(std::max(area->minimumWidth(), button->geometry().right() + 1));
}

}  // namespace

// n counts flights from 1, while btnS is indexed from 0. The headings are made in a copy of the
// grid's text, and PlaceLineGrid takes only the heading cells from it. The third squash grid
// stands at 2 * 50 + 1 = 101, the third tennis grid at 2 * 64 + 7 = 135.
void TformGameEntry::SetupSinglesGrid(TStringGrid* grid, int n, bool teamLabels) {
    const bool squash = cbSquash->isChecked();
    LineGridText text = grid->Text();
    SetupSinglesGridText(text, n, Label(game, 1, teamLabels), Label(game, 0, teamLabels), squash);
    PlaceLineGrid(grid, text, btnS[n - 1], squash ? (n - 1) * 50 + 1 : (n - 1) * 64 + 7, squash);
}

// Same path as for singles, but the beach check box picks the small layout and the spacing is
// wider for the taller grids: the third stands at 2 * 84 + 1 = 169 for beach and at 2 * 120 + 7 =
// 247 otherwise.
void TformGameEntry::SetupDoublesGrid(TStringGrid* grid, int n, bool teamLabels) {
    const bool beach = cbSandvb->isChecked();
    LineGridText text = grid->Text();
    SetupDoublesGridText(text, n, Label(game, 1, teamLabels), Label(game, 0, teamLabels), beach);
    PlaceLineGrid(grid, text, btnD[n - 1], beach ? (n - 1) * 84 + 1 : (n - 1) * 120 + 7, beach);
}

void TformGameEntry::PlaceLineGrid(TStringGrid* grid, const LineGridText& heads, QPushButton* button, int top,
                                   bool small) {
    // Only row 0 and column 0 are copied, so names and set scores already in the grid survive a
    // change of sport or of team labels.
    for (int column = 0; column < kGridColumns; ++column) grid->SetCellText(column, 0, heads.Cell(column, 0));
    for (int row = 1; row < grid->rowCount(); ++row) grid->SetCellText(0, row, heads.Cell(0, row));
    // The layout comes before the button is placed, because the button's x is taken from the
    // grid's width: 4 pixels right of its edge.
    grid->SetGridLayout(small ? 15 : 18, small ? 8 : 10);
    grid->move(0, top);
    QFont f = button->font();
    f.setPointSize(small ? 8 : 10);
    button->setFont(f);
    button->setGeometry(grid->width() + 4, top, 36, small ? 14 : 18);
    KeepRoomFor(button);
}

// ---------------------------------------------------------------- grid <-> match

void TformGameEntry::LoadSinglesGrid(TStringGrid* grid, int line) {
    // Loading starts from the grid's present text, so cells the loader leaves alone, such as
    // headings, are not lost when the text is set back. The line counts from 0 here, unlike the
    // flight number of the layout methods, and a match must be open: callers check game first.
    LineGridText text = grid->Text();
    ::LoadSinglesGrid(*game, line, text);
    grid->SetText(text);
}

// Works as the singles loader does, with the same 0-based line and the same need for an open
// match. The leading :: reaches the free function that the member of the same name hides.
void TformGameEntry::LoadDoublesGrid(TStringGrid* grid, int line) {
    LineGridText text = grid->Text();
    ::LoadDoublesGrid(*game, line, text);
    grid->SetText(text);
}

// The whole grid text goes to the match in one step. There is no check for a missing match here,
// so the caller must have made it.
void TformGameEntry::StoreSinglesGrid(TStringGrid* grid, int line) { ::StoreSinglesGrid(grid->Text(), *game, line); }

void TformGameEntry::StoreDoublesGrid(TStringGrid* grid, int line) { ::StoreDoublesGrid(grid->Text(), *game, line); }

// Every grid is filled from the match, hidden flights included. Text typed but not yet stored is
// overwritten, so store the form first if it must be kept.
void TformGameEntry::ReloadAllGrids() {
    if (!game) return;
    for (int i = 0; i < kSinglesFlights; ++i) LoadSinglesGrid(sgSingles[i], i);
    for (int i = 0; i < kDoublesFlights; ++i) LoadDoublesGrid(sgDoubles[i], i);
}

// Positions count from 1. One out of range gives a fresh text with the usual number of rows, so a
// caller can read cells without testing the position first.
LineGridText TformGameEntry::SinglesGridText(int position) {
    if (position < 1 || position > kSinglesFlights) return LineGridText(kSinglesGridRows);
    return sgSingles[position - 1]->Text();
}

LineGridText TformGameEntry::DoublesGridText(int position) {
    if (position < 1 || position > kDoublesFlights) return LineGridText(kDoublesGridRows);
    return sgDoubles[position - 1]->Text();
}

void TformGameEntry::CheckDuplicateNames() {
    // The first choice of the radio group is passed as true, any other choice, or none, as false.
    if (game) ::CheckDuplicateNames(*game, rgDualTour->ItemIndex() == 0);
}

// ---------------------------------------------------------------- players in the grids

void TformGameEntry::ResolveSinglesPlayers(TStringGrid* grid) {
    // The free function works on a copy of the whole grid, and only the player column is written
    // back. Anything it did to other columns would be dropped, which keeps set scores as the user
    // typed them. Row 0 holds the headings and is skipped.
    if (game) {
        LineGridText text = grid->Text();
        ::ResolveSinglesPlayers(*game, text);
        for (int row = 1; row < kSinglesGridRows; ++row)
            grid->SetCellText(kPlayerColumn, row, text.Cell(kPlayerColumn, row));
    }
    // The change is reported even when no name was altered or no match is open.
    SomethingChanged();
}

// The doubles form of the same round trip, with its own resolver and row count. The two are kept
// apart because the number of player rows differs.
void TformGameEntry::ResolveDoublesPlayers(TStringGrid* grid) {
    if (game) {
        LineGridText text = grid->Text();
        ::ResolveDoublesPlayers(*game, text);
        for (int row = 1; row < kDoublesGridRows; ++row)
            grid->SetCellText(kPlayerColumn, row, text.Cell(kPlayerColumn, row));
    }
    SomethingChanged();
}

// Selecting a cell is always allowed in a singles grid. A cell the window
// selects itself (loading, opening) counts no change.
CellChoice TformGameEntry::sgSingles1SelectCell(TStringGrid* sender, int column, int row) {
    // loading_ marks selections made by the window itself. For one made by the user, the
    // openedGrid_ mark is dropped first, so that FocusChanged no longer treats the grid as
    // untouched when it is left.
    if (!loading_) {
        if (sender == openedGrid_) openedGrid_ = nullptr;
        ResolveSinglesPlayers(sender);
    }
    return {true, false, {column, row}};
}

CellChoice TformGameEntry::sgDoubles1SelectCell(TStringGrid* sender, int column, int row) {
    // The choice is worked out even while loading, since the grid needs an answer for every
    // selection. Only the resolving of players depends on loading_.
    const CellChoice choice = DoublesSelectCell({column, row});
    if (!loading_) {
        if (sender == openedGrid_) openedGrid_ = nullptr;
        ResolveDoublesPlayers(sender);
    }
    return choice;
}

// True means the cell may be left. That holds while loading, for the heading and player columns,
// and for text that reads as a set score. Otherwise the user is told why and the answer false
// keeps the cell current.
bool TformGameEntry::LeaveSetCell(int column, const std::string& text) {
    if (loading_ || column < kFirstSetColumn || ReadSetCell(text)) return true;
    ShowMessage(SetCellRefusalText(text));
    return false;
}

// Checks every set cell before a store. True means nothing was refused, which includes having no
// match; false means the user has been told and put on the first refused cell.
bool TformGameEntry::SetCellsTaken() {
    if (!game) return true;
    // A tournament's lines are the tournament window's.
    if (game->IsTournament()) return !tourGrids_ || tourGrids_->SetCellsTaken();
    // The singles page is searched before the doubles page, each in flight order, so a form with
    // several refused cells leads the user through them one at a time.
    const std::pair<const char*, std::vector<TStringGrid*>> pages[] = {
        {"tbSinglesResults", {sgSingles.begin(), sgSingles.end()}},
        {"tbDoublesResults", {sgDoubles.begin(), sgDoubles.end()}}};
    for (const auto& [page, grids] : pages)
        for (TStringGrid* grid : grids) {
            const std::optional<GridCell> refused = RefusedSetCell(grid->Text());
            if (!refused) continue;
            ShowMessage(SetCellRefusalText(grid->CellText(refused->column, refused->row)));
            // The page has to be in front before its grid can take the focus, and the focus is set
            // before the cell's editor is opened.
            ShowPage(page);
            grid->setFocus(Qt::OtherFocusReason);
            grid->EditCell(refused->column, refused->row);
            return false;
        }
    return true;
}

void TformGameEntry::sgSingles1Exit(TStringGrid* sender) { ResolveSinglesPlayers(sender); }

void TformGameEntry::sgDoubles1Exit(TStringGrid* sender) { ResolveDoublesPlayers(sender); }

// Columns 1 to 6 are visited; a grid without a current cell in them starts
// at the first player.
std::optional<GridCell> TformGameEntry::LineGridTab(TStringGrid* grid, int key, Qt::KeyboardModifiers shift) {
    // No value means the key is not handled here and goes its normal way.
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return std::nullopt;
    // Qt gives -1 for row and column when no cell is current, so this test covers that case as
    // well as the heading row and column. The start is the first player even when moving backward.
    if (grid->currentRow() < 1 || grid->currentColumn() < kPlayerColumn) return GridCell{kPlayerColumn, 1};
    const GridCell from{grid->currentColumn(), grid->currentRow()};
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier, so both count as
    // backward.
    const bool backward = key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
    return grid->IsDoubles() ? DoublesTabMove(from, backward) : SinglesTabMove(from, backward);
}

std::optional<GridCell> TformGameEntry::sgSingles1KeyDown(TStringGrid* sender, int key, Qt::KeyboardModifiers shift) {
    return LineGridTab(sender, key, shift);
}

std::optional<GridCell> TformGameEntry::sgDoubles1KeyDown(TStringGrid* sender, int key, Qt::KeyboardModifiers shift) {
    return LineGridTab(sender, key, shift);
}

// The focus is often on a child of a grid, such as its cell editor, so the search climbs through
// the parents and stops at this window. A null widget gives null.
TStringGrid* TformGameEntry::GridOf(QWidget* widget) const {
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (auto* grid = qobject_cast<TStringGrid*>(w)) return grid;
    return nullptr;
}

// Resolves a grid's players when the focus moves from it to another widget of this window. Nothing
// happens when the focus leaves for another window or for none, or moves between a grid and its
// own editor, because the user has not finished with the grid then.
void TformGameEntry::FocusChanged(QWidget* old, QWidget* now) {
    TStringGrid* from = GridOf(old);
    if (!from || !now || now->window() != this || GridOf(now) == from) return;
    // GridOf stops only at this window, so for a widget elsewhere it can find a grid of another
    // window. Such a grid is not this window's to resolve.
    if (from->window() != this) return;
    // The grid the window opened on, left untouched, has nothing to resolve
    // and the user changed nothing.
    if (from == openedGrid_) {
        openedGrid_ = nullptr;
        return;
    }
    if (from->IsDoubles())
        sgDoubles1Exit(from);
    else
        sgSingles1Exit(from);
}

// False covers the visitor's list and any other object alike, so the source must already be known
// to be one of this window's lists, as OwnRosterList establishes for the drop handlers.
bool TformGameEntry::IsHomeList(const QObject* source, bool doublesTab) const {
    return source == (doublesTab ? lbDoublesHome : lbSinglesHome);
}

// Null means the drag came from elsewhere, and the drop handlers then place the player by the row
// under the drop instead of by side.
TRzTabbedListBox* TformGameEntry::OwnRosterList(QObject* source) const {
    for (TRzTabbedListBox* list : {lbSinglesHome, lbSinglesVis, lbDoublesHome, lbDoublesVis})
        if (source == list) return list;
    return nullptr;
}

// Shared end of the three drop paths. The text is a whole roster item, from which
// DroppedPlayerName takes the name for the cell. The match is not written here.
void TformGameEntry::DropPlayerName(TStringGrid* grid, int row, const std::string& itemText) {
    grid->SetCellText(kPlayerColumn, row, DroppedPlayerName(itemText));
    SomethingChanged();
}

void TformGameEntry::DropRosterPlayer(TStringGrid* grid, TRzTabbedListBox* source) {
    // The dragged player is the list's current item; without one the drop does nothing. A singles
    // grid has one player row for each side, so the list alone decides the row and the drop height
    // is not needed.
    const int index = source->ItemIndex();
    if (index < 0) return;
    DropPlayerName(grid, SinglesDropRow(IsHomeList(source, false)), source->Line(index));
}

// Each side has two player rows in a doubles grid. The list gives the side, and the drop height
// measured against the row height picks between the partners.
void TformGameEntry::DropDoublesPlayer(TStringGrid* grid, TRzTabbedListBox* source, int dropY) {
    const int index = source->ItemIndex();
    if (index < 0) return;
    DropPlayerName(grid, DoublesDropRow(IsHomeList(source, true), dropY, grid->RowHeight()), source->Line(index));
}

// An item dragged from another window has no side here: it goes to the
// player row under the drop.
void TformGameEntry::DropForeignPlayer(TStringGrid* grid, const QString& itemText, int dropY) {
    // rowAt gives -1 below the last row and 0 on the headings, so one test turns both away.
    const int row = grid->rowAt(dropY);
    if (itemText.isEmpty() || row < 1) return;
    DropPlayerName(grid, row, FromQString(itemText));
}

// ---------------------------------------------------------------- grid events

namespace {

// Background by the cell's kind, then the text left-aligned at the top.
void PaintLineCell(TStringGrid* grid, QPainter* canvas, int column, int row, const QRect& rect, bool greyed) {
    canvas->setFont(grid->font());
    const QColor fixed = grid->palette().color(QPalette::Button);
    const QColor ink = grid->palette().color(QPalette::WindowText);
    const QString text = ToQString(grid->CellText(column, row));
    QColor back = grid->palette().color(QPalette::Base);
    QColor fore = ink;
    // The order of these tests sets the priority. The corner has its colours swapped, headings and
    // greyed cells come next, and only an ordinary cell whose text starts with '?' turns yellow.
    if (column == 0 && row == 0) {
        back = ink;
        fore = fixed;
    } else if (column == 0 || row == 0 || greyed) {
        back = fixed;
    } else if (text.startsWith('?')) {
        back = QColor(255, 255, 0);
    }
    canvas->fillRect(rect, back);
    canvas->setPen(fore);
    // Two pixels are left free at the left and top and four at the right, so a cell 100 wide gives
    // its text 94.
    canvas->drawText(rect.adjusted(2, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

void TformGameEntry::PaintSinglesCell(TStringGrid* grid, QPainter* canvas, int column, int row, const QRect& rect) {
    PaintLineCell(grid, canvas, column, row, rect, false);
}

// The set cells of each pair's second row hold nothing and look fixed.
void TformGameEntry::PaintDoublesCell(TStringGrid* grid, QPainter* canvas, int column, int row, const QRect& rect) {
    // Rows 2 and 4 are the second partners of the home and the visiting pair. A pair's set scores
    // stand only in its first row, 1 or 3.
    const bool greyed = column >= kFirstSetColumn && (row == 2 || row == 4);
    PaintLineCell(grid, canvas, column, row, rect, greyed);
}

void TformGameEntry::sgSingles1DrawCell(TStringGrid* sender, QPainter* canvas, int column, int row, const QRect& rect) {
    PaintSinglesCell(sender, canvas, column, row, rect);
}

void TformGameEntry::sgDoubles1DrawCell(TStringGrid* sender, QPainter* canvas, int column, int row, const QRect& rect) {
    PaintDoublesCell(sender, canvas, column, row, rect);
}

// Only player cells are resolved while typing; set cells wait for the store.
std::optional<std::string> TformGameEntry::TypedPlayer(TStringGrid* grid, int column, int row, int side,
                                                       const std::string& typed) {
    // No value leaves the cell as typed. That is the answer without a match, outside the player
    // column, for a row that belongs to no side (a negative side), and when the resolver finds
    // nothing to put in.
    if (!game || column != kPlayerColumn || side < 0) return std::nullopt;
    // The typed text is put into a copy of the grid, so the resolver sees the line as it will be
    // while the grid itself stays unchanged. The caller gets the resolved name and decides on the
    // cell.
    LineGridText text = grid->Text();
    text.SetCell(column, row, typed);
    if (!ResolvePlayerCell(*game, text, column, row, side, typed)) return std::nullopt;
    return text.Cell(column, row);
}

std::optional<std::string> TformGameEntry::sgSingles7SetEditText(TStringGrid* sender, int column, int row,
                                                                 const std::string& typed) {
    // Typing makes the grid the user's own, so leaving it later resolves its players.
    if (sender == openedGrid_) openedGrid_ = nullptr;
    return TypedPlayer(sender, column, row, SinglesRowSide(row), typed);
}

std::optional<std::string> TformGameEntry::sgDoubles1SetEditText(TStringGrid* sender, int column, int row,
                                                                 const std::string& typed) {
    if (sender == openedGrid_) openedGrid_ = nullptr;
    return TypedPlayer(sender, column, row, DoublesRowSide(row), typed);
}

// A roster list of this window or, from another window, a drag that carries
// roster items.
bool TformGameEntry::sgSingles1DragOver(QObject* source, const QMimeData* data) {
    return qobject_cast<TRzTabbedListBox*>(source) != nullptr || (data && data->hasFormat(TRzTabbedListBox::kMimeType));
}

void TformGameEntry::sgSingles1DragDrop(TStringGrid* sender, QObject* source, const QString& itemText, int dropY) {
    // A list of this window tells the side. Any other source, including none, leaves only the
    // item's text and the place of the drop.
    if (TRzTabbedListBox* list = OwnRosterList(source))
        DropRosterPlayer(sender, list);
    else
        DropForeignPlayer(sender, itemText, dropY);
}

void TformGameEntry::sgDoubles2DragDrop(TStringGrid* sender, QObject* source, const QString& itemText, int dropY) {
    if (TRzTabbedListBox* list = OwnRosterList(source))
        DropDoublesPlayer(sender, list, dropY);
    else
        DropForeignPlayer(sender, itemText, dropY);
}

// ---------------------------------------------------------------- teams

void TformGameEntry::btnHomeClick() { SelectTeam(1); }

void TformGameEntry::btnVisitorClick() { SelectTeam(0); }

// Replaces one side of the match with a team from the directory. Cancelling the choice returns
// before anything is cleared, so the former team stays whole.
void TformGameEntry::SelectTeam(int side) {
    if (!game) return;
    const std::optional<TeamRecord> picked = MoxTeamsList::PickTeam(gDirectory.teams, this);
    if (!picked) return;
    const TeamRecord& chosen = *picked;
    // Clearing comes first because it resets the team block as well as the line-up; done later, it
    // would wipe the fields set below.
    ClearTeamSide(side);
    SetField(game->team[side].id, FieldText(chosen.id));
    SetField(game->team[side].name, FieldText(chosen.name));
    SetField(game->team[side].code, FieldText(chosen.code));
    FillRosterFromTeam(side, std::string(FieldText(chosen.id)));
    // Looked up only after the roster is copied in, since the copying fills the line-up from its
    // first entry up and could overwrite this one. A name already there is kept.
    MatchPlayerRecord* tm = game->FindPlayerByUni(side, kTeamEntryUni, true);
    if (tm && FieldBlank(tm->name)) SetField(tm->name, kNoPlayerName);
    const QString id = ToQString(FieldText(chosen.id));
    const QString name = ToQString(FieldText(chosen.name));
    (side == 1 ? lblHomeId : lblVisId)->setText(id);
    (side == 1 ? edHomeName : edVisName)->setText(name);
    FillRosterLists(side);
    // The grids are laid out again so that their headings carry the new team's id.
    SetupGrids(true);
    SomethingChanged();
}

// Needs an open match. Resets the side's team block, record text, totals and players, but not the
// singles and doubles lines of the match.
void TformGameEntry::ClearTeamSide(int side) {
    game->team[side] = MoxTeamBlock{};
    SetField(game->recordText[side], "");
    game->totals[side].stats = MatchPlayerStats{};
    // Set after the statistics are replaced, as the side still counts one here with all else at
    // its starting value.
    game->totals[side].gp = 1;
    // The loop runs over the whole array, so the overflow entry past kLineupSize is cleared too.
    for (MatchPlayerRecord& entry : game->players[side]) entry = MatchPlayerRecord{};
}

void TformGameEntry::FillRosterFromTeam(int side, const std::string& teamId) {
    MoxRoster& roster = gDirectory.roster;
    roster.LoadRoster(teamId);
    // A damaged roster is reported but does not stop the filling: whatever players were loaded are
    // still used.
    if (const std::string damaged = DamagedRosterText(roster, teamId); !damaged.empty()) ShowMessage(damaged);
    // filled advances only for players taken, so inactive and nameless ones leave no gaps. If the
    // second of three roster players is inactive, the first and third go to entries 0 and 1.
    // Players beyond kLineupSize are left out.
    int filled = 0;
    for (int i = 0; i < roster.Count() && filled < kLineupSize; ++i) {
        const PlayerRecord* p = roster.PlayerAt(i);
        if (!p || !p->active || FieldBlank(p->name)) continue;
        MatchPlayerRecord& entry = game->players[side][filled++];
        SetField(entry.name, FieldText(p->name));
        SetField(entry.uni, FieldText(p->uni));
        SetField(entry.pos, FieldText(p->pos));
        SetField(entry.pos2, FieldText(p->pos2));
        SetField(entry.class_, FieldText(p->cls));
    }
}

// Each side has two lists, one on each result page, and both are filled together so that they show
// the same players.
void TformGameEntry::FillRosterLists(int side) {
    if (side == 1) {
        FillRosterList(1, hdrSinglesHome, lbSinglesHome);
        FillRosterList(1, hdrDoublesHome, lbDoublesHome);
    } else {
        FillRosterList(0, hdrSinglesVis, lbSinglesVis);
        FillRosterList(0, hdrDoublesVis, lbDoublesVis);
    }
}

void TformGameEntry::FillRosterList(int side, THeaderControl* header, TRzTabbedListBox* list) {
    // Emptied before the test for a match, so that without one no old players stay on show.
    list->clear();
    if (!game) return;
    for (int i = 0; i < kLineupSize; ++i) {
        const MatchPlayerRecord& entry = game->players[side][i];
        // Nameless entries are skipped, so a list row is not a line-up index: with entry 1 blank,
        // entry 2 is shown in row 1. Commands therefore find the player by the uni in front of the
        // tab and not by the row.
        if (FieldBlank(entry.name)) continue;
        list->AddLine(std::string(FieldText(entry.uni)) + '\t' + std::string(FieldText(entry.name)));
    }
    // The columns are set from the header once the lines are in, and the header's second section
    // shows the team's name.
    list->UpdateFromHeader(header);
    header->model()->setHeaderData(1, Qt::Horizontal, ToQString(FieldText(game->team[side].name)));
}

// ---------------------------------------------------------------- line-up commands

void TformGameEntry::EditRosterPlayer(int side, TRzTabbedListBox* list) {
    if (!game) return;
    const int index = list->ItemIndex();
    if (index < 0) {
        ShowMessage("Select an item to edit.");
        return;
    }
    // Read before the store, while the selected line is still the one the user chose.
    const std::string uni = ItemUni(list->Line(index));
    // The grids are filled again from the match below: a store refused
    // (a set cell to correct, a match id that cannot be a file name) would
    // lose what they hold.
    if (!StoreFormToGame()) return;
    // Looked up after the store, so that the entry edited is the one in the match as stored.
    MatchPlayerRecord* entry = game->FindPlayerByUni(side, uni, true);
    if (!entry) {
        ShowMessage("Unable to edit this item.");
        return;
    }
    // A copy is needed because the editor changes the entry in place, and the old value is wanted
    // afterwards to find the lines that use it.
    const std::string oldUni(FieldText(entry->uni));
    if (!EditMatchPlayer(std::string(FieldText(game->team[side].name)), *entry)) return;
    SomethingChanged();
    const std::string newUni(FieldText(entry->uni));
    // The lines refer to players by uni, so a changed one must be carried into every line of this
    // side. Otherwise the reload below would look for a player who no longer exists under that
    // uni.
    if (newUni != oldUni) {
        for (int i = 0; i < kSinglesFlights; ++i)
            if (FieldText(game->singles[i].uni[side]) == oldUni) SetField(game->singles[i].uni[side], newUni);
        // A doubles line keeps four unis in one array, two for each side: 2 * side + p gives 0 and
        // 1 for the visitors, 2 and 3 for the home pair.
        for (int i = 0; i < kDoublesFlights; ++i)
            for (int p = 0; p < 2; ++p)
                if (FieldText(game->doubles[i].uni[2 * side + p]) == oldUni)
                    SetField(game->doubles[i].uni[2 * side + p], newUni);
    }
    FillRosterLists(side);
    ReloadAllGrids();
    // An edit that blanks the name takes the player off the list, so the index is held to the last
    // row; an empty list gives -1, no selection.
    list->SetItemIndex(std::min(index, list->count() - 1));
}

void TformGameEntry::InsertRosterPlayer(int side) {
    if (!game) return;
    // Searching for an empty uni is how a free entry is found. The checks that follow are needed
    // because the entry handed back is not always free.
    MatchPlayerRecord* entry = game->FindPlayerByUni(side, "", true);
    // A full line-up hands back its "TM" entry, or the overflow entry past
    // the 64 that no list shows: nothing is free either way.
    if (!entry || !FieldBlank(entry->uni) || entry == &game->players[side][kLineupSize]) {
        ShowMessage("Unable to add to this roster.");
        return;
    }
    if (!EditMatchPlayer(std::string(FieldText(game->team[side].name)), *entry)) return;
    SomethingChanged();
    FillRosterLists(side);
    // The new player is the marked one of the side's singles list, where the
    // command was given.
    int row = 0;
    // Counts the named entries ahead of the new one, by the same rule as FillRosterList. With the
    // new player in entry 5 and entry 2 nameless, the row is 4. A new entry without a name is not
    // listed, so none is marked.
    for (const MatchPlayerRecord* p = game->players[side]; p != entry; ++p)
        if (!FieldBlank(p->name)) ++row;
    if (!FieldBlank(entry->name)) platform::SetCurrentRow(side == 1 ? lbSinglesHome : lbSinglesVis, row);
}

void TformGameEntry::DeleteRosterPlayer(int side, TRzTabbedListBox* list) {
    if (!game) return;
    const int index = list->ItemIndex();
    if (index < 0) {
        ShowMessage("Select an item to delete.");
        return;
    }
    // The entry is found by uni and blanked where it stands once the user agrees. Other entries do
    // not move, so the gap can be used again by a later insert.
    MatchPlayerRecord* entry = game->FindPlayerByUni(side, ItemUni(list->Line(index)), true);
    if (!entry) return;
    if (AskBeforeDestroying("Delete player " + std::string(FieldText(entry->name)) + "?", "Roster",
                            MsgButtons::OkCancel) != MsgOk)
        return;
    *entry = MatchPlayerRecord{};
    SomethingChanged();
    FillRosterLists(side);
    // The cursor stays at the place of the player taken out.
    platform::SetCurrentRow(list, std::min(index, list->count() - 1));
}

// Fills the side's player cell only if it is empty, so a name already entered wins over the
// line-up. The first entry whose pos equals the position text is taken; without one the cell stays
// empty. The caller must have checked for a match.
void TformGameEntry::GetSinglesLineup(int side, const std::string& position, TStringGrid* grid) {
    const int row = side == 1 ? 1 : 2;
    if (!grid->CellText(kPlayerColumn, row).empty()) return;
    for (int i = 0; i < kLineupSize; ++i) {
        const MatchPlayerRecord& entry = game->players[side][i];
        if (FieldText(entry.pos) == position) {
            grid->SetCellText(kPlayerColumn, row, std::string(FieldText(entry.name)));
            return;
        }
    }
}

void TformGameEntry::GetDoublesLineup(int side, const std::string& position, TStringGrid* grid) {
    // The home pair stands in rows 1 and 2, the visitors in rows 3 and 4.
    const int first = side == 1 ? 1 : 3;
    int found = 0;
    for (int i = 0; i < kLineupSize && found < 2; ++i) {
        const MatchPlayerRecord& entry = game->players[side][i];
        if (FieldText(entry.pos2) != position) continue;
        // found advances even if the cell is taken, so each partner keeps a row of their own. With
        // row 3 already filled, the visitors' first match is passed over and the second still goes
        // to row 4.
        const int row = first + found++;
        if (grid->CellText(kPlayerColumn, row).empty())
            grid->SetCellText(kPlayerColumn, row, std::string(FieldText(entry.name)));
    }
}

void TformGameEntry::pHeditClick() { EditRosterPlayer(1, lbSinglesHome); }
void TformGameEntry::pHinsertClick() { InsertRosterPlayer(1); }
void TformGameEntry::pHdeleteClick() { DeleteRosterPlayer(1, lbSinglesHome); }
void TformGameEntry::pVeditClick() { EditRosterPlayer(0, lbSinglesVis); }
void TformGameEntry::pVinsertClick() { InsertRosterPlayer(0); }
void TformGameEntry::pVdeleteClick() { DeleteRosterPlayer(0, lbSinglesVis); }

void TformGameEntry::pHlineupClick() {
    // The two line-up helpers use the match without testing it, so the test is made here.
    if (!game) return;
    // The line-up covers six singles and three doubles positions. Positions are the texts "1" to
    // "6" and "1" to "3", while the grids count from 0.
    for (int i = 0; i < 6; ++i) GetSinglesLineup(1, std::to_string(i + 1), sgSingles[i]);
    for (int i = 0; i < 3; ++i) GetDoublesLineup(1, std::to_string(i + 1), sgDoubles[i]);
    SomethingChanged();
}

void TformGameEntry::pVlineupClick() {
    if (!game) return;
    for (int i = 0; i < 6; ++i) GetSinglesLineup(0, std::to_string(i + 1), sgSingles[i]);
    for (int i = 0; i < 3; ++i) GetDoublesLineup(0, std::to_string(i + 1), sgDoubles[i]);
    SomethingChanged();
}

// Brings the singles page forward before the message, so that the box it speaks of is already in
// view when the user reads it.
void TformGameEntry::UseSinglesRosterBox() {
    ShowPage("tbSinglesResults");
    ShowMessage("Use roster box on 'Singles results' page");
}

void TformGameEntry::lbDoublesHomeDblClick() { UseSinglesRosterBox(); }
void TformGameEntry::lbDoublesVisDblClick() { UseSinglesRosterBox(); }

bool TformGameEntry::lbSinglesHomeKeyDown(int key) {
    // The handlers are passed as member pointers, so both sides share one mapping of keys and
    // differ only in the commands they run.
    return RosterListKeyDown(key, &TformGameEntry::pHeditClick, &TformGameEntry::pHinsertClick,
                             &TformGameEntry::pHdeleteClick);
}

bool TformGameEntry::lbSinglesVisKeyDown(int key) {
    return RosterListKeyDown(key, &TformGameEntry::pVeditClick, &TformGameEntry::pVinsertClick,
                             &TformGameEntry::pVdeleteClick);
}

// Enter edits the selected player, Ins adds one, Del removes the selected one.
bool TformGameEntry::RosterListKeyDown(int key, void (TformGameEntry::*edit)(), void (TformGameEntry::*insert)(),
                                       void (TformGameEntry::*remove)()) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        (this->*edit)();
    else if (key == Qt::Key_Insert)
        (this->*insert)();
    else if (key == Qt::Key_Delete)
        (this->*remove)();
    else
        return false;
    // True tells the caller that the key has been used, even if the command was cancelled or found
    // nothing selected.
    return true;
}

namespace {
// The keys that RosterListKeyDown acts on. The doubles lists answer them with a pointer to the
// singles page, so a key added there belongs here too.
bool IsListCommandKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert || key == Qt::Key_Delete;
}
}  // namespace

bool TformGameEntry::lbDoublesHomeKeyDown(int key) {
    if (!IsListCommandKey(key)) return false;
    UseSinglesRosterBox();
    return true;
}

bool TformGameEntry::lbDoublesVisKeyDown(int key) {
    if (!IsListCommandKey(key)) return false;
    UseSinglesRosterBox();
    return true;
}

void TformGameEntry::hdrSinglesHomeSectionResize() { lbSinglesHome->UpdateFromHeader(hdrSinglesHome); }
void TformGameEntry::hdrSinglesVisSectionResize() { lbSinglesVis->UpdateFromHeader(hdrSinglesVis); }
void TformGameEntry::hdrDoublesHomeSectionResize() { lbDoublesHome->UpdateFromHeader(hdrDoublesHome); }
void TformGameEntry::hdrDoublesVisSectionResize() { lbDoublesVis->UpdateFromHeader(hdrDoublesVis); }

bool TformGameEntry::eventFilter(QObject* watched, QEvent* event) {
    // A click into the grid the window opened on is the user's, also on the
    // cell that is current already.
    if (event->type() == QEvent::MouseButtonPress && openedGrid_ && watched == openedGrid_->viewport())
        openedGrid_ = nullptr;
    // Ins and Del reach the lists' key handlers here: the list view takes
    // Del for itself before a menu shortcut could see it.
    if (event->type() == QEvent::KeyPress) {
        // The cast relies on the event type tested just before. Enter is not picked up here; only
        // Ins and Del go straight to the lists' handlers, whose answer decides whether the event
        // stops here.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            if (watched == lbDoublesHome) return lbDoublesHomeKeyDown(key);
            if (watched == lbDoublesVis) return lbDoublesVisKeyDown(key);
            if (watched == lbSinglesHome) return lbSinglesHomeKeyDown(key);
            if (watched == lbSinglesVis) return lbSinglesVisKeyDown(key);
        }
    }
    // Everything else goes on to the base class, including the mouse press above, which only drops
    // the mark and must still reach the grid.
    return MoxForm<QDialog>::eventFilter(watched, event);
}

}  // namespace moxtn
