/*
 * Ties nine edits to their stored settings and option fields through one table. Load copies
 * settings into the edits, Fill copies edits into the options, and ConnectConfTab gives each edit
 * an exit handler that stores its text. The constructor must have created the nine edits before
 * these loops follow the member pointers.
 */
#include "frame/qt/MainTabConf.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "frame/MainOptions.h"
#include "frame/MainSettings.h"
#include "frame/qt/MainWindow.h"
#include "frame/qt/MoxWidgets.h"

namespace moxtn {

namespace {

// The edits with their stored settings and their fields of the options.
struct ConfSetting {
    // The reference is bound, not read, when the table is built, and the member pointers name no
    // particular tab; each use applies them to an object, as in conf_->*(s.edit). A new setting
    // needs a row here and its edit created in the constructor.
    const TextPreference& pref;
    QLineEdit* MainTabConf::*edit;
    std::string MainOptions::*field;
};
const ConfSetting kConfSettings[] = {
    {pref::kConfName, &MainTabConf::edConfName, &MainOptions::confName},
    {pref::kConfAbb, &MainTabConf::edConfAbb, &MainOptions::confAbb},
    {pref::kConfVenue, &MainTabConf::edConfVenue, &MainOptions::confVenue},
    {pref::kConfDivision, &MainTabConf::edConfDivision, &MainOptions::confDivision},
    {pref::kConfSeason, &MainTabConf::edConfSeason, &MainOptions::confSeason},
    {pref::kConfSinglesEntries, &MainTabConf::edConfSinglesEntries, &MainOptions::confSinglesEntries},
    {pref::kConfSinglesMin, &MainTabConf::edConfSinglesMin, &MainOptions::confSinglesMin},
    {pref::kConfDoublesEntries, &MainTabConf::edConfDoublesEntries, &MainOptions::confDoublesEntries},
    {pref::kConfDoublesMin, &MainTabConf::edConfDoublesMin, &MainOptions::confDoublesMin},
};

}  // namespace

MainTabConf::MainTabConf(QWidget* parent) : QWidget(parent) {
    setObjectName("tbConf");
    auto* outer = new QVBoxLayout(this);
    auto* fl = new QFormLayout();
    edConfName = new QLineEdit(this);
    edConfName->setObjectName("edConfName");
    edConfName->setMaxLength(50);
    edConfAbb = MakeEdit(this, "edConfAbb", 100);
    // Qt applies the limit to text set by code too: a stored abbreviation of 12 characters would
    // show its first 10, and Fill would pass on those 10.
    edConfAbb->setMaxLength(10);
    edConfVenue = MakeEdit(this, "edConfVenue", 100);
    edConfVenue->setMaxLength(10);
    edConfDivision = MakeEdit(this, "edConfDivision", 100);
    edConfDivision->setMaxLength(10);
    edConfSeason = MakeEdit(this, "edConfSeason", 100);
    edConfSeason->setMaxLength(10);
    fl->addRow("Conference name:", edConfName);
    fl->addRow("Conference abbreviation:", edConfAbb);
    fl->addRow("Venue (Men/Women):", edConfVenue);
    fl->addRow("Division (I,II,III,...):", edConfDivision);
    fl->addRow("Season:", edConfSeason);
    outer->addLayout(fl);

    auto* groups = new QHBoxLayout();
    groups->addWidget(MakeEditPairGroup(this, "Singles leaders",
                                        {"# of entries:", "edConfSinglesEntries", edConfSinglesEntries},
                                        {"Min. # of decisions:", "edConfSinglesMin", edConfSinglesMin}));
    groups->addWidget(MakeEditPairGroup(this, "Doubles leaders",
                                        {"# of entries:", "edConfDoublesEntries", edConfDoublesEntries},
                                        {"Min. # of decisions:", "edConfDoublesMin", edConfDoublesMin}));
    groups->addStretch(1);
    outer->addLayout(groups);
    outer->addStretch(1);
}

void MainTabConf::Load(const MainSettings& settings) {
    for (const ConfSetting& s : kConfSettings) SetEditText(this->*(s.edit), settings.Read(s.pref));
}

// Takes the text as it stands, even before the edit is left. Blanks stay: a name typed as " ABC "
// reaches the options with them, while its exit handler stores "ABC".
void MainTabConf::Fill(MainOptions& o) const {
    for (const ConfSetting& s : kConfSettings) o.*(s.field) = EditText(this->*(s.edit));
}

// ---------------------------------------------------------------- handlers

void TformMain::ConnectConfTab() {
    // Each edit stores its text without the blanks and control characters
    // around it when it is left (the edit keeps its text); the venue is
    // normalised first.
    for (const ConfSetting& s : kConfSettings) {
        QLineEdit* ed = conf_->*(s.edit);
        if (ed == conf_->edConfVenue) {
            new ExitFilter(ed, [this] { edConfVenueExit(); });
            continue;
        }
        // p holds the address of the setting itself, so the handler, which runs long after this
        // loop, does not depend on the loop variable.
        new ExitFilter(ed, [this, ed, p = &s.pref] { Store(*p, TrimBlanksAndControls(EditText(ed))); });
    }
}

// The normalised venue goes back into the edit before it is stored, so a later Fill passes on the
// same form that was saved.
void TformMain::edConfVenueExit() {
    const std::string venue = NormalizeConfVenue(EditText(conf_->edConfVenue));
    SetEditText(conf_->edConfVenue, venue);
    Store(pref::kConfVenue, venue);
}

}  // namespace moxtn
