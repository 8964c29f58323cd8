// The viewer's INI file, its render defaults, the C number conversions and
// the command line.
#include "viewer/CommandLine.h"
#include "viewer/ViewerSettings.h"

#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Utf16Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct IniFixture : ::testing::Test {
    testsupport::TempFolder folder{"vistrel-settings-"};
    fs::path dir = folder.path();
    std::string ini = ViewerIniPath(dir.string());
};

}  // namespace

TEST_F(IniFixture, MissingFileGivesDefaults) {
    ViewerSettings s = LoadViewerSettings(ini);
    EXPECT_EQ(s.fontName, "Arial");
    EXPECT_EQ(s.marginLeft, "0.50");
    EXPECT_EQ(s.marginBottom, "0.50");
    EXPECT_EQ(s.shadePct, "10");
    EXPECT_EQ(s.penWidth, "1");
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.shadeEnabled);
    EXPECT_EQ(s.imageDir, ".");
    EXPECT_EQ(s.image1, "");
    EXPECT_EQ(s.image2Height, "0.75");
    EXPECT_FALSE(s.image1Enabled);
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_EQ(s.RenderShadePct(), 10);
    EXPECT_EQ(s.RenderPenWidth(), -1);
}

TEST_F(IniFixture, SaveWritesEveryKeyButImageDirAndReadsBack) {
    ViewerSettings s;
    s.fontName = "Times New Roman";
    s.marginLeft = "abc";  // not validated
    s.shadePct = "15";
    s.enabled = false;
    s.shadeEnabled = false;
    s.imageDir = "/somewhere";
    s.image1 = "/pics/logo one.jpg";
    s.image1Enabled = true;
    ASSERT_TRUE(SaveViewerSettings(ini, s));
    const auto keys = platform::IniKeyNames(ini, "Vistrel");
    const std::vector<std::string> expected = {"FontName",     "MarginLeft",    "MarginRight",  "MarginTop",
                                               "MarginBottom", "ShadePct",      "PenWidth",     "Enabled",
                                               "ShadeEnabled", "Image1",        "Image2",       "Image1Height",
                                               "Image2Height", "Image1Enabled", "Image2Enabled"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(platform::IniReadString(ini, "Vistrel", "Enabled", "x"), "0");
    ViewerSettings back = LoadViewerSettings(ini);
    EXPECT_EQ(back.fontName, "Times New Roman");
    EXPECT_EQ(back.marginLeft, "abc");
    EXPECT_FALSE(back.enabled);
    EXPECT_EQ(back.image1, "/pics/logo one.jpg");
    EXPECT_TRUE(back.image1Enabled);
    EXPECT_EQ(back.imageDir, ".");  // not written by a save
    // Shading off: no shade, but ShadePct keeps its value in the file.
    EXPECT_EQ(back.RenderShadePct(), 0);
    EXPECT_EQ(back.shadePct, "15");
    ASSERT_TRUE(SaveViewerImageDir(ini, "/pics"));
    EXPECT_EQ(LoadViewerSettings(ini).imageDir, "/pics");

    // Every key is one write: a failed save leaves the old file whole.
    const auto before = platform::ReadFileBytes(ini);
    s.fontName = "Arial";
    s.enabled = true;
    std::string error;
    platform::SimulateSaveFailures(1);
    EXPECT_FALSE(SaveViewerSettings(ini, s, &error));
    platform::SimulateSaveFailures(0);
    EXPECT_EQ(error, "disk full");
    EXPECT_EQ(platform::ReadFileBytes(ini), before);
}

// The file a save writes, byte for byte: moxtn and earlier versions of the
// viewer read it, so the keys, their order and the texts stay as they were.
TEST_F(IniFixture, SaveOfTheDefaultsWritesTheKnownFile) {
    ASSERT_TRUE(SaveViewerSettings(ini, ViewerSettings()));
    EXPECT_EQ(platform::ReadFileBytes(ini),
              "[Vistrel]\r\nFontName=Arial\r\nMarginLeft=0.50\r\nMarginRight=0.50\r\nMarginTop=0.50\r\n"
              "MarginBottom=0.50\r\nShadePct=10\r\nPenWidth=1\r\nEnabled=1\r\nShadeEnabled=1\r\nImage1=\r\n"
              "Image2=\r\nImage1Height=0.75\r\nImage2Height=0.75\r\nImage1Enabled=0\r\nImage2Enabled=0\r\n");
}

// A number setting keeps the text as typed through a save and a load, and
// the renderer gets the number the text starts with.
TEST_F(IniFixture, NumberSettingsKeepTheirTextAndGiveTheirNumber) {
    const struct {
        const char* text;
        double inches;
        int whole;
    } cases[] = {{"0.5", 0.5, 0}, {"0.50", 0.5, 0}, {"1.25in", 1.25, 1},
                 {"abc", 0.0, 0}, {"", 0.0, 0},     {"-2", -2.0, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ViewerSettings s;
        s.marginTop = c.text;
        s.image2Height = c.text;
        s.shadePct = c.text;
        ASSERT_TRUE(SaveViewerSettings(ini, s));
        EXPECT_EQ(platform::IniReadString(ini, "Vistrel", "MarginTop", "x"), c.text);
        const ViewerSettings back = LoadViewerSettings(ini);
        EXPECT_EQ(back.marginTop.Text(), c.text);
        EXPECT_EQ(back.image2Height.Text(), c.text);
        EXPECT_EQ(back.shadePct.Text(), c.text);
        EXPECT_DOUBLE_EQ(back.marginTop.Value(), c.inches);
        EXPECT_DOUBLE_EQ(back.image2Height.Value(), c.inches);
        EXPECT_EQ(back.shadePct.Value(), c.whole);
        EXPECT_EQ(back.RenderShadePct(), c.whole);
    }
}

TEST(ViewerSettingsTest, PenWidthDropsTheSign) {
    const struct {
        const char* text;
        int pen;
    } cases[] = {{"3", -3}, {"-3", -3}, {"0", 0}, {"x", 0}, {" 2mm", -2}};
    for (const auto& c : cases) {
        ViewerSettings s;
        s.penWidth = c.text;
        EXPECT_EQ(s.RenderPenWidth(), c.pen) << c.text;
    }
}

TEST(ViewerSettingsTest, CNumberConversions) {
    EXPECT_DOUBLE_EQ(CToDouble("3.90"), 3.9);
    EXPECT_DOUBLE_EQ(CToDouble("  -0.25in"), -0.25);
    EXPECT_DOUBLE_EQ(CToDouble("+1.5"), 1.5);
    EXPECT_DOUBLE_EQ(CToDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(CToDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(CToDouble(""), 0.0);
    EXPECT_DOUBLE_EQ(CToDouble("--1"), 0.0);
    // No report number goes beyond what a page holds; spelled infinities and
    // "nan" are no number.
    EXPECT_DOUBLE_EQ(CToDouble("1e12"), kMaxReportNumber);
    EXPECT_DOUBLE_EQ(CToDouble("-1e300"), -kMaxReportNumber);
    EXPECT_DOUBLE_EQ(CToDouble("1e999"), 0.0);  // out of range of a double
    EXPECT_DOUBLE_EQ(CToDouble("inf"), 0.0);
    EXPECT_DOUBLE_EQ(CToDouble("-Infinity"), 0.0);
    EXPECT_DOUBLE_EQ(CToDouble("nan"), 0.0);
    EXPECT_EQ(CToInt("12abc"), 12);
    EXPECT_EQ(CToInt("  -7"), -7);
    EXPECT_EQ(CToInt("9.9"), 9);
    EXPECT_EQ(CToInt("x1"), 0);
    EXPECT_EQ(CToInt("99999999999999"), 2147483647);
}

TEST(ViewerCommandLineTest, Forms) {
    const struct {
        std::vector<std::string> args;
        ViewerCommand::Kind kind;
        std::string path;
        bool batch, land;
    } cases[] = {
        {{}, ViewerCommand::TestWindow, "", false, false},
        {{""}, ViewerCommand::TestWindow, "", false, false},
        {{"-settings"}, ViewerCommand::Settings, "", false, false},
        {{"-Settings"}, ViewerCommand::Report, "-Settings", false, false},
        {{"/r/game.box"}, ViewerCommand::Report, "/r/game.box", false, false},
        {{"/r/a b.box", "-land", "-batch"}, ViewerCommand::Report, "/r/a b.box", true, true},
        {{"/r/x", "-batch", "-land"}, ViewerCommand::Report, "/r/x", true, true},
        {{"/r/x", "-Land"}, ViewerCommand::Report, "/r/x", false, false},
        {{"/r/x", "-batch"}, ViewerCommand::Report, "/r/x", true, false},
        {{"/r/x", "a", "b", "-land"}, ViewerCommand::Report, "/r/x", false, false},  // only 2nd and 3rd count
    };
    for (const auto& c : cases) {
        ViewerCommand cmd = ParseViewerCommandLine(c.args);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.path, c.path);
        EXPECT_EQ(cmd.batch, c.batch);
        EXPECT_EQ(cmd.landscape, c.land);
    }
}

// The image files and folder are named in the bytes the file system names
// them by, whatever the settings file's form; the texts are in the code
// page. A file in UTF-16 stays so when the settings are saved.
TEST_F(IniFixture, ImagePathsKeepTheFileSystemsBytesInAUtf16File) {
    const std::string folder = "/pics/\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD";
    const std::string text =
        "[Vistrel]\r\nFontName=Caf\xC3\xA9 Sans\r\nImageDir=" + folder + "\r\nImage1=" + folder + "/logo.jpg\r\n";
    testsupport::WriteBytes(ini, "\xFF\xFE" + testsupport::Utf16Bytes(text));
    platform::IniBaseline taken;
    ViewerSettings s = LoadViewerSettings(ini, &taken);
    EXPECT_EQ(s.imageDir, folder);
    EXPECT_EQ(s.image1, folder + "/logo.jpg");
    EXPECT_EQ(s.fontName, "Caf\xE9 Sans");
    s.image2 = folder + "/crest.jpg";
    ASSERT_TRUE(SaveViewerSettings(ini, s, nullptr, &taken));
    EXPECT_EQ(platform::ReadFileBytes(ini),
              "\xFF\xFE" + testsupport::Utf16Bytes(text + "Image2=" + folder + "/crest.jpg\r\n"));
    EXPECT_EQ(LoadViewerSettings(ini).image2, folder + "/crest.jpg");
}
