/*
 * Builds the live-update box and ties each of its text edits to one stored setting. The
 * constructor lays out the rows from a LiveGroupLook, and AddEdit records each edit with its
 * setting in edits_, the list that ReadSettings and TextOf walk. ReadSettings fills the edits,
 * leaving one stores it, and Ftp and PageOptions take what the widgets show at that moment. The
 * buttons merely raise signals, so the sending is left to the owner.
 */
#include "frame/LiveUpdateGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frame/EntryWidgets.h"
#include "frame/MoxWidgets.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserSet.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"

namespace moxtn {

namespace {

// Settings are told apart by address, so a copy of kLiveFtpPassword would be treated as an
// ordinary setting and miss the password path.
bool IsPassword(const TextPreference* setting) { return setting == &pref::kLiveFtpPassword; }

}  // namespace

LiveUpdateGroup::LiveUpdateGroup(const LiveGroupLook& look, QWidget* parent) : QGroupBox(look.title, parent) {
    if (look.objectName) setObjectName(look.objectName);
    auto* layout = new QGridLayout(this);
    int row = 0;
    // row is shared by both lambdas and the button lines below, so the order of the calls is the
    // order on screen.
    auto addRow = [&](const char* caption, QLineEdit* edit) {
        layout->addWidget(new QLabel(caption), row, 0);
        layout->addWidget(edit, row++, 1);
    };
    auto addFinal = [&] {
        cbLiveFinal = NewBox(this, look.finalCaption, "cbLiveFinal");
        layout->addWidget(cbLiveFinal, row++, 1);
    };
    for (const LiveLogoEdit& logo : look.logos) addRow(logo.caption, AddEdit(logo.name, *logo.setting, 132));
    // This test and its opposite below create the Final box exactly once, in one of two places;
    // PageOptions uses cbLiveFinal without a null check.
    if (look.finalAfterLogos) addFinal();
    edFtpHost = AddEdit("edFtpHost", pref::kLiveFtpHost, 80);
    edFtpUserid = AddEdit("edFtpUserid", pref::kLiveFtpUserid, 132);
    edFtpPassword = AddEdit("edFtpPassword", pref::kLiveFtpPassword, 80);
    edFtpPassword->setEchoMode(QLineEdit::Password);
    edFtpDirectory = AddEdit("edFtpDirectory", pref::kLiveFtpDirectory, 132);
    addRow("FTP host name:", edFtpHost);
    addRow("FTP userid:", edFtpUserid);
    addRow("FTP password:", edFtpPassword);
    addRow("Directory:", edFtpDirectory);
    if (!look.finalAfterLogos) addFinal();
    if (look.note) {
        lblNote = new QLabel(look.note, this);
        lblNote->setObjectName("lblNote");
        // The note fills column 2 beside the first four rows, whatever those hold.
        layout->addWidget(lblNote, 0, 2, 4, 1, Qt::AlignTop);
    }
    btnLive = NewButton(this, look.sendCaption, "btnLive");
    btnLiveView = NewButton(this, look.viewCaption, "btnLiveView");
    connect(btnLive, &QPushButton::clicked, this, &LiveUpdateGroup::sendClicked);
    connect(btnLiveView, &QPushButton::clicked, this, &LiveUpdateGroup::viewClicked);
    layout->addWidget(btnLive, row++, 1);
    layout->addWidget(btnLiveView, row, 1);
}

QLineEdit* LiveUpdateGroup::AddEdit(const char* name, const TextPreference& setting, int limit) {
    QLineEdit* edit = NewLimitedEdit(this, name, limit, 300);
    edits_.push_back({edit, &setting});
    // The filter keeps a reference to the setting, not a copy, so the setting must outlive the
    // edit.
    new ExitFilter(edit, [edit, &setting] { Store({edit, &setting}); });
    return edit;
}

std::string LiveUpdateGroup::Text(const QLineEdit* edit) { return FromQString(edit->text()); }

void LiveUpdateGroup::ReadSettings() {
    MainSettings& settings = GetMainSettings();
    for (const Edit& e : edits_)
        e.edit->setText(ToQString(IsPassword(e.setting) ? settings.ReadFtpPassword() : settings.Read(*e.setting)));
}

// None of the settings is a change of the match: they are written at once,
// even when the window is then cancelled, when the user typed into the
// field (even the text it showed) or its text is not the one read or last
// written (a field only passed through leaves another program's value). The
// password goes to the file only in protected form.
void LiveUpdateGroup::Store(const Edit& e) {
    // A failure is reported there.
    MainSettings& settings = GetMainSettings();
    const bool typed = platform::TakeUserSet(e.edit);
    // The password goes through its own call, which is handed the typed flag; for the other
    // settings the flag picks between Write and WriteIfChanged here.
    if (IsPassword(e.setting))
        (void)settings.SaveFtpPassword(Text(e.edit), typed);
    else if (typed)
        (void)settings.Write(*e.setting, Text(e.edit));
    else
        (void)settings.WriteIfChanged(*e.setting, Text(e.edit));
}

// Compares addresses too. A group without logo edits thus gives PageOptions empty logo names.
std::string LiveUpdateGroup::TextOf(const TextPreference& setting) const {
    for (const Edit& e : edits_)
        if (e.setting == &setting) return Text(e.edit);
    return {};
}

// The password is the plain text of the edit, not the protected form in the file.
FtpFields LiveUpdateGroup::Ftp() const {
    return {Text(edFtpHost), Text(edFtpUserid), Text(edFtpPassword), Text(edFtpDirectory)};
}

LivePageOptions LiveUpdateGroup::PageOptions() const {
    LivePageOptions options;
    options.final = cbLiveFinal->isChecked();
    options.web = GetMainOptions().web;
    options.homeLogo = TextOf(pref::kLiveHomeLogo);
    options.visLogo = TextOf(pref::kLiveVisLogo);
    return options;
}

}  // namespace moxtn
