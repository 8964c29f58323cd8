// Dialog layouts keep every list wide enough to show its lines whole, in
// every mode of the dialog and at the dialog's own width.
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "FrameQtFixture.h"
#include "frame/ConfDivs.h"
#include "frame/SelectedMatchesForm.h"
#include "season/GamesList.h"
#include "stats/Conference.h"
#include "stats/SeasonRecords.h"

using namespace moxtn;

namespace {

// The widest line of a list, as its items draw it: the text and the
// style's margins on either side.
int WidestLine(const QListWidget& list) {
    // Qt's item delegate insets the text by the focus frame margin plus one pixel on each side: a
    // margin of 2 gives 2 * (2 + 1) = 6 pixels. An empty list yields 0 in all.
    const int room = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
    int widest = 0;
    for (int i = 0; i < list.count(); ++i)
        widest = std::max(widest, list.fontMetrics().horizontalAdvance(list.item(i)->text()) + room);
    return widest;
}

void Settle(QWidget& dialog) {
    // Widths are final only after the layout has run, which needs the widget shown and its posted
    // events handled. Call this again after anything that changes the layout.
    dialog.show();
    QApplication::processEvents();
    QTest::qWait(20);
}

}  // namespace

class DialogLayoutsTest : public FrameQtTest {
protected:
    void TearDown() override {
        // These lists are global and outlive the test, so they are emptied here, or the next test
        // would start with these teams and divisions.
        GalListFree(&gConfTeams);
        GalListFree(&gConfDivisions);
        FrameQtTest::TearDown();
    }
};

TEST_F(DialogLayoutsTest, ConferenceDivisionsKeepTheirListsWideInBothModes) {
    const char* teams[][2] = {
        {"KESTREL", "Kestrel University"}, {"NORTHFLD", "Northfield State University"}, {"ASU", "Arbor State"}};
    for (const auto& [id, name] : teams) {
        ConferenceTeamSummary summary{};
        CopyField(summary.team.id, id);
        CopyField(summary.team.name, name);
        GalListAddRecord(&gConfTeams, summary);
    }
    for (const char* division : {"Mountain Division", "Coastal Division"}) GalListAddStr(&gConfDivisions, division);
    // The directory has to exist before the file can be written, and the file has to be there
    // before the dialog fills its lists.
    std::filesystem::create_directories(gConfig.dataDir);
    WriteFile(gConfig.dataDir + "/div1.txt", "NORTHFLD\r\nKESTREL\r\n");

    TformConfDivs dialog;
    dialog.ShowDivisionLists();
    dialog.FillConferenceTeams();
    dialog.FillDivisionList();
    dialog.resize(640, 360);
    Settle(dialog);
    const char* lists[] = {"lbDivs", "lbDivTeams", "lbTeams"};
    int listModeWidth[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lists[i]);
        const auto* list = Find<QListWidget>(dialog, lists[i]);
        // An empty list has a widest line of 0 and would pass at any width, so each list must hold
        // something first.
        ASSERT_GT(list->count(), 0);
        // The viewport is the part that shows text; the list's own width would include its frame
        // and a vertical scroll bar.
        listModeWidth[i] = list->viewport()->width();
        EXPECT_GE(listModeWidth[i], WidestLine(*list));
    }

    Find<QPushButton>(dialog, "btnEditDivs")->click();
    Settle(dialog);
    // Proves that the click changed the mode. Otherwise the loop below would only measure the
    // first layout again.
    ASSERT_TRUE(Find<QPlainTextEdit>(dialog, "memoDivs")->isVisible());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(std::string("while editing the names: ") + lists[i]);
        const auto* list = Find<QListWidget>(dialog, lists[i]);
        EXPECT_GE(list->viewport()->width(), WidestLine(*list));
        // Stricter than being wide enough: the name editor may not take or give the lists a single
        // pixel.
        EXPECT_EQ(list->viewport()->width(), listModeWidth[i]);
    }
}

TEST_F(DialogLayoutsTest, SelectedMatchesShowWholeDescriptionsAtTheDialogsWidth) {
    MoxGamesList games;
    games.Add("G0915", "Northfield State University vs Kestrel University (September 15, 2024)");
    games.Add("G0916", "Arbor State vs Bay City (Sep 16, 2024)");
    TformSelectedMatches dialog;
    dialog.FillFromList(games);
    auto* inventory = Find<QListWidget>(dialog, "lbMatches");
    inventory->selectAll();
    // Including copies the selected matches: both lists must hold two lines below, so the
    // inventory keeps its own.
    dialog.btnIncludeClick();
    dialog.resize(900, 440);
    Settle(dialog);
    // A layout that needs more room would push the dialog beyond the requested width, and the list
    // checks would then pass at a size nobody asked for.
    EXPECT_EQ(dialog.width(), 900);
    for (const char* name : {"lbMatches", "lbSelected"}) {
        SCOPED_TRACE(name);
        const auto* list = Find<QListWidget>(dialog, name);
        ASSERT_EQ(list->count(), 2);
        EXPECT_GE(list->viewport()->width(), WidestLine(*list));
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    }
}
