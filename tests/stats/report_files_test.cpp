// Report files that cannot be created or written whole, and every golden
// report XML file read back by the viewer's parser and laid out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportMatches.h"
#include "ReportTestSupport.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/PageModel.h"
#include "viewer/ReportRenderer.h"
#include "viewer/ViewerSettings.h"

namespace {

class ReportFilesTest : public MatchReportTest {};

TEST_F(ReportFilesTest, AFailedCreateOrWriteIsNeverAWrittenReport) {
    auto dual = reporttest::DualMatch();
    auto tour = reporttest::Tournament(70, 30);
    struct Case {
        const char* what;
        Writer writer;
        MoxtnGame* match;
    } const cases[] = {
        {"box score", WriteBoxScore, dual.get()},
        {"tournament results", WriteBoxScore, tour.get()},
        {"pre-match", WritePreMatchReport, dual.get()},
    };
    for (const Case& c : cases) {
        for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup}) {
            SCOPED_TRACE(std::string(c.what) + " " + FormName(form));
            UseForm(form);
            // A folder that does not exist: false, with the file and the
            // reason for the caller's message.
            std::string error;
            EXPECT_FALSE(c.writer(GetMainOptions(), *c.match, root + "/missing/game.box", &error));
            EXPECT_EQ(error, "The report " + PathInText(root + "/missing/game.box") +
                                 " could not be written: folder does not exist.");
            // A full disk: false, and the reason; the old report stays.
            const std::string path = gConfig.ReportFilePath("game.box");
            WriteAll(path, "old report");
            platform::SimulateSaveFailures(1);
            EXPECT_FALSE(c.writer(GetMainOptions(), *c.match, path, &error));
            platform::SimulateSaveFailures(0);
            EXPECT_EQ(error, "The report " + PathInText(path) + " could not be written completely: disk full.");
            EXPECT_EQ(ReadAll(path), "old report");
            // The report XML writer is left ready for the next report.
            EXPECT_TRUE(c.writer(GetMainOptions(), *c.match, path, &error)) << error;
            EXPECT_EQ(Listing(gConfig.reportsDir), "game.box;");  // no temporary file left
        }
    }
}

// A link planted at a report's name is replaced by the report; what it
// pointed at is never written.
TEST_F(ReportFilesTest, APlantedLinkIsReplacedNotFollowed) {
    auto dual = reporttest::DualMatch();
    const std::string victim = root + "/victim.txt";
    const std::string path = gConfig.ReportFilePath("game.box");
    for (ReportForm form : {ReportForm::kXml, ReportForm::kMarkup}) {
        SCOPED_TRACE(FormName(form));
        UseForm(form);
        WriteAll(victim, "not a report");
        fs::remove(path);
        fs::create_symlink(victim, path);
        std::string error;
        ASSERT_TRUE(WriteBoxScore(GetMainOptions(), *dual, path, &error)) << error;
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_NE(ReadAll(path).find("North State"), std::string::npos);
        EXPECT_EQ(ReadAll(victim), "not a report");
    }
}

TEST(ReportXmlGoldens, EveryFileIsReadAndLaidOutByTheViewer) {
    int files = 0;
    for (const char* folder : {"box_score", "pre_match", "tournament_results", "season_results", "team_gbg",
                               "indiv_gbg", "season_stats", "conf_stats"}) {
        const std::filesystem::path dir = std::filesystem::path(MOXTN_TESTDATA_DIR) / folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() != ".xml") continue;
            SCOPED_TRACE(entry.path().string());
            ++files;
            FixedWidthMeasurer measurer;
            ViewerSettings settings;
            ReportRenderer renderer(settings, measurer);
            std::vector<std::string> messages;
            const PageModel model =
                renderer.LayoutFile(entry.path().string(), [&](const std::string& caption, const std::string& text) {
                    messages.push_back(caption + ": " + text);
                });
            EXPECT_TRUE(messages.empty()) << messages.front();
            ASSERT_FALSE(model.pages.empty());
            EXPECT_FALSE(model.pages.front().items.empty());
        }
    }
    EXPECT_EQ(files, 4 + 3 + 5 + 3 + 3 + 3 + 10 + 2 + 4);
}

}  // namespace
