// The main window's start-up in an empty folder, the settings it loads from
// the directory INI, its option handlers and the change of season directory.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "FrameQtFixture.h"
#include "frame/EditFile.h"
#include "frame/FormShells.h"
#include "frame/Launchers.h"
#include "frame/MainWindow.h"
#include "frame/MoxWidgets.h"
#include "frame/ReportCommands.h"
#include "frame/ReportWindow.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/MainOptions.h"
#include "season/MoxUtilities.h"

using namespace moxtn;

class MainWindowTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        FrameHooks().showDirectoryOptions = [this](MoxWindow* owner) {
            ++optionsShown;
            optionsOwner = owner;
        };
    }

    std::string DirIni(const char* section, const char* key) {
        return platform::IniReadString(gConfig.dirIniPath, section, key, "<missing>");
    }

    int optionsShown = 0;
    MoxWindow* optionsOwner = reinterpret_cast<MoxWindow*>(1);
};

TEST_F(MainWindowTest, FirstStartInAnEmptyFolder) {
    TformMain main;
    main.FormCreate();

    EXPECT_EQ(main.progDir, start);
    EXPECT_EQ(ReadFile(start + "/moxtn.ini"), "[MoxConfig]\r\nDirGames=" + start +
                                                  "/samples\r\nFixedFont=Lucida Sans Typewriter\r\n"
                                                  "[Report]\r\nFont=Lucida Sans Typewriter\r\n");
    // The season directory with its folders and a full default profile,
    // written before any option handler wrote into it.
    std::string ini = ReadFile(start + "/samples/tngames.ini");
    EXPECT_EQ(ini.rfind("[Options]\r\nHeading=\r\nTeam=\r\nAsOfPrefix=Through games of\r\n"
                        "StartPrompt=1\r\n[Venue]\r\nType=\r\nDivision=\r\nSeason=\r\n"
                        "[Game]\r\nBoxFormat=0\r\nDateFormat=0\r\n[Season]\r\nGbgFormat=2\r\n",
                        0),
              0u)
        << ini;
    for (const char* dir :
         {"/samples/reports", "/samples/html", "/career-w", "/career-w/reports", "/career-w/html", "/live"})
        EXPECT_TRUE(std::filesystem::is_directory(start + dir)) << dir;

    // No heading and the prompt on: the general options were asked for,
    // without an owner, before the window was shown.
    EXPECT_EQ(optionsShown, 1);
    EXPECT_EQ(optionsOwner, nullptr);
    EXPECT_TRUE(boxes.Calls().empty());

    EXPECT_EQ(main.windowTitle().toStdString(), "The Tallivar For Tennis  Version 1.23.00");
    EXPECT_EQ(Find<QLabel>(main, "lblDirectory")->text().toStdString(), start + "/samples");
    EXPECT_EQ(Find<QLabel>(main, "lblSeasonTeam")->text().toStdString(), "No team selected");
    EXPECT_EQ(main.careerGender, "WOMENS");
    EXPECT_EQ(main.careerDir, start + "/career-w");
    EXPECT_EQ(main.includeMode, 0);
    EXPECT_EQ(Find<MoxRadioGroup>(main, "rgSeasonInclude")->ItemIndex(), 0);
    EXPECT_TRUE(Find<MoxRadioGroup>(main, "rgSeasonInclude")->Button(6)->isEnabled());  // "Selected matches"
    EXPECT_EQ(gDiagnostics.level, 4);
    EXPECT_EQ(Find<QTabWidget>(main, "pgMain")->currentWidget(), Find<QWidget>(main, "tbUtils"));
    EXPECT_EQ(std::string(BaseDirBuffer), start);

    const MainOptions& o = GetMainOptions();
    EXPECT_EQ(o.careerDir, start + "/career-w");
    EXPECT_TRUE(o.postSeason);
    EXPECT_EQ(o.tmTopNat, 20);
    EXPECT_EQ(o.indTopReg, 100);
    EXPECT_EQ(o.confSinglesEntries, "10");
}

TEST_F(MainWindowTest, CareerChoiceAndStartPrompt) {
    struct Case {
        const char* menWomen;
        const char* profile;
        const char* gender;
        const char* folder;
        int options;
    } cases[] = {
        {"MENS", "[Options]\r\nHeading=Tennis\r\nStartPrompt=0\r\n", "MENS", "/career-m", 0},
        {"Mens", "[Options]\r\nHeading=Tennis\r\nStartPrompt=1\r\n", "WOMENS", "/career-w", 1},
        {"mens", "[Options]\r\nHeading=\r\nStartPrompt=0\r\n", "WOMENS", "/career-w", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menWomen);
        std::filesystem::create_directories(start + "/samples");
        WriteFile(start + "/samples/tngames.ini", c.profile);
        WriteFile(start + "/moxtn.ini", std::string("[Career]\r\nMenWomen=") + c.menWomen + "\r\n");
        optionsShown = 0;
        TformMain main;
        main.FormCreate();
        EXPECT_EQ(main.careerGender, c.gender);
        EXPECT_EQ(main.careerDir, start + c.folder);
        EXPECT_EQ(optionsShown, c.options);
        EXPECT_EQ(Find<QLabel>(main, "lblCareerMW")->text().toStdString(),
                  std::string(c.gender) + " career files are selected");
    }
}

TEST_F(MainWindowTest, SeasonOptionsFollowTheDirectoryIni) {
    TformMain main;
    main.FormCreate();

    struct Case {
        const char* ini;
        std::function<void(TformMain&)> check;
    } cases[] = {
        {"[Season]\r\nSortBy=uni\r\nPostSeason=y\r\nVsRanked=Yes\r\nMiscInfo=Y\r\n",
         [](TformMain& m) {
             EXPECT_TRUE(Find<QRadioButton>(m, "rbSeasonSortByName")->isChecked());
             EXPECT_FALSE(Find<QCheckBox>(m, "cbPostSeason")->isChecked());
             EXPECT_FALSE(Find<QCheckBox>(m, "cbVsRanked")->isChecked());
             EXPECT_TRUE(Find<QCheckBox>(m, "cbMiscInfo")->isChecked());
         }},
        {"[Season]\r\nSortBy=Flt\r\n[Game]\r\nDateFormat=7\r\nDoublesOne=5\r\n",
         [](TformMain& m) {
             EXPECT_TRUE(Find<QRadioButton>(m, "rbSeasonSortByFlt")->isChecked());
             EXPECT_EQ(Find<MoxRadioGroup>(m, "rgDateFormat")->ItemIndex(), 1);
             EXPECT_TRUE(Find<QCheckBox>(m, "cbDoublesOneDefault")->isChecked());
         }},
        {"[Game]\r\nDateFormat=-3\r\n[Season]\r\nIndPages=Y\r\nTmTopNat=abc\r\n",
         [](TformMain& m) {
             EXPECT_EQ(Find<MoxRadioGroup>(m, "rgDateFormat")->ItemIndex(), -1);
             EXPECT_TRUE(Find<QCheckBox>(m, "cbHtmlIndPages")->isChecked());
             EXPECT_FALSE(Find<QPushButton>(m, "btnHtmlCopy")->isEnabled());
             EXPECT_EQ(Find<QLineEdit>(m, "edTmTopNat")->text().toStdString(), "abc");
             EXPECT_EQ(GetMainOptions().tmTopNat, 0);
         }},
        {"[Options]\r\nTeam=ZZ\r\n",
         [](TformMain& m) { EXPECT_EQ(Find<QLabel>(m, "lblSeasonTeam")->text().toStdString(), "ZZ"); }},
        {"[Options]\r\nTeam=\"   \"\r\n",
         [](TformMain& m) { EXPECT_EQ(Find<QLabel>(m, "lblSeasonTeam")->text().toStdString(), "No team selected"); }},
        {"[Html]\r\nTop=mytop.htm\r\n[Conf]\r\nName=Big Ten\r\nSinglesMin=3\r\n",
         [](TformMain& m) {
             EXPECT_EQ(std::string(TopHtmlName), "mytop.htm");
             EXPECT_EQ(std::string(BotHtmlName), "bot.htm");
             EXPECT_EQ(Find<QLineEdit>(m, "edConfName")->text().toStdString(), "Big Ten");
             EXPECT_EQ(GetMainOptions().confSinglesMin, "3");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteFile(gConfig.dirIniPath, c.ini);
        gDirectory.ActivateDirectory();
        c.check(main);
    }

    // A loaded box that changes state writes its value back; "Y" stays "Y".
    WriteFile(gConfig.dirIniPath, "[Season]\r\nPostSeason=N\r\n");
    main.RefreshSeasonOptions();
    EXPECT_FALSE(Find<QCheckBox>(main, "cbPostSeason")->isChecked());
    Find<QCheckBox>(main, "cbPostSeason")->setChecked(true);
    EXPECT_EQ(DirIni("Season", "PostSeason"), "Y");

    // A team of the teams list is shown with its name.
    TeamRecord team{};
    std::strcpy(team.id, "AB12");
    std::strcpy(team.name, "Alpha Beta");
    gDirectory.teams.Add(team);
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=AB12\r\n");
    main.RefreshSeasonOptions();
    EXPECT_EQ(Find<QLabel>(main, "lblSeasonTeam")->text().toStdString(), "AB12 - Alpha Beta");
}

// Loading the options sets each control as a click would, its handler
// running when its state changes, and writes nothing: not a value in the
// form the control stores it (a text that is no stored form, a number past
// a choice's last item), not one the window's rules change (two venue boxes
// both checked). The window shows what the file's values mean; the file
// keeps its bytes through the start, the first activation and each reload,
// and a save of the profile afterwards writes only what it changed.
TEST_F(MainWindowTest, LoadingOptionsShowsThemAndWritesNothing) {
    struct Case {
        const char* what;
        const char* ini;  // the directory INI before the program starts
        // The controls as the load leaves them: the sort order, the date
        // format and box-score format choices, the boxes checked.
        const char* sortBy;
        int dateFormat;
        int gbgFormat;
        std::vector<const char*> checked;
    } const cases[] = {
        {"a profile without season options",
         "[Options]\r\nHeading=Test\r\n",
         "rbSeasonSortByName",
         0,
         2,
         {"cbPostSeason", "cbVsRanked", "cbMiscInfo", "cbCarInd"}},
        {"stored values other than the defaults",
         "[Options]\r\nHeading=Test\r\n[Season]\r\nSortBy=Uni\r\nPostSeason=N\r\nVsRanked=N\r\nMiscInfo=N\r\n"
         "IncludeCareer=Y\r\nSquash=Y\r\nTmTopNat=abc\r\nGbgFormat=0\r\n[Game]\r\nDateFormat=1\r\n",
         "rbSeasonSortByUni",
         1,
         0,
         {"cbSeasonCareer", "cbSquash", "cbCarInd"}},
        {"texts that are not exactly the stored forms",
         "[Options]\r\nHeading=Test\r\n[Season]\r\nSortBy=uni\r\nPostSeason=y\r\nVsRanked=Yes\r\nGbgFormat=-3\r\n"
         "[Game]\r\nDoublesOne=5\r\nDateFormat=7\r\n",
         "rbSeasonSortByName",  // "uni" is no stored form: the name order
         1,  // past the last item: the last
         -1,  // below 0: none
         {"cbMiscInfo", "cbDoublesOneDefault", "cbCarInd"}},  // any number but 0 checks the box
        {"both venue boxes stored checked",
         "[Options]\r\nHeading=Test\r\n[Season]\r\nSquash=Y\r\nSandvb=Y\r\n",
         "rbSeasonSortByName",
         0,
         2,
         {"cbPostSeason", "cbVsRanked", "cbMiscInfo", "cbSandvb", "cbCarInd"}},
    };
    const char* const kBoxes[] = {"cbPostSeason",   "cbVsRanked", "cbMiscInfo",          "cbSeasonCareer",
                                  "cbSquash",       "cbSandvb",   "cbDoublesOneDefault", "cbHtmlConfOnly",
                                  "cbHtmlIndPages", "cbCarInd"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(start + "/samples");
        std::filesystem::create_directories(start + "/samples");
        WriteFile(start + "/samples/tngames.ini", c.ini);
        {
            TformMain main;
            main.FormCreate();
            EXPECT_EQ(ReadFile(gConfig.dirIniPath), c.ini);
            main.FormActivate();
            main.ReloadSettings();
            EXPECT_EQ(ReadFile(gConfig.dirIniPath), c.ini);
            EXPECT_TRUE(Find<QRadioButton>(main, c.sortBy)->isChecked());
            EXPECT_EQ(Find<MoxRadioGroup>(main, "rgDateFormat")->ItemIndex(), c.dateFormat);
            EXPECT_EQ(Find<MoxRadioGroup>(main, "rgSeasonGbgFormat")->ItemIndex(), c.gbgFormat);
            for (const char* box : kBoxes)
                EXPECT_EQ(Find<QCheckBox>(main, box)->isChecked(), std::ranges::count(c.checked, std::string(box)) > 0)
                    << box;
            // A save of the profile (another current team) writes the team
            // alone: the choices stay as the file holds them.
            gDirectory.Team = "NEW";
            gDirectory.MarkSet(MoxDirectory::ProfileKey::kTeam);
            gDirectory.SaveProfile();
            std::string saved = c.ini;
            saved.replace(saved.find("Heading=Test\r\n"), 14, "Heading=Test\r\nTeam=NEW\r\n");
            EXPECT_EQ(ReadFile(gConfig.dirIniPath), saved);
        }
        std::filesystem::remove(start + "/moxtn.ini");
    }
}

TEST_F(MainWindowTest, VenueBoxesExcludeEachOtherAndPickTheCareerFolder) {
    TformMain main;
    main.FormCreate();
    Find<QCheckBox>(main, "cbSandvb")->setChecked(true);
    EXPECT_EQ(main.careerDir, start + "/career-wv");
    Find<QCheckBox>(main, "cbSquash")->setChecked(true);
    EXPECT_FALSE(Find<QCheckBox>(main, "cbSandvb")->isChecked());
    EXPECT_EQ(DirIni("Season", "Sandvb"), "N");
    EXPECT_EQ(DirIni("Season", "Squash"), "Y");
    EXPECT_EQ(main.careerDir, start + "/career-wq");
    EXPECT_TRUE(std::filesystem::is_directory(start + "/career-wq/reports"));
    EXPECT_TRUE(GetMainOptions().squash);
    Find<QCheckBox>(main, "cbSquash")->setChecked(false);
    EXPECT_EQ(main.careerDir, start + "/career-w");
    EXPECT_FALSE(GetMainOptions().squash || GetMainOptions().sandvb);
}

TEST_F(MainWindowTest, CareerFilesNewestFirst) {
    std::filesystem::create_directories(start + "/career-w");
    for (const char* name : {"2019.sea", "2021-22.sea", "2020.sea", "notes.txt"})
        WriteFile(start + "/career-w/" + name, "");
    TformMain main;
    main.FormCreate();
    ASSERT_EQ(Find<QListWidget>(main, "lbCareerFiles")->count(), 3);
    EXPECT_EQ(Find<QListWidget>(main, "lbCareerFiles")->item(0)->text().toStdString(), "2021-22");
    EXPECT_EQ(Find<QListWidget>(main, "lbCareerFiles")->item(2)->text().toStdString(), "2019");
}

TEST_F(MainWindowTest, OptionHandlersStoreAsTheyChange) {
    TformMain main;
    main.FormCreate();

    Find<QRadioButton>(main, "rbSeasonSortByUni")->setChecked(true);
    EXPECT_EQ(DirIni("Season", "SortBy"), "Uni");
    EXPECT_EQ(GetMainOptions().sortBy, kSortByUni);
    Find<QCheckBox>(main, "cbDoublesOneDefault")->setChecked(true);
    EXPECT_EQ(DirIni("Game", "DoublesOne"), "1");
    Find<MoxRadioGroup>(main, "rgDateFormat")->SetItemIndex(1);
    EXPECT_EQ(DirIni("Game", "DateFormat"), "1");
    Find<MoxRadioGroup>(main, "rgSeasonInclude")->SetItemIndex(3);
    EXPECT_EQ(main.includeMode, 3);
    EXPECT_EQ(GetMainOptions().includeMode, 3);

    // Edits store their text when the focus moves to another control, not
    // when another window takes it.
    Find<QLineEdit>(main, "edIndTopNat")->setText("25");
    FocusOut(Find<QLineEdit>(main, "edIndTopNat"), Qt::ActiveWindowFocusReason);
    EXPECT_EQ(DirIni("Season", "IndTopNat"), "<missing>");
    FocusOut(Find<QLineEdit>(main, "edIndTopNat"), Qt::TabFocusReason);
    EXPECT_EQ(DirIni("Season", "IndTopNat"), "25");
    EXPECT_EQ(GetMainOptions().indTopNat, 25);

    Find<QLineEdit>(main, "edConfAbb")->setText("  BT \t");
    FocusOut(Find<QLineEdit>(main, "edConfAbb"), Qt::MouseFocusReason);
    EXPECT_EQ(DirIni("Conf", "Abb"), "BT");
    EXPECT_EQ(Find<QLineEdit>(main, "edConfAbb")->text().toStdString(), "  BT \t");

    // An emptied web setting gets its default back.
    Find<QLineEdit>(main, "edHtmlFontFace")->setText("  ");
    FocusOut(Find<QLineEdit>(main, "edHtmlFontFace"), Qt::TabFocusReason);
    EXPECT_EQ(Find<QLineEdit>(main, "edHtmlFontFace")->text().toStdString(), "verdana");
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Html", "FontFace", ""), "verdana");
}

TEST_F(MainWindowTest, ChangeOfSeasonDirectory) {
    TformMain main;
    main.FormCreate();
    std::string other = start + "/season2";
    std::filesystem::create_directories(other);
    WriteFile(other + "/tngames.ini", "[Options]\r\nHeading=Two\r\nTeam=XYZ\r\n[Season]\r\nTeam=ABC\r\nSquash=Y\r\n");

    // Cancelled: nothing changes.
    gGame.fileName = "M1";
    files.Answer(std::nullopt);
    main.Directory1Click();
    EXPECT_EQ(Find<QLabel>(main, "lblDirectory")->text().toStdString(), start + "/samples");
    EXPECT_EQ(gGame.fileName, "M1");

    files.Answer(other);
    main.btnSelectDirClick();
    EXPECT_EQ(Find<QLabel>(main, "lblDirectory")->text().toStdString(), other);
    EXPECT_EQ(platform::IniReadPath(gConfig.programIniPath, "MoxConfig", "DirGames", ""), other);
    EXPECT_TRUE(gGame.fileName.empty());
    // The current team of the new folder's profile, whose season reports
    // the window writes; not the team last picked there ([Season] Team).
    EXPECT_EQ(Find<QLabel>(main, "lblSeasonTeam")->text().toStdString(), "XYZ");
    EXPECT_EQ(main.GetOptionsTeam(), "XYZ");
    EXPECT_TRUE(Find<QCheckBox>(main, "cbSquash")->isChecked());
    EXPECT_EQ(main.careerDir, start + "/career-wq");
    EXPECT_TRUE(std::filesystem::is_directory(other + "/reports"));
    EXPECT_EQ(optionsShown, 1);  // only the one at start

    main.FormActivate();
    EXPECT_EQ(Find<QLabel>(main, "lblSeasonTeam")->text().toStdString(), "XYZ");
}

// "Edit data files" offers the season folder's data files by kind, the
// filter built from the season folder's list of data files.
TEST_F(MainWindowTest, EditDataFilesOffersTheDataFilesOfTheSeasonFolder) {
    TformMain main;
    main.FormCreate();
    files.Answer(std::nullopt);
    main.btnEditDataClick();
    ASSERT_FALSE(files.Calls().empty());
    const ScriptedFileDialogs::Call& call = files.Calls().back();
    EXPECT_EQ(call.kind, ScriptedFileDialogs::Kind::Open);
    EXPECT_EQ(call.request.title, "Edit data files");
    EXPECT_EQ(call.request.initialDir, gDirectory.DataDirPath());
    EXPECT_EQ(call.request.filter,
              "Match files (*.xtg)|*.xtg|Directory files (*.xtd)|*.xtd|Roster files (*.xtr|*.xtr|"
              "Teams list (*.xtt)|*.xtt|All files (*.*)|*.*");
    EXPECT_TRUE(call.request.fileMustExist);
}

TEST_F(MainWindowTest, ClosingStoresThePositionOnlyInTheNormalState) {
    TformMain main;
    main.FormCreate();
    main.show();
    main.SetWindowBounds(40, 30, 640, 494);
    main.close();
    std::string pos = platform::IniReadString(gConfig.programIniPath, "Window", "Main", "");
    EXPECT_EQ(pos, "40,30,640,494");

    TformMain again;
    again.FormCreate();
    again.show();
    again.setWindowState(Qt::WindowMaximized);
    ASSERT_FALSE(again.IsNormalState());
    again.close();
    EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Window", "Main", ""), pos);
}

// Whenever the main window becomes active, through the platform's change of
// the focus window, it shows the settings as the files hold them: at its
// first showing, back from a modeless window of the program, back from a
// modal dialog, back from another program. Text typed into its focused edit
// when the focus leaves it is stored, not dropped by the reload.
TEST_F(MainWindowTest, EveryActivationShowsTheSettingsAsTheFilesHoldThem) {
    TformMain main;
    main.FormCreate();
    auto activate = [](QWidget* w) {
        w->activateWindow();
        for (int i = 0; i < 20 && QGuiApplication::focusWindow() != w->windowHandle(); ++i)
            QApplication::processEvents();
        return QGuiApplication::focusWindow() == w->windowHandle();
    };
    auto face = [&] { return Find<QLineEdit>(main, "edHtmlFontFace")->text().toStdString(); };
    auto setFace = [&](const char* value) {
        ASSERT_TRUE(platform::IniWriteString(gConfig.programIniPath, "Html", "FontFace", value));
    };

    setFace("arial");
    main.show();
    if (!activate(&main)) GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_EQ(face(), "arial");

    // Back from a modal dialog, text typed into an edit of the main window
    // before it opened kept and stored.
    QLineEdit* conf = Find<QLineEdit>(main, "edConfName");
    conf->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), conf);
    QTest::keyClicks(conf, "Valley");
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(activate(&modal));
    setFace("georgia");
    EXPECT_EQ(face(), "arial");
    modal.hide();
    ASSERT_TRUE(activate(&main));
    EXPECT_EQ(face(), "georgia");
    EXPECT_EQ(conf->text().toStdString(), "Valley");
    EXPECT_EQ(DirIni("Conf", "Name"), "Valley");

    // Back from a modeless window of the program.
    QDialog modeless(&main);
    modeless.show();
    ASSERT_TRUE(activate(&modeless));
    setFace("verdana");
    modeless.hide();
    ASSERT_TRUE(activate(&main));
    EXPECT_EQ(face(), "verdana");

    // Back from another program. The offscreen platform has no other
    // program to take the focus: its change of the focus window is sent as
    // the platform sends it, none while the other program has it.
    emit qApp->focusWindowChanged(nullptr);
    setFace("tahoma");
    EXPECT_EQ(face(), "verdana");
    emit qApp->focusWindowChanged(main.windowHandle());
    EXPECT_EQ(face(), "tahoma");
}

TEST_F(MainWindowTest, ApplicationTitleIsTheShortName) {
    // Message boxes that name no caption show the application title; it is
    // not appended to the captions of the program's windows.
    TformMain main;
    main.FormCreate();
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "MOX For Tennis");
    EXPECT_EQ(main.windowTitle().toStdString(), "The Tallivar For Tennis  Version 1.23.00");
}

TEST_F(MainWindowTest, WebFolderAndOptionsTeamFollowTheSeasonDirectory) {
    TformMain main;
    main.FormCreate();
    std::filesystem::remove_all(start + "/samples/html");
    ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Options", "Team", "ABC"));
    main.ReloadSettings();  // the window comes to the front again

    EXPECT_EQ(main.GetHtmlDir(), start + "/samples/html");
    EXPECT_TRUE(std::filesystem::is_directory(start + "/samples/html"));
    EXPECT_EQ(main.GetOptionsTeam(), "ABC");
    EXPECT_EQ(main.htmlDir, start + "/samples/html");
    EXPECT_EQ(main.optionsTeam, "ABC");
    EXPECT_EQ(GetMainOptions().htmlDir, main.htmlDir);
    EXPECT_EQ(GetMainOptions().optionsTeam, "ABC");

    ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Options", "Team", ""));
    main.ReloadSettings();  // the window comes to the front again
    EXPECT_EQ(main.GetOptionsTeam(), "");
}

TEST_F(MainWindowTest, ClosingOffersUnsavedEditorTextFirst) {
    TformMain main;
    main.FormCreate();
    main.show();
    std::string path = start + "/samples/xxlegend";
    TformMoxEditFile* editor = ShowFileEditor(&main, path, false, false);
    editor->findChild<QPlainTextEdit*>("memoLines")->setPlainText("* home match");

    // Cancel keeps the editor and with it the program open.
    boxes.Answer(MsgCancel);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Save changes?"});
    EXPECT_TRUE(platform::IniReadString(gConfig.programIniPath, "Window", "Main", "").empty());

    boxes.Answer(MsgYes);
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(ReadFile(path), "* home match\r\n");
    EXPECT_FALSE(platform::IniReadString(gConfig.programIniPath, "Window", "Main", "").empty());
}

TEST_F(MainWindowTest, OptionGroupsKeepTheirNaturalHeight) {
    TformMain main;
    main.FormCreate();
    main.show();
    Find<QTabWidget>(main, "pgMain")->setCurrentWidget(Find<QWidget>(main, "tbManual"));
    QApplication::processEvents();
    EXPECT_LE(Find<MoxRadioGroup>(main, "rgDateFormat")->height(),
              Find<MoxRadioGroup>(main, "rgDateFormat")->sizeHint().height());
    Find<QTabWidget>(main, "pgMain")->setCurrentWidget(Find<QWidget>(main, "tbSeason"));
    QApplication::processEvents();
    EXPECT_LE(Find<MoxRadioGroup>(main, "rgSeasonInclude")->height(),
              Find<MoxRadioGroup>(main, "rgSeasonInclude")->sizeHint().height());
}

TEST_F(MainWindowTest, FormsOfTheRunAreCreatedOnceAfterTheMainWindow) {
    CreateApplicationForms();
    ASSERT_NE(formMain, nullptr);
    // The main window's creation handler ran before the other forms.
    EXPECT_EQ(formMain->careerGender, "WOMENS");
    EXPECT_EQ(optionsShown, 1);
    const void* forms[] = {formGameEntry,       dmodSeason,       formEdPlayer,       formEditSeason,
                           formImportEdit,      formRearrange,    formSinglesDetails, formDoublesDetails,
                           formSelectedMatches, formImportRoster, formConfDivs,       formCareerRecords,
                           formTourEntry,       formEdTeam,       formHelp,           formEditSqSeason,
                           formTourHdg,         formEditVbSeason};
    for (const void* f : forms) EXPECT_NE(f, nullptr);
    DestroyApplicationForms();
    EXPECT_EQ(formMain, nullptr);
    EXPECT_EQ(formHelp, nullptr);
}

TEST_F(MainWindowTest, LongStoredValuesAreShownAndWrittenBackWhole) {
    // Typing limits bound what the user types; a longer value already in
    // the INI is neither cut on loading nor written back cut.
    TformMain main;
    main.FormCreate();
    const std::string name(60, 'N');
    const std::string season = "2020-2021 season";
    const std::string top = "/srv/www/includes/" + std::string(90, 't') + ".htm";
    ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Conf", "Name", name));
    ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Conf", "Season", season));
    ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Html", "Top", top));
    gDirectory.LoadProfile();

    EXPECT_EQ(Find<QLineEdit>(main, "edConfName")->text().toStdString(), name);
    EXPECT_EQ(Find<QLineEdit>(main, "edConfSeason")->text().toStdString(), season);
    EXPECT_EQ(Find<QLineEdit>(main, "edHtmlTop")->text().toStdString(), top);
    for (QLineEdit* ed : {Find<QLineEdit>(main, "edConfName"), Find<QLineEdit>(main, "edConfSeason"),
                          Find<QLineEdit>(main, "edHtmlTop")})
        FocusOut(ed, Qt::TabFocusReason);
    EXPECT_EQ(DirIni("Conf", "Name"), name);
    EXPECT_EQ(DirIni("Conf", "Season"), season);
    EXPECT_EQ(DirIni("Html", "Top"), top);
}

TEST_F(MainWindowTest, LeavingATailoringEditStoresItAndAnEmptiedOneGetsItsDefaultBack) {
    TformMain main;
    main.FormCreate();
    struct Case {
        const char* edit;
        const char* key;
        std::string typed;
        std::string kept;  // in the edit, the program INI and the writers' options
        std::string MainWebSettings::*field;
    };
    const Case cases[] = {
        {"edHtmlBody", "Body", "bgcolor=\"#eeeeee\"", "bgcolor=\"#eeeeee\"", &MainWebSettings::body},
        {"edHtmlFontFace", "FontFace", "  \t", "verdana", &MainWebSettings::fontFace},
        {"edHtmlFontSmall", "FontSmall", "", "1", &MainWebSettings::fontSmall},
        {"edHtmlFontHdg", "FontHdg", "+2", "+2", &MainWebSettings::fontHdg},
        {"edHtmlStatBgColor", "StatBgColor", "#123456", "#123456", &MainWebSettings::statBgColor},
        {"edHtmlStatTextColor", "StatTextColor", " ", "#ffffff", &MainWebSettings::statTextColor},
        {"edHtmlStatTable", "StatTable", "", "border=0 cellspacing=5", &MainWebSettings::statTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        QLineEdit* ed = Find<QLineEdit>(main, c.edit);
        ed->setText(QString::fromStdString(c.typed));
        FocusOut(ed, Qt::TabFocusReason);
        EXPECT_EQ(ed->text().toStdString(), c.kept);
        EXPECT_EQ(platform::IniReadString(gConfig.programIniPath, "Html", c.key, "<missing>"), c.kept);
        main.FillMainOptions();
        EXPECT_EQ(GetMainOptions().web.*(c.field), c.kept);
    }
}

TEST_F(MainWindowTest, LeavingAThresholdOrConferenceEditStoresItsText) {
    // The thresholds are stored as typed and read as numbers; the conference
    // settings are stored trimmed while the edit keeps what was typed.
    TformMain main;
    main.FormCreate();
    struct Case {
        const char* edit;
        const char* section;
        const char* key;
        std::string typed;
        std::string stored;
        int MainOptions::*number;  // the writers' reading, when a number
        int read;
    };
    const Case cases[] = {
        {"edTmTopNat", "Season", "TmTopNat", "abc", "abc", &MainOptions::tmTopNat, 0},
        {"edTmTopReg", "Season", "TmTopReg", "25 teams", "25 teams", &MainOptions::tmTopReg, 25},
        {"edIndTopNat", "Season", "IndTopNat", "", "", &MainOptions::indTopNat, 0},
        {"edIndTopReg", "Season", "IndTopReg", "150x", "150x", &MainOptions::indTopReg, 150},
        {"edConfName", "Conf", "Name", "  Valley Conference \t", "Valley Conference", nullptr, 0},
        {"edConfAbb", "Conf", "Abb", "VC", "VC", nullptr, 0},
        {"edConfDivision", "Conf", "Division", " III", "III", nullptr, 0},
        {"edConfSeason", "Conf", "Season", "2024-25  ", "2024-25", nullptr, 0},
        {"edConfSinglesEntries", "Conf", "SinglesEntries", "\t12", "12", nullptr, 0},
        {"edConfSinglesMin", "Conf", "SinglesMin", "   ", "", nullptr, 0},
        {"edConfDoublesEntries", "Conf", "DoublesEntries", "8", "8", nullptr, 0},
        {"edConfDoublesMin", "Conf", "DoublesMin", " 3 ", "3", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        QLineEdit* ed = Find<QLineEdit>(main, c.edit);
        ed->setText(QString::fromStdString(c.typed));
        FocusOut(ed, Qt::TabFocusReason);
        EXPECT_EQ(DirIni(c.section, c.key), c.stored);
        EXPECT_EQ(ed->text().toStdString(), c.typed);
        if (c.number) {
            EXPECT_EQ(GetMainOptions().*(c.number), c.read);
        }
    }
}

TEST_F(MainWindowTest, LongSeasonDirectoryKeepsTheWindowSize) {
    TformMain main;
    main.FormCreate();
    std::string other = start + "/" + std::string(100, 'd') + "/" + std::string(100, 'e');
    std::filesystem::create_directories(other);
    files.Answer(other);
    main.Directory1Click();
    EXPECT_EQ(Find<QLabel>(main, "lblDirectory")->text().toStdString(), other);
    EXPECT_LE(main.minimumSizeHint().width(), 640);
}

TEST_F(MainWindowTest, WindowIconIsFoundWhateverTheCaseOfItsName) {
    // A file copied from Windows keeps its own case of the name.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(start + "/MOXTN.ICO"), "PNG"));
    QApplication::setWindowIcon(QIcon());
    {
        TformMain main;
        EXPECT_FALSE(QApplication::windowIcon().pixmap(8, 8).isNull());
    }
    QApplication::setWindowIcon(QIcon());
}

TEST_F(MainWindowTest, HiddenCommandsStayDisabledAndEveryVisibleCommandIsEnabled) {
    TformMain main;
    main.FormCreate();
    // Two buttons of the form are hidden and carry no behaviour.
    const char* hidden[] = {"btnSeasonXml", "btnRearrange"};
    WriteFile(gConfig.dirIniPath, "[Season]\r\nIndPages=N\r\n");
    main.RefreshSeasonOptions();
    for (const char* name : hidden) {
        SCOPED_TRACE(name);
        QPushButton* b = Find<QPushButton>(main, name);
        EXPECT_TRUE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
    }
    for (QPushButton* b : main.findChildren<QPushButton*>()) {
        if (b->isHidden()) continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isEnabled());
    }
}

TEST_F(MainWindowTest, WaitCursorComesBackWhenARunThrows) {
    try {
        WaitCursorScope cursor;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        throw std::runtime_error("writer failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, SeasonResultsAsksForATeamThenWritesAndShowsTheReport) {
    TformMain main;
    main.FormCreate();
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    boxes.Answer(MsgOk);
    main.btnSeasonResultsClick();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a team."});
    EXPECT_FALSE(std::filesystem::exists(gConfig.ReportFilePath("team.res")));

    TeamRecord team{};
    SetField(team.id, "NSU");
    SetField(team.name, "North State");
    gDirectory.teams.Add(team);
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=NSU\r\n");
    main.ReloadSettings();  // the window comes to the front again
    main.btnSeasonResultsClick();
    const std::string text = ReadFile(gConfig.ReportFilePath("team.res"));
    EXPECT_NE(text.find("North State Season Results"), std::string::npos);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Find<QLabel>(main, "lblStatus")->text().toStdString(), "Complete");
}

TEST_F(MainWindowTest, SeasonStatisticsOpensInTheViewerOrInAReportWindow) {
    TformMain main;
    main.FormCreate();
    boxes.Answer(MsgOk);
    Find<QPushButton>(main, "btnSeasonStats")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select a team."});
    EXPECT_FALSE(std::filesystem::exists(gConfig.ReportFilePath("team.ind")));

    TeamRecord team{};
    SetField(team.id, "NSU");
    SetField(team.name, "North State");
    gDirectory.teams.Add(team);
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=NSU\r\n");
    main.ReloadSettings();  // the window comes to the front again
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=1\r\n");
    Find<QPushButton>(main, "btnSeasonStats")->click();
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0].program, ViewerProgramPath());
    EXPECT_EQ(processes.Starts()[0].args, std::vector<std::string>{gConfig.ReportFilePath("team.ind")});
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("team.ind")).find("North State Season Statistics"), std::string::npos);

    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    Find<QPushButton>(main, "btnSeasonStats")->click();
    EXPECT_EQ(processes.Starts().size(), 1u);
    TformReport* report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<TformReport*>(w); r && r->isVisible()) report = r;
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), "Season Statistics");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Find<QLabel>(main, "lblStatus")->text().toStdString(), "Complete");
    report->close();

    // With tab stops on the report opens in a report window, never in the
    // viewer, and holds tab-separated lines.
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=1\r\n");
    gDirectory.TabStops = 1;
    Find<QPushButton>(main, "btnSeasonStats")->click();
    gDirectory.TabStops = 0;
    EXPECT_EQ(processes.Starts().size(), 1u);
    report = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<TformReport*>(w); r && r->isVisible()) report = r;
    ASSERT_NE(report, nullptr);
    EXPECT_NE(ReadFile(gConfig.ReportFilePath("team.ind")).find("SINGLES\tOverall\t"), std::string::npos);
    report->close();
}

TEST_F(MainWindowTest, ConferenceVenueIsStoredNormalised) {
    TformMain main;
    main.FormCreate();
    QLineEdit* venue = Find<QLineEdit>(main, "edConfVenue");
    const std::pair<const char*, const char*> cases[] = {
        {"women", "WOMENS"}, {" m ", "MENS"}, {"Wx", "WOMENS"}, {"coed", "COED"}, {"   ", ""}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        venue->setText(typed);
        FocusOut(venue, Qt::TabFocusReason);
        EXPECT_EQ(DirIni("Conf", "Venue"), stored);
        EXPECT_EQ(venue->text().toStdString(), stored);
        EXPECT_EQ(GetMainOptions().confVenue, stored);
    }
}

TEST_F(MainWindowTest, ConferenceSiteIsGeneratedAndViewedFromTheConferenceTab) {
    TformMain main;
    main.FormCreate();
    const std::string page = gConfig.dataDir + "/html/confstat.htm";
    // Before any site was generated the view command says it could not open
    // the page.
    boxes.Answer(MsgOk);
    Find<QPushButton>(main, "btnHtmlViewConf")->click();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error running " + page});
    EXPECT_TRUE(processes.Documents().empty());

    for (const char* id : {"HAW", "FAL"}) {
        TeamRecord team{};
        SetField(team.id, id);
        SetField(team.name, std::string(id) + " College");
        team.confteam = 1;
        gDirectory.teams.Add(team);
    }
    MoxtnGame g;
    SetField(g.team[0].id, "HAW");
    SetField(g.team[1].id, "FAL");
    g.league = 1;
    ASSERT_TRUE(g.Save("M1"));
    Find<QLineEdit>(main, "edConfName")->setText("Valley Conference");
    main.FillMainOptions();
    // The user's choices: home matches only, career W-L shown.
    main.SetIncludeChoice(kIncludeHome);
    Find<QCheckBox>(main, "cbSeasonCareer")->setChecked(true);
    boxes.Answer(MsgOk);
    Find<QPushButton>(main, "btnConfHtml")->click();
    EXPECT_EQ(boxes.Texts().back(), "Generated HTML in directory " + gConfig.dataDir + "/html");
    const std::string index = ReadFile(page);
    EXPECT_NE(index.find("<title>Valley Conference  --  Statistics</title>"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"haw.htm\">HAW College</a>"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(gConfig.dataDir + "/html/m1.htm"));
    EXPECT_TRUE(std::filesystem::is_regular_file(gConfig.dataDir + "/html/fal.htm"));
    // Everything the run changed is back.
    EXPECT_EQ(main.includeMode, kIncludeHome);
    EXPECT_EQ(Find<MoxRadioGroup>(main, "rgSeasonInclude")->ItemIndex(), kIncludeHome);
    EXPECT_TRUE(Find<QCheckBox>(main, "cbSeasonCareer")->isChecked());
    EXPECT_EQ(DirIni("Season", "IncludeCareer"), "Y");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Find<QLabel>(main, "lblStatus")->text().toStdString(), "Complete");

    Find<QPushButton>(main, "btnHtmlViewConf")->click();
    EXPECT_EQ(processes.Documents(), std::vector<std::string>{page});
}

// The web pages' view commands say, with the page, that no browser was
// found when no program takes it: at once when it cannot be handed over, or
// when the desktop's opener finds none later. A browser that fails is an
// error running the page.
TEST_F(MainWindowTest, PageViewsSayWhenNoBrowserTakesThePage) {
    TformMain main;
    main.FormCreate();
    const std::string html = main.GetHtmlDir();
    for (const char* button : {"btnHtmlView", "btnHtmlViewConf"}) {
        const std::string page = html + (std::string(button) == "btnHtmlView" ? "/teamstat.htm" : "/confstat.htm");
        const std::string noBrowser = "No program to open web pages was found, so " + page +
                                      " cannot be shown. Install a web browser to view it.";
        WriteFile(page, "<html></html>");
        const struct {
            const char* what;
            bool handedOver;
            DocumentFailure later;
            std::string text;
        } cases[] = {
            {"the opener finds no browser", true, DocumentFailure::NoProgram, noBrowser},
            {"no opener", false, DocumentFailure::NoProgram, noBrowser},
            {"the browser fails", true, DocumentFailure::Failed, "Error running " + page},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(button) + ", " + c.what);
            processes.Clear();
            processes.SetResult(c.handedOver);
            boxes.Clear();
            boxes.Answer(MsgOk);
            Find<QPushButton>(main, button)->click();
            EXPECT_EQ(processes.Documents(), std::vector<std::string>{page});
            EXPECT_EQ(boxes.Texts().size(), c.handedOver ? 0u : 1u);
            processes.FailOpenedDocuments(c.later);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
        }
    }
    processes.SetResult(true);
}

TEST_F(MainWindowTest, FailedSettingsWriteIsShownAndLogged) {
    TformMain main;
    main.FormCreate();
    ASSERT_TRUE(Find<QCheckBox>(main, "cbPostSeason")->isChecked());
    const std::string before = ReadFile(gConfig.dirIniPath);
    platform::SimulateSaveFailures(1);
    Find<QCheckBox>(main, "cbPostSeason")->setChecked(false);
    platform::SimulateSaveFailures(0);
    const std::string message = "Settings not saved: " + gConfig.dirIniPath + ": disk full";
    EXPECT_EQ(Find<QLabel>(main, "lblStatus")->text().toStdString(), message);
    EXPECT_EQ(ReadFile(gConfig.dirIniPath), before);
    gDiagnostics.Close();
    EXPECT_NE(ReadFile(start + "/moxdiag.log").find(message), std::string::npos);

    // The next write that works is stored as usual.
    Find<QCheckBox>(main, "cbPostSeason")->setChecked(true);
    Find<QCheckBox>(main, "cbPostSeason")->setChecked(false);
    EXPECT_EQ(DirIni("Season", "PostSeason"), "N");
}

// Text typed into an edit that stores itself when left is stored when the
// main window closes and when a command runs from its keyboard shortcut,
// neither of which takes the focus from the edit.
TEST_F(MainWindowTest, TypedTextIsStoredOnCloseAndBeforeACommand) {
    auto focusInto = [](TformMain& main, QLineEdit* edit) {
        main.show();
        QApplication::setActiveWindow(&main);
        main.activateWindow();
        if (!QTest::qWaitForWindowActive(&main)) return false;
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == edit;
    };

    {
        TformMain main;
        main.FormCreate();
        QLineEdit* venue = Find<QLineEdit>(main, "edConfVenue");
        if (!focusInto(main, venue)) GTEST_SKIP() << "the platform does not activate windows";
        venue->setText("women");
        ASSERT_NE(DirIni("Conf", "Venue"), "WOMENS");  // not stored while typing
        main.close();
        EXPECT_EQ(DirIni("Conf", "Venue"), "WOMENS");
    }
    {
        TformMain main;
        main.FormCreate();
        QLineEdit* venue = Find<QLineEdit>(main, "edConfVenue");
        EXPECT_EQ(venue->text().toStdString(), "WOMENS");
        ASSERT_TRUE(focusInto(main, venue));
        venue->setText("men");
        const int shownBefore = optionsShown;  // start-up may show the options too
        Find<QPushButton>(main, "btnSeasonGeneral")->click();
        EXPECT_EQ(optionsShown, shownBefore + 1);
        EXPECT_EQ(DirIni("Conf", "Venue"), "MENS");
        EXPECT_EQ(QApplication::focusWidget(), venue);
        main.close();
    }
}

// What the teams list holds wrong shows once the directory is open, and
// what a report left out stays in the status line after it.
TEST_F(MainWindowTest, TheStatusLineKeepsWhatARunLeftOut) {
    std::filesystem::create_directories(start + "/samples");
    WriteFile(start + "/samples/xxteams.xtt",
              "<tnteams>\r\n  <team id=\"NSU\" name=\"North State\"/>\r\n  <team id=\"OPP\" name=\"Opponent\"/>\r\n"
              "  <team id=\"NSU\" name=\"North State again\"/>\r\n</tnteams>\r\n");
    TformMain main;
    main.FormCreate();
    QLabel* status = Find<QLabel>(main, "lblStatus");
    EXPECT_EQ(status->text().toStdString(), "1 team id listed more than once: NSU (only its first entry counts)");
    EXPECT_EQ(gDirectory.teams.Count(), 3);

    for (const char* id : {"M1", "M2"}) {
        MoxtnGame g;
        SetField(g.team[0].id, "OPP");
        SetField(g.team[1].id, "NSU");
        ASSERT_TRUE(g.Save(id));
    }
    const std::string m2 = ReadFile(gConfig.dataDir + "/M2.xtg");
    WriteFile(gConfig.dataDir + "/M2.xtg", m2.substr(0, m2.size() / 2));
    WriteFile(gConfig.dirIniPath, "[Options]\r\nTeam=NSU\r\n");
    main.ReloadSettings();  // the window comes to the front again
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    main.btnSeasonResultsClick();
    EXPECT_EQ(status->text().toStdString(), "Complete, 1 match left out: M2 (could not be read to its end)");
    gDiagnostics.Close();
    EXPECT_NE(
        ReadFile(start + "/moxdiag.log").find("Season results: 1 match left out: M2 (could not be read to its end)"),
        std::string::npos);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<TformReport*>(w)) r->close();
}
