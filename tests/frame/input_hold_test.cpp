// Holding the user's input off while a long run lets events through: clicks
// and keys to the program's windows are dropped, painting and the program's
// own events go on, a message of the run can still be answered, and input is
// taken again when the run ends.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "frame/InputHold.h"
#include "season/MoxHooks.h"
#include "season/UserInputHold.h"

using namespace moxtn;

namespace {

class InputHoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallInputHold();
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton("Run", &window);
        edit = new QLineEdit(&window);
        status = new QLabel(&window);
        layout->addWidget(button);
        layout->addWidget(edit);
        layout->addWidget(status);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override { FrameHooks().holdUserInput = nullptr; }

    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* status = nullptr;
    int clicks = 0;
};

TEST_F(InputHoldTest, ClicksAndKeysWaitUntilTheRunEnds) {
    {
        UserInputHold run;
        EXPECT_TRUE(UserInputHeld());
        {
            UserInputHold nested;  // a run inside the run holds nothing more
        }
        EXPECT_TRUE(UserInputHeld());
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(edit, "abc");
        QTest::keyClick(button, Qt::Key_Space);
        // A close asked for by the window system is refused.
        QCloseEvent systemClose;
        QSpontaneKeyEvent::setSpontaneous(&systemClose);
        qApp->notify(&window, &systemClose);  // (sendEvent would make it the program's)
        EXPECT_FALSE(systemClose.isAccepted());
        EXPECT_TRUE(window.isVisible());
        // The status line still changes and paints.
        status->setText("Loading M7");
        QApplication::processEvents();
        EXPECT_EQ(status->text(), "Loading M7");
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(edit->text().isEmpty());
        // What the program does itself is not held.
        button->click();
        EXPECT_EQ(clicks, 1);
    }
    EXPECT_FALSE(UserInputHeld());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(edit->text(), "abc");
}

TEST_F(InputHoldTest, AMessageOfTheRunCanBeAnswered) {
    UserInputHold run;
    QDialog message(&window);
    auto* ok = new QPushButton("OK", &message);
    QObject::connect(ok, &QPushButton::clicked, &message, &QDialog::accept);
    QTimer::singleShot(0, [&] {
        // The window behind it stays held; the message takes the click.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTimer::singleShot(5000, &message, [&] {
        ADD_FAILURE() << "the message could not be answered";
        message.reject();
    });
    EXPECT_EQ(message.exec(), QDialog::Accepted);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputHoldTest, ARunStartedFromADialogHoldsThatDialog) {
    QDialog dialog(&window);
    auto* run = new QPushButton("Compile", &dialog);
    auto* other = new QPushButton("Other", &dialog);
    other->move(0, 40);
    int others = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++others; });
    QObject::connect(run, &QPushButton::clicked, [&] {
        UserInputHold hold;
        QTest::mouseClick(other, Qt::LeftButton);
    });
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(run, Qt::LeftButton);
        QTest::mouseClick(other, Qt::LeftButton);  // taken again after the run
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(others, 1);
}

}  // namespace
