// The main window's settings: each kind of preference read with its default
// from the file it belongs to, written back and read again; a failed write
// reported once with its reason; the conference venue as stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SeasonFixture.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/FolderCopy.h"
#include "season/MainSettings.h"
#include "season/MoxDirectory.h"

// Checks that preferences reach the right INI file through MainSettings and are read back from it.
// The fixture works on gConfig's two paths, the directory INI and the program INI, and Raw reads
// them past the settings object, so a test can compare the stored text with the typed value. Save
// failures are simulated in the platform layer, and the reportFailure callback collects the
// messages. Saves outside the table report through the object from GetMainSettings(), not through
// the fixture's own. The venue test at the end needs no files and so no fixture.
class MainSettingsTest : public SeasonFixture {
protected:
    // No test here stores the text "<missing>", so getting it back means that the key is absent
    // from that file.
    std::string Raw(const std::string& path, const char* section, const char* key) {
        return platform::IniReadString(path, section, key, "<missing>");
    }
    MainSettings settings{gConfig};
};

TEST_F(MainSettingsTest, DefaultsThenStoredValuesInTheirOwnFile) {
    // Nothing stored yet: every read gives the default.
    EXPECT_EQ(settings.Read(pref::kHtmlFontFace), "verdana");
    EXPECT_EQ(settings.Read(pref::kConfSinglesEntries), "10");
    EXPECT_EQ(settings.Read(pref::kGbgFormat), 2);
    EXPECT_TRUE(settings.Read(pref::kPostSeason));
    EXPECT_FALSE(settings.Read(pref::kSquash));

    // Each new value differs from its default (2 becomes 0, true becomes false), so the reads at
    // the end cannot pass by returning defaults.
    ASSERT_TRUE(settings.Write(pref::kHtmlFontFace, "arial"));
    ASSERT_TRUE(settings.Write(pref::kConfSinglesEntries, "12"));
    ASSERT_TRUE(settings.Write(pref::kGbgFormat, 0));
    ASSERT_TRUE(settings.Write(pref::kPostSeason, false));
    ASSERT_TRUE(settings.Write(pref::kSquash, true));

    struct Stored {
        std::string path;
        const char* section;
        const char* key;
        const char* raw;
    };
    // Texts are stored as given, numbers in decimal and switches as one letter: false for
    // kPostSeason becomes "N", true for kSquash becomes "Y".
    const Stored stored[] = {
        {gConfig.programIniPath, "Html", "FontFace", "arial"}, {gConfig.dirIniPath, "Conf", "SinglesEntries", "12"},
        {gConfig.dirIniPath, "Season", "GbgFormat", "0"},      {gConfig.dirIniPath, "Season", "PostSeason", "N"},
        {gConfig.dirIniPath, "Season", "Squash", "Y"},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(std::string(s.section) + "." + s.key);
        EXPECT_EQ(Raw(s.path, s.section, s.key), s.raw);
    }
    // Each file holds only its own keys.
    EXPECT_EQ(Raw(gConfig.dirIniPath, "Html", "FontFace"), "<missing>");
    EXPECT_EQ(Raw(gConfig.programIniPath, "Season", "Squash"), "<missing>");

    EXPECT_EQ(settings.Read(pref::kHtmlFontFace), "arial");
    EXPECT_EQ(settings.Read(pref::kConfSinglesEntries), "12");
    EXPECT_EQ(settings.Read(pref::kGbgFormat), 0);
    EXPECT_FALSE(settings.Read(pref::kPostSeason));
    EXPECT_TRUE(settings.Read(pref::kSquash));
}

TEST_F(MainSettingsTest, SwitchIsOnOnlyForAStoredCapitalY) {
    // kPostSeason defaults to true, so false for "N", "y" or "Yes" shows that the default covers a
    // missing key, not an unrecognised text.
    const std::pair<const char*, bool> cases[] = {{"Y", true}, {"y", false}, {"N", false}, {"Yes", false}, {"", false}};
    for (const auto& [raw, on] : cases) {
        SCOPED_TRACE(raw);
        // Written past the settings object, because Write takes a bool for this preference and
        // could not store "y" or "Yes".
        ASSERT_TRUE(platform::IniWriteString(gConfig.dirIniPath, "Season", "PostSeason", raw));
        EXPECT_EQ(settings.Read(pref::kPostSeason), on);
    }
}

TEST_F(MainSettingsTest, FileNamesAreReadWholeOtherTextsAreCut) {
    // 40 characters over the INI value limit, so a read held to that limit cannot return the whole
    // name.
    const std::string longName(platform::kIniValueMax + 40, 'f');
    ASSERT_TRUE(settings.Write(pref::kHtmlTop, longName));
    EXPECT_EQ(settings.Read(pref::kHtmlTop), longName);
    ASSERT_TRUE(settings.Write(pref::kConfName, longName));
    // Requires only that the text comes back shorter; the exact length of the cut is left open.
    EXPECT_LT(settings.Read(pref::kConfName).size(), longName.size());
}

TEST_F(MainSettingsTest, FailedWriteIsReportedOnceWithItsReason) {
    std::vector<std::string> reports;
    settings.reportFailure = [&](const std::string& message) { reports.push_back(message); };
    // Puts a stored value in place first; without it, the false read after the failed write could
    // be just the default.
    ASSERT_TRUE(settings.Write(pref::kSquash, false));

    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(settings.Write(pref::kSquash, true));
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(settings.LastError(), "disk full");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Settings not saved: " + PathInText(gConfig.dirIniPath) + ": disk full");
    // The refused true is not kept in memory either: the read still gives the value stored before.
    EXPECT_FALSE(settings.Read(pref::kSquash));

    // A later success empties LastError and adds no message, so the count stays at 1.
    EXPECT_TRUE(settings.Write(pref::kSquash, true));
    EXPECT_EQ(settings.LastError(), "");
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(settings.Read(pref::kSquash));
}

// Settings written outside the table (the directory profile, the
// configuration, the last backup folder) report a failed save the same way,
// once per save, naming the file and the reason.
TEST_F(MainSettingsTest, OtherSettingsSavesReportAFailureOnce) {
    std::vector<std::string> reports;
    GetMainSettings().reportFailure = [&](const std::string& message) { reports.push_back(message); };
    struct Save {
        const char* name;
        std::function<bool()> run;  // false when the save failed or gives no result
        std::string path;
    };
    const Save saves[] = {
        {"directory profile",
         [] {
             gDirectory.Heading += "x";  // two keys change
             gDirectory.Season += "1";
             gDirectory.SaveProfile();
             return false;
         },
         gConfig.dirIniPath},
        {"configuration",
         [] {
             gConfig.dataDir += "x";  // two keys change
             gConfig.fixedFont += "x";
             gConfig.SaveConfig();
             return false;
         },
         gConfig.programIniPath},
        {"backup folder", [this] { return SaveLastBackupFolder(root + "/backup"); }, gConfig.programIniPath},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.name);
        reports.clear();
        // Taken anew in each round: the configuration and the backup folder share the program INI,
        // so the last round starts from a file the one before it has changed.
        const auto before = platform::ReadFileBytes(save.path);
        // One failure is armed. A save that wrote its two changed keys separately would fail on
        // the first and store the second, which the byte comparison below would show.
        platform::SimulateSaveFailures(1);
        EXPECT_FALSE(save.run());
        platform::SimulateSaveFailures(0);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], "Settings not saved: " + PathInText(save.path) + ": disk full");
        // One write for the whole save: it failed, so the file is the old one.
        EXPECT_EQ(platform::ReadFileBytes(save.path), before);

        reports.clear();
        save.run();
        EXPECT_TRUE(reports.empty());
    }
    // The callback refers to the local vector, so it is taken off before that vector goes out of
    // scope.
    GetMainSettings().reportFailure = nullptr;
}

TEST(ConfVenue, StoredTrimmedInCapitalsWithMenAndWomenSpelledOut) {
    // The cases starting with w or m become WOMENS or MENS, and "coed" is only capitalised.
    // Capitals follow Windows-1252: 0xFF becomes 0x9F, while 0xF7, the division sign, has no
    // capital and stays. The literals before "a" and "A" are split because a hex escape would take
    // those letters as further digits.
    const std::pair<const char*, const char*> cases[] = {
        {"women", "WOMENS"},
        {"\tmen\r\n", "MENS"},
        {"Mixed", "MENS"},
        {"wx", "WOMENS"},
        {"coed", "COED"},
        {"  ", ""},
        {"", ""},
        {"\xE9t\xE9", "\xC9T\xC9"},
        {"\xFF"
         "a",
         "\x9F"
         "A"},
        {"a\xF7", "A\xF7"},
    };
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(NormalizeConfVenue(typed), stored);
    }
}
