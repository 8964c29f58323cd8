/*
 * Two dialogs, one for singles and one for doubles, edit the details of a single match line
 * through a shared set of Qt controls. Opening one takes the match from the entry window, points
 * at the chosen line record, copies the line's grid texts and fills the controls from both. The
 * dialog then runs modally: Done writes the control texts back into the record and tells the entry
 * window of the change, while closing it another way leaves the record alone. The entry window has
 * to be set first, and position, record and grid texts are taken afresh at each opening.
 */
#include "frame/DetailsForms.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <functional>

#include "match/MoxtnGame.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"

namespace moxtn {

namespace {

// Runs a handler when the edit loses the focus to another control of the
// dialog (not to a popup or another window).
class ExitWatch : public QObject {
public:
    // The watched edit becomes the parent, so Qt deletes the watch together with it and nobody has
    // to keep the pointer.
    ExitWatch(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // FocusOut also comes when the window is deactivated or a popup or menu opens. The
            // edit is not really left then, so the handler is not run; Tab or a click on another
            // control does run it.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason)
                handler_();
        }
        // False passes the event on to the edit, which needs it for its own focus handling; true
        // would swallow it.
        return false;
    }

private:
    std::function<void()> handler_;
};

QLabel* NewLabel(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    return label;
}

// The tidied rank is put back into the edit itself, so the user sees it and ControlTexts later
// reads that same text.
void NormalizeRank(QLineEdit* edit) { edit->setText(ToQString(NormalizeRankText(FromQString(edit->text())))); }

}  // namespace

TformLineDetails::TformLineDetails(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    BuildControls();
}

void TformLineDetails::BuildControls() {
    // The grid has no parent here; adding it to the outer layout further down hands it to the
    // dialog.
    auto* grid = new QGridLayout;
    // Columns: 0 names and captions, 1 pre-match record, 2 national,
    // 3 regional, 4.. two per set (games, tie-break edit).
    lblOrder = NewLabel(this, "Order of finish:", "lblOrder");
    edOrder = NewLimitedEdit(this, "edOrder", 3, 40);
    lblOrderNote = NewLabel(this, "Leave blank if unfinished, or enter order of finish for match", "lblOrderNote");
    grid->addWidget(lblOrder, 0, 0);
    grid->addWidget(edOrder, 0, 1, Qt::AlignLeft);
    grid->addWidget(lblOrderNote, 0, 2, 1, 12);

    lblFlight = NewLabel(this, "Position:", "lblFlight");
    edFlight = NewLimitedEdit(this, "edFlight", 2, 40);
    lblFnote = NewLabel(this, "Tournament position/round", "lblFnote");
    grid->addWidget(lblFlight, 1, 0);
    grid->addWidget(edFlight, 1, 1, Qt::AlignLeft);
    grid->addWidget(lblFnote, 1, 2, 1, 12);

    grid->addWidget(NewLabel(this, "Rankings"), 2, 2, 1, 2, Qt::AlignHCenter);
    // Ten columns from column 4 reach column 13, which is room for five sets of two columns each.
    grid->addWidget(NewLabel(this, "Tie-breaker scores (if applicable)"), 2, 4, 1, 10, Qt::AlignHCenter);
    grid->addWidget(NewLabel(this, "Pre-match record:"), 3, 1);
    grid->addWidget(NewLabel(this, "National"), 3, 2);
    grid->addWidget(NewLabel(this, "Regional"), 3, 3);

    QFont bold = font();
    bold.setBold(true);
    lblHname = NewLabel(this, "", "lblHname");
    lblVname = NewLabel(this, "", "lblVname");
    for (QLabel* name : {lblHname, lblVname}) {
        name->setFont(bold);
        name->setMinimumWidth(170);
        // Room for two lines of text. The height is measured after setFont, so it is that of the
        // bold font.
        name->setMinimumHeight(2 * name->fontMetrics().height());
    }
    edHpre = NewLimitedEdit(this, "edHpre", 20, 150);
    edVpre = NewLimitedEdit(this, "edVpre", 20, 150);
    edHranking = NewLimitedEdit(this, "edHranking", 3, 40);
    edVranking = NewLimitedEdit(this, "edVranking", 3, 40);
    edHrankreg = NewLimitedEdit(this, "edHrankreg", 3, 40);
    edVrankreg = NewLimitedEdit(this, "edVrankreg", 3, 40);
    grid->addWidget(lblHname, 4, 0);
    grid->addWidget(edHpre, 4, 1);
    grid->addWidget(edHranking, 4, 2);
    grid->addWidget(edHrankreg, 4, 3);
    grid->addWidget(lblVname, 5, 0);
    grid->addWidget(edVpre, 5, 1);
    grid->addWidget(edVranking, 5, 2);
    grid->addWidget(edVrankreg, 5, 3);

    for (int k = 0; k < kSetsPerLine; ++k) {
        // Each set takes two columns: for k = 2, the third set, the games label stands in column 8
        // and its tie-break edit in column 9, with the caption "3" centred over both.
        const int column = 4 + 2 * k;
        const std::string n = std::to_string(k + 1);
        grid->addWidget(NewLabel(this, ToQString(" " + n + " ")), 3, column, 1, 2, Qt::AlignHCenter);
        // The temporary string lives until the end of the statement, which is long enough because
        // setObjectName keeps its own copy.
        lblH[k] = NewLabel(this, "", ("lblH" + n).c_str());
        lblV[k] = NewLabel(this, "", ("lblV" + n).c_str());
        edH[k] = NewLimitedEdit(this, ("edH" + n).c_str(), 0, 32);
        edV[k] = NewLimitedEdit(this, ("edV" + n).c_str(), 0, 32);
        // A hidden tie-break edit keeps its place, so the set columns stay put.
        for (QLineEdit* tie : {edH[k], edV[k]}) {
            QSizePolicy policy = tie->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            tie->setSizePolicy(policy);
        }
        for (QLabel* games : {lblH[k], lblV[k]}) {
            games->setStyleSheet("color: gray");
            games->setMinimumWidth(18);
            games->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        grid->addWidget(lblH[k], 4, column);
        grid->addWidget(edH[k], 4, column + 1);
        grid->addWidget(lblV[k], 5, column);
        grid->addWidget(edV[k], 5, column + 1);
    }

    lblTourOpp = NewLabel(this, "Opponent team:", "lblTourOpp");
    edTourOpp = NewLimitedEdit(this, "edTourOpp", 20, 150);
    lblTourOppNote = NewLabel(this, "Team name of opponent (visitor)", "lblTourOppNote");
    grid->addWidget(lblTourOpp, 6, 0);
    grid->addWidget(edTourOpp, 6, 1);
    grid->addWidget(lblTourOppNote, 6, 2, 1, 12);

    btnDone = new QPushButton("&Done", this);
    btnDone->setObjectName("btnDone");
    btnDone->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnDone);
    buttons->addWidget(btnCancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    // The dialog keeps to the size its layout asks for. It shrinks when the tournament fields are
    // hidden, and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {edOrder, edFlight, edHpre, edVpre, edHranking, edVranking, edHrankreg, edVrankreg};
    QWidget* previous = nullptr;
    // Links each control to the one passed before it; the first call has no predecessor and only
    // remembers its control. The calls must therefore come in the wanted Tab order.
    auto chain = [&previous](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (QWidget* w : order) chain(w);
    // Tab goes from the home edit to the visitor edit of a set before moving to the next set, so
    // down the columns and not along the rows. Hidden edits are skipped by Qt.
    for (int k = 0; k < kSetsPerLine; ++k) {
        chain(edH[k]);
        chain(edV[k]);
    }
    chain(edTourOpp);
    chain(btnDone);
    chain(btnCancel);

    connect(btnDone, &QPushButton::clicked, this, &TformLineDetails::btnDoneClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformLineDetails::btnCancelClick);
    // The handlers capture the dialog. That holds because the watched edits, and with them the
    // watches, are children of the dialog.
    new ExitWatch(edVranking, [this] { edVrankingExit(); });
    new ExitWatch(edHranking, [this] { edHrankingExit(); });
    new ExitWatch(edVrankreg, [this] { edVrankregExit(); });
    new ExitWatch(edHrankreg, [this] { edHrankregExit(); });
}

// RunModal takes 1 alone as confirmed. Cancel's 2 and the 0 that Escape gives both count as not
// confirmed, so a new way of closing must not use 1 unless it should store.
void TformLineDetails::btnDoneClick() { done(1); }
void TformLineDetails::btnCancelClick() { done(2); }
void TformLineDetails::edVrankingExit() { NormalizeRank(edVranking); }
void TformLineDetails::edHrankingExit() { NormalizeRank(edHranking); }
void TformLineDetails::edVrankregExit() { NormalizeRank(edVrankreg); }
void TformLineDetails::edHrankregExit() { NormalizeRank(edHrankreg); }

// The dialog is reused, so every text and the visibility of each tie-break pair are set again,
// leaving nothing from the line shown before. A hidden tie-break edit is filled as well, because
// ControlTexts reads it back whether it is visible or not.
void TformLineDetails::SetTexts(const LineDetailsText& t) {
    setWindowTitle(ToQString(t.caption));
    lblHname->setText(ToQString(t.homeName));
    lblVname->setText(ToQString(t.visitorName));
    edHpre->setText(ToQString(t.homePre));
    edVpre->setText(ToQString(t.visitorPre));
    edHranking->setText(ToQString(t.homeRank));
    edVranking->setText(ToQString(t.visitorRank));
    edHrankreg->setText(ToQString(t.homeRankReg));
    edVrankreg->setText(ToQString(t.visitorRankReg));
    edOrder->setText(ToQString(t.order));
    edFlight->setText(ToQString(t.flight));
    edTourOpp->setText(ToQString(t.tourOpp));
    for (int k = 0; k < kSetsPerLine; ++k) {
        lblH[k]->setText(ToQString(t.homeGames[k]));
        lblV[k]->setText(ToQString(t.visitorGames[k]));
        edH[k]->setText(ToQString(t.homeTie[k]));
        edV[k]->setText(ToQString(t.visitorTie[k]));
        edH[k]->setVisible(t.tieShown[k]);
        edV[k]->setVisible(t.tieShown[k]);
    }
}

// Collects only what can be edited. Caption, team names, set games and the tieShown flags stay at
// their defaults in the result, so a store must not take them from here.
LineDetailsText TformLineDetails::ControlTexts() const {
    LineDetailsText t;
    t.homePre = FromQString(edHpre->text());
    t.visitorPre = FromQString(edVpre->text());
    t.homeRank = FromQString(edHranking->text());
    t.visitorRank = FromQString(edVranking->text());
    t.homeRankReg = FromQString(edHrankreg->text());
    t.visitorRankReg = FromQString(edVrankreg->text());
    t.order = FromQString(edOrder->text());
    t.flight = FromQString(edFlight->text());
    t.tourOpp = FromQString(edTourOpp->text());
    for (int k = 0; k < kSetsPerLine; ++k) {
        t.homeTie[k] = FromQString(edH[k]->text());
        t.visitorTie[k] = FromQString(edV[k]->text());
    }
    return t;
}

// The entry window stands centred on the main window, so centring on the
// window that opens the dialog centres it on the main window.
void TformLineDetails::CentreOverActiveWindow() {
    // The size has to be settled before centring, as the tournament fields may have been shown or
    // hidden since the last time. With no active window the position is left as it is.
    adjustSize();
    if (QWidget* over = QApplication::activeWindow(); over && over != this) platform::CentreOver(this, over);
}

// Called before RunModal, so that the size worked out there already fits the rows in use.
void TformLineDetails::ShowTournamentFields(bool tournament) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFlight, edFlight, lblFnote, lblTourOpp, edTourOpp, lblTourOppNote})
        w->setVisible(tournament);
}

// The focus is set at each run, otherwise a reused dialog would open on the control that had it
// last.
bool TformLineDetails::RunModal() {
    CentreOverActiveWindow();
    edOrder->setFocus();
    return exec() == 1;
}

// ---- singles

TformSinglesDetails::TformSinglesDetails(QWidget* parent) : TformLineDetails("Singles details", parent) {
    setObjectName("formSinglesDetails");
}

// Does nothing without an entry window, with a position out of range or when there is no match.
// Positions count from 1 and the array from 0, so position 3 edits singles[2]. The record is
// edited in place through line_, so the match must stay where it is until the dialog closes.
// DetailsChanged comes after the store, when the record already holds the new texts.
void TformSinglesDetails::EditSinglesDetails(int position) {
    if (!host_ || position < 1 || position > kSinglesFlights) return;
    MoxtnGame* game = host_->DetailsGame();
    if (!game) return;
    position_ = position;
    line_ = &game->singles[position - 1];
    grid_ = host_->SinglesGridText(position);
    ShowTournamentFields(host_->TournamentChosen());
    LoadSinglesDetails();
    if (RunModal()) {
        StoreSinglesDetails();
        host_->DetailsChanged();
    }
}

void TformSinglesDetails::LoadSinglesDetails() {
    // The leading :: picks the free function; without it the name would mean this method, which
    // takes no arguments. Before the first opening line_ is null and nothing is loaded.
    if (line_) SetTexts(::LoadSinglesDetails(*line_, grid_, position_));
}

void TformSinglesDetails::StoreSinglesDetails() {
    if (line_) ::StoreSinglesDetails(ControlTexts(), *line_);
}

// ---- doubles

TformDoublesDetails::TformDoublesDetails(QWidget* parent) : TformLineDetails("Doubles details", parent) {
    setObjectName("formDoublesDetails");
}

// Same steps as for singles, on the doubles array and with its own limit: position 6 edits
// doubles[5]. A change to the order of steps in one dialog belongs in the other too.
void TformDoublesDetails::EditDoublesDetails(int position) {
    if (!host_ || position < 1 || position > kDoublesFlights) return;
    MoxtnGame* game = host_->DetailsGame();
    if (!game) return;
    position_ = position;
    line_ = &game->doubles[position - 1];
    grid_ = host_->DoublesGridText(position);
    ShowTournamentFields(host_->TournamentChosen());
    LoadDoublesDetails();
    if (RunModal()) {
        StoreDoublesDetails();
        host_->DetailsChanged();
    }
}

void TformDoublesDetails::LoadDoublesDetails() {
    // Uses the line and grid texts set by EditDoublesDetails, so it has to run after them.
    if (line_) SetTexts(::LoadDoublesDetails(*line_, grid_, position_));
}

void TformDoublesDetails::StoreDoublesDetails() {
    if (line_) ::StoreDoublesDetails(ControlTexts(), *line_);
}

}  // namespace moxtn
