// Configuration: INI files, start-up of a season directory, the FTP
// password, window positions, report-file helpers and the diagnostics log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "SeasonFixture.h"
#include "common/StrUtils.h"
#include "platform/core/CodePage.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxWindowPos.h"
#include "tests/support/DamagedFiles.h"
#include "tests/support/GoneProcess.h"
#include "tests/support/Utf16Text.h"
#include "tests/support/WithoutRights.h"

namespace {

class FakeWindow : public MoxWindow {
public:
    int WindowTop() const override { return top; }
    int WindowLeft() const override { return left; }
    int WindowWidth() const override { return width; }
    int WindowHeight() const override { return height; }
    void SetWindowBounds(int t, int l, int w, int h) override {
        top = t;
        left = l;
        width = w;
        height = h;
        ++moves;
    }
    bool IsNormalState() const override { return normal; }
    std::vector<MoxScreenRect> AvailableScreens() const override { return screens; }
    MoxFrameMargins FrameMargins() const override { return frame; }
    void SetWindowCaption(const std::string& c) override { caption = c; }

    int top = 1, left = 2, width = 3, height = 4, moves = 0;
    bool normal = true;
    std::vector<MoxScreenRect> screens;
    MoxFrameMargins frame;
    std::string caption;
};

class ConfigTest : public SeasonFixture {};

TEST_F(ConfigTest, FirstStartWritesProgramIniByteForByte) {
    gConfig.dataDir = root + "/samples";
    gConfig.title = "Moxtn";
    gConfig.version = "6.0";
    std::string title;
    FrameHooks().setApplicationTitle = [&](const std::string& t) { title = t; };
    FakeWindow main;
    gConfig.Initialize(&main, "moxtn.ini", "tngames.ini");

    EXPECT_EQ(ReadAll(root + "/moxtn.ini"), "[MoxConfig]\r\nDirGames=" + root +
                                                "/samples\r\nFixedFont=Lucida Sans Typewriter\r\n"
                                                "[Report]\r\nFont=Lucida Sans Typewriter\r\n");
    EXPECT_EQ(ProgramIniPath(), root + "/moxtn.ini");
    EXPECT_EQ(main.caption, "Moxtn  6.0");
    EXPECT_EQ(title, "MOX For Tennis");  // the short name, not the title
    EXPECT_EQ(gConfig.dirIniPath, root + "/samples/tngames.ini");
    EXPECT_EQ(gConfig.reportsDir, root + "/samples/reports");
    EXPECT_EQ(gConfig.htmlDir, root + "/samples/html");
}

// Opening the start folder and the season directory removes what saves cut
// off by a crash left there: hidden files of the programs' marked temporary
// names of files the program writes in that folder, whose process is gone.
// A user's look-alike (the same shape without the mark), or a name of a file
// the program writes only in another folder, stays.
TEST_F(ConfigTest, OpeningTheFoldersClearsOnlyTheProgramsOwnLeftovers) {
    const std::string dead = testsupport::GoneProcessId();
    fs::create_directories(season + "/reports");
    fs::create_directories(season + "/html");
    const struct {
        std::string file;
        bool removed;
    } cases[] = {
        {root + "/.moxtn.ini.moxtn-tmp" + dead + "_0", true},
        {root + "/.Vistrel.ini.moxtn-tmp" + dead + "_1", true},
        {root + "/.htmain.rtf.moxtn-tmp" + dead + "_0", true},  // the help files, written at the first start
        {root + "/.hthdgs.rtf.moxtn-tmp" + dead + "_0", true},
        {root + "/.moxtn.ini.tmp" + dead + "_2", false},  // no mark: the user's
        {root + "/.notes.tmp2024_1", false},
        {root + "/.notes.txt.moxtn-tmp" + dead + "_0", false},
        {root + "/.G1.xtg.moxtn-tmp" + dead + "_0", false},  // matches are not saved here
        {season + "/.G1.xtg.moxtn-tmp" + dead + "_0", true},
        {season + "/.XXTEAMS.XTT.moxtn-tmp" + dead + "_0", true},
        {season + "/.NSU.xtr.moxtn-tmp" + dead + "_3", true},
        {season + "/.NSU.xtr.tmp" + dead + "_3", false},
        {season + "/.tngames.ini.moxtn-tmp" + dead + "_0", true},
        {season + "/.divs.txt.moxtn-tmp" + dead + "_0", true},
        {season + "/.notes.txt.moxtn-tmp" + dead + "_0", false},
        {season + "/.moxtn.ini.moxtn-tmp" + dead + "_0", false},
        {season + "/reports/.team.ind.moxtn-tmp" + dead + "_0", true},
        {season + "/reports/.G1.xtg.moxtn-tmp" + dead + "_0", false},
        {season + "/reports/.notes.txt.tmp" + dead + "_1", false},
        {season + "/html/.m1.htm.moxtn-tmp" + dead + "_0", true},
        {season + "/html/.photo.jpg.moxtn-tmp" + dead + "_0", false},
        {season + "/html/.index.htm.tmp" + dead + "_4", false},
    };
    for (const auto& c : cases) WriteAll(c.file, "left");
    gConfig.dataDir = season;
    gConfig.Initialize(nullptr, "moxtn.ini", "tngames.ini");
    gDirectory.ActivateDirectory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(fs::exists(c.file), c.removed);
    }
}

TEST_F(ConfigTest, ExistingProgramIniIsReadNotRewrittenAndLongPathsAreWhole) {
    const std::string longDir = root + "/" + std::string(150, 'd');
    WriteAll(root + "/MOXTN.INI", "[MoxConfig]\r\nDirGames=" + longDir + "\r\nFixedFont=Courier\r\n");
    gConfig.Initialize(nullptr, "moxtn.ini", "tngames.ini");
    EXPECT_EQ(gConfig.dataDir, longDir);
    EXPECT_EQ(gConfig.fixedFont, "Courier");
    EXPECT_EQ(ReadAll(root + "/MOXTN.INI"), "[MoxConfig]\r\nDirGames=" + longDir + "\r\nFixedFont=Courier\r\n");

    gConfig.SaveConfig();
    gConfig.dataDir = "changed";
    gConfig.LoadConfig();
    EXPECT_EQ(gConfig.dataDir, longDir);
    EXPECT_EQ(gConfig.ProgramIniRead("Report", "Font", "?"), "Courier");
    gConfig.fixedFont = "Lucida Sans Typewriter";
}

// The full default INI of a new season directory, checked key by key: the
// profile of "Options" and "Venue", then the product's "Game" and "Season"
// keys.
const char* const kNewDirectoryIni =
    "[Options]\r\nHeading=\r\nTeam=\r\nAsOfPrefix=Through games of\r\nStartPrompt=1\r\n"
    "[Venue]\r\nType=\r\nDivision=\r\nSeason=\r\n"
    "[Game]\r\nBoxFormat=0\r\nDateFormat=0\r\n"
    "[Season]\r\nGbgFormat=2\r\n";

TEST_F(ConfigTest, NewSeasonDirectoryAtStartup) {
    gConfig.dataDir = root + "/fresh";
    bool optionsShown = false, activated = false;
    FrameHooks().showDirectoryOptions = [&](MoxWindow*) { optionsShown = true; };
    FrameHooks().directoryActivated = [&] { activated = true; };
    gDirectory.Type.clear();
    gDirectory.Season.clear();
    gDirectory.Division.clear();
    gDirectory.OpenAtStartup(nullptr);

    EXPECT_TRUE(fs::is_directory(root + "/fresh/reports"));
    EXPECT_TRUE(fs::is_directory(root + "/fresh/html"));
    EXPECT_EQ(ReadAll(root + "/fresh/tngames.ini"), kNewDirectoryIni);
    EXPECT_TRUE(optionsShown);
    EXPECT_TRUE(activated);
    EXPECT_TRUE(boxes.Calls().empty());
}

// The main window loads its settings into controls whose handlers write
// single keys; a new directory must still get the whole default file first,
// with the defaults rather than what the window showed for the last folder.
TEST_F(ConfigTest, NewDirectoryIniIsCompleteBeforeTheWindowWritesIntoIt) {
    gConfig.dataDir = root + "/fresh";
    gDirectory.Type.clear();
    gDirectory.Season.clear();
    gDirectory.Division.clear();
    int windowSaves = 0;
    FrameHooks().loadDirectorySettings = [] {
        // A check box set from code runs its click handler.
        ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Season", "Squash", "N"));
    };
    FrameHooks().saveDirectorySettings = [&](SettingsGroup& group) {
        ++windowSaves;  // the choices still shown for the previous folder
        group.SetIfChanged(pref::kDateFormat, 1);
        group.SetIfChanged(pref::kGbgFormat, 0);
    };
    gDirectory.ActivateDirectory();
    EXPECT_EQ(ReadAll(root + "/fresh/tngames.ini"),
              "[Options]\r\nHeading=\r\nTeam=\r\nAsOfPrefix=Through games of\r\nStartPrompt=1\r\n"
              "[Venue]\r\nType=\r\nDivision=\r\nSeason=\r\n"
              "[Game]\r\nBoxFormat=0\r\nDateFormat=0\r\n"
              "[Season]\r\nGbgFormat=2\r\nSquash=N\r\n");
    EXPECT_EQ(windowSaves, 0);

    // An existing file is left to the window's own choices.
    gDirectory.SaveProfile();
    EXPECT_EQ(windowSaves, 1);
    EXPECT_EQ(gConfig.DirIniRead("Game", "DateFormat", "?"), "1");
    gDirectory.ActivateDirectory();
    EXPECT_EQ(windowSaves, 1);
}

TEST_F(ConfigTest, SavedProfileWithoutTheWindowKeepsTheStoredChoices) {
    WriteAll(season + "/tngames.ini", "[Game]\r\nDateFormat=1\r\n[Season]\r\nGbgFormat=0\r\n");
    gConfig.SetDataDirectory();
    gDirectory.Heading = "Tennis";
    gDirectory.SaveProfile();
    EXPECT_EQ(gConfig.DirIniRead("Game", "DateFormat", "?"), "1");
    EXPECT_EQ(gConfig.DirIniRead("Season", "GbgFormat", "?"), "0");
    EXPECT_EQ(gConfig.DirIniRead("Game", "BoxFormat", "?"), "0");
    EXPECT_EQ(gConfig.DirIniRead("Options", "Heading", "?"), "Tennis");
}

TEST_F(ConfigTest, OptionsDialogAtStartupDependsOnPromptAndHeading) {
    struct Case {
        const char* ini;
        bool shown;
    } cases[] = {
        {"[Options]\r\nStartPrompt=0\r\nHeading=Tennis\r\n", false},
        {"[Options]\r\nStartPrompt=0\r\n", true},
        {"[Options]\r\nStartPrompt=1\r\nHeading=Tennis\r\n", true},
    };
    for (const Case& c : cases) {
        WriteAll(season + "/tngames.ini", c.ini);
        gDirectory.Heading.clear();
        bool shown = false;
        FrameHooks().showDirectoryOptions = [&](MoxWindow*) { shown = true; };
        gConfig.dataDir = season;
        gDirectory.OpenAtStartup(nullptr);
        EXPECT_EQ(shown, c.shown) << c.ini;
    }
}

TEST_F(ConfigTest, ProfileLoadAndSave) {
    WriteAll(season + "/TNGAMES.INI",
             "[options]\r\nheading = Men's Tennis\r\nTEAM=AB12\r\nAsOfPrefix=\"As of\"\r\n"
             "StartPrompt=0\r\n[Venue]\r\nType=Indoor\r\nSeason=2004\r\n[Game]\r\nBoxFormat=3\r\n");
    gConfig.SetDataDirectory();
    gDirectory.Division = "II";
    gDirectory.LoadProfile();
    EXPECT_EQ(gDirectory.Heading, "Men's Tennis");
    EXPECT_EQ(gDirectory.Team, "AB12");
    EXPECT_EQ(gDirectory.AsOfPrefix, "As of");
    EXPECT_EQ(gDirectory.StartPrompt, 0);
    EXPECT_EQ(gDirectory.Type, "Indoor");
    EXPECT_EQ(gDirectory.Season, "2004");
    EXPECT_EQ(gDirectory.Division, "II");  // missing key keeps the value held
    EXPECT_EQ(gDirectory.BoxFormat, 3);

    gDirectory.Heading = "Women's Tennis";
    gDirectory.StartPrompt = 1;
    gDirectory.SaveProfile();
    const std::string ini = season + "/TNGAMES.INI";
    EXPECT_EQ(platform::IniReadString(ini, "Options", "Heading", "?"), "Women's Tennis");
    EXPECT_EQ(platform::IniReadString(ini, "Options", "StartPrompt", "?"), "1");
    // Only what was changed is written: the key missing stays missing (it
    // reads as the value held), the others keep their own spelling.
    EXPECT_EQ(platform::IniReadString(ini, "Venue", "Division", "?"), "?");
    EXPECT_NE(ReadAll(ini).find("TEAM=AB12\r\nAsOfPrefix=\"As of\"\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(season + "/tngames.ini") && !fs::equivalent(season + "/tngames.ini", ini));
}

TEST_F(ConfigTest, WindowsFolderIsNotReadyAndLeadsToTheChooser) {
    gConfig.dataDir = "C:\\Moxtn\\Season";
    gConfig.programIniPath = root + "/moxtn.ini";
    boxes.Answer(MsgOk);
    boxes.Answer(MsgOk);  // try the fixed drive, here the home folder
    dialogs.Answer(season);
    gDirectory.ActivateDirectory();
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "Cannot access drive for C:\\Moxtn\\Season.  Please re-select a drive");
    EXPECT_EQ(boxes.Calls()[1].text, "Drive not ready - try C: drive?");
    EXPECT_EQ(boxes.Calls()[1].caption, "C:\\Moxtn\\Season");
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].request.initialDir, platform::HomeDir());
    EXPECT_EQ(gConfig.dataDir, season);
    EXPECT_TRUE(fs::exists(season + "/tngames.ini"));
    EXPECT_EQ(platform::IniReadPath(root + "/moxtn.ini", "MoxConfig", "DirGames", "?"), season);
    EXPECT_EQ(fs::current_path().string(), root);
}

TEST_F(ConfigTest, CancelledChooserKeepsTheDirectory) {
    dialogs.Answer(std::nullopt);
    EXPECT_FALSE(gDirectory.SelectDataDirectory());
    EXPECT_EQ(gConfig.dataDir, season);
    EXPECT_FALSE(fs::exists(root + "/moxtn.ini"));
}

TEST_F(ConfigTest, FtpPasswordIsStoredProtected) {
    const std::string ini = season + "/tngames.ini";
    WriteAll(ini, "[Live]\r\nFtpHost=ftp.example.org\r\nFtpPassword=old secret\r\n");
    EXPECT_EQ(gConfig.ReadFtpPassword(), "old secret");
    const std::string stored = platform::IniReadPath(ini, "Live", "FtpPassword", "");
    EXPECT_EQ(stored.rfind("enc1:", 0), 0u);
    EXPECT_EQ(ReadAll(ini).find("old secret"), std::string::npos);
    EXPECT_EQ(gConfig.ReadFtpPassword(), "old secret");

    const std::string longPassword(90, 'p');
    ASSERT_TRUE(gConfig.WriteFtpPassword(longPassword));
    EXPECT_GT(platform::IniReadPath(ini, "Live", "FtpPassword", "").size(), 132u);
    EXPECT_EQ(gConfig.ReadFtpPassword(), longPassword);

    WriteAll(ini, "[Live]\r\nFtpPassword=enc1:AAAAbroken\r\n");
    EXPECT_EQ(gConfig.ReadFtpPassword(), "");
}

// The live windows' saves of a password or a live setting say a failure
// once: a password that cannot be protected is refused with a message and
// never written (in the clear or at all), a failed write is reported as the
// settings report theirs.
TEST_F(ConfigTest, FailedPasswordAndLiveSettingWritesAreSaidOnce) {
    std::vector<std::string> reports;
    GetMainSettings().reportFailure = [&](const std::string& message) { reports.push_back(message); };
    const std::string ini = season + "/tngames.ini";
    ASSERT_TRUE(gConfig.SaveFtpPassword("first"));
    const std::string stored = ReadAll(ini);

    // The disk is full.
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(gConfig.SaveFtpPassword("second"));
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(GetMainSettings().Write(pref::kLiveFtpHost, "ftp.example.org"));
    platform::SimulateSaveFailures(0);
    const std::string full = "Settings not saved: " + PathInText(ini) + ": disk full";
    EXPECT_EQ(reports, (std::vector<std::string>{full, full}));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(ReadAll(ini), stored);

    // No key can be read or made: the password is refused, the stored one stays.
    WriteAll(root + "/nokey", "a file where the key's folder would be");
    SetProtectKeyFilePath(root + "/nokey/moxtn/key");
    reports.clear();
    EXPECT_FALSE(gConfig.SaveFtpPassword("s3cret"));
    EXPECT_EQ(boxes.Texts(),
              std::vector<std::string>{"The FTP password was not saved: it cannot be protected, as "
                                       "the key file " +
                                       root + "/nokey/moxtn/key cannot be read or created: folder does not exist."});
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(ReadAll(ini), stored);
    // An old plain password read without a key stays as it was, unannounced.
    WriteAll(ini, "[Live]\r\nFtpPassword=plain\r\n");
    boxes.Clear();
    EXPECT_EQ(gConfig.ReadFtpPassword(), "plain");
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(ReadAll(ini), "[Live]\r\nFtpPassword=plain\r\n");
    GetMainSettings().reportFailure = nullptr;
}

TEST_F(ConfigTest, WindowPositions) {
    FakeWindow w;
    w.top = 10;
    w.left = 20;
    w.width = 300;
    w.height = 200;
    SaveWindowPosition(w, "Main");
    EXPECT_EQ(ReadProgramIniString("Window", "Main", ""), "10,20,300,200");

    w.normal = false;  // maximised or minimised: the last normal position stays
    w.top = 99;
    SaveWindowPosition(w, "Main");
    EXPECT_EQ(ReadProgramIniString("Window", "Main", ""), "10,20,300,200");

    struct Case {
        const char* value;
        int top, left, width, height, moves;
    } cases[] = {
        {"10,20", 10, 20, 0, 0, 1},
        {"5,6,7,8", 5, 6, 7, 8, 1},
        {"-3,4,x,9", -3, 4, 0, 0, 1},
        {"  ", 1, 2, 3, 4, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::IniWriteString(ProgramIniPath(), "Window", "Report", c.value));
        FakeWindow r;
        RestoreWindowPosition(r, "Report");
        EXPECT_EQ(r.top, c.top) << c.value;
        EXPECT_EQ(r.left, c.left) << c.value;
        EXPECT_EQ(r.width, c.width) << c.value;
        EXPECT_EQ(r.height, c.height) << c.value;
        EXPECT_EQ(r.moves, c.moves) << c.value;
    }
}

TEST_F(ConfigTest, RestoredWindowLandsOnAVisibleScreen) {
    const MoxScreenRect primary{0, 0, 1920, 1040};
    const MoxScreenRect second{1920, 0, 1280, 1000};
    struct Case {
        MoxScreenRect saved, expected;
    } cases[] = {
        {{100, 50, 800, 600}, {100, 50, 800, 600}},  // on the primary screen
        {{2000, 100, 800, 600}, {2000, 100, 800, 600}},  // on the second screen
        {{5000, 100, 800, 600}, {1120, 100, 800, 600}},  // right of every screen
        {{100, -500, 800, 600}, {100, 0, 800, 600}},  // title bar above the top
        {{-3000, 2000, 2500, 1500}, {0, 0, 1920, 1040}},  // too big and far away
        {{2000, 600, 800, 600}, {2000, 400, 800, 600}},  // below the second screen's bottom
    };
    for (const Case& c : cases) {
        const MoxScreenRect r = FitOntoScreens(c.saved, {primary, second});
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
    FakeWindow w;
    w.screens = {primary};
    ASSERT_TRUE(platform::IniWriteString(ProgramIniPath(), "Window", "Main", "-400,5000,640,480"));
    RestoreWindowPosition(w, "Main");
    EXPECT_EQ(w.top, 0);
    EXPECT_EQ(w.left, 1280);
}

// The position is the client area's; the frame the window manager adds
// (here a 20-pixel title bar and 1-pixel borders) must stay on the screen
// too, so a client area saved at the top edge comes back below its title
// bar, and one reaching below the screen's bottom is moved up.
TEST_F(ConfigTest, RestoredWindowKeepsItsFrameOnAScreen) {
    const MoxScreenRect screen{0, 0, 1600, 1000};
    const MoxFrameMargins frame{1, 20, 1, 1};
    struct Case {
        const char* what;
        MoxScreenRect saved, expected;
    } cases[] = {
        {"whole frame on the screen", {401, 83, 788, 634}, {401, 83, 788, 634}},
        {"frame at the very top", {1, 20, 788, 634}, {1, 20, 788, 634}},
        {"title bar partly above", {401, 3, 788, 634}, {401, 20, 788, 634}},
        {"title bar wholly above", {401, -17, 788, 634}, {401, 20, 788, 634}},
        {"no size given", {5000, -5, 0, 0}, {1599, 20, 0, 0}},
        {"larger than the screen", {-50, -50, 1700, 1100}, {1, 20, 1598, 979}},
        {"bottom below the screen", {401, 500, 788, 634}, {401, 365, 788, 634}},
        {"right side off the screen", {1000, 83, 788, 634}, {811, 83, 788, 634}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MoxScreenRect r = FitOntoScreens(c.saved, {screen}, frame);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
    FakeWindow w;
    w.screens = {screen};
    w.frame = frame;
    ASSERT_TRUE(platform::IniWriteString(ProgramIniPath(), "Window", "GameEntry", "3,401,788,634"));
    RestoreWindowPosition(w, "GameEntry");
    EXPECT_EQ(w.top, 20);
    SaveWindowPosition(w, "GameEntry");
    EXPECT_EQ(ReadProgramIniString("Window", "GameEntry", ""), "20,401,788,634");
}

// Output of a helper that writes into a file opened by the configuration.
template <typename F>
std::string WrittenBy(const std::string& path, F body) {
    std::FILE* f = gConfig.OpenFile(path, "w");
    EXPECT_NE(f, nullptr);
    body(f);
    EXPECT_TRUE(gConfig.CloseFile(f));
    return SeasonFixture::ReadAll(path);
}

TEST_F(ConfigTest, ReportFileHelpers) {
    fs::create_directory(gConfig.reportsDir);
    const std::string path = gConfig.ReportFilePath("game.box");
    EXPECT_EQ(path, season + "/reports/game.box");

    struct Case {
        int size, lpi;
        const char* text;
    } fonts[] = {
        {10, 0, "<size=10>\r\n<lpi=6>\r\n"}, {0, 0, "<size=9>\r\n<lpi=7>\r\n"},   {12, 8, "<size=12>\r\n<lpi=8>\r\n"},
        {1, 0, "<size=1>\r\n<lpi=13>\r\n"},  {20, 0, "<size=20>\r\n<lpi=1>\r\n"},
    };
    for (const Case& c : fonts)
        EXPECT_EQ(WrittenBy(path, [&](std::FILE* f) { gConfig.WriteReportFont(f, c.size, c.lpi); }), c.text);
    EXPECT_EQ(WrittenBy(path, [](std::FILE* f) { gConfig.WriteDefaultReportFont(f); }), "<size=10>\r\n<lpi=6>\r\n");

    GalList left, right;
    GalListInit(&left);
    GalListInit(&right);
    for (const char* s : {"<bold>", "ab", "a much longer text"}) GalListAddStr(&left, s);
    GalListAddStr(&right, "R1");
    EXPECT_EQ(WrittenBy(path, [&](std::FILE* f) { WriteIndentedLines(f, &left, 2); }),
              "<bold>\r\n  ab\r\n  a much longer text\r\n");
    EXPECT_EQ(WrittenBy(path, [&](std::FILE* f) { WriteTwoColumns(f, &left, &right, 8, 1); }),
              " <bold>  R1\r\n ab      \r\n a much longer text\r\n");
    GalListFree(&left);
    GalListFree(&right);

    EXPECT_EQ(gConfig.OpenFile(season + "/missing/x.box", "w"), nullptr);
}

TEST_F(ConfigTest, MarkupLines) {
    struct Case {
        const char* line;
        bool markup;
    } cases[] = {
        {"<size=10>", true},     {"<lpi=6>", true},         {"<bold>x", true},  {"</bold>", true},
        {"<rev>", true},         {"</rev>", true},          {"<center>", true}, {"</center>", true},
        {"<img src=a>", true},   {"<page>more text", true}, {"<at=3>", false},  {"<checkpoint>", false},
        {"<viewport=1>", false}, {" <bold>", false},        {"<BOLD>", false},  {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsMarkupLine(c.line), c.markup) << c.line;
}

TEST_F(ConfigTest, DiagnosticsLog) {
    fs::create_directory(gConfig.reportsDir);
    const std::string log = root + "/moxdiag.log";
    WriteAll(log, "old run\r\n");
    gDiagnostics.level = 0;
    std::FILE* f = gConfig.OpenFile(gConfig.ReportFilePath("a.box"), "w");
    EXPECT_TRUE(gConfig.CloseFile(f));
    EXPECT_EQ(ReadAll(log), "old run\r\n");  // threshold 0: nothing logged

    gDiagnostics.level = 4;
    EXPECT_TRUE(gConfig.CloseFile(gConfig.OpenFile(gConfig.ReportFilePath("a.box"), "w")));
    EXPECT_EQ(gConfig.OpenFile(season + "/none/b.box", "w"), nullptr);
    EXPECT_EQ(ReadAll(log),
              "14:05:09: Open " + season + "/reports/a.box\r\n14:05:09: Open " + season + "/none/b.box\r\n");

    gDiagnostics.Close();  // the next run starts a new log
    gDiagnostics.Log("again", 1);
    EXPECT_EQ(ReadAll(log), "14:05:09: again\r\n");
    gDiagnostics.Log("too detailed", 5);
    EXPECT_EQ(ReadAll(log), "14:05:09: again\r\n");

    // A link planted at the log's name is replaced, never written through.
    gDiagnostics.Close();
    WriteAll(root + "/victim", "keep");
    fs::remove(log);
    fs::create_symlink(root + "/victim", log);
    gDiagnostics.Log("new run", 1);
    EXPECT_FALSE(fs::is_symlink(log));
    EXPECT_EQ(ReadAll(log), "14:05:09: new run\r\n");
    EXPECT_EQ(ReadAll(root + "/victim"), "keep");
}

TEST_F(ConfigTest, DriveChecks) {
    EXPECT_TRUE(IsDriveReady(season));
    EXPECT_TRUE(IsDriveReady(season + "/not/yet/there"));
    EXPECT_FALSE(IsDriveReady("C:\\Moxtn"));
    EXPECT_GT(DiskFreeKB(season), 0);
    EXPECT_EQ(DiskFreeKB("C:\\Moxtn"), 0);
}

TEST_F(ConfigTest, HooksReachTheGlobals) {
    EXPECT_EQ(GetConfiguration(), &gConfig);
    EXPECT_EQ(GetDirectory(), &gDirectory);
    EXPECT_NE(GetUtilities(), nullptr);
    std::string status;
    GetMainOptions().showStatus = [&](const std::string& s) { status = s; };
    gDirectory.teams.LoadTeamsList();
    EXPECT_EQ(status, "Teams list");
    GetMainOptions().showStatus = nullptr;
    MoxConfiguration plain;
    plain.ShowStatus("ignored");  // the generic configuration shows nothing
}

}  // namespace

// A settings file that is there but cannot be read (a pipe, a folder, a file
// far larger than any settings file, a file its user may not read) is named
// once as it is read at start, with its reason and what the user can do;
// its defaults are used and it is left as it is, unwritten: no save the user
// did not ask for is made or reported, and the general options do not open
// for the heading the file could not give. A readable file says nothing.
TEST_F(ConfigTest, ASettingsFileThatCannotBeReadIsNamedAndItsDefaultsAreUsed) {
    std::vector<std::string> reports;  // the settings' failed saves
    GetMainSettings().reportFailure = [&](const std::string& message) { reports.push_back(message); };
    int optionsShown = 0;
    FrameHooks().showDirectoryOptions = [&](MoxWindow*) { ++optionsShown; };
    const std::string settings = "[MoxConfig]\r\nFixedFont=Courier\r\n[Game]\r\nBoxFormat=3\r\n";
    const std::string moveAway = "it is left as it is; to save settings there, move it elsewhere or delete it";
    const auto mend = [](const std::string& how) {
        return "it is left as it is; to save settings in it again, " + how + ", or delete it to have the defaults";
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> place;
        std::string why;
        std::string wayOut;
        bool withoutRights;  // read by a user without root's rights
    } kinds[] = {
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file",
         moveAway, false},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder", moveAway, false},
        {"a file too large",
         [&settings](const std::string& p) {
             WriteAll(p, settings);
             fs::resize_file(p, platform::kMaxIniFileBytes + 1);
         },
         "larger than a file of its kind can be (" + std::to_string(platform::kMaxIniFileBytes + 1) +
             " bytes; at most " + std::to_string(platform::kMaxIniFileBytes) + ")",
         mend("open it in a text editor and remove the lines it does not need"), false},
        {"a file its user may not read",
         [&settings](const std::string& p) {
             WriteAll(p, settings);
             ASSERT_EQ(::chmod(p.c_str(), 0), 0);
         },
         "permission denied", mend("make it readable to you"), true},
    };
    // A user without root's rights passes through the folders.
    ASSERT_EQ(::chmod(root.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(season.c_str(), 0711), 0);
    const struct {
        const char* name;
        std::string path;
        std::function<void()> read;  // as at the program's start
        std::function<bool()> gotDefaults;
    } files[] = {
        {"program settings", root + "/moxtn.ini", [] { gConfig.Initialize(nullptr, "moxtn.ini", "tngames.ini"); },
         [] { return gConfig.fixedFont == "Lucida Sans Typewriter"; }},
        {"season settings", season + "/tngames.ini", [] { gDirectory.OpenAtStartup(nullptr); },
         [] { return gDirectory.BoxFormat == 0; }},
    };
    for (const auto& file : files) {
        // What the start said, one line each: the messages, the failed saves
        // and the general options shown, and whether the defaults were taken.
        const auto readAtStart = [&] {
            gConfig.fixedFont = "Lucida Sans Typewriter";
            gDirectory.BoxFormat = 0;
            gDirectory.Heading.clear();
            const std::size_t shown = boxes.Texts().size();
            boxes.Answer(MsgOk);
            reports.clear();
            optionsShown = 0;
            file.read();
            std::string said;
            for (std::size_t i = shown; i < boxes.Texts().size(); ++i) said += "message: " + boxes.Texts()[i] + "\n";
            for (const std::string& report : reports) said += "report: " + report + "\n";
            if (optionsShown) said += "general options shown\n";
            return said + (file.gotDefaults() ? "defaults" : "read");
        };
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(file.name) + ", " + kind.name);
            fs::remove_all(file.path);
            kind.place(file.path);
            const std::string before = testsupport::WhatLiesAt(file.path);
            const std::string said = kind.withoutRights ? testsupport::SaidWithoutRights(readAtStart) : readAtStart();
            EXPECT_EQ(said, "message: Settings not read: " + file.path + ": " + kind.why + "; the defaults are used; " +
                                kind.wayOut + ".\ndefaults");
            EXPECT_EQ(testsupport::WhatLiesAt(file.path), before);
        }
        // Mended by hand, it reads again, in silence.
        fs::remove_all(file.path);
        WriteAll(file.path, settings);
        EXPECT_EQ(readAtStart(), file.path.ends_with("tngames.ini") ? "general options shown\nread" : "read");
    }
    gConfig.fixedFont = "Lucida Sans Typewriter";
    GetMainSettings().reportFailure = nullptr;
}

// A settings file in UTF-16 with its mark (Windows' own settings functions
// and Notepad's "Unicode" write it) or without one, or in UTF-8 with its mark
// is read as the text it holds, and a save writes it back whole in its own
// form, the lines the program does not write as they were.
TEST_F(ConfigTest, SettingsFilesInUtf16AndUtf8AreReadAndSavedWholeInOneForm) {
    using testsupport::Utf16Bytes;
    const std::string kUtf8Mark = "\xEF\xBB\xBF";
    const std::string kOwnChars =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE4\xB8\xAD \xF0\x9D\x84\x9E";  // not in the code page
    const std::string kCodePageChars = "Zo\xC3\xAB";
    struct Form {
        const char* name;
        std::string note;  // a comment of the user's, in UTF-8
        std::function<std::string(const std::string&)> bytes;  // a UTF-8 text as the file's bytes
        std::function<std::string(const std::string&)> saved;  // ... as a save writes them
    };
    auto codePage = [](const std::string& t) { return Utf8ToCp1252(t); };
    auto utf8 = [&](const std::string& t) { return kUtf8Mark + t; };
    auto utf16le = [](const std::string& t) { return "\xFF\xFE" + Utf16Bytes(t); };
    auto utf16be = [](const std::string& t) { return "\xFE\xFF" + Utf16Bytes(t, true); };
    auto utf16leBare = [](const std::string& t) { return Utf16Bytes(t); };
    auto utf16beBare = [](const std::string& t) { return Utf16Bytes(t, true); };
    const Form forms[] = {
        {"8-bit", kCodePageChars, codePage, codePage},
        {"UTF-8 with mark", kOwnChars, utf8, utf8},
        {"UTF-8 with mark, every character in the code page", kCodePageChars, utf8, utf8},
        {"UTF-16 LE with mark", kOwnChars, utf16le, utf16le},
        {"UTF-16 LE with mark, every character in the code page", kCodePageChars, utf16le, utf16le},
        {"UTF-16 BE with mark", kOwnChars, utf16be, utf16be},
        {"UTF-16 LE without a mark", kOwnChars, utf16leBare, utf16leBare},
        {"UTF-16 BE without a mark", kOwnChars, utf16beBare, utf16beBare},
    };
    const std::string dirGames = root + "/samples";
    const struct {
        const char* name;
        std::string path;
        std::function<std::string(const std::string& note, const std::string& value)> text;  // UTF-8
        std::string before, after;  // the value read, then the value saved (UTF-8)
        std::function<std::string()> read;  // the value the program reads, in the code page
        std::function<void(const std::string&)> save;  // saves the value given in the code page
    } files[] = {
        {"program settings", root + "/moxtn.ini",
         [&](const std::string& note, const std::string& font) {
             return "; " + note + "\r\n[MoxConfig]\r\nDirGames=" + dirGames + "\r\nFixedFont=" + font +
                    "\r\n[Report]\r\nFont=" + font + "\r\n";
         },
         "\xC3\x89"
         "crit Courier",
         "Consolas Zo\xC3\xAB",
         [&] {
             gConfig.LoadConfig();
             EXPECT_EQ(gConfig.dataDir, dirGames);
             return gConfig.fixedFont;
         },
         [](const std::string& font) {
             gConfig.fixedFont = font;
             gConfig.SaveConfig();
         }},
        {"season settings", season + "/tngames.ini",
         [](const std::string& note, const std::string& heading) {
             return "[Options]\r\n; " + note + "\r\nHeading=" + heading +
                    "\r\nTeam=NSU\r\nAsOfPrefix=Through games of\r\nStartPrompt=1\r\n"
                    "[Venue]\r\nType=Outdoor\r\nDivision=I\r\nSeason=2003-04\r\n"
                    "[Game]\r\nBoxFormat=0\r\nDateFormat=0\r\n[Season]\r\nGbgFormat=2\r\n";
         },
         "Coupe d'\xC3\xA9t\xC3\xA9",
         "Troph\xC3\xA9"
         "e d'hiver",
         [] {
             gDirectory.LoadProfile();
             EXPECT_EQ(gDirectory.Team, "NSU");
             return gDirectory.Heading;
         },
         [](const std::string& heading) {
             gDirectory.Heading = heading;
             gDirectory.SaveProfile();
         }},
    };
    std::vector<std::string> reports;
    GetMainSettings().reportFailure = [&](const std::string& message) { reports.push_back(message); };
    for (const auto& file : files) {
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(file.name) + ", " + form.name);
            WriteAll(file.path, form.bytes(file.text(form.note, file.before)));
            gConfig.fixedFont = "Lucida Sans Typewriter";
            gDirectory.Heading.clear();
            EXPECT_EQ(file.read(), Utf8ToCp1252(file.before));
            file.save(Utf8ToCp1252(file.after));
            EXPECT_EQ(ReadAll(file.path), form.saved(file.text(form.note, file.after)));
            EXPECT_EQ(file.read(), Utf8ToCp1252(file.after));
        }
    }
    EXPECT_TRUE(reports.empty());
    gConfig.fixedFont = "Lucida Sans Typewriter";
    GetMainSettings().reportFailure = nullptr;
}

// The season folder named in the program settings in any form of the file
// (8-bit, UTF-8 with its mark, UTF-16 in either byte order with or without
// its mark) is the folder of that name on disk, with its teams: a folder's
// name is never turned into the code page. A folder chosen then is written
// into the file in its form, and read back as the same folder.
TEST_F(ConfigTest, SeasonFolderNamedInEveryFormOfTheSettingsOpensWithItsTeams) {
    const std::string cafe = root + "/caf\xC3\xA9";
    const std::string winter = root + "/Saison d'hiver \xE2\x9D\x84";  // beyond the code page
    for (const std::string& folder : {cafe, winter}) {
        UseSeason(folder);
        fs::create_directories(folder);
        for (const char* id : {"AB", "CD", "EF", "GH"}) {
            TeamRecord t{};
            CopyField(t.id, id);
            CopyField(t.name, std::string("Team ") + id);
            gDirectory.teams.Add(t);
        }
        ASSERT_TRUE(gDirectory.teams.SaveTeamsList());
        gDirectory.teams.Clear();
    }
    const auto forms = testsupport::SettingsFileForms();
    auto settings = [](const std::string& dirGames) {
        return "[MoxConfig]\r\nDirGames=" + dirGames + "\r\nFixedFont=Courier\r\n[Report]\r\nFont=Courier\r\n";
    };
    const std::string ini = root + "/moxtn.ini";
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        WriteAll(ini, form.bytes(settings(cafe)));
        gConfig.dataDir = root + "/samples";
        gConfig.Initialize(nullptr, "moxtn.ini", "tngames.ini");
        EXPECT_EQ(gConfig.dataDir, cafe);
        gDirectory.ActivateDirectory();
        EXPECT_EQ(gDirectory.teams.Count(), 4);
        EXPECT_FALSE(fs::exists(root + "/caf\xE9"));  // no folder of the code page's spelling

        dialogs.Answer(winter);
        ASSERT_TRUE(gDirectory.SelectDataDirectory());
        EXPECT_EQ(ReadAll(ini), form.bytes(settings(winter)));
        gConfig.dataDir.clear();
        gConfig.LoadConfig();
        EXPECT_EQ(gConfig.dataDir, winter);
        gDirectory.ActivateDirectory();
        EXPECT_EQ(gDirectory.teams.Count(), 4);
        gDirectory.teams.Clear();
    }
    gConfig.fixedFont = "Lucida Sans Typewriter";
}
