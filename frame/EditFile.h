// The plain-text file editor and the one-line input prompt.
#pragma once

#include <QDialog>
#include <string>

#include "frame/MoxForm.h"
#include "platform/core/FileAsRead.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace moxtn {

class TformMoxEditFile : public MoxForm<QDialog> {
    Q_OBJECT
public:
    TformMoxEditFile(QWidget* owner, bool readOnly, const std::string& path);

    std::string fileName;
    int changeCount = 0;

    // The memo's text as lines (no lines for an empty memo).
    std::vector<std::string> MemoLines() const;

public slots:
    void FormActivate();
    void btnSaveClick();
    void btnUndoClick();
    void btnPrintClick();
    void btnExitClick();
    void memoLinesChange();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;  // FormClose
    void reject() override;

private:
    void LoadFile();
    // Shows the file as it is now, or nothing when there is none, with no
    // change counted; a save then checks the file against this reading.
    void ShowFileAsItIs();
    // Writes the memo to the file; throws when it cannot. False, with
    // nothing written, when the file was changed since it was read (by
    // another program or window): that is said, and the file read again.
    // After a save the program reads again the list the file holds.
    [[nodiscard]] bool SaveFile();

    QWidget* Panel1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnUndo = nullptr;
    QLabel* lblLines = nullptr;
    QPushButton* btnExit = nullptr;
    QPlainTextEdit* memoLines = nullptr;
    platform::FileAsRead asRead_;  // the file as read or last saved
};

class TformMoxInputField : public QDialog {
    Q_OBJECT
public:
    explicit TformMoxInputField(QWidget* owner);

private:
    friend int InputFieldDialog(const std::string& caption, const std::string& prompt, std::string& value,
                                int maxLength);

    QLabel* lblPrompt = nullptr;
    QLineEdit* edInput = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the one-line prompt modally; on OK value takes the typed text
// (untrimmed). Returns 1 for OK, 2 for Cancel.
int InputFieldDialog(const std::string& caption, const std::string& prompt, std::string& value, int maxLength);

}  // namespace moxtn
