// The two upper-case rules of line edits: what is typed, or every text.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "frame/UpperCaseEdit.h"

using namespace moxtn;

namespace {

TEST(UpperCaseEdit, TypedTextAlwaysAndProgramTextOnlyWhenKept) {
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "KeepInUpperCase" : "TypeInUpperCase");
        QLineEdit edit;
        keep ? KeepInUpperCase(&edit) : TypeInUpperCase(&edit);

        // Typed into the middle: upper case, and the cursor stays there.
        QTest::keyClicks(&edit, "ab");
        edit.setCursorPosition(1);
        QTest::keyClicks(&edit, "x");
        EXPECT_EQ(edit.text(), "AXB");
        EXPECT_EQ(edit.cursorPosition(), 2);

        edit.setText("m1 Ab");
        EXPECT_EQ(edit.text(), keep ? "M1 AB" : "m1 Ab");
    }
}

}  // namespace
