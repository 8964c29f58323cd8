// The settings this program writes while another program saves keys of the
// same files: every writer writes only the keys this program changed, so a
// key another program saved meanwhile and this one left as read keeps the
// other's value; a key this one changed is written. The keys a writer leaves
// keep their bytes, characters the code page lacks included.
#include <QCheckBox>
#include <QLineEdit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameQtFixture.h"
#include "frame/CareerRecordsDialog.h"
#include "frame/Dialogs.h"
#include "frame/MainWindow.h"
#include "frame/ReportWindow.h"
#include "platform/core/Ini.h"
#include "season/MainOptions.h"
#include "season/MoxLists.h"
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

}  // namespace
