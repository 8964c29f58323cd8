// How a document the desktop does not open is told: the file named, with
// the reason.
#include "platform/core/Dialogs.h"
#include "platform/core/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A document the desktop does not open is named with the reason: no program
// for its type (for a web page: install a browser), found at once when it
// cannot be handed over or later by the desktop's opener, or a program that
// failed.
TEST(OpenDocumentOrSay, SaysWhyTheDesktopDidNotOpenTheFile) {
    testsupport::TempFolder folder{"moxtn_open_"};
    const std::string page = folder.File("teamstat.htm");
    const std::string upper = folder.File("INDEX.HTML");
    const std::string sheet = folder.File("roster.csv");
    for (const std::string& file : {page, upper, sheet}) testsupport::WriteBytes(file, "x");
    const std::string missing = folder.File("gone.htm");
    const std::string noBrowser = " cannot be shown. Install a web browser to view it.";
    const struct {
        const char* what;
        std::string path;
        bool handedOver;
        std::optional<DocumentFailure> later;  // what the opener finds
        bool opened;  // the result
        std::vector<std::string> texts;
    } cases[] = {
        {"a program took the page", page, true, std::nullopt, true, {}},
        {"the opener finds no browser",
         page,
         true,
         DocumentFailure::NoProgram,
         true,
         {"No program to open web pages was found, so " + page + noBrowser}},
        {"the browser failed", page, true, DocumentFailure::Failed, true, {"Error running " + page}},
        {"no opener for a page that is there",
         upper,
         false,
         std::nullopt,
         false,
         {"No program to open web pages was found, so " + upper + noBrowser}},
        {"no program for another kind of file",
         sheet,
         true,
         DocumentFailure::NoProgram,
         true,
         {"No program to open this kind of file was found, so " + sheet + " cannot be shown."}},
        {"a page that is not there", missing, false, std::nullopt, false, {"Error running " + missing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBoxes boxes;
        ScopedMessageBoxes boxScope(&boxes);
        RecordingProcesses processes;
        ScopedProcesses processScope(&processes);
        processes.SetResult(c.handedOver);
        EXPECT_EQ(OpenDocumentOrSay(c.path), c.opened);
        EXPECT_EQ(processes.Documents(), std::vector<std::string>{c.path});
        if (c.later) {
            EXPECT_TRUE(boxes.Texts().empty());
            processes.FailOpenedDocuments(*c.later);
        }
        EXPECT_EQ(boxes.Texts(), c.texts);
    }
}

}  // namespace
