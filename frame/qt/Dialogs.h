// The about box and the general options dialog of the season directory.
#pragma once

#include <QDialog>
#include <string>

#include "frame/qt/MoxForm.h"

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

    QLabel* lblApplicationName;
    QLabel* lblVersionId;
    QLabel* lblNotice;
    QLabel* imgIcon;
    QPushButton* btnOkay;

public slots:
    void FormShow();
    void btnOkayClick();
};

class TformMoxDirOptions : public MoxForm<QDialog> {
    Q_OBJECT
public:
    explicit TformMoxDirOptions(QWidget* owner);

    QLineEdit* edHeading;
    QLineEdit* edAsOfPrefix;
    QLineEdit* edAsOfDate;
    QLineEdit* edSeason;
    QLineEdit* edVenue;
    QLineEdit* edDivision;
    QCheckBox* cbStartPrompt;
    QCheckBox* cbTabStops;
    QPushButton* btnOkay;
    QPushButton* btnCancel;
    QPushButton* btnStyleOptions;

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
};

// Modal about box and general options dialog, created for one showing.
void ShowAboutBox(QWidget* owner);
void ShowDirectoryOptionsDialog(QWidget* owner);

}  // namespace moxtn
