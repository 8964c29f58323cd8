/*
 * Builds a dialog whose fields are gathered into a HeadingsLayout on request. The numbers are
 * passed on as typed text, not converted here. Closing only hides the dialog, so Layout() can be
 * called after exec() returns and a reused dialog opens with its earlier entries.
 */
#include "frame/TourHeadings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include "frame/HelpWindow.h"
#include "frame/MoxWidgets.h"
#include "platform/qt/FocusKeys.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowRules.h"
#include "season/OwnFiles.h"

namespace moxtn {

// Null until a dialog is assigned; RunHeadingsDialog accepts null.
TformTourHdg* formTourHdg = nullptr;

// The owner serves only for centring. The Qt parent is null, so the owner does not delete this
// dialog.
TformTourHdg::TformTourHdg(QWidget* owner) : QDialog(nullptr), owner_(owner) {
    setObjectName("formTourHdg");
    setWindowTitle("Tournament headings");
    auto* grid = new QGridLayout(this);
    edTitle = MakeEdit(this, "edTitle", 300);
    edTitle->setMinimumWidth(300);
    edTitle->setMaxLength(40);
    edTitle->setText("Singles flight No. {}");
    edRepeats = MakeEdit(this, "edRepeats", 40);
    // Limits the length alone: at most two characters, which need not be digits.
    edRepeats->setMaxLength(2);
    edRepeats->setText("6");
    grid->addWidget(new QLabel("Flight title template:"), 0, 0);
    grid->addWidget(edTitle, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel("Number of repeats:"), 1, 0);
    grid->addWidget(edRepeats, 1, 1, Qt::AlignLeft);

    sgBreakdown = new QTableWidget(kHeadingSectionRows, 3, this);
    sgBreakdown->setObjectName("sgBreakdown");
    sgBreakdown->setHorizontalHeaderLabels({"Section name", "#matches", "Abbrev"});
    sgBreakdown->verticalHeader()->hide();
    sgBreakdown->setTabKeyNavigation(true);
    // Tab moves between the cells; Ctrl+Tab leaves the grid.
    platform::LeaveWithCtrlTab(sgBreakdown);
    sgBreakdown->setColumnWidth(0, 225);
    sgBreakdown->setColumnWidth(1, 75);
    sgBreakdown->setColumnWidth(2, 75);
    sgBreakdown->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int row = 0; row < kHeadingSectionRows; ++row) {
        sgBreakdown->setRowHeight(row, 20);
        // A new QTableWidget has no items, so each cell gets an empty one.
        for (int column = 0; column < 3; ++column) sgBreakdown->setItem(row, column, new QTableWidgetItem);
    }
    // The three column widths make 375; the rest is room for the frame and the vertical scroll
    // bar, which is counted even while it is hidden.
    sgBreakdown->setFixedWidth(225 + 75 + 75 + 8 + sgBreakdown->frameWidth() * 2 +
                               sgBreakdown->verticalScrollBar()->sizeHint().width());
    // 14 rows of 20 pixels make 280, plus the header, so that the sections can show without
    // scrolling.
    sgBreakdown->setMinimumHeight(kHeadingSectionRows * 20 + sgBreakdown->horizontalHeader()->sizeHint().height() + 4);
    grid->addWidget(sgBreakdown, 2, 0, 1, 2);

    btnOk = MakeButton("&Execute", this, "btnOk");
    btnOk->setDefault(true);
    btnCancel = MakeButton("&Cancel", this, "btnCancel");
    btnHelp = MakeButton("&Help", this, "btnHelp");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, &TformTourHdg::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformTourHdg::btnCancelClick);
    connect(btnHelp, &QPushButton::clicked, this, &TformTourHdg::btnHelpClick);
}

HeadingsLayout TformTourHdg::Layout() const {
    HeadingsLayout layout;
    layout.titleTemplate = FromQString(edTitle->text());
    layout.repeats = FromQString(edRepeats->text());
    auto cell = [this](int row, int column) {
        const QTableWidgetItem* item = sgBreakdown->item(row, column);
        return item ? FromQString(item->text()) : std::string();
    };
    // Blank rows are kept, so sections has one entry per table row and an entry's index is its
    // row. The columns are name, number of matches and abbreviation, in the order of the header
    // labels.
    for (int row = 0; row < sgBreakdown->rowCount(); ++row)
        layout.sections.push_back({cell(row, 0), cell(row, 1), cell(row, 2)});
    return layout;
}

void TformTourHdg::btnOkClick() {
    // A cell still being typed in counts: leaving it commits the editor.
    sgBreakdown->setCurrentItem(nullptr);
    // Must follow the commit above, since Layout() reads the table's items and not an open editor.
    accept();
}

void TformTourHdg::btnCancelClick() { reject(); }

void TformTourHdg::btnHelpClick() { ShowHelpFile(kHeadingsHelpFileName); }

// Centres at every showing, so a reused dialog follows an owner that has moved since.
void TformTourHdg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    platform::CentreOver(this, owner_);
}

bool RunHeadingsDialog(TformTourHdg* dialog) {
    if (dialog) return dialog->exec() == QDialog::Accepted;
    // This dialog starts with the default texts, and what is typed into it is gone on return; only
    // the result reaches the caller.
    TformTourHdg own;
    return own.exec() == QDialog::Accepted;
}

}  // namespace moxtn
