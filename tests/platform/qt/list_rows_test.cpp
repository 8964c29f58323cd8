// The row a list marks is the row its buttons act on: a row made current is
// selected with it (the window rules keep this for every list), and a list
// filled anew keeps the row the cursor stood on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/ListRows.h"

namespace {

// The texts of the selected rows, in list order.
std::string SelectedTexts(const QListWidget& list) {
    std::string texts;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected()) texts += (texts.empty() ? "" : ",") + list.item(i)->text().toStdString();
    return texts;
}

std::string CurrentText(const QListWidget& list) {
    return list.currentItem() ? list.currentItem()->text().toStdString() : std::string("(none)");
}

void Click(QListWidget& list, int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, keys, list.visualItemRect(list.item(row)).center());
}

// Each case: a shown, active window with a list of "a", "b", "c" in the
// given mode, something done to it, and the current and selected rows after.
TEST(ListRows, ARowMadeCurrentIsSelectedWithIt) {
    using Mode = QAbstractItemView::SelectionMode;
    const struct {
        const char* what;
        Mode mode;
        std::function<void(QListWidget&)> act;
        const char* current;
        const char* selected;
    } kCases[] = {
        {"Tab into a list without a current row", Mode::SingleSelection,
         [](QListWidget& l) { l.setFocus(Qt::TabFocusReason); }, "a", "a"},
        {"the program makes a row current only", Mode::SingleSelection,
         [](QListWidget& l) {
             l.selectionModel()->setCurrentIndex(l.model()->index(2, 0), QItemSelectionModel::NoUpdate);
         },
         "c", "c"},
        {"a row made current as the selection is cleared", Mode::SingleSelection,
         [](QListWidget& l) {
             l.setCurrentRow(0);
             l.setCurrentRow(1, QItemSelectionModel::Clear);
         },
         "b", "b"},
        {"Ctrl+click on the selected row", Mode::SingleSelection,
         [](QListWidget& l) {
             l.setCurrentRow(1);
             Click(l, 1, Qt::ControlModifier);
         },
         "b", "b"},
        {"Ctrl+Space on the selected row", Mode::SingleSelection,
         [](QListWidget& l) {
             l.setFocus(Qt::TabFocusReason);
             l.setCurrentRow(1);
             QTest::keyClick(&l, Qt::Key_Space, Qt::ControlModifier);
         },
         "b", "b"},
        {"a click beside the rows", Mode::SingleSelection,
         [](QListWidget& l) {
             l.setCurrentRow(1);
             QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(5, l.viewport()->height() - 5));
         },
         "b", "b"},
        {"the current row taken out", Mode::SingleSelection,
         [](QListWidget& l) {
             l.setCurrentRow(1);
             delete l.takeItem(1);
         },
         "c", "c"},
        {"no row current", Mode::SingleSelection, [](QListWidget&) {}, "(none)", ""},
        {"Tab into a list of several selected rows", Mode::ExtendedSelection,
         [](QListWidget& l) { l.setFocus(Qt::TabFocusReason); }, "a", "a"},
        {"Ctrl+Down moves the cursor off the rows chosen", Mode::ExtendedSelection,
         [](QListWidget& l) {
             l.setFocus(Qt::TabFocusReason);
             QTest::keyClick(&l, Qt::Key_Down, Qt::ControlModifier);
         },
         "b", "a"},
        {"Ctrl+Space takes the selection off the cursor's row", Mode::ExtendedSelection,
         [](QListWidget& l) {
             l.setFocus(Qt::TabFocusReason);
             QTest::keyClick(&l, Qt::Key_Space, Qt::ControlModifier);
         },
         "a", ""},
        {"Tab into a list whose clicks toggle rows", Mode::MultiSelection,
         [](QListWidget& l) { l.setFocus(Qt::TabFocusReason); }, "a", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QPushButton("Before", &window);
        auto* list = new QListWidget(&window);
        list->setSelectionMode(c.mode);
        list->addItems({"a", "b", "c"});
        list->setMinimumHeight(200);  // room below the rows
        layout->addWidget(before);
        layout->addWidget(list);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        ASSERT_EQ(list->currentItem(), nullptr);
        c.act(*list);
        QApplication::processEvents();
        EXPECT_EQ(CurrentText(*list), c.current);
        EXPECT_EQ(SelectedTexts(*list), c.selected);
    }
}

// A list filled anew keeps the cursor on its row: found by its text (of
// several, the one nearest its place), else at its place; without a
// current row none is made current, or the first row where asked. The row
// is selected, whatever it was before.
TEST(ListRows, ARefillKeepsTheRowTheCursorStoodOn) {
    const struct {
        const char* what;
        std::vector<const char*> before;
        int current;  // -1 none
        std::vector<const char*> after;
        platform::WithoutCurrentRow without;
        const char* kept;
    } kCases[] = {
        {"a sort", {"c", "a", "b"}, 0, {"a", "b", "c"}, platform::WithoutCurrentRow::NoRow, "c"},
        {"its row edited in place", {"a", "b", "c"}, 1, {"a", "B", "c"}, platform::WithoutCurrentRow::NoRow, "B"},
        {"its row taken out", {"a", "b", "c"}, 1, {"a", "c"}, platform::WithoutCurrentRow::NoRow, "c"},
        {"the last row taken out", {"a", "b", "c"}, 2, {"a", "b"}, platform::WithoutCurrentRow::NoRow, "b"},
        {"every row taken out", {"a", "b"}, 0, {}, platform::WithoutCurrentRow::FirstRow, "(none)"},
        {"the same text twice",
         {"a", "x", "b", "x"},
         3,
         {"x", "a", "x", "b"},
         platform::WithoutCurrentRow::NoRow,
         "x@2"},
        {"no current row", {"a", "b"}, -1, {"b", "a"}, platform::WithoutCurrentRow::NoRow, "(none)"},
        {"no current row, the first asked for", {"a", "b"}, -1, {"b", "a"}, platform::WithoutCurrentRow::FirstRow, "b"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        QListWidget list;
        for (const char* text : c.before) list.addItem(text);
        // Current, not selected: the refill selects it.
        if (c.current >= 0) list.setCurrentRow(c.current, QItemSelectionModel::Clear);
        platform::KeepCurrentRow(
            &list,
            [&] {
                list.clear();
                for (const char* text : c.after) list.addItem(text);
            },
            c.without);
        std::string kept = CurrentText(list);
        if (std::string(c.kept).find('@') != std::string::npos) kept += "@" + std::to_string(list.currentRow());
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(SelectedTexts(list), list.currentItem() ? CurrentText(list) : "");
    }
}

// A list that has the focus always has a current row: filled anew, or
// refilled with none current, it makes its first row current and selected;
// without the focus no row is made current.
TEST(ListRows, AListWithTheFocusKeepsACurrentRowWhenFilledAnew) {
    for (const bool focused : {true, false}) {
        for (const bool anew : {true, false}) {
            SCOPED_TRACE(std::string(focused ? "focused" : "not focused") + (anew ? ", filled anew" : ", refilled"));
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            auto* other = new QPushButton("Other", &window);
            auto* list = new QListWidget(&window);
            layout->addWidget(other);
            layout->addWidget(list);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            (focused ? static_cast<QWidget*>(list) : other)->setFocus();
            QApplication::processEvents();
            list->setCurrentRow(-1, QItemSelectionModel::Clear);
            const auto fill = [list] {
                list->clear();
                list->addItems({"2004", "2003"});
            };
            if (anew)
                platform::FillAnew(list, fill);
            else
                platform::KeepCurrentRow(list, fill);
            EXPECT_EQ(CurrentText(*list), focused ? "2004" : "(none)");
            EXPECT_EQ(SelectedTexts(*list), focused ? "2004" : "");
        }
    }
}

}  // namespace
