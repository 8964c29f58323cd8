// The headings dialog of the tournament window: a flight title template, a
// number of repeats and a table of sections, from which a whole results
// page is laid out. Created once; it keeps what was typed for the rest of
// the run.
#pragma once

#include <QDialog>

#include "match/TourGrids.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace moxtn {

constexpr int kHeadingSectionRows = 14;

class TformTourHdg : public QDialog {
    Q_OBJECT
public:
    explicit TformTourHdg(QWidget* owner = nullptr);

    // What the dialog holds now.
    HeadingsLayout Layout() const;

public slots:
    void btnOkClick();
    void btnCancelClick();
    void btnHelpClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* owner_ = nullptr;

    QLineEdit* edTitle = nullptr;
    QLineEdit* edRepeats = nullptr;
    QTableWidget* sgBreakdown = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};

extern TformTourHdg* formTourHdg;

// Shows the dialog modally (formTourHdg, or one of its own when there is
// none); true when it was closed with "Execute".
bool RunHeadingsDialog(TformTourHdg* dialog);

}  // namespace moxtn
