/*
 * Builds two modal dialogs in code: an about box that shows texts and an icon from gConfig, and an
 * options dialog that edits the fields of gDirectory. Each constructor creates its controls, lays
 * them out, connects the buttons and ends with FormShow, which copies the current values into the
 * controls. Edits stay in the controls until btnOkayClick copies them back to gDirectory and saves
 * the profile; cancelling leaves gDirectory as it was. The options dialog also restores its window
 * position on activation and saves it on closing.
 */
#include "frame/AboutAndOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "common/LineFiles.h"
#include "frame/MoxWidgets.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserSet.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/MoxUtilities.h"

namespace moxtn {

// ---- about box

TformMoxAbout::TformMoxAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("formMoxAbout");
    lblApplicationName = new QLabel(this);
    lblApplicationName->setObjectName("lblApplicationName");
    lblVersionId = new QLabel(this);
    lblVersionId->setObjectName("lblVersionId");
    lblNotice = new QLabel(this);
    lblNotice->setObjectName("lblNotice");
    QFont bold = font();
    bold.setBold(true);
    lblApplicationName->setFont(bold);
    lblVersionId->setFont(bold);
    lblNotice->setFont(bold);
    imgIcon = new QLabel(this);
    imgIcon->setObjectName("imgIcon");
    // The size is fixed to the 41 by 41 box FormShow scales to, so the texts keep their place when
    // no icon is shown.
    imgIcon->setFixedSize(41, 41);
    btnOkay = new QPushButton("&OK", this);
    btnOkay->setObjectName("btnOkay");
    btnOkay->setDefault(true);
    auto* texts = new QVBoxLayout();
    texts->addWidget(lblApplicationName);
    texts->addWidget(lblVersionId);
    texts->addWidget(lblNotice);
    auto* row = new QHBoxLayout();
    row->addWidget(imgIcon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(row);
    outer->addWidget(btnOkay, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
    connect(btnOkay, &QPushButton::clicked, this, &TformMoxAbout::btnOkayClick);
    // Must come after all the labels are created, because FormShow writes to them.
    FormShow();
}

void TformMoxAbout::FormShow() {
    setWindowTitle(ToQString("About " + gConfig.shortName));
    lblApplicationName->setText(ToQString(gConfig.title));
    // A version "2.1" with build date "4 May" shows as "2.1, 4 May".
    lblVersionId->setText(ToQString(gConfig.version + ", " + gConfig.buildDate));
    lblNotice->setText(ToQString(gConfig.notice));
    // Cleared first, so a missing or unreadable icon leaves the label empty even when FormShow
    // runs again.
    imgIcon->clear();
    if (!gConfig.iconFileName.empty()) {
        // The file's own case of the name, so the pixmap opens the file that
        // VisibleFileExists finds.
        const std::string icon = platform::ResolveExisting(gConfig.startDir, gConfig.iconFileName);
        if (VisibleFileExists(icon)) {
            QPixmap pm(ToQPath(icon));
            // A file that exists but can't be decoded gives a null pixmap and is skipped. The
            // proportions are kept: a 64 by 32 picture becomes 41 by 20.
            if (!pm.isNull()) imgIcon->setPixmap(pm.scaled(41, 41, Qt::KeepAspectRatio));
        }
    }
}

void TformMoxAbout::btnOkayClick() { accept(); }

void ShowAboutBox(QWidget* owner) {
    // The box lives on the stack although it has an owner: exec returns only once it is closed,
    // and its destructor then detaches it from the owner, so it isn't deleted twice.
    TformMoxAbout box(owner);
    box.exec();
}

// ---- general options

TformMoxDirOptions::TformMoxDirOptions(QWidget* owner) : MoxForm<QDialog>(owner) {
    setObjectName("formMoxDirOptions");
    edHeading = new QLineEdit(this);
    edAsOfPrefix = new QLineEdit(this);
    edAsOfDate = new QLineEdit(this);
    edSeason = new QLineEdit(this);
    edVenue = new QLineEdit(this);
    edDivision = new QLineEdit(this);
    cbStartPrompt = new QCheckBox("Prompt this dialog at startup", this);
    cbTabStops = new QCheckBox("Generate reports with tab stops", this);
    btnOkay = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);
    btnStyleOptions = new QPushButton("'&Style' report options", this);
    const std::pair<QWidget*, const char*> names[] = {{edHeading, "edHeading"},
                                                      {edAsOfPrefix, "edAsOfPrefix"},
                                                      {edAsOfDate, "edAsOfDate"},
                                                      {edSeason, "edSeason"},
                                                      {edVenue, "edVenue"},
                                                      {edDivision, "edDivision"},
                                                      {cbStartPrompt, "cbStartPrompt"},
                                                      {cbTabStops, "cbTabStops"},
                                                      {btnOkay, "btnOkay"},
                                                      {btnCancel, "btnCancel"},
                                                      {btnStyleOptions, "btnStyleOptions"}};
    for (const auto& [control, name] : names) control->setObjectName(name);
    // Pairs with the TakeUserSet call for this box in btnOkayClick.
    platform::WatchClicks(cbStartPrompt);
    btnOkay->setDefault(true);
    btnOkay->setAutoDefault(true);
    // Push buttons in a dialog are auto-default unless told otherwise and take over the Enter key
    // while focused. Switching that off here and for the style button leaves OK as the default
    // wherever the focus is.
    btnCancel->setAutoDefault(false);
    btnStyleOptions->setAutoDefault(false);

    auto* form = new QFormLayout();
    form->addRow("Report heading:", edHeading);
    form->addRow("As of prefix:", edAsOfPrefix);
    form->addRow("As of date:", edAsOfDate);
    form->addRow("Season:", edSeason);
    form->addRow("Venue:", edVenue);
    form->addRow("Division:", edDivision);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnOkay);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnStyleOptions);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addWidget(cbStartPrompt);
    outer->addWidget(cbTabStops);
    outer->addStretch(1);
    outer->addLayout(buttons);
    // The calls form a chain, each starting from the control the previous one ended with; a new
    // control has to be linked in between both its neighbours.
    setTabOrder(edHeading, edAsOfPrefix);
    setTabOrder(edAsOfPrefix, edAsOfDate);
    setTabOrder(edAsOfDate, edSeason);
    setTabOrder(edSeason, edVenue);
    setTabOrder(edVenue, edDivision);
    setTabOrder(edDivision, cbStartPrompt);
    setTabOrder(cbStartPrompt, cbTabStops);
    setTabOrder(cbTabStops, btnOkay);
    setTabOrder(btnOkay, btnCancel);
    setTabOrder(btnCancel, btnStyleOptions);
    // The height comes from the finished layout, so this has to follow the adding of the rows and
    // buttons.
    resize(420, sizeHint().height());

    connect(btnOkay, &QPushButton::clicked, this, &TformMoxDirOptions::btnOkayClick);
    connect(btnCancel, &QPushButton::clicked, this, &TformMoxDirOptions::btnCancelClick);
    connect(btnStyleOptions, &QPushButton::clicked, this, &TformMoxDirOptions::btnStyleOptionsClick);
    FormShow();
}

void TformMoxDirOptions::showEvent(QShowEvent* e) {
    MoxForm<QDialog>::showEvent(e);
    edHeading->setFocus();
}

// Runs from the constructor, not on each show or activation; calling it again would replace
// unsaved edits with the values in gDirectory.
void TformMoxDirOptions::FormShow() {
    setWindowTitle(ToQString(gConfig.shortName + " - general options"));
    // The limits bound typing; a longer stored value is shown whole.
    auto fill = [](QLineEdit* ed, const std::string& value, int limit) {
        // Set before the text because setMaxLength cuts what the edit already holds: in the
        // reverse order a 60-character heading would be reduced to 50.
        ed->setMaxLength(limit);
        SetEditText(ed, value);
    };
    fill(edHeading, gDirectory.Heading, 50);
    fill(edAsOfPrefix, gDirectory.AsOfPrefix, 20);
    fill(edAsOfDate, gDirectory.AsOfDate, 20);
    fill(edSeason, gDirectory.Season, 10);
    // The venue is kept in the field named Type, and its profile key is kVenueType.
    fill(edVenue, gDirectory.Type, 10);
    fill(edDivision, gDirectory.Division, 10);
    // Any nonzero value shows as ticked, and OK stores it back as 1.
    cbStartPrompt->setChecked(gDirectory.StartPrompt != 0);
    cbTabStops->setChecked(gDirectory.TabStops != 0);
    // The button is hidden when the viewer program isn't found, as its click starts that program's
    // settings.
    btnStyleOptions->setVisible(VisibleFileExists(ViewerProgramPath()));
}

// Activation is only observed: the event still goes on to the base class. FormActivate therefore
// runs each time the window becomes active, not just the first time.
bool TformMoxDirOptions::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return MoxForm<QDialog>::event(e);
}

void TformMoxDirOptions::FormActivate() { RestoreWindowPosition(*this, "DirOptions"); }

// Both accept and reject end here, so the position is saved on OK and Cancel alike, before the
// base class hides the window. The key must match the one in FormActivate.
void TformMoxDirOptions::done(int r) {
    SaveWindowPosition(*this, "DirOptions");
    MoxForm<QDialog>::done(r);
}

void TformMoxDirOptions::btnOkayClick() {
    using Key = MoxDirectory::ProfileKey;
    // A field the user typed into (retyping what it showed too) is saved
    // whatever it holds; one left as it was shown only when it differs from
    // what the profile read, so another program's save of it stands.
    const std::pair<QLineEdit*, Key> typed[] = {{edHeading, Key::kHeading},
                                                {edAsOfPrefix, Key::kAsOfPrefix},
                                                {edSeason, Key::kSeason},
                                                {edDivision, Key::kDivision},
                                                {edVenue, Key::kVenueType}};
    // The as-of date and the tab stops box are copied below without being marked.
    for (const auto& [edit, key] : typed)
        if (platform::TakeUserSet(edit)) gDirectory.MarkSet(key);
    if (platform::TakeUserSet(cbStartPrompt)) gDirectory.MarkSet(Key::kStartPrompt);
    gDirectory.Heading = FromQString(edHeading->text());
    gDirectory.AsOfPrefix = FromQString(edAsOfPrefix->text());
    gDirectory.AsOfDate = FromQString(edAsOfDate->text());
    gDirectory.Season = FromQString(edSeason->text());
    gDirectory.Division = FromQString(edDivision->text());
    gDirectory.Type = FromQString(edVenue->text());
    gDirectory.StartPrompt = cbStartPrompt->isChecked() ? 1 : 0;
    gDirectory.TabStops = cbTabStops->isChecked() ? 1 : 0;
    // Comes after the marks and all the values are in gDirectory, since it is what writes them to
    // the profile.
    gDirectory.SaveProfile();
    accept();
}

void TformMoxDirOptions::btnCancelClick() { reject(); }

// Also acts as OK: the edits are saved and the dialog closes, so they can't be cancelled
// afterwards.
void TformMoxDirOptions::btnStyleOptionsClick() {
    StartViewerSettings();
    btnOkayClick();
}

// Returns nothing about how the dialog was closed; accepted changes reach the caller through
// gDirectory.
void ShowDirectoryOptionsDialog(QWidget* owner) {
    TformMoxDirOptions dlg(owner);
    dlg.exec();
}

}  // namespace moxtn
