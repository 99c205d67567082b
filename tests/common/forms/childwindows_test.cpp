#include "common/forms/childwindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace common::forms;

// A main window with a menu bar and the area of child windows, installed
// for the test.
class ChildWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setWindowTitle("Main caption");
        main.menuBar()->addMenu("&File");
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(900, 700);
        setChildArea(area);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    void TearDown() override { setChildArea(nullptr); }

    static QWidget *window(const QString &name)
    {
        auto *w = new QWidget;
        w->setObjectName(name);
        w->setWindowTitle(name);
        auto *layout = new QVBoxLayout(w);
        auto *box = new QLineEdit(w);
        box->setObjectName(name + "Box");
        layout->addWidget(box);
        auto *close = new QPushButton("Close", w);
        close->setObjectName(name + "Close");
        QObject::connect(close, &QPushButton::clicked, w, &QWidget::close);
        layout->addWidget(close);
        return w;
    }
    static void settle() { QCoreApplication::sendPostedEvents(); QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QMainWindow main;
    QMdiArea *area = nullptr;
};

TEST_F(ChildWindows, OpenInsideTheAreaAtTheirPlace)
{
    QWidget *w = window("one");
    QWidget *frame = showChildWindow(w, {QPoint(0, 40), QSize(400, 300)});
    EXPECT_EQ(qobject_cast<QMdiSubWindow *>(frame)->widget(), w);
    EXPECT_EQ(frame->pos(), QPoint(0, 40));
    EXPECT_EQ(childWindow("one"), w);
    EXPECT_EQ(childFrame(w), frame);
    EXPECT_EQ(activeChildWindow(), w);
    EXPECT_EQ(childWindows(), QList<QWidget *>({w}));
}

TEST_F(ChildWindows, AWindowThatClosesItselfTakesItsFrameWithIt)
{
    QPointer<QWidget> w = window("one");
    QPointer<QWidget> frame = showChildWindow(w);
    QTest::mouseClick(w->findChild<QPushButton *>("oneClose"), Qt::LeftButton);
    EXPECT_EQ(childWindow("one"), nullptr) << "a closed window waiting for its deletion is not open";
    settle();
    EXPECT_TRUE(frame.isNull()) << "no empty frame is left behind";
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // A window that refuses to close keeps its frame.
    class Stubborn : public QWidget {
    protected:
        void closeEvent(QCloseEvent *e) override { e->ignore(); }
    };
    auto *stubborn = new Stubborn;
    stubborn->setObjectName("stubborn");
    showChildWindow(stubborn);
    stubborn->close();
    settle();
    EXPECT_EQ(childWindow("stubborn"), stubborn);
}

TEST_F(ChildWindows, AMaximisedWindowFillsTheAreaAndLeavesTheMainCaption)
{
    QWidget *w = window("one");
    QWidget *frame = showChildWindow(w, {std::nullopt, QSize(), true, true});
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), area->viewport()->rect());
    EXPECT_FALSE(frame->geometry().translated(area->mapTo(&main, QPoint())).intersects(main.menuBar()->geometry()));
    EXPECT_EQ(main.windowTitle(), "Main caption") << "the main window's caption is the program's, not merged";
}

TEST_F(ChildWindows, ClosingAllOrTheActiveOne)
{
    QPointer<QWidget> one = window("one");
    QPointer<QWidget> two = window("two");
    showChildWindow(one);
    showChildWindow(two);
    EXPECT_EQ(activeChildWindow(), two.data());
    closeChildWindows(true);
    settle();
    EXPECT_TRUE(two.isNull());
    EXPECT_FALSE(one.isNull());
    closeChildWindows();
    settle();
    EXPECT_TRUE(one.isNull());
}

TEST_F(ChildWindows, BroughtToTheFrontRestoredFromMinimisedAndKeptMaximised)
{
    QWidget *one = window("one");
    QWidget *two = window("two");
    QWidget *frame = showChildWindow(one, {std::nullopt, QSize(), true, true});
    showChildWindow(two);
    bringChildToFront(one);
    EXPECT_EQ(activeChildWindow(), one);
    EXPECT_TRUE(frame->isMaximized()) << "brought to the front, a maximised window stays maximised";
    frame->showMinimized();
    bringChildToFront(one);
    EXPECT_FALSE(frame->isMinimized());
}

TEST_F(ChildWindows, AnOutputWindowDoesNotTakeTheFocus)
{
    QWidget *typing = window("typing");
    showChildWindow(typing);
    auto *box = typing->findChild<QLineEdit *>("typingBox");
    box->setFocus();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    showChildWindow(window("output"), {std::nullopt, QSize(), false});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(activeChildWindow(), typing);

    // Nor from a window of its own beside the main window.
    QWidget beside;
    auto *line = new QLineEdit(&beside);
    beside.show();
    QApplication::setActiveWindow(&beside);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&beside));
    line->setFocus();
    showChildWindow(window("output2"), {std::nullopt, QSize(), false});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), line);
    EXPECT_EQ(QApplication::activeWindow(), &beside);
}

TEST(ChildWindowsAlone, WithoutAMainWindowAFormOpensOnItsOwn)
{
    setChildArea(nullptr);
    QPointer<QWidget> w = new QWidget;
    w->setObjectName("alone");
    EXPECT_EQ(showChildWindow(w), w.data());
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(childWindow("alone"), w.data());
    w->close();
    EXPECT_EQ(childWindow("alone"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the call makes the window delete itself when closed";
}

} // namespace
