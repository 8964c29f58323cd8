// The small team dialog of the tournament roster: a team's id and name.
// Created once and reused.
#pragma once

#include <QDialog>

struct TourTeamRecord;
class QLineEdit;
class QPushButton;

namespace moxtn {

class TformEdTeam : public QDialog {
    Q_OBJECT
public:
    explicit TformEdTeam(QWidget* owner = nullptr);

public slots:
    void btnOkClick();
    void btnCancelClick();
    // Trims the id and refuses one that cannot name a file.
    void edTeamIdExit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend bool ShowTeamDialog(TformEdTeam* dialog, TourTeamRecord& entry);

    QWidget* owner_ = nullptr;

    QLineEdit* edTeamId = nullptr;
    QLineEdit* edTeamName = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

extern TformEdTeam* formEdTeam;

// Shows the dialog modally on entry; true when OK was pressed with a
// non-blank id, entry then holding the trimmed id and name.
bool ShowTeamDialog(TformEdTeam* dialog, TourTeamRecord& entry);

}  // namespace moxtn
