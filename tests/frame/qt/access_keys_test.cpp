// Every window of the program answers each access key with one control:
// two captions with the same underlined letter would make Alt+letter only
// move the focus between them.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "GameEntryFixture.h"
#include "frame/MoxLists.h"
#include "frame/qt/BackupForms.h"
#include "frame/qt/CareerRecordsDialog.h"
#include "frame/qt/ConfDivs.h"
#include "frame/qt/Dialogs.h"
#include "frame/qt/EdPlayer.h"
#include "frame/qt/EditFile.h"
#include "frame/qt/EditTeam.h"
#include "frame/qt/HelpWindow.h"
#include "frame/qt/ImportForms.h"
#include "frame/qt/MainWindow.h"
#include "frame/qt/PlayerEdit.h"
#include "frame/qt/ReportWindow.h"
#include "frame/qt/RosterEditor.h"
#include "frame/qt/RosterMaint.h"
#include "frame/qt/SeasonEditors.h"
#include "frame/qt/SelectedMatchesForm.h"
#include "frame/qt/TeamPickers.h"
#include "frame/qt/TourEntry.h"
#include "frame/qt/TourHeadings.h"
#include "frame/qt/TourTeamDialog.h"
#include "match/qt/DetailsForms.h"
#include "tests/support/AccessKeys.h"

using namespace moxtn;

class AccessKeysTest : public GameEntryTest {};

TEST_F(AccessKeysTest, EveryWindowGivesEachKeyToOneControl) {
    EveryWindowData data(gConfig.dataDir);

    using Make = std::function<std::unique_ptr<QWidget>()>;
    const struct {
        const char* window;
        Make make;
    } cases[] = {
        {"main window",
         [] {
             auto main = std::make_unique<TformMain>();
             main->FormCreate();
             return std::unique_ptr<QWidget>(std::move(main));
         }},
        {"results entry", [&] { return std::unique_ptr<QWidget>(new TformGameEntry); }},
        {"tournament entry", [&] { return std::unique_ptr<QWidget>(new TformTourEntry(nullptr, entry.get())); }},
        {"singles details", [] { return std::unique_ptr<QWidget>(new TformSinglesDetails); }},
        {"doubles details", [] { return std::unique_ptr<QWidget>(new TformDoublesDetails); }},
        {"tournament team", [] { return std::unique_ptr<QWidget>(new TformEdTeam); }},
        {"tournament headings", [] { return std::unique_ptr<QWidget>(new TformTourHdg); }},
        {"help", [] { return std::unique_ptr<QWidget>(new TformHelp); }},
        {"roster maintenance", [] { return std::unique_ptr<QWidget>(new TformMoxRmaint(nullptr, &gDirectory.teams)); }},
        {"roster editor", [&] { return std::unique_ptr<QWidget>(new TformMoxRoster(nullptr, &data.roster)); }},
        {"roster player",
         [&] { return std::unique_ptr<QWidget>(new TformMoxPlEdit(nullptr, &data.player, &data.team)); }},
        {"line-up player", [] { return std::unique_ptr<QWidget>(new TformEdPlayer); }},
        {"team information", [&] { return std::unique_ptr<QWidget>(new TformMoxEditTeam(nullptr, &data.team)); }},
        {"team picker", [] { return std::unique_ptr<QWidget>(new TformSelectTeam(nullptr)); }},
        {"match picker", [] { return std::unique_ptr<QWidget>(new TformMoxSelGame(nullptr)); }},
        {"backup", [] { return std::unique_ptr<QWidget>(new TformMoxBackup(nullptr)); }},
        {"restore", [] { return std::unique_ptr<QWidget>(new TformMoxRestore(nullptr)); }},
        {"about", [] { return std::unique_ptr<QWidget>(new TformMoxAbout(nullptr)); }},
        {"general options", [] { return std::unique_ptr<QWidget>(new TformMoxDirOptions(nullptr)); }},
        {"text editor", [&] { return std::unique_ptr<QWidget>(new TformMoxEditFile(nullptr, false, data.textFile)); }},
        {"input prompt", [] { return std::unique_ptr<QWidget>(new TformMoxInputField(nullptr)); }},
        {"match import", [] { return std::unique_ptr<QWidget>(new TformImportEdit); }},
        {"rearrange", [] { return std::unique_ptr<QWidget>(new TformRearrange); }},
        {"roster import", [] { return std::unique_ptr<QWidget>(new TformImportRoster); }},
        {"report window",
         [&] { return std::unique_ptr<QWidget>(new TformReport(nullptr, "Report", "", &data.reportLines)); }},
        {"report window while editing",
         [&] {
             auto report = std::make_unique<TformReport>(nullptr, "Report", "", &data.reportLines);
             report->findChild<QPushButton*>("btnEdit")->click();
             return std::unique_ptr<QWidget>(std::move(report));
         }},
        {"tennis season editor", [] { return std::unique_ptr<QWidget>(new TformEditSeason); }},
        {"squash season editor", [] { return std::unique_ptr<QWidget>(new TformEditSqSeason); }},
        {"beach volleyball season editor", [] { return std::unique_ptr<QWidget>(new TformEditVbSeason); }},
        {"selected matches", [] { return std::unique_ptr<QWidget>(new TformSelectedMatches); }},
        {"conference divisions", [] { return std::unique_ptr<QWidget>(new TformConfDivs); }},
        {"career records", [] { return std::unique_ptr<QWidget>(new TformCareerRecords); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(testsupport::AccessKeyClashes(*window).join("\n").toStdString(), "");
    }
}

// The check itself: a clash on one page or between a page and the window,
// none between two pages of one tab widget, none for "&&".
TEST(AccessKeyCheck, FindsKeysSharedByControlsOnScreenTogether) {
    QWidget window;
    window.setObjectName("window");
    auto* done = new QPushButton("&Done", &window);
    done->setObjectName("btnDone");
    auto* tabs = new QTabWidget(&window);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, "&First");
    tabs->addTab(second, "&Second");
    new QPushButton("&Apply", first);
    new QPushButton("&Apply", second);
    new QPushButton("Fish && &Chips", first);
    new QPushButton("&&Co", second);
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(), "");

    (new QPushButton("&Delete team", first))->setObjectName("btnDelete");
    (new QPushButton("Fir&st team", second))->setObjectName("btnFirst");
    EXPECT_EQ(testsupport::AccessKeyClashes(window).join("\n").toStdString(),
              "window: Alt+D of btnDone \"&Done\" and btnDelete \"&Delete team\"\n"
              "window: Alt+S of btnFirst \"Fir&st team\" and qt_tabwidget_tabbar \"&Second\"");
}
