// The Qt test programs' guard against a modal window that no script
// answers: such a window fails the test at once, named, and is closed, so
// the test goes on; windows that scripts answer, or that block nothing,
// are left alone.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "tests/support/ModalGuard.h"

namespace {

using namespace std::chrono_literals;

// A dialog that refuses to be cancelled, as a window that asks first.
class StubbornDialog : public QDialog {
public:
    void reject() override {}
    void done(int) override {}
};

class ModalGuardTest : public ::testing::Test {
protected:
    void SetUp() override { previous = testsupport::SetModalGuardLimit(200ms); }
    void TearDown() override { testsupport::SetModalGuardLimit(previous); }
    std::chrono::milliseconds previous{};
};

TEST_F(ModalGuardTest, AModalWindowNoScriptAnswersFailsTheTestAndIsClosed) {
    QDialog plain;
    StubbornDialog stubborn;
    for (QDialog* dialog : {&plain, static_cast<QDialog*>(&stubborn)}) {
        SCOPED_TRACE(dialog == &plain ? "a plain dialog" : "a dialog that refuses to close");
        dialog->setWindowTitle("Season editor");
        dialog->setObjectName("formLeftOpen");
        int result = -1;
        EXPECT_NONFATAL_FAILURE(result = dialog->exec(), "\"Season editor\"");
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
    // The failure names the window's class and object name too.
    QDialog named;
    named.setObjectName("formLeftOpen");
    EXPECT_NONFATAL_FAILURE(named.exec(), "QDialog \"formLeftOpen\"");
}

TEST_F(ModalGuardTest, WindowsThatScriptsAnswerOrThatBlockNothingAreLeftAlone) {
    {
        SCOPED_TRACE("answered by a script at once");
        QDialog dialog;
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    {
        SCOPED_TRACE("a script that works longer than the limit, letting events through");
        QDialog dialog;
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::qWait(400);
            dialog.accept();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    }
    {
        SCOPED_TRACE("a second dialog opened from the first, each answered in turn");
        QDialog outer;
        QDialog inner(&outer);
        QTimer::singleShot(0, &outer, [&] {
            QTimer::singleShot(0, &inner, [&inner] { inner.accept(); });
            inner.exec();
            outer.accept();
        });
        EXPECT_EQ(outer.exec(), QDialog::Accepted);
    }
    {
        SCOPED_TRACE("a modal window shown without an exec of its own");
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        QTest::qWait(400);
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    }
}

}  // namespace
