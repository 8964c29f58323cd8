// The player dialog of the entry windows: the uni and name of a match
// line-up entry, or the name of a tournament player. One dialog is created
// at start and reused.
#pragma once

#include <QDialog>
#include <string>

struct MatchPlayerRecord;
struct TourPlayerRecord;
class QLabel;
class QLineEdit;
class QPushButton;

namespace moxtn {

class TformEdPlayer : public QDialog {
    Q_OBJECT
public:
    explicit TformEdPlayer(QWidget* owner = nullptr);

    // Shows the dialog modally; with withUni the uni is edited and checked
    // too, otherwise its edit and label are hidden for this showing. True
    // when confirmed.
    bool Run(const std::string& caption, bool withUni);

public slots:
    void btnOkClick();
    void btnCancelClick();

private:
    friend bool EditMatchPlayer(const std::string& caption, MatchPlayerRecord& entry);
    friend bool EditTournamentPlayer(const std::string& caption, TourPlayerRecord& entry);

    bool withUni_ = true;

    QLabel* lblUni = nullptr;
    QLineEdit* edUni = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edName = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Edits the uni and name of a line-up entry (each right-trimmed); true when
// confirmed. The caption is the side's team name.
bool EditMatchPlayer(const std::string& caption, MatchPlayerRecord& entry);
// Edits the name of a tournament player; true when confirmed.
bool EditTournamentPlayer(const std::string& caption, TourPlayerRecord& entry);

}  // namespace moxtn
