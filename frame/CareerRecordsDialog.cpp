/*
 * Lets the user set the sizes and minimums of the career and season leader lists, keeps them in
 * the career folder's settings file and starts the two reports. ShowCareerRecordsDialog binds the
 * season objects, loads the settings, runs the dialog and saves, in that order. Both groups share
 * the same helpers: GroupEdits names the widgets of one group, ReadGroup and WriteGroup convert
 * between widgets and settings, and TakeGroupUserSet notes what the user touched. The widgets hold
 * the current values, so a report uses what is on screen even before it is saved. settingsDir and
 * settingsTaken tie a save to the folder and the values of the last load.
 */
#include "frame/CareerRecordsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "common/ToInt.h"
#include "frame/ReportCommands.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"
#include "platform/qt/LimitedEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserSet.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxWindowPos.h"
#include "stats/Season.h"

namespace moxtn {

namespace {

// The edits of one group, in the order of RecordsGroupSettings.
struct GroupEdits {
    // Bindings fills this struct by position. The six edits have the same type, so the compiler
    // does not notice two of them swapped; keep the order here and in both Bindings lists alike.
    QLineEdit* singlesWins = nullptr;
    QLineEdit* singlesPct = nullptr;
    QLineEdit* doublesWins = nullptr;
    QLineEdit* doublesPct = nullptr;
    QLineEdit* singlesMin = nullptr;
    QLineEdit* doublesMin = nullptr;
    QCheckBox* html = nullptr;
};

// Creates the widgets of one group and returns them through e. The prefix keeps object names apart
// between the groups: "Car" and "SinglesWins" give "edCarSinglesWins". The box owns the widgets
// through Qt's parent link, so e holds plain pointers.
QGroupBox* BuildGroup(QWidget* parent, const char* caption, const char* prefix, GroupEdits& e) {
    auto* box = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(box);
    auto edit = [&](const char* what) {
        return NewLimitedEdit(box, (std::string("ed") + prefix + what).c_str(), 4, 50);
    };
    e.singlesWins = edit("SinglesWins");
    e.singlesPct = edit("SinglesPct");
    e.doublesWins = edit("DoublesWins");
    e.doublesPct = edit("DoublesPct");
    e.singlesMin = edit("SinglesMin");
    e.doublesMin = edit("DoublesMin");
    e.html = new QCheckBox("Include in HTML", box);
    e.html->setObjectName(QString("cb") + prefix + "Html");
    // Each entry is one grid row. The wins lists have no minimum, which the null pointer says, and
    // the loop then leaves columns 3 and 4 of that row empty.
    const struct {
        const char* caption;
        QLineEdit* count;
        QLineEdit* min;
    } rows[] = {{"Singles wins", e.singlesWins, nullptr},
                {"Singles WL pct", e.singlesPct, e.singlesMin},
                {"Doubles wins", e.doublesWins, nullptr},
                {"Doubles WL pct", e.doublesPct, e.doublesMin}};
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(new QLabel(row.caption, box), r, 0);
        grid->addWidget(new QLabel("# players:", box), r, 1);
        grid->addWidget(row.count, r, 2);
        if (row.min) {
            grid->addWidget(new QLabel("minimum wins:", box), r, 3);
            grid->addWidget(row.min, r, 4);
        }
        ++r;
    }
    // After the four rows r is 4, so the check box gets a row of its own below them and spans the
    // first three columns.
    grid->addWidget(e.html, r, 0, 1, 3);
    return box;
}

int EditInt(const QLineEdit* edit) { return ToInt(FromQString(edit->text()).c_str()); }

// The values are given by position and six of them are ints, so this order must follow the members
// of RecordsGroupSettings; a swapped pair would still compile.
RecordsGroupSettings ReadGroup(const GroupEdits& e) {
    return {EditInt(e.singlesWins), EditInt(e.singlesPct), EditInt(e.doublesWins), EditInt(e.doublesPct),
            EditInt(e.singlesMin),  EditInt(e.doublesMin), e.html->isChecked()};
}

void WriteGroup(const GroupEdits& e, const RecordsGroupSettings& s) {
    auto set = [](QLineEdit* edit, int v) { edit->setText(QString::number(v)); };
    set(e.singlesWins, s.numSinglesWins);
    set(e.singlesPct, s.numSinglesPct);
    set(e.doublesWins, s.numDoublesWins);
    set(e.doublesPct, s.numDoublesPct);
    set(e.singlesMin, s.minSinglesPct);
    set(e.doublesMin, s.minDoublesPct);
    e.html->setChecked(s.includeHtml);
    (void)platform::TakeUserSet(e.html);  // filled: a click before is forgotten
}

// Notes the fields of a group the user set since they were filled.
void TakeGroupUserSet(const GroupEdits& e, TformCareerRecords& dialog, bool careerGroup) {
    // The index in this array is the field number given to MarkRecordsSettingSet: doublesPct, for
    // example, is field 3. Reordering it would mark the wrong setting.
    QLineEdit* const edits[] = {e.singlesWins, e.singlesPct, e.doublesWins, e.doublesPct, e.singlesMin, e.doublesMin};
    // Six edits and the check box make seven fields. A field added to the settings but not here
    // stops the build instead of going unmarked.
    static_assert(std::size(edits) + 1 == kRecordsGroupFields);
    for (int field = 0; field < static_cast<int>(std::size(edits)); ++field)
        if (platform::TakeUserSet(edits[field]))
            MarkRecordsSettingSet(dialog.settingsTaken, dialog.settingsDir, careerGroup, field);
    // The check box is the last field, number 6, and is handled apart because it is not a
    // QLineEdit.
    if (platform::TakeUserSet(e.html))
        MarkRecordsSettingSet(dialog.settingsTaken, dialog.settingsDir, careerGroup, kRecordsGroupFields - 1);
}

}  // namespace

// The edits of each group; a member of the dialog, so it may name them.
struct TformCareerRecords::Bindings {
    static GroupEdits Career(const TformCareerRecords& d) {
        return {d.edCarSinglesWins, d.edCarSinglesPct, d.edCarDoublesWins, d.edCarDoublesPct,
                d.edCarSinglesMin,  d.edCarDoublesMin, d.cbCarHtml};
    }
    static GroupEdits Season(const TformCareerRecords& d) {
        return {d.edSeaSinglesWins, d.edSeaSinglesPct, d.edSeaDoublesWins, d.edSeaDoublesPct,
                d.edSeaSinglesMin,  d.edSeaDoublesMin, d.cbSeaHtml};
    }
};

TformCareerRecords::TformCareerRecords(QWidget* owner) : MoxForm<QDialog>(owner) {
    setObjectName("formCareerRecords");
    setWindowTitle("Career/season records");
    // Locals serve only to collect the widgets from BuildGroup. The pointers are copied into the
    // members because Bindings puts a GroupEdits together from those whenever it is needed.
    GroupEdits car{}, sea{};
    QGroupBox* careerBox = BuildGroup(this, "Career records", "Car", car);
    QGroupBox* seasonBox = BuildGroup(this, "Season records", "Sea", sea);
    edCarSinglesWins = car.singlesWins;
    edCarSinglesPct = car.singlesPct;
    edCarDoublesWins = car.doublesWins;
    edCarDoublesPct = car.doublesPct;
    edCarSinglesMin = car.singlesMin;
    edCarDoublesMin = car.doublesMin;
    cbCarHtml = car.html;
    edSeaSinglesWins = sea.singlesWins;
    edSeaSinglesPct = sea.singlesPct;
    edSeaDoublesWins = sea.doublesWins;
    edSeaDoublesPct = sea.doublesPct;
    edSeaSinglesMin = sea.singlesMin;
    edSeaDoublesMin = sea.doublesMin;
    cbSeaHtml = sea.html;
    platform::WatchClicks(cbCarHtml);
    platform::WatchClicks(cbSeaHtml);
    btnCareerRecords = new QPushButton("&Career records", this);
    btnCareerRecords->setObjectName("btnCareerRecords");
    btnSeasonRecords = new QPushButton("&Season records", this);
    btnSeasonRecords->setObjectName("btnSeasonRecords");
    btnOk = new QPushButton("&Done", this);
    btnOk->setObjectName("btnOk");
    connect(btnCareerRecords, &QPushButton::clicked, this, &TformCareerRecords::btnCareerRecordsClick);
    connect(btnSeasonRecords, &QPushButton::clicked, this, &TformCareerRecords::btnSeasonRecordsClick);
    connect(btnOk, &QPushButton::clicked, this, &TformCareerRecords::btnOkClick);
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout();
    groups->addWidget(careerBox);
    groups->addWidget(seasonBox);
    layout->addLayout(groups);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnCareerRecords);
    buttons->addWidget(btnSeasonRecords);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
    // Fills the edits with the default settings, so they hold numbers even before a career folder
    // has been loaded.
    SetSettings(CareerRecordSettings{});
}

CareerRecordSettings TformCareerRecords::Settings() const {
    // Read from the widgets at each call, with no stored copy that could fall behind what the user
    // typed.
    return {ReadGroup(Bindings::Career(*this)), ReadGroup(Bindings::Season(*this))};
}

void TformCareerRecords::SetSettings(const CareerRecordSettings& s) {
    WriteGroup(Bindings::Career(*this), s.career);
    WriteGroup(Bindings::Season(*this), s.season);
}

// Moves the user's marks from the widgets into settingsTaken; the flag tells the career group from
// the season group, whose field numbers are the same.
void TformCareerRecords::TakeUserSet() {
    TakeGroupUserSet(Bindings::Career(*this), *this, true);
    TakeGroupUserSet(Bindings::Season(*this), *this, false);
}

// The result is not looked at after exec(), so Done and closing the window both lead to the same
// save.
void TformCareerRecords::btnOkClick() { done(1); }

void TformCareerRecords::btnCareerRecordsClick() {
    // This report needs the totals and the seasons; the season report below needs the seasons
    // alone. Before ShowCareerRecordsDialog has set the pointers, a click does nothing.
    if (!career || !seasons) return;
    const RecordsGroupSettings s = Settings().career;
    // A report that is not written says so in a message.
    (void)WriteAndShowReport(this, "career.rec", "Career Records", [&](const std::string& path, std::string* error) {
        return WriteCareerRecordsReport(GetMainOptions(), *career, *seasons, path, s, error);
    });
}

void TformCareerRecords::btnSeasonRecordsClick() {
    if (!seasons) return;
    const RecordsGroupSettings s = Settings().season;
    // A report that is not written says so in a message.
    (void)WriteAndShowReport(this, "season.rec", "Season Records", [&](const std::string& path, std::string* error) {
        return WriteSeasonRecordsReport(GetMainOptions(), *seasons, path, s, error);
    });
}

void LoadCareerRecordSettings(TformCareerRecords* dialog) {
    if (!dialog) return;
    // The folder is remembered here and the save uses this copy, so the values go back to where
    // they were read even if the option changes while the dialog is open.
    dialog->settingsDir = GetMainOptions().careerDir;
    // The read fills settingsTaken before SetSettings changes the widgets, so the baseline and the
    // shown values come from the same reading.
    dialog->SetSettings(ReadCareerRecordSettings(dialog->settingsDir, &dialog->settingsTaken));
}

bool SaveCareerRecordSettings(TformCareerRecords* dialog) {
    // An empty folder name means there is nowhere to save to; this returns false without a
    // message, unlike a failed write.
    if (!dialog || dialog->settingsDir.empty()) return false;
    // Must come before the write, which gets the marks through settingsTaken. A field retyped with
    // the value it already had could otherwise not be told from an untouched one.
    dialog->TakeUserSet();
    std::string error;
    if (WriteCareerRecordSettings(dialog->settingsDir, dialog->Settings(), &error, &dialog->settingsTaken)) return true;
    const std::string message = platform::SettingsNotSavedMessage(CareerRecordSettingsPath(dialog->settingsDir), error);
    GetMainOptions().ShowStatus(message);
    ShowMessage(message);
    return false;
}

// The dialog keeps the addresses of both season objects after this returns, so they must live as
// long as its buttons can be used.
void ShowCareerRecordsDialog(TformCareerRecords* dialog, MoxtnSeason& careerSeasons, MoxtnSeason& careerTotals) {
    if (!dialog) return;
    dialog->seasons = &careerSeasons;
    dialog->career = &careerTotals;
    RestoreWindowPosition(*dialog, "CareerSeason");
    LoadCareerRecordSettings(dialog);
    dialog->exec();
    (void)SaveCareerRecordSettings(dialog);  // a failed save is said on the status line and in a message
    // Done whether or not the settings could be saved.
    SaveWindowPosition(*dialog, "CareerSeason");
}

}  // namespace moxtn
