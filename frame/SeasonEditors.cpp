/*
 * Shows one career season in a modal dialog and writes it back when the dialog closes. EditSeason
 * binds the season, sorts its players and fills the controls; from then on the user changes only
 * the controls, and the season object is not touched until FormClose has checked the won-lost
 * texts. FormClose then stores the form and writes the file. The venue given at construction picks
 * the column list that lays out and fills the grid. Each close passes through done(), which can
 * refuse it and leave the dialog open.
 */
#include "frame/SeasonEditors.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/MoxWidgets.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "stats/Career.h"
#include "stats/ReportSorts.h"
#include "stats/SeasonFile.h"

namespace moxtn {

namespace {

// Paired by index with kEditorTeamRecords: caption i, edWlt[i] and table entry i must mean the
// same record, so a change of order here needs the same change there.
const char* const kRecordCaptions[6] = {"Overall:", "Conf:", "Region:", "Home:", "Away:", "Neutral:"};

}  // namespace

// Builds the controls only. No season is bound yet, so season_ stays null until EditSeason, and
// FormClose has nothing to store before that.
SeasonEditorForm::SeasonEditorForm(QWidget* owner, EditorVenue venue) : QDialog(owner), venue_(venue) {
    setObjectName(venue == EditorVenue::kSquash   ? "formEditSqSeason"
                  : venue == EditorVenue::kSandVb ? "formEditVbSeason"
                                                  : "formEditSeason");
    setWindowTitle(venue == EditorVenue::kSquash   ? "Squash season editor"
                   : venue == EditorVenue::kSandVb ? "Sand Volleyball season editor"
                                                   : "Tennis season editor");
    const int formWidth = venue == EditorVenue::kSquash ? 640 : 714;
    resize(formWidth, 480);

    auto* top = new QHBoxLayout();
    auto* venueBox = new QFormLayout();
    edVenueType = NewLimitedEdit(this, "edVenueType", 10, 90);
    edVenueDivision = NewLimitedEdit(this, "edVenueDivision", 10, 90);
    edTeamCoach = NewLimitedEdit(this, "edTeamCoach", 20, 150);
    venueBox->addRow("Venue (Mens/Womens):", edVenueType);
    venueBox->addRow("Division/classification:", edVenueDivision);
    venueBox->addRow("Coach:", edTeamCoach);
    auto* teamBox = new QFormLayout();
    edTeamId = NewLimitedEdit(this, "edTeamId", 8, 80);
    edTeamName = NewLimitedEdit(this, "edTeamName", 30, 200);
    edTeamCode = NewLimitedEdit(this, "edTeamCode", 8, 80);
    edTeamConf = NewLimitedEdit(this, "edTeamConf", 40, 200);
    edTeamConfAbb = NewLimitedEdit(this, "edTeamConfAbb", 8, 80);
    teamBox->addRow("ID:", edTeamId);
    teamBox->addRow("Name:", edTeamName);
    teamBox->addRow("Code:", edTeamCode);
    teamBox->addRow("Conference:", edTeamConf);
    teamBox->addRow("Conf abbrev:", edTeamConfAbb);
    auto* records = new QGroupBox("W-L-T record", this);
    auto* recordGrid = new QGridLayout(records);
    // The six records stand in three rows with two caption and edit pairs across: i = 4 goes to
    // row 1, its caption in column 2 and its edit in column 3.
    for (int i = 0; i < 6; ++i) {
        edWlt[i] = new QLineEdit(records);
        edWlt[i]->setObjectName(kEditorTeamRecords[i].control);
        edWlt[i]->setFixedWidth(60);
        recordGrid->addWidget(new QLabel(kRecordCaptions[i], records), i % 3, (i / 3) * 2);
        recordGrid->addWidget(edWlt[i], i % 3, (i / 3) * 2 + 1);
    }
    top->addLayout(venueBox);
    top->addLayout(teamBox);
    top->addWidget(records);

    const std::vector<EditorColumn> columns = SeasonEditorColumns(venue);
    // The 49 rows are only a starting size; LoadSeasonToForm sets the row count again for the
    // season it shows.
    sgPlayers = new QTableWidget(49, static_cast<int>(columns.size()), this);
    sgPlayers->setObjectName("sgPlayers");
    sgPlayers->verticalHeader()->setDefaultSectionSize(20);
    sgPlayers->verticalHeader()->hide();
    sgPlayers->horizontalHeader()->setDefaultSectionSize(32);
    // The separator columns are narrower than the style's smallest section.
    sgPlayers->horizontalHeader()->setMinimumSectionSize(0);
    sgPlayers->setEditTriggers(QAbstractItemView::AllEditTriggers);
    sgPlayers->setTabKeyNavigation(true);
    // Tab moves between the cells; Ctrl+Tab leaves the grid.
    platform::LeaveWithCtrlTab(sgPlayers);
    sgPlayers->setSelectionMode(QAbstractItemView::ContiguousSelection);
    for (std::size_t c = 0; c < columns.size(); ++c)
        sgPlayers->setHorizontalHeaderItem(static_cast<int>(c), new QTableWidgetItem(ToQString(columns[c].heading)));
    FitColumns();
    connect(sgPlayers, &QTableWidget::itemChanged, this, &SeasonEditorForm::FitColumnTo);

    btnDone = new QPushButton("&Done", this);
    btnDone->setObjectName("btnDone");
    // As the default button, Done is also what Enter presses from one of the line edits, so Enter
    // there saves and closes.
    btnDone->setDefault(true);
    btnDone->setAutoDefault(true);
    connect(btnDone, &QPushButton::clicked, this, &SeasonEditorForm::btnDoneClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sgPlayers, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(btnDone);
    layout->addLayout(buttons);
}

// Only a pointer to the season is kept, so the season must live until this returns. The sort comes
// before the load because grid row i is filled from player i. The value returned is the dialog
// result and does not tell whether the file was written; for a file that changed meanwhile the
// caller asks ChangedSinceRead().
int SeasonEditorForm::EditSeason(MoxtnSeason& season, const std::string& label, const platform::FileAsRead& read) {
    season_ = &season;
    label_ = label;
    read_ = read;
    changedSinceRead_ = false;
    SortPlayersByName(season);
    LoadSeasonToForm();
    // A finished close leaves closing_ set. Without this reset a form used a second time would
    // skip FormClose in done() and lose the edits.
    closing_ = false;
    return exec();
}

// Starts each column from its layout width, not from its present one, so a column widened for one
// season can become narrower for the next. Heading and cells are measured apart, each with its own
// font and its own extra room, and the width found for the heading is the starting width for the
// cells.
void SeasonEditorForm::FitColumns() {
    const std::vector<EditorColumn> columns = SeasonEditorColumns(venue_);
    const QFontMetrics headMetrics(sgPlayers->horizontalHeader()->font());
    const QFontMetrics cellMetrics(sgPlayers->font());
    const int headRoom = HeaderCaptionRoom(sgPlayers->horizontalHeader());
    const int cellRoom = StyledCellRoom(sgPlayers);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const EditorColumn& column = columns[c];
        int width = column.width;
        // A separator keeps exactly its layout width; fitting would add the room of a cell to it.
        if (column.cell != EditorCell::kSeparator) {
            // The sample texts count even when the column is empty, so there is room to type a
            // usual record before FitColumnTo has to widen anything.
            QStringList texts =
                column.cell == EditorCell::kName ? QStringList{kLongPlayerName} : QStringList{"12-10", "1-0-1"};
            for (int r = 0; r < sgPlayers->rowCount(); ++r)
                if (const QTableWidgetItem* item = sgPlayers->item(r, static_cast<int>(c))) texts << item->text();
            width = FitColumnWidth(headMetrics, width, {ToQString(column.heading)}, headRoom);
            width = FitColumnWidth(cellMetrics, width, texts, cellRoom);
        }
        sgPlayers->setColumnWidth(static_cast<int>(c), width);
    }
    // Must follow the loop, since the grid's fixed width is the sum of the column widths just set.
    FitGridWidth();
}

// Only widens: a shorter text leaves the column as it is until the next FitColumns. During a load
// it does nothing, because the fill changes every player cell and FitColumns measures them all
// once at the end.
void SeasonEditorForm::FitColumnTo(const QTableWidgetItem* item) {
    if (loading_ || !item) return;
    const int column = item->column();
    const int needed = FitColumnWidth(QFontMetrics(sgPlayers->font()), sgPlayers->columnWidth(column), {item->text()},
                                      StyledCellRoom(sgPlayers));
    if (needed <= sgPlayers->columnWidth(column)) return;
    sgPlayers->setColumnWidth(column, needed);
    FitGridWidth();
}

// The grid is as wide as its columns, both frame edges and a vertical scroll bar, but not below
// the venue's minimum. With columns of 700, a frame of 1 and a scroll bar of 17 that is 700 + 2 +
// 17 = 719, above the 684 of tennis.
void SeasonEditorForm::FitGridWidth() {
    int columnsWidth = 0;
    for (int c = 0; c < sgPlayers->columnCount(); ++c) columnsWidth += sgPlayers->columnWidth(c);
    sgPlayers->setFixedWidth(
        std::max(venue_ == EditorVenue::kSquash ? 617 : 684,
                 columnsWidth + 2 * sgPlayers->frameWidth() + sgPlayers->verticalScrollBar()->sizeHint().width()));
    // The window widens with the grid at once, not at the next layout pass.
    if (layout()) layout()->activate();
}

// Needs season_ and label_ already set. It replaces all that the controls hold, so edits not yet
// stored are lost.
void SeasonEditorForm::LoadSeasonToForm() {
    const MoxtnSeason& s = *season_;
    setWindowTitle(ToQString(SeasonEditorCaption(venue_, label_)));
    edVenueType->setText(ToQString(s.venueType));
    edVenueDivision->setText(ToQString(s.division));
    edTeamId->setText(ToQString(FieldText(s.team.id)));
    edTeamName->setText(ToQString(FieldText(s.team.name)));
    edTeamCode->setText(ToQString(FieldText(s.team.code)));
    edTeamConf->setText(ToQString(FieldText(s.team.conf)));
    edTeamConfAbb->setText(ToQString(FieldText(s.team.confabb)));
    edTeamCoach->setText(ToQString(FieldText(s.team.coach)));
    for (int i = 0; i < 6; ++i)
        edWlt[i]->setText(ToQString(EditorRecordText(TeamRecordCounts(s, kEditorTeamRecords[i]))));

    const std::vector<EditorColumn> columns = SeasonEditorColumns(venue_);
    // Creating the items sends itemChanged as typing does; the flag keeps FitColumnTo out until
    // the grid is complete.
    loading_ = true;
    // Drops the old items but keeps the headings. Rows past the last player get no items at all,
    // which GridRows reads as empty texts.
    sgPlayers->clearContents();
    sgPlayers->setRowCount(SeasonEditorPlayerRows(s));
    for (int i = 0; i < s.PlayerCount(); ++i)
        for (std::size_t c = 0; c < columns.size(); ++c)
            sgPlayers->setItem(i, static_cast<int>(c),
                               new QTableWidgetItem(ToQString(EditorCellText(*s.PlayerAt(i), columns[c]))));
    loading_ = false;
    FitColumns();
}

// Blank rows and columns are kept, separators included, so an index into the result is also the
// row or column of the grid. CountsTaken relies on this to find the refused cell.
std::vector<EditorRow> SeasonEditorForm::GridRows() const {
    std::vector<EditorRow> rows;
    for (int r = 0; r < sgPlayers->rowCount(); ++r) {
        EditorRow row;
        for (int c = 0; c < sgPlayers->columnCount(); ++c) {
            const QTableWidgetItem* item = sgPlayers->item(r, c);
            row.push_back(item ? FromQString(item->text()) : std::string());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Checks the texts as typed and changes nothing in the season. The records are passed in the order
// of edWlt, so a refusal's record number leads straight back to its edit; a negative one means the
// fault is in the grid, at the given row and column.
bool SeasonEditorForm::CountsTaken() {
    std::vector<std::string> records;
    for (const QLineEdit* edit : edWlt) records.push_back(EditText(edit));
    const std::optional<EditorRefusal> refused = RefusedEditorCount(venue_, records, GridRows());
    if (!refused) return true;
    ShowMessage(refused->message);
    // The text stays for correction, the cursor at its end.
    QLineEdit* editor = nullptr;
    if (refused->record >= 0) {
        editor = edWlt[refused->record];
        editor->setFocus(Qt::OtherFocusReason);
    } else {
        sgPlayers->setFocus(Qt::OtherFocusReason);
        sgPlayers->setCurrentCell(refused->row, refused->column);
        // The cell must be current and open for editing before its edit can be fetched. The cast
        // gives null when there is no line edit, and then the cursor is left alone.
        sgPlayers->editItem(sgPlayers->item(refused->row, refused->column));
        editor = qobject_cast<QLineEdit*>(sgPlayers->indexWidget(sgPlayers->currentIndex()));
    }
    if (editor) {
        // Text left selected would be replaced by the next key typed.
        editor->deselect();
        editor->end(false);
    }
    return false;
}

// Overwrites the bound season in place, with no way back to the old values, so FormClose calls it
// only after CountsTaken has passed.
void SeasonEditorForm::StoreFormToSeason() {
    MoxtnSeason& s = *season_;
    s.label = label_;
    s.venueType = EditorTrim(EditText(edVenueType));
    s.division = EditorTrim(EditText(edVenueDivision));
    SetField(s.team.id, EditorTrim(EditText(edTeamId)));
    SetField(s.team.name, EditorTrim(EditText(edTeamName)));
    SetField(s.team.code, EditorTrim(EditText(edTeamCode)));
    SetField(s.team.conf, EditorTrim(EditText(edTeamConf)));
    SetField(s.team.confabb, EditorTrim(EditText(edTeamConfAbb)));
    SetField(s.team.coach, EditorTrim(EditText(edTeamCoach)));
    // A text the editor does not take stores 0-0-0; the close refuses it
    // before it stores (CountsTaken).
    for (int i = 0; i < 6; ++i)
        SetTeamRecordCounts(s, kEditorTeamRecords[i], ScanEditorWlt(EditText(edWlt[i])).value_or(WltCount{0, 0, 0}));
    StoreEditorRows(s, venue_, GridRows());
}

// The result says whether the dialog may close, not whether the file was saved: a refused label
// and a file changed by others both return true with nothing written.
bool SeasonEditorForm::FormClose() {
    if (season_ == nullptr) return true;
    // A cell still being typed in counts: leaving it commits its text.
    sgPlayers->setCurrentIndex(QModelIndex());
    if (!CountsTaken()) return false;
    StoreFormToSeason();
    std::string message;
    // The label cannot be edited in this form, so keeping the dialog open would not help. The
    // season object already holds the edits at this point; only the file is left out.
    if (!CheckSeasonLabel(label_, &message)) {
        ShowMessage(message + " The season file was not written.");
        return true;
    }
    const std::string path = CareerSeasonFilePath(careerDir, label_);
    std::string error;
    if (WriteSeasonXml(*season_, path, read_, &error, &changedSinceRead_)) return true;
    // Told apart from other write failures by the flag: here the user gets a message and no
    // choice, and the form closes.
    if (changedSinceRead_) {
        ShowMessage("The season file " + PathInText(path) +
                    " is not saved: " + platform::ChangedSinceReadText(platform::NameOf(path)) +
                    ", without the changes made here; edit the season again to make them.");
        return true;
    }
    // A full disk, a folder gone: the changes stay on screen unless the user
    // agrees to drop them, so a close can be tried again once it may work.
    return AskBeforeDestroying(error + "\r\rClose the season editor all the same? The changes made here are lost.",
                               "Season not saved") == MsgYes;
}

// accept() ends in the overridden done(), which does the saving.
void SeasonEditorForm::btnDoneClick() { accept(); }

// closing_ keeps FormClose from running again if done() is called while its message boxes are
// open. A refused close clears the flag, so the next try checks and saves anew. The result code
// plays no part: Escape stores the form just as Done does.
void SeasonEditorForm::done(int result) {
    if (!closing_) {
        closing_ = true;
        if (!FormClose()) {
            closing_ = false;
            return;
        }
    }
    QDialog::done(result);
}

}  // namespace moxtn
