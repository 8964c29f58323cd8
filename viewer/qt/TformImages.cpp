/*
 * Lets the user edit the two title images of a report settings object and writes them back when
 * accepted. FillFrom loads the controls and then drops old user marks, so that just what is
 * changed afterwards counts as set by the user; CopyTo passes those marks on together with the
 * values. ShowImagesDialog joins the two around a modal run. Between filling and closing, rave_
 * points at the settings being edited, and the image chooser uses it for its folder.
 */
#include "viewer/qt/TformImages.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/qt/LettersKept.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserSet.h"
#include "viewer/ViewerSettings.h"
#include "viewer/qt/TformRave.h"
#include "viewer/qt/WindowCaption.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vistrel {

TformImages* formImages = nullptr;

TformImages::TformImages(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Report images");
    auto* layout = new QVBoxLayout(this);
    // The two "Select" buttons answer Alt+S and Alt+E.
    auto makeGroup = [&](const QString& title, const QString& selectCaption, QLineEdit*& file, QLineEdit*& height,
                         QCheckBox*& enabled, QPushButton*& select) {
        // The last four parameters are references to pointers, so each call stores the new
        // controls in the members and in select1 or select2.
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        enabled = new QCheckBox("Enabled", box);
        file = new QLineEdit(box);
        select = new QPushButton(selectCaption, box);
        auto* row = new QHBoxLayout();
        row->addWidget(file, 1);
        row->addWidget(select);
        height = new QLineEdit(box);
        form->addRow(enabled);
        form->addRow("Image file:", row);
        form->addRow("Height (inches):", height);
        layout->addWidget(box);
    };
    QPushButton* select1 = nullptr;
    QPushButton* select2 = nullptr;
    makeGroup("Top/right image", "&Select", edImage1, edHeight1, cbEnabled1, select1);
    makeGroup("Top/left image", "S&elect", edImage2, edHeight2, cbEnabled2, select2);
    edImage1->setObjectName("edImage1");
    edHeight1->setObjectName("edHeight1");
    cbEnabled1->setObjectName("cbEnabled1");
    select1->setObjectName("btnSelect1");
    edImage2->setObjectName("edImage2");
    edHeight2->setObjectName("edHeight2");
    cbEnabled2->setObjectName("cbEnabled2");
    select2->setObjectName("btnSelect2");
    // The pictures' names are the file system's: any character.
    platform::TakesEveryLetter(edImage1);
    platform::TakesEveryLetter(edImage2);
    platform::WatchClicks(cbEnabled1);
    platform::WatchClicks(cbEnabled2);
    auto* note = new QLabel(
        "Currently only \".bmp\" and \".jpg\" (or \".jpeg\") files are supported -- \".gif\" files "
        "are NOT supported",
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout();
    btnDone = new QPushButton("&Done", this);
    btnDone->setObjectName("btnDone");
    // Enter presses Done wherever the focus is but on another button, as in
    // every other dialog (without a default, Qt made "Select" the default,
    // and Enter opened the file chooser).
    btnDone->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnDone);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    setMinimumWidth(480);  // room for a full image path
    FitWidthToCaption(*this);

    // toggled, unlike clicked, also fires when code changes the box, so the setChecked in
    // SelectImage enables the fields too.
    connect(cbEnabled1, &QCheckBox::toggled, this, [this] { cbEnabled1Click(); });
    connect(cbEnabled2, &QCheckBox::toggled, this, [this] { cbEnabled2Click(); });
    connect(select1, &QPushButton::clicked, this, [this] { btnSelect1Click(); });
    connect(select2, &QPushButton::clicked, this, [this] { btnSelect2Click(); });
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TformImages::FillFrom(TformRave& rave) {
    rave_ = &rave;
    edImage1->setText(ToQPath(rave.image1));
    edHeight1->setText(ToQString(rave.image1Height.Text()));
    cbEnabled1->setChecked(rave.image1Enabled);
    edImage2->setText(ToQPath(rave.image2));
    edHeight2->setText(ToQString(rave.image2Height.Text()));
    cbEnabled2->setChecked(rave.image2Enabled);
    // setChecked emits toggled just on a change. A new box is unchecked, so filling it with false
    // emits nothing and its fields would stay enabled without these two calls.
    cbEnabled1Click();
    cbEnabled2Click();
    // The dialog is reused, so marks left by an earlier, cancelled showing must go before the user
    // starts.
    TakeUserSet(nullptr);
}

void TformImages::TakeUserSet(TformRave* rave) {
    using namespace viewerpref;
    // The mark is taken first and rave tested second. With the operands swapped, a null rave would
    // leave the marks in place and FillFrom could not clear them.
    auto take = [rave](auto* control, const auto& pref) {
        if (platform::TakeUserSet(control) && rave) rave->MarkSet(pref);
    };
    take(edImage1, kImage1);
    take(edHeight1, kImage1Height);
    take(cbEnabled1, kImage1Enabled);
    take(edImage2, kImage2);
    take(edHeight2, kImage2Height);
    take(cbEnabled2, kImage2Enabled);
}

// The heights go back as typed, with no check here. A disabled image keeps its path and height, as
// unchecking its box merely greys the fields.
void TformImages::CopyTo(TformRave& rave) {
    TakeUserSet(&rave);
    rave.image1 = FromQPath(edImage1->text());
    rave.image2 = FromQPath(edImage2->text());
    rave.image1Height = FromQString(edHeight1->text());
    rave.image2Height = FromQString(edHeight2->text());
    rave.image1Enabled = cbEnabled1->isChecked();
    rave.image2Enabled = cbEnabled2->isChecked();
}

void TformImages::ShowImagesDialog(TformRave& rave) {
    FillFrom(rave);
    if (exec() == QDialog::Accepted) {
        CopyTo(rave);
        rave.SaveSettings();
    }
    // This dialog can outlive rave, so the pointer is dropped, whether the user accepted or
    // cancelled.
    rave_ = nullptr;
}

void TformImages::cbEnabled1Click() {
    edImage1->setEnabled(cbEnabled1->isChecked());
    edHeight1->setEnabled(cbEnabled1->isChecked());
}

void TformImages::cbEnabled2Click() {
    edImage2->setEnabled(cbEnabled2->isChecked());
    edHeight2->setEnabled(cbEnabled2->isChecked());
}

void TformImages::btnSelect1Click() { SelectImage(edImage1, cbEnabled1); }

void TformImages::btnSelect2Click() { SelectImage(edImage2, cbEnabled2); }

// Works for an unchecked image as well, since the Select buttons are never disabled: choosing a
// file switches the image on.
void TformImages::SelectImage(QLineEdit* edit, QCheckBox* enabled) {
    FileDialogRequest req;
    req.title = "Select image";
    req.initialDir = rave_ ? rave_->imageDir : viewerpref::kImageDir.def;
    req.fileName = FromQPath(edit->text());
    req.filter = "BMP or JPG files (*.bmp,*.jpg,*.jpeg)|*.bmp;*.jpg;*.jpeg";
    req.fileMustExist = true;
    auto chosen = GetFileDialogs().OpenFile(req);
    // Cancelling the chooser leaves the text, the box and the remembered folder as they were.
    if (!chosen) return;
    edit->setText(ToQPath(*chosen));
    // The text was set by code, so the mark is made by hand; choosing the same file again still
    // counts as the user's choice.
    platform::MarkUserSet(edit);
    const std::string folder = platform::FolderOf(*chosen);
    // The folder is saved at once, not with Done, so it stays remembered when the dialog is
    // cancelled. Without a settings object it goes straight to the viewer's ini file.
    if (rave_) {
        rave_->SaveImageDir(folder);
    } else {
        std::string error;
        if (!SaveViewerImageDir(ViewerIniPath(), folder, &error))
            ShowMessage(platform::SettingsNotSavedMessage(ViewerIniPath(), error));
    }
    enabled->setChecked(true);
    // Marked even if the box was checked already and setChecked changed nothing.
    platform::MarkUserSet(enabled);
}

}  // namespace vistrel
