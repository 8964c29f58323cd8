// The settings this program writes while another program saves keys of the
// same files: every writer writes only the keys this program changed, so a
// key another program saved meanwhile and this one left as read keeps the
// other's value; a key this one changed is written. The keys a writer leaves
// keep their bytes, characters the code page lacks included.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameQtFixture.h"
#include "frame/AboutAndOptions.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/LiveUpdateGroup.h"
#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "platform/core/Ini.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/TeamsList.h"
#include "stats/CareerRecords.h"
#include "tests/support/Utf16Text.h"

using namespace moxtn;

namespace {

class SettingsWritersTest : public FrameQtTest {
protected:
    void SetUp() override {
        FrameQtTest::SetUp();
        FrameHooks().showDirectoryOptions = [](MoxWindow*) {};
        UseDataFolderWithTwoTeams();
    }
};

// A key of a settings file: its file, section and name.
struct Key {
    std::function<std::string()> file;
    const char* section;
    const char* key;
};

std::string DirIni() { return gConfig.dirIniPath; }
std::string ProgramIni() { return gConfig.programIniPath; }
std::string RecordsIni() { return CareerRecordSettingsPath(GetMainOptions().careerDir); }

std::string Value(const Key& k) { return platform::IniReadString(k.file(), k.section, k.key, "<missing>"); }

// The edits of the main window that store their text when they are left.
const char* const kConfEdits[] = {
    "edConfName",           "edConfAbb",        "edConfVenue",          "edConfDivision",  "edConfSeason",
    "edConfSinglesEntries", "edConfSinglesMin", "edConfDoublesEntries", "edConfDoublesMin"};
const char* const kConfKeys[] = {"Name",           "Abb",        "Venue",          "Division",  "Season",
                                 "SinglesEntries", "SinglesMin", "DoublesEntries", "DoublesMin"};
const char* const kTailoringEdits[] = {"edHtmlBody",        "edHtmlFontFace",      "edHtmlFontSmall",
                                       "edHtmlFontMedium",  "edHtmlFontLarge",     "edHtmlFontHdg",
                                       "edHtmlStatBgColor", "edHtmlStatTextColor", "edHtmlStatTable"};
const char* const kTailoringKeys[] = {"Body",    "FontFace",    "FontSmall",     "FontMedium", "FontLarge",
                                      "FontHdg", "StatBgColor", "StatTextColor", "StatTable"};
const char* const kThresholdEdits[] = {"edTmTopNat", "edTmTopReg", "edIndTopNat", "edIndTopReg"};
const char* const kThresholdKeys[] = {"TmTopNat", "TmTopReg", "IndTopNat", "IndTopReg"};

// Every settings writer of the main program, one at a time: this program has
// read its settings (its windows show them); another program then saves
// keys this one does not change; this one writes (changing a key of its own,
// or only passing through an edit). The other program's values stand.
TEST_F(SettingsWritersTest, AnotherProgramsSaveOfAKeyThisOneDidNotChangeStands) {
    // Every conference, tailoring and threshold key saved by the other
    // program while this one's edits show the values they read.
    std::vector<std::pair<Key, std::string>> conf, tailoring, thresholds;
    for (const char* key : kConfKeys) conf.push_back({{DirIni, "Conf", key}, std::string("A's ") + key});
    for (const char* key : kTailoringKeys) tailoring.push_back({{ProgramIni, "Html", key}, std::string("A's ") + key});
    tailoring.push_back({{DirIni, "Html", "Top"}, "top2.htm"});
    tailoring.push_back({{DirIni, "Html", "Bot"}, "bot2.htm"});
    for (const char* key : kThresholdKeys) thresholds.push_back({{DirIni, "Season", key}, "33"});

    std::unique_ptr<TformMoxDirOptions> options;
    std::unique_ptr<TformCareerRecords> records;
    std::unique_ptr<TformReport> report;
    struct Writer {
        const char* what;
        std::function<void(TformMain&)> open;  // before the other program's save (may be empty)
        std::vector<std::pair<Key, std::string>> theirs;  // what the other program saves
        std::function<void(TformMain&)> write;  // this program's write
        std::vector<std::pair<Key, std::string>> mine;  // what it changed
    };
    const std::vector<Writer> writers = {
        {"the profile, saved when the current team is picked",
         nullptr,
         {{{DirIni, "Options", "Heading"}, "Heading typed in A"}, {{DirIni, "Venue", "Season"}, "2004-05"}},
         [](TformMain&) { SetCurrentTeam(gDirectory.teams, "HU"); },
         {{{DirIni, "Options", "Team"}, "HU"}}},
        {"the general options, Okay",
         [&](TformMain&) { options = std::make_unique<TformMoxDirOptions>(nullptr); },
         {{{DirIni, "Options", "Heading"}, "Heading typed in A"},
          {{DirIni, "Venue", "Season"}, "2004-05"},
          {{DirIni, "Options", "Team"}, "VC"},
          {{DirIni, "Game", "DateFormat"}, "1"},
          {{DirIni, "Season", "GbgFormat"}, "0"}},
         [&](TformMain&) {
             options->findChild<QLineEdit*>("edDivision")->setText("III");
             options->btnOkayClick();
         },
         {{{DirIni, "Venue", "Division"}, "III"}}},
        {"the general options, 'Style' report options",
         [&](TformMain&) { options = std::make_unique<TformMoxDirOptions>(nullptr); },
         {{{DirIni, "Options", "Heading"}, "Heading of A's style"}, {{DirIni, "Options", "StartPrompt"}, "0"}},
         [&](TformMain&) {
             options->findChild<QLineEdit*>("edAsOfPrefix")->setText("As of");
             options->btnStyleOptionsClick();
         },
         {{{DirIni, "Options", "AsOfPrefix"}, "As of"}}},
        {"the conference fields, passed through",
         nullptr,
         conf,
         [](TformMain& main) {
             for (const char* edit : kConfEdits) FocusOut(Find<QLineEdit>(main, edit));
         },
         {}},
        {"the HTML tailoring fields and the page top and bottom, passed through",
         nullptr,
         tailoring,
         [](TformMain& main) {
             for (const char* edit : kTailoringEdits) FocusOut(Find<QLineEdit>(main, edit));
             FocusOut(Find<QLineEdit>(main, "edHtmlTop"));
             FocusOut(Find<QLineEdit>(main, "edHtmlBot"));
         },
         {}},
        {"the ranking thresholds, passed through",
         nullptr,
         thresholds,
         [](TformMain& main) {
             for (const char* edit : kThresholdEdits) FocusOut(Find<QLineEdit>(main, edit));
         },
         {}},
        {"a conference field typed in",
         nullptr,
         {{{DirIni, "Conf", "Name"}, "Valley A2"}},
         [](TformMain& main) {
             Find<QLineEdit>(main, "edConfAbb")->setText("VAL");
             FocusOut(Find<QLineEdit>(main, "edConfAbb"));
             FocusOut(Find<QLineEdit>(main, "edConfName"));
         },
         {{{DirIni, "Conf", "Abb"}, "VAL"}}},
        {"a season switch",
         nullptr,
         {{{DirIni, "Season", "PostSeason"}, "N"}},
         [](TformMain& main) { Find<QCheckBox>(main, "cbMiscInfo")->setChecked(false); },
         {{{DirIni, "Season", "MiscInfo"}, "N"}}},
        {"the report window's margins",
         [&](TformMain&) {
             WriteFile(start + "/a.txt", "x\r\n");
             report = std::make_unique<TformReport>(nullptr, "A", start + "/a.txt", nullptr);
         },
         {{{ProgramIni, "Report", "TopMargin"}, "3"}},
         [&](TformMain&) { report->LeftMarginPlusClick(); },
         {{{ProgramIni, "Report", "LeftMargin"}, "1"}}},
        {"the career and season records settings",
         [&](TformMain&) {
             records = std::make_unique<TformCareerRecords>();
             LoadCareerRecordSettings(records.get());
         },
         {{{RecordsIni, "Career", "NumSinglesWins"}, "40"}, {{RecordsIni, "Season", "IncludeHtml"}, "1"}},
         [&](TformMain&) {
             records->findChild<QLineEdit*>("edSeaSinglesMin")->setText("2");
             EXPECT_TRUE(SaveCareerRecordSettings(records.get()));
         },
         {{{RecordsIni, "Season", "MinSinglesPct"}, "2"}}},
        {"the records settings saved again after a box clicked there was saved",
         [&](TformMain&) {
             records = std::make_unique<TformCareerRecords>();
             LoadCareerRecordSettings(records.get());
             QCheckBox* html = records->findChild<QCheckBox*>("cbSeaHtml");
             html->setChecked(false);
             html->click();  // on: saved as "1"
             EXPECT_TRUE(SaveCareerRecordSettings(records.get()));
             EXPECT_EQ(Value({RecordsIni, "Season", "IncludeHtml"}), "1");
         },
         {{{RecordsIni, "Season", "IncludeHtml"}, "0"}},
         [&](TformMain&) {
             records->findChild<QLineEdit*>("edSeaSinglesMin")->setText("2");
             EXPECT_TRUE(SaveCareerRecordSettings(records.get()));
         },
         {{{RecordsIni, "Season", "MinSinglesPct"}, "2"}}},
        {"the program settings, saved when another season folder is chosen",
         nullptr,
         {{{ProgramIni, "MoxConfig", "FixedFont"}, "Courier New"}, {{ProgramIni, "Report", "Font"}, "Courier New"}},
         [this](TformMain& main) {
             std::filesystem::create_directories(start + "/season2");
             files.Answer(start + "/season2");
             main.Directory1Click();
         },
         {{{ProgramIni, "MoxConfig", "DirGames"}, start + "/season2"}}},
    };

    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        gConfig.dataDir = start + "/samples";
        TformMain main;
        main.FormCreate();
        main.FormActivate();
        // The records settings are a file already, so that a save writes only what changed.
        ASSERT_TRUE(platform::IniWriteString(RecordsIni(), "Career", "MinSinglesPct", "30"));
        if (w.open) w.open(main);
        for (const auto& [key, value] : w.theirs)
            ASSERT_TRUE(platform::IniWriteString(key.file(), key.section, key.key, value));
        w.write(main);
        for (const auto& [key, value] : w.theirs) EXPECT_EQ(Value(key), value) << key.section << " " << key.key;
        for (const auto& [key, value] : w.mine) EXPECT_EQ(Value(key), value) << key.section << " " << key.key;
        options.reset();
        records.reset();
        report.reset();
    }
}

// A heading in a season folder's settings file of UTF-16 (either byte order,
// with or without its mark) or UTF-8 with its mark, with characters the code
// page lacks, keeps its bytes when the profile is saved (the current team
// picked) or the general options confirmed without a change to it.
TEST_F(SettingsWritersTest, AHeadingNotChangedKeepsItsCharacters) {
    const std::string heading =
        "Heading=\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE2\x82\xAC Cup";
    const auto forms = testsupport::UnicodeSettingsFileForms();
    const struct {
        const char* what;
        std::function<void()> save;
        std::string changed;  // the line the save changes, as it reads after
    } saves[] = {
        {"profile save", [] { SetCurrentTeam(gDirectory.teams, "HU"); }, "Team=HU"},
        {"general options, Okay",
         [] {
             TformMoxDirOptions options(nullptr);
             options.findChild<QLineEdit*>("edSeason")->setText("2005-06");
             options.btnOkayClick();
         },
         "Season=2005-06"},
    };
    for (const auto& form : forms) {
        for (const auto& save : saves) {
            SCOPED_TRACE(std::string(form.name) + ", " + save.what);
            const std::string before =
                "[Options]\r\n" + heading + "\r\nTeam=VC\r\nStartPrompt=0\r\n[Venue]\r\nSeason=2004-05\r\n";
            WriteFile(gConfig.dirIniPath, form.bytes(before));
            TformMain main;
            main.FormCreate();
            main.FormActivate();
            EXPECT_EQ(gDirectory.Heading,
                      "?\xF3"
                      "d? \x80 Cup");
            save.save();
            const std::string after = ReadFile(gConfig.dirIniPath);
            EXPECT_NE(after.find(form.bytes(heading).substr(form.bytes("").size())), std::string::npos);
            EXPECT_EQ(platform::IniReadString(gConfig.dirIniPath, "Options", "Heading", "-"), gDirectory.Heading);
            const std::size_t eq = save.changed.find('=');
            const char* section = save.changed.starts_with("Team") ? "Options" : "Venue";
            EXPECT_EQ(platform::IniReadString(gConfig.dirIniPath, section, save.changed.substr(0, eq), "-"),
                      save.changed.substr(eq + 1));
        }
    }
}

// Types text into an edit over what it shows, as the user does; left: the
// user then leaves it.
void Retype(QLineEdit* edit, const char* text, bool left = false) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (left) FocusOut(edit);
}

// A box clicked off and on again.
void ClickTwice(QAbstractButton* box) {
    box->click();
    box->click();
}

// The index of the team with id in the season folder's teams list.
int TeamIndex(const char* id) {
    for (int i = 0; i < gDirectory.teams.Count(); ++i)
        if (std::string(FieldText(gDirectory.teams.TeamAt(i)->id)) == id) return i;
    return -1;
}

// Every holder of settings and every way the user sets a key: this program
// (A) reads a value; another program (B) saves another; A's user sets the
// key back to the value A read (a setter's call, a pick, a folder chosen, a
// field retyped and confirmed, a box clicked). What A's user set stands.
TEST_F(SettingsWritersTest, AChoiceEqualToWhatThisProgramReadIsWrittenOverAnotherProgramsSave) {
    const std::string samples = start + "/samples";
    const std::string season2 = start + "/season2";
    std::filesystem::create_directories(season2);
    std::unique_ptr<TformMoxDirOptions> options;
    std::unique_ptr<TformCareerRecords> records;
    std::unique_ptr<TformReport> report;
    std::unique_ptr<LiveUpdateGroup> live;
    struct Choice {
        const char* what;
        Key key;
        std::string mine;  // what A reads first and sets again
        std::string theirs;  // what B saves meanwhile
        std::function<void(TformMain&)> open;  // A before B's save (may be empty)
        std::function<void(TformMain&)> set;  // A's user sets the key to mine
    };
    const auto pickHome = [](TformMain& main) {
        FrameHooks().selectTeam = [](MoxTeamsList&, MoxWindow*) { return TeamIndex("HU"); };
        main.btnSeasonTeamClick();
    };
    // The general options shown, a field set in them, OK.
    const auto inOptions = [&](const std::function<void()>& setField) {
        return [&, setField](TformMain&) {
            options = std::make_unique<TformMoxDirOptions>(nullptr);
            setField();
            options->btnOkayClick();
        };
    };
    const auto retypeInMain = [](const char* edit, const char* text) {
        return [=](TformMain& main) { Retype(Find<QLineEdit>(main, edit), text, true); };
    };
    const auto openLive = [&](TformMain&) {
        live = std::make_unique<LiveUpdateGroup>(
            LiveGroupLook{"Live", "gpLive", {}, "Final", true, nullptr, "Send", "View"}, nullptr);
        live->ReadSettings();
    };
    const auto openRecords = [&](TformMain&) {
        records = std::make_unique<TformCareerRecords>();
        LoadCareerRecordSettings(records.get());
    };
    const std::vector<Choice> choices = {
        {"a setter's call (MainSettings::Write)",
         {DirIni, "Season", "SortBy"},
         "Name",
         "Wins",
         nullptr,
         [](TformMain&) { EXPECT_TRUE(GetMainSettings().Write(pref::kSortBy, "Name")); }},
        {"the current team picked on the Season tab (the profile)",
         {DirIni, "Options", "Team"},
         "HU",
         "VC",
         nullptr,
         pickHome},
        {"the season team picked on the Season tab (MainSettings)",
         {DirIni, "Season", "Team"},
         "HU",
         "VC",
         nullptr,
         pickHome},
        {"the season folder chosen (the configuration)",
         {ProgramIni, "MoxConfig", "DirGames"},
         samples,
         season2,
         nullptr,
         [&](TformMain& main) {
             files.Answer(samples);
             main.Directory1Click();
         }},
        {"the heading retyped in the general options, OK (the profile)",
         {DirIni, "Options", "Heading"},
         "Alpha Heading",
         "Beta Heading",
         nullptr,
         inOptions([&] { Retype(options->findChild<QLineEdit*>("edHeading"), "Alpha Heading"); })},
        {"the start prompt clicked off and on in the general options, OK (the profile)",
         {DirIni, "Options", "StartPrompt"},
         "1",
         "0",
         nullptr,
         inOptions([&] { ClickTwice(options->findChild<QCheckBox*>("cbStartPrompt")); })},
        {"a conference field retyped and left (MainSettings)",
         {DirIni, "Conf", "Name"},
         "Valley",
         "Ridge",
         nullptr,
         retypeInMain("edConfName", "Valley")},
        {"a web tailoring field retyped and left (MainSettings, program settings)",
         {ProgramIni, "Html", "FontFace"},
         "arial",
         "georgia",
         nullptr,
         retypeInMain("edHtmlFontFace", "arial")},
        {"a season switch clicked off and on (MainSettings)",
         {DirIni, "Season", "PostSeason"},
         "Y",
         "N",
         nullptr,
         [](TformMain& main) { ClickTwice(Find<QCheckBox>(main, "cbPostSeason")); }},
        {"the sort order picked again (MainSettings)",
         {DirIni, "Season", "SortBy"},
         "Uni",
         "Flt",
         nullptr,
         [](TformMain& main) {
             Find<QRadioButton>(main, "rbSeasonSortByName")->click();
             Find<QRadioButton>(main, "rbSeasonSortByUni")->click();
         }},
        {"the FTP host retyped in a live update group and left (MainSettings)",
         {DirIni, "Live", "FtpHost"},
         "ftp.alpha.edu",
         "ftp.beta.edu",
         openLive,
         [&](TformMain&) { Retype(live->findChild<QLineEdit*>("edFtpHost"), "ftp.alpha.edu", true); }},
        {"the FTP password retyped in a live update group and left (MainSettings, stored protected)",
         {DirIni, "Live", "FtpPassword"},
         "alpha secret",
         "beta secret",
         openLive,
         [&](TformMain&) { Retype(live->findChild<QLineEdit*>("edFtpPassword"), "alpha secret", true); }},
        {"the report window's save folder chosen (MainSettings)",
         {ProgramIni, "Report", "SaveDir"},
         samples,
         season2,
         [&](TformMain&) {
             WriteFile(start + "/a.txt", "x\r\n");
             report = std::make_unique<TformReport>(nullptr, "A", start + "/a.txt", nullptr);
         },
         [&](TformMain&) {
             files.Answer(samples + "/a.txt");
             report->btnSaveClick();
         }},
        {"a records field retyped, the dialog closed (the records settings)",
         {RecordsIni, "Season", "MinSinglesPct"},
         "15",
         "20",
         openRecords,
         [&](TformMain&) {
             Retype(records->findChild<QLineEdit*>("edSeaSinglesMin"), "15");
             EXPECT_TRUE(SaveCareerRecordSettings(records.get()));
         }},
        {"a records switch clicked off and on, the dialog closed (the records settings)",
         {RecordsIni, "Career", "IncludeHtml"},
         "1",
         "0",
         openRecords,
         [&](TformMain&) {
             ClickTwice(records->findChild<QCheckBox*>("cbCarHtml"));
             EXPECT_TRUE(SaveCareerRecordSettings(records.get()));
         }},
    };

    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        // Each choice starts on the first season folder.
        ASSERT_TRUE(platform::IniWriteString(ProgramIni(), "MoxConfig", "DirGames", samples));
        gConfig.dataDir = samples;
        gConfig.SetDataDirectory();
        // The password is stored protected: its file's text is not what was typed.
        const bool password = std::string(c.key.key) == "FtpPassword";
        const auto save = [&](const std::string& value) {
            return password ? gConfig.WriteFtpPassword(value)
                            : platform::IniWriteString(c.key.file(), c.key.section, c.key.key, value);
        };
        ASSERT_TRUE(save(c.mine));
        TformMain main;
        main.FormCreate();
        main.FormActivate();
        if (c.open) c.open(main);
        ASSERT_TRUE(save(c.theirs));
        c.set(main);
        EXPECT_EQ(password ? gConfig.ReadFtpPassword() : Value(c.key), c.mine);
        FrameHooks().selectTeam = nullptr;
        options.reset();
        records.reset();
        report.reset();
        live.reset();
    }
}

// The focus moves to window, as the platform moves it when the user clicks
// it; false when the platform does not activate windows.
bool Activate(QWidget* window) {
    window->activateWindow();
    for (int i = 0; i < 20 && QGuiApplication::focusWindow() != window->windowHandle(); ++i)
        QApplication::processEvents();
    return QGuiApplication::focusWindow() == window->windowHandle();
}

// The season results and statistics written now name the team.
void ExpectReportsName(TformMain& main, const std::string& name, const std::string& notName) {
    main.btnSeasonResultsClick();
    const std::string results = testsupport::ReadBytes(gConfig.ReportFilePath("team.res"));
    EXPECT_NE(results.find(name + " Season Results"), std::string::npos);
    main.btnSeasonStatsClick();
    const std::string stats = testsupport::ReadBytes(gConfig.ReportFilePath("team.ind"));
    EXPECT_NE(stats.find(name), std::string::npos);
    EXPECT_EQ(results.find(notName), std::string::npos);
    EXPECT_EQ(stats.find(notName), std::string::npos);
}

// Another program changes the current team: the main window names the team
// it showed in its label, its season results and its season statistics
// until it becomes active again, and then the other program's in all three,
// whether it comes back from a modal dialog of its own that was open
// meanwhile (the general options, cancelled) or from the other program.
TEST_F(SettingsWritersTest, TheCurrentTeamOfTheLabelIsTheTeamOfTheSeasonReports) {
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    ASSERT_TRUE(platform::IniWriteString(DirIni(), "Options", "Team", "HU"));
    TformMain main;
    main.FormCreate();
    main.show();
    if (!Activate(&main)) GTEST_SKIP() << "the platform does not activate windows";
    QLabel* label = Find<QLabel>(main, "lblSeasonTeam");
    EXPECT_EQ(label->text().toStdString(), "HU - Home University");
    ExpectReportsName(main, "Home University", "Visiting College");

    {
        SCOPED_TRACE("back from a modal dialog of this program");
        ASSERT_TRUE(Activate(&main));
        TformMoxDirOptions options(&main);
        options.setWindowModality(Qt::ApplicationModal);
        options.show();
        ASSERT_TRUE(Activate(&options));
        // Another program picks the visitors while the dialog is open.
        ASSERT_TRUE(platform::IniWriteString(DirIni(), "Options", "Team", "VC"));
        options.btnCancelClick();
        EXPECT_EQ(label->text().toStdString(), "HU - Home University");
        ASSERT_TRUE(Activate(&main));
        EXPECT_EQ(label->text().toStdString(), "VC - Visiting College");
        ExpectReportsName(main, "Visiting College", "Home University");
        EXPECT_EQ(platform::IniReadString(DirIni(), "Options", "Team", ""), "VC");
    }
    {
        SCOPED_TRACE("back from another program");
        ASSERT_TRUE(Activate(&main));
        // The offscreen platform has no other program to take the focus:
        // its change of the focus window is sent as the platform sends it,
        // none while the other program has it.
        emit qApp->focusWindowChanged(nullptr);
        ASSERT_TRUE(platform::IniWriteString(DirIni(), "Options", "Team", "HU"));
        EXPECT_EQ(label->text().toStdString(), "VC - Visiting College");
        emit qApp->focusWindowChanged(main.windowHandle());
        EXPECT_EQ(label->text().toStdString(), "HU - Home University");
        ExpectReportsName(main, "Home University", "Visiting College");
    }
}

// After a change of season folder the label names the new folder's current
// team, the one its season reports take, not the team last picked there.
TEST_F(SettingsWritersTest, AfterAChangeOfFolderTheLabelNamesTheTeamOfTheReports) {
    WriteFile(start + "/Vistrel.ini", "[Vistrel]\r\nEnabled=0\r\n");
    const std::string season2 = start + "/season2";
    std::filesystem::copy(gConfig.dataDir, season2, std::filesystem::copy_options::recursive);
    WriteFile(season2 + "/tngames.ini",
              "[Options]\r\nHeading=Two\r\nTeam=VC\r\nStartPrompt=0\r\n[Season]\r\nTeam=HU\r\n");
    ASSERT_TRUE(platform::IniWriteString(DirIni(), "Options", "Team", "HU"));
    TformMain main;
    main.FormCreate();
    main.FormActivate();
    QLabel* label = Find<QLabel>(main, "lblSeasonTeam");
    EXPECT_EQ(label->text().toStdString(), "HU - Home University");

    files.Answer(season2);
    main.Directory1Click();
    ASSERT_EQ(gConfig.dataDir, season2);
    EXPECT_EQ(label->text().toStdString(), "VC - Visiting College");
    ExpectReportsName(main, "Visiting College", "Home University");
}

// Reading the settings again writes nothing: the start, every activation of
// the main window (back from a modal dialog, a modeless window, another
// program) and a reload leave each settings file's bytes as they were, with
// values in forms the program does not write (a sort order "uni", switches
// "y" and "Yes", numbers past a choice's items, both venues set, blanks and
// leading zeros).
TEST_F(SettingsWritersTest, ReadingTheSettingsAgainLeavesTheFilesAsTheyWere) {
    const std::string dirIni =
        "[Options]\r\nHeading=Odd forms\r\nTeam=hu\r\nStartPrompt=00\r\n"
        "[Game]\r\nBoxFormat=07\r\nDateFormat=7\r\nDoublesOne=5\r\n"
        "[Season]\r\nSortBy=uni\r\nGbgFormat=-3\r\nPostSeason=y\r\nVsRanked=Yes\r\nMiscInfo=N\r\n"
        "IncludeCareer=YES\r\nSquash=Y\r\nSandvb=Y\r\nTmTopNat= 020 \r\nIndPages=Y\r\n"
        "[Career]\r\nIndPages=y\r\nIndivHtml=N\r\n"
        "[Conf]\r\nName=  Valley  \r\nVenue=women\r\nSinglesEntries=abc\r\n"
        "[Html]\r\nTop=  top.htm\r\n";
    const std::string programIni = "[MoxConfig]\r\nDirGames=" + gConfig.dataDir +
                                   "\r\nFixedFont=Courier\r\n[Report]\r\nFont=Lucida Sans Typewriter\r\n"
                                   "[Career]\r\nMenWomen=Mens\r\n[Html]\r\nFontFace=\"  arial \"\r\nFontSmall=+01\r\n";
    const std::string recordsIni =
        "[Career]\r\nNumSinglesWins=007\r\nIncludeHtml=yes\r\n[Season]\r\nMinSinglesPct=-4\r\n";
    WriteFile(DirIni(), dirIni);
    WriteFile(ProgramIni(), programIni);
    // The women's career folder: "Mens" is no "MENS".
    std::filesystem::create_directories(start + "/career-wv");
    WriteFile(start + "/career-wv/tncar.ini", recordsIni);
    const auto expectUnchanged = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(ReadFile(DirIni()), dirIni);
        EXPECT_EQ(ReadFile(ProgramIni()), programIni);
        EXPECT_EQ(ReadFile(start + "/career-wv/tncar.ini"), recordsIni);
    };

    TformMain main;
    main.FormCreate();
    expectUnchanged("the start");
    ASSERT_EQ(RecordsIni(), start + "/career-wv/tncar.ini");
    main.show();
    if (!Activate(&main)) GTEST_SKIP() << "the platform does not activate windows";
    expectUnchanged("the first activation");
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(Activate(&modal));
    modal.hide();
    ASSERT_TRUE(Activate(&main));
    expectUnchanged("back from a modal dialog");
    QDialog modeless(&main);
    modeless.show();
    ASSERT_TRUE(Activate(&modeless));
    modeless.hide();
    ASSERT_TRUE(Activate(&main));
    expectUnchanged("back from a modeless window");
    emit qApp->focusWindowChanged(nullptr);
    emit qApp->focusWindowChanged(main.windowHandle());
    expectUnchanged("back from another program");
    main.ReloadSettings();
    expectUnchanged("a reload");
}

}  // namespace
