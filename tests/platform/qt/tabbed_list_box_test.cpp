// The tab-stopped list under a header: column layout, stops that follow the
// header, item lines kept as built, Enter, the current line kept through a
// sort, and dragging items out.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "platform/qt/TabbedListBox.h"

namespace {

struct LayoutCase {
    const char* name;
    QString text;
    std::vector<int> stops;
    std::vector<TRzTabbedListBox::Column> expected;
};

TEST(TabbedListBox, ColumnsStartAtTheStops) {
    using C = TRzTabbedListBox::Column;
    const std::vector<LayoutCase> cases = {
        {"one column per stop and the rest to the edge",
         "c\tAB\tAlpha Beta",
         {20, 90},
         {{"c", 0, 20}, {"AB", 20, 70}, {"Alpha Beta", 90, -1}}},
        {"no stops: the whole line in one column", "c\tAB", {}, {{"c AB", 0, -1}}},
        {"parts past the last stop share the last column", "1\t2\t3\t4", {10}, {{"1", 0, 10}, {"2 3 4", 10, -1}}},
        {"empty parts keep their places", "\t\tX\t", {5, 10, 15}, {{"", 0, 5}, {"", 5, 5}, {"X", 10, 5}, {"", 15, -1}}},
        {"fewer parts than stops", "only", {30, 60}, {{"only", 0, 30}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<C> got = TRzTabbedListBox::LayoutColumns(c.text, c.stops);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << i;
            EXPECT_EQ(got[i].left, c.expected[i].left) << i;
            EXPECT_EQ(got[i].width, c.expected[i].width) << i;
        }
    }
}

TEST(TabbedListBox, StopsFollowTheHeaderSections) {
    THeaderControl header;
    header.AddSection("c", 16);
    header.AddSection("Team ID", 70);
    header.AddSection("Team name", 200);
    header.resize(400, header.sizeHint().height());
    ASSERT_EQ(header.SectionCount(), 3);
    EXPECT_EQ(header.SectionText(1), "Team ID");

    TRzTabbedListBox list;
    list.AttachHeader(&header);
    EXPECT_EQ(list.TabStops(), (std::vector<int>{16, 86}));  // the last section has no stop

    header.resizeSection(1, 100);  // the user drags a divider
    EXPECT_EQ(list.TabStops(), (std::vector<int>{16, 116}));

    TRzTabbedListBox unattached;
    unattached.UpdateFromHeader(&header);
    header.resizeSection(0, 40);
    EXPECT_EQ(unattached.TabStops(), (std::vector<int>{16, 116}));
    EXPECT_EQ(list.TabStops(), (std::vector<int>{40, 140}));
}

TEST(TabbedListBox, LinesStayAsBuiltWhateverTheBytes) {
    TRzTabbedListBox list;
    const std::string line = "c\tABC\tCaf\xe9 \x93U\x94\t";
    list.AddLine(line);
    list.AddLine("\tsecond");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.Line(0), line);
    list.SetLine(1, "x\ty");
    EXPECT_EQ(list.Line(1), "x\ty");
    EXPECT_EQ(list.Line(7), "");
    list.SetLine(7, "nothing happens");
    EXPECT_EQ(list.count(), 2);
}

TEST(TabbedListBox, HighlightAndEnter) {
    TRzTabbedListBox list;
    list.AddLine("a");
    list.AddLine("b");
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(5);
    EXPECT_EQ(list.ItemIndex(), -1);

    QSignalSpy enter(&list, &TRzTabbedListBox::enterPressed);
    list.SetItemIndex(0);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter);
    EXPECT_EQ(enter.count(), 2);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
}

// A refill in another order (a sort) keeps the cursor on the line it stood
// on; with no line current, or its line gone, the first line becomes
// current. The current line is selected, so End, Enter and the buttons mean
// the line the user sees marked.
TEST(TabbedListBox, ASortKeepsTheCurrentLine) {
    const struct {
        const char* what;
        int currentBefore;  // row in "c", "a", "b"; -1 none
        bool selectedBefore;
        std::vector<const char*> after;  // the lines after the refill
        const char* current;
    } kCases[] = {
        {"selected line", 0, true, {"a", "b", "c"}, "c"},
        {"current line, not selected", 2, false, {"a", "b", "c"}, "b"},
        {"no current line", -1, false, {"a", "b", "c"}, "a"},
        {"line gone", 0, true, {"a", "b"}, "a"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TRzTabbedListBox list;
        for (const char* line : {"c", "a", "b"}) list.AddLine(line);
        if (c.currentBefore >= 0)
            list.setCurrentRow(c.currentBefore,
                               c.selectedBefore ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Clear);
        list.KeepCurrentLine([&] {
            list.clear();
            for (const char* line : c.after) list.AddLine(line);
        });
        ASSERT_NE(list.currentItem(), nullptr);
        EXPECT_EQ(list.currentItem()->text().toStdString(), c.current);
        EXPECT_EQ(list.ItemIndex(), list.currentRow());
        EXPECT_EQ(list.selectedItems().size(), 1);
    }
    TRzTabbedListBox empty;
    empty.KeepCurrentLine([] {});
    EXPECT_EQ(empty.currentItem(), nullptr);
}

// The MIME data is built by the list as a drag would build it.
class DragProbe : public TRzTabbedListBox {
public:
    QMimeData* Build(const QList<QListWidgetItem*>& items) const { return mimeData(items); }
    QStringList Types() const { return mimeTypes(); }
};

TEST(TabbedListBox, DraggedItemsCarryTheirLines) {
    DragProbe list;
    EXPECT_FALSE(list.dragEnabled());
    list.SetDragSource(true);
    EXPECT_TRUE(list.dragEnabled());
    EXPECT_EQ(list.dragDropMode(), QAbstractItemView::DragOnly);
    EXPECT_TRUE(list.inherits("TRzTabbedListBox"));
    list.AddLine("12\tSmith, Jos\xe9\tJR");
    list.AddLine("3\tLee, Ann\tFR");
    EXPECT_TRUE(list.Types().contains(TRzTabbedListBox::kMimeType));

    std::unique_ptr<QMimeData> data(list.Build({list.item(0), list.item(1)}));
    EXPECT_EQ(data->data(TRzTabbedListBox::kMimeType).toStdString(), "12\tSmith, Jos\xe9\tJR\n3\tLee, Ann\tFR");
    EXPECT_EQ(data->text(), QString::fromUtf8("12\tSmith, Jos\xc3\xa9\tJR\n3\tLee, Ann\tFR"));

    list.SetDragSource(false);
    EXPECT_FALSE(list.dragEnabled());
}

// A sort by a column has keys: Ctrl+1 ... Ctrl+9 in the list click the
// sections of its header, and each section's tooltip names its key; a flat
// header, or one whose clicks nobody takes, has none.
TEST(TabbedListBox, TheHeaderSectionsHaveKeysInTheList) {
    QWidget window;
    auto* header = new THeaderControl(&window);
    for (const char* caption : {"c", "Team ID", "Team name"}) header->AddSection(caption, 60);
    auto* list = new TRzTabbedListBox(&window);
    list->AddLine("x\tAB\tAbbot");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(header);
    layout->addWidget(list);
    list->AttachHeader(header);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    EXPECT_EQ(header->SectionToolTip(1), "");  // the clicks are not taken yet

    QSignalSpy clicks(header, &QHeaderView::sectionClicked);
    EXPECT_EQ(header->SectionToolTip(1), "Team ID (click, or Ctrl+2 in the list)");
    EXPECT_EQ(header->SectionToolTip(3), "");
    QTest::keyClick(list, Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_3, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_4, Qt::ControlModifier);  // no such section
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[1][0].toInt(), 2);

    header->SetFlat(true);
    QTest::keyClick(list, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(header->SectionToolTip(1), "");
}

TEST(TabbedListBox, FlatHeaderIgnoresClicks) {
    THeaderControl header;
    header.AddSection("Game ID", 80);
    header.AddSection("Description", 200);
    EXPECT_TRUE(header.sectionsClickable());
    header.SetFlat(true);
    EXPECT_FALSE(header.sectionsClickable());
}

}  // namespace
