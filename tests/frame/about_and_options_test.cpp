// The general options dialog and the about box.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "FrameQtFixture.h"
#include "common/LineFiles.h"
#include "frame/AboutAndOptions.h"
#include "platform/core/Ini.h"
#include "season/MoxUtilities.h"

using namespace moxtn;

// Builds each dialog directly on the globals gDirectory and gConfig, finds its controls by object
// name and calls the button handlers itself, so no modal loop runs. The globals have to be filled
// before the dialog is constructed, because the controls are checked straight after that. What a
// button did is then read back from the dialog's result, from gDirectory and from the INI file at
// gConfig.dirIniPath. The style button is also checked through the process starts the fixture
// recorded.
class DirOptionsTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        std::filesystem::create_directories(gConfig.dataDir);
        // Both window titles are built from this short name; the name inside the about box comes
        // from gConfig.title instead.
        gConfig.shortName = "MOX For Tennis";
    }
    // An absent key comes back as "<missing>", a text no test expects, so a value that was not
    // written cannot pass as a stored one.
    std::string DirIni(const char* section, const char* key) {
        return platform::IniReadString(gConfig.dirIniPath, section, key, "<missing>");
    }
};

TEST_F(DirOptionsTest, ShowsTheProfileAndStoresItOnOk) {
    gDirectory.Heading = std::string(60, 'H');  // longer than the typing limit
    gDirectory.Season = "2026";
    gDirectory.AsOfDate = "May 1";
    gDirectory.StartPrompt = 1;
    TformMoxDirOptions dlg(nullptr);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "MOX For Tennis - general options");
    // QLineEdit's maxLength also cuts text set from code, so a plain limit on this field would
    // shorten a longer stored heading. All 60 characters must survive here and again in the INI
    // after OK.
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edHeading")->text().size(), 60);
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edAsOfDate")->text().toStdString(), "May 1");
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edAsOfPrefix")->maxLength(), 20);
    EXPECT_EQ(dlg.findChild<QLineEdit*>("edVenue")->maxLength(), 10);
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("cbStartPrompt")->isChecked());
    EXPECT_FALSE(dlg.findChild<QCheckBox*>("cbTabStops")->isChecked());
    EXPECT_TRUE(dlg.findChild<QPushButton*>("btnOkay")->isDefault());

    dlg.findChild<QLineEdit*>("edVenue")->setText(" Womens ");
    dlg.findChild<QLineEdit*>("edDivision")->setText("");
    dlg.findChild<QCheckBox*>("cbStartPrompt")->setChecked(false);
    dlg.findChild<QCheckBox*>("cbTabStops")->setChecked(true);
    dlg.btnOkayClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The edVenue field feeds Type, and the blanks around the text are kept.
    EXPECT_EQ(gDirectory.Type, " Womens ");
    EXPECT_EQ(gDirectory.TabStops, 1);
    EXPECT_EQ(DirIni("Options", "Heading"), std::string(60, 'H'));
    EXPECT_EQ(DirIni("Options", "StartPrompt"), "0");
    // Season was not edited, yet it is stored too, under Venue rather than Options.
    EXPECT_EQ(DirIni("Venue", "Season"), "2026");
    // The as-of date and the tab-stop option live only for the run.
    EXPECT_EQ(ReadFile(gConfig.dirIniPath).find("May 1"), std::string::npos);
    EXPECT_EQ(ReadFile(gConfig.dirIniPath).find("Tab"), std::string::npos);
}

TEST_F(DirOptionsTest, CancelChangesNothing) {
    gDirectory.Heading = "Old";
    TformMoxDirOptions dlg(nullptr);
    dlg.findChild<QLineEdit*>("edHeading")->setText("New");
    dlg.findChild<QLineEdit*>("edAsOfDate")->setText("today");
    dlg.findChild<QCheckBox*>("cbTabStops")->setChecked(true);
    dlg.btnCancelClick();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(gDirectory.Heading, "Old");
    EXPECT_TRUE(gDirectory.AsOfDate.empty());
    EXPECT_EQ(gDirectory.TabStops, 0);
    // The INI did not exist before, so its absence shows that neither opening the dialog nor
    // Cancel stores a profile.
    EXPECT_FALSE(std::filesystem::exists(gConfig.dirIniPath));
}

TEST_F(DirOptionsTest, StyleButtonStartsTheViewerSettingsAndStores) {
    TformMoxDirOptions dlg(nullptr);
    // The dialog is not shown, so isVisible() would be false either way; isVisibleTo() tells
    // whether the button would appear with it.
    EXPECT_EQ(dlg.findChild<QPushButton*>("btnStyleOptions")->isVisibleTo(&dlg),
              VisibleFileExists(ViewerProgramPath()));
    dlg.findChild<QLineEdit*>("edHeading")->setText("Styled");
    dlg.btnStyleOptionsClick();
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].program, ViewerProgramPath());
    EXPECT_EQ(processes.Starts()[0].args, std::vector<std::string>{"-settings"});
    EXPECT_EQ(processes.Starts()[0].workingDir, start);
    EXPECT_EQ(DirIni("Options", "Heading"), "Styled");
    // Starting the viewer settings also stores the profile and closes the dialog as accepted, just
    // as OK does.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(DirOptionsTest, AboutBoxShowsTheProductConstants) {
    gConfig.title = "The Tallivar For Tennis";
    gConfig.version = "Version 1.23.00";
    gConfig.buildDate = "May 26 2021";
    gConfig.notice = "Notice";
    gConfig.iconFileName = "moxtn.ico";
    TformMoxAbout about(nullptr);
    EXPECT_EQ(about.windowTitle().toStdString(), "About MOX For Tennis");
    EXPECT_EQ(about.findChild<QLabel*>("lblApplicationName")->text().toStdString(), "The Tallivar For Tennis");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersionId")->text().toStdString(), "Version 1.23.00, May 26 2021");
    EXPECT_EQ(about.findChild<QLabel*>("lblNotice")->text().toStdString(), "Notice");
    EXPECT_TRUE(about.findChild<QLabel*>("imgIcon")->pixmap().isNull());  // no icon file
    EXPECT_TRUE(about.findChild<QPushButton*>("btnOkay")->isDefault());
}

TEST_F(DirOptionsTest, AboutBoxFindsTheIconWhateverTheCaseOfItsName) {
    // A file copied from Windows keeps its own case of the name.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The format is given outright because QImage would otherwise choose it from the suffix. Where
    // file names are case-sensitive, "moxtn.ico" does not open this file, so the dialog has to
    // match the name ignoring case.
    ASSERT_TRUE(image.save(QString::fromStdString(start + "/MOXTN.ICO"), "PNG"));
    gConfig.iconFileName = "moxtn.ico";
    TformMoxAbout about(nullptr);
    EXPECT_FALSE(about.findChild<QLabel*>("imgIcon")->pixmap().isNull());
}
