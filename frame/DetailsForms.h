// The singles and doubles details dialogs of the results entry: the fields
// of one line that its grid does not show. Each exists once and is opened
// by the results-entry window's ">>>" buttons with a line position.
#pragma once

#include <QDialog>
#include <array>

#include "match/LineDetails.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace moxtn {

// The controls and handlers both details dialogs share.
class TformLineDetails : public QDialog {
    Q_OBJECT
public:
    explicit TformLineDetails(const QString& caption, QWidget* parent = nullptr);

    // The results-entry window whose match, grids and change counter the
    // dialog uses; until one is set the dialog does not open.
    void SetEntryWindow(LineDetailsHost* host) { host_ = host; }

    void btnDoneClick();
    void btnCancelClick();
    void edVrankingExit();
    void edHrankingExit();
    void edVrankregExit();
    void edHrankregExit();

protected:
    // The position or round and the opponent team are shown only for a
    // match entered as a tournament.
    void ShowTournamentFields(bool tournament);
    // Fills the controls; the tie-break edits of a set without games are
    // hidden (their texts kept).
    void SetTexts(const LineDetailsText& text);
    // The texts of the controls, for the store.
    LineDetailsText ControlTexts() const;
    // Shows the dialog modally; true when it was closed with Done.
    bool RunModal();

    LineDetailsHost* host_ = nullptr;

private:
    void BuildControls();
    void CentreOverActiveWindow();

    QLabel* lblOrder = nullptr;
    QLineEdit* edOrder = nullptr;
    QLabel* lblOrderNote = nullptr;
    QLabel* lblFlight = nullptr;
    QLineEdit* edFlight = nullptr;
    QLabel* lblFnote = nullptr;
    QLabel* lblHname = nullptr;
    QLabel* lblVname = nullptr;
    QLineEdit* edHpre = nullptr;
    QLineEdit* edVpre = nullptr;
    QLineEdit* edHranking = nullptr;
    QLineEdit* edVranking = nullptr;
    QLineEdit* edHrankreg = nullptr;
    QLineEdit* edVrankreg = nullptr;
    std::array<QLabel*, kSetsPerLine> lblH{};
    std::array<QLabel*, kSetsPerLine> lblV{};
    std::array<QLineEdit*, kSetsPerLine> edH{};
    std::array<QLineEdit*, kSetsPerLine> edV{};
    QLabel* lblTourOpp = nullptr;
    QLineEdit* edTourOpp = nullptr;
    QLabel* lblTourOppNote = nullptr;
    QPushButton* btnDone = nullptr;
    QPushButton* btnCancel = nullptr;
};

class TformSinglesDetails : public TformLineDetails {
    Q_OBJECT
public:
    explicit TformSinglesDetails(QWidget* parent = nullptr);

    // Edits singles line position (1-10) of the entry window's match; Done
    // stores it and counts one change of the match, Cancel leaves both.
    void EditSinglesDetails(int position);
    void LoadSinglesDetails();
    void StoreSinglesDetails();

private:
    int position_ = 0;
    SinglesLineRecord* line_ = nullptr;
    LineGridText grid_{kSinglesGridRows};
};

class TformDoublesDetails : public TformLineDetails {
    Q_OBJECT
public:
    explicit TformDoublesDetails(QWidget* parent = nullptr);

    // Edits doubles line position (1-6), as the singles dialog does.
    void EditDoublesDetails(int position);
    void LoadDoublesDetails();
    void StoreDoublesDetails();

private:
    int position_ = 0;
    DoublesLineRecord* line_ = nullptr;
    LineGridText grid_{kDoublesGridRows};
};

}  // namespace moxtn
