// A season directory for the match report tests, with the output form
// chosen per test, and golden report files in tests/data/<report>/.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "GoldenFile.h"
#include "common/IncludeFiles.h"
#include "common/XmlWriter.h"
#include "match/MoxtnGame.h"
#include "season/MainOptions.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "stats/MatchReports.h"
#include "stats/ReportRun.h"
#include "stats/Season.h"
#include "tests/season/SeasonFixture.h"

class MatchReportTest : public SeasonFixture {
protected:
    void SetUp() override {
        SeasonFixture::SetUp();
        SetBaseDir(root.c_str());
        fs::create_directories(gConfig.reportsDir);
        GetMainOptions() = MainOptions{};
        ResetTournamentReportState();
        UseForm(ReportForm::kXml);
    }

    void TearDown() override {
        gDirectory.TabStops = 0;
        GetMainOptions() = MainOptions{};
        ResetTournamentReportState();
        SetBaseDir(".");
        SeasonFixture::TearDown();
    }

    // Report XML through the viewer's switch, markup with the viewer off,
    // tab-separated with tab stops on.
    void UseForm(ReportForm form) {
        gDirectory.TabStops = form == ReportForm::kTabbed ? 1 : 0;
        WriteAll(root + "/Vistrel.ini",
                 form == ReportForm::kXml ? "[Vistrel]\r\nEnabled=1\r\n" : "[Vistrel]\r\nEnabled=0\r\n");
    }

    static const char* FormName(ReportForm form) {
        switch (form) {
            case ReportForm::kXml: return "xml";
            case ReportForm::kTabbed: return "tabbed";
            case ReportForm::kHtml: return "html";
            case ReportForm::kMarkup: break;
        }
        return "markup";
    }

    using Writer = std::function<bool(const MainOptions&, MoxtnGame&, const std::string&, std::string*)>;

    // Writes the report of match in the form and returns its bytes.
    std::string Report(const Writer& writer, MoxtnGame& match, ReportForm form) {
        UseForm(form);
        const std::string path = gConfig.ReportFilePath("game.box");
        std::string error;
        EXPECT_TRUE(writer(GetMainOptions(), match, path, &error)) << error;
        EXPECT_EQ(error, "");
        return ReadAll(path);
    }
};
