// The about box and the general options dialog of the season directory (the
// message boxes and file dialogs every layer asks for are in
// platform/core/Dialogs.h).
#pragma once

#include <QDialog>
#include <string>

#include "frame/MoxForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace moxtn {

class TformMoxAbout : public QDialog {
    Q_OBJECT
public:
    explicit TformMoxAbout(QWidget* owner);

public slots:
    void FormShow();
    void btnOkayClick();

private:
    QLabel* lblApplicationName = nullptr;
    QLabel* lblVersionId = nullptr;
    QLabel* lblNotice = nullptr;
    QLabel* imgIcon = nullptr;
    QPushButton* btnOkay = nullptr;
};

class TformMoxDirOptions : public MoxForm<QDialog> {
    Q_OBJECT
public:
    explicit TformMoxDirOptions(QWidget* owner);

public slots:
    void FormShow();
    void FormActivate();
    void btnOkayClick();
    void btnCancelClick();
    void btnStyleOptionsClick();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;  // FormClose

private:
    QLineEdit* edHeading = nullptr;
    QLineEdit* edAsOfPrefix = nullptr;
    QLineEdit* edAsOfDate = nullptr;
    QLineEdit* edSeason = nullptr;
    QLineEdit* edVenue = nullptr;
    QLineEdit* edDivision = nullptr;
    QCheckBox* cbStartPrompt = nullptr;
    QCheckBox* cbTabStops = nullptr;
    QPushButton* btnOkay = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnStyleOptions = nullptr;
};

// Modal about box and general options dialog, created for one showing.
void ShowAboutBox(QWidget* owner);
void ShowDirectoryOptionsDialog(QWidget* owner);

}  // namespace moxtn
