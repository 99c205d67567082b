// Form tests: windows found by object name, pressed with QTest, the messages
// service and the mail desktop answered by the test, results read from the
// tables on disk. Nothing sleeps: a modal window is answered by whenShown(),
// which looks for it with a deadline.

#include "helpers.h"

#include "common/clock.h"
#include "common/forms/childwindows.h"
#include "common/errors.h"
#include "datafolder.h"
#include "shell/forms/errorform.h"
#include "shell/forms/errorlogwindow.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/networkwindow.h"
#include "shell/forms/shelltools.h"
#include "shell/forms/splash.h"
#include "shell/probes.h"
#include "shell/shutdown.h"
#include "shell/toolbar.h"
#include "common/tools.h"
#include "store/location.h"
#include "store/opening.h"

#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using shell::forms::MainWindow;
using shell::MenuItem;

class Forms : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::clearTools();
        shell::resetShutdown();
        shell::setLayerChecks({[] { return true; }, [] { return true; }, [] { return true; }});
        shell::setProgramLookup([](const QString &) { return QString(); });
        oldSession = store::setSession(&home.session);
        oldPresenter = shell::setErrorPresenter(&presenter);
        shell::setQuitHandler([this] { ++quits; });
        oldDesktop = platform::mail::setDesktop(&desktop);
    }
    void TearDown() override
    {
        platform::mail::setDesktop(oldDesktop);
        shell::setQuitHandler(nullptr);
        shell::setErrorPresenter(oldPresenter);
        home.session.onTitleChanged = nullptr;
        store::setSession(oldSession);
        shell::setLayerChecks({});
        shell::setProgramLookup(nullptr);
        common::clearTools();
        shell::resetShutdown();
    }
    std::unique_ptr<MainWindow> makeWindow()
    {
        auto w = std::make_unique<MainWindow>(home.session, home.places);
        w->setInstanceMarker("TavrellTest" + QUuid::createUuid().toString(QUuid::Id128));
        return w;
    }
    QAction *padAction(MainWindow &w, const QString &caption)
    {
        for (QAction *a : w.menuBar()->actions())
            if (a->text().remove('&') == caption)
                return a;
        return nullptr;
    }
    QAction *entryAction(MainWindow &w, const QString &padCaption, const QString &caption)
    {
        QAction *pad = padAction(w, padCaption);
        if (!pad || !pad->menu())
            return nullptr;
        for (QAction *a : pad->menu()->actions())
            if (a->text().section('\t', 0, 0).remove('&') == caption)
                return a;
        return nullptr;
    }

    testsupport::ScratchHome home;
    shell::forms::FormErrorPresenter presenter;
    shelltest::RecordingDesktop desktop;
    int quits = 0;
    store::Session *oldSession = nullptr;
    shell::ErrorPresenter *oldPresenter = nullptr;
    platform::mail::Desktop *oldDesktop = nullptr;
};

// Compares one built menu with the table it was built from.
void expectMenuMirrors(QMenu *menu, const std::vector<MenuItem> &items, const QString &path)
{
    const QList<QAction *> actions = menu->actions();
    ASSERT_EQ(actions.size(), qsizetype(items.size())) << path.toStdString();
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem &item = items[i];
        QAction *a = actions[qsizetype(i)];
        const QString where = (path + " > " + item.caption).toStdString().c_str();
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            EXPECT_TRUE(a->isSeparator()) << where.toStdString();
            break;
        case MenuItem::Kind::Submenu:
            ASSERT_NE(a->menu(), nullptr) << where.toStdString();
            EXPECT_EQ(a->text(), shell::markedCaption(item.caption, item.accessLetter));
            expectMenuMirrors(a->menu(), item.items, path + " > " + item.caption);
            break;
        case MenuItem::Kind::Entry:
            EXPECT_EQ(a->text().section('\t', 0, 0), shell::markedCaption(item.caption, item.accessLetter))
                << where.toStdString();
            EXPECT_EQ(a->text().section('\t', 1), item.keyText) << where.toStdString() << ": the key as shown";
            EXPECT_EQ(a->shortcut(), QKeySequence(item.key)) << where.toStdString();
            EXPECT_EQ(a->isEnabled(), item.edit != shell::EditCommand::None || common::hasTool(item.tool))
                << where.toStdString() << ": an entry without its tool is disabled, never faked";
            break;
        }
    }
}

TEST_F(Forms, TheMenuBarOfEachModeIsBuiltFromItsTable)
{
    common::registerTool("time", [] {});
    for (bool multi : {false, true}) {
        auto w = makeWindow();
        home.session.setVar("_useradmin", true);
        w->showMenus(multi);
        EXPECT_EQ(w->menuBar()->objectName(), multi ? "mainmenumulti" : "mainmenu");
        const auto &bar = shell::menuFor(multi);
        const QList<QAction *> pads = w->menuBar()->actions();
        ASSERT_EQ(pads.size(), qsizetype(bar.size()));
        for (size_t i = 0; i < bar.size(); ++i) {
            QAction *a = pads[qsizetype(i)];
            EXPECT_EQ(a->text(), shell::markedCaption(bar[i].caption, bar[i].accessLetter));
            EXPECT_EQ(a->statusTip(), bar[i].statusMessage);
            if (a->menu())
                expectMenuMirrors(a->menu(), bar[i].items, bar[i].caption);
        }
        ASSERT_NE(entryAction(*w, "File", "Time Entry"), nullptr);
        EXPECT_TRUE(entryAction(*w, "File", "Time Entry")->isEnabled());
        EXPECT_FALSE(entryAction(*w, "File", "Open Existing Appraisal")->isEnabled())
            << "the catalogue tools are not registered in this test";
    }
}

TEST_F(Forms, AToolRegisteredAfterTheBarWasBuiltIsOfferedWhenTheMenuOpens)
{
    auto w = makeWindow();
    w->showMenus(false);
    QAction *open = entryAction(*w, "File", "Open Existing Appraisal");
    EXPECT_FALSE(open->isEnabled());
    common::registerTool("appraisal_open", [] {});
    emit padAction(*w, "File")->menu()->aboutToShow();
    EXPECT_TRUE(open->isEnabled());
}

TEST_F(Forms, ANonAdministratorFindsTheGatedPadsDisabledAndCanStillCreate)
{
    common::registerTool("appraisal_create", [] {});
    auto w = makeWindow();
    home.session.setVar("_useradmin", false);
    w->showMenus(true);
    w->openToolbar();
    EXPECT_FALSE(padAction(*w, "Administration")->isEnabled());
    EXPECT_FALSE(padAction(*w, "Utilities")->isEnabled());
    EXPECT_TRUE(padAction(*w, "Appraisals")->isEnabled());
    EXPECT_TRUE(entryAction(*w, "Appraisals", "Create New Appraisal")->isEnabled());
    EXPECT_TRUE(w->findChild<QToolButton *>("cmdCreate")->isEnabled()) << "the toolbar needs no rights";

    // The gate is read whenever the bar is drawn: a login that grants rights opens the pads.
    home.session.setVar("_useradmin", true);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->menuBar()->repaint();
    EXPECT_TRUE(padAction(*w, "Administration")->isEnabled());
    EXPECT_TRUE(padAction(*w, "Utilities")->isEnabled());
}

TEST_F(Forms, AFailureInAMenuActionIsLoggedShownAndContinueGoesBackToTheWorkspace)
{
    home.firstRun();
    store::use(home.session, home.places);
    auto w = makeWindow();
    auto *workspace = new QWidget;
    workspace->setObjectName(shell::kWorkspaceWindow);
    common::forms::showChildWindow(workspace);
    common::registerTool("time", [] { throw common::TableError("time.dbf", "Cannot open", 1705); });
    w->showMenus(false);
    w->show();

    QString shownProgram, shownNumber, shownMessage;
    auto answered = shelltest::whenShown("frmErrorOccurred", [&](QWidget *form) {
        shownNumber = form->findChild<QLineEdit *>("txtErrorNumber")->text();
        shownProgram = form->findChild<QLineEdit *>("txtProgramName")->text();
        shownMessage = form->findChild<QPlainTextEdit *>("txtErrorMessage")->toPlainText();
        QTest::keyClicks(form->findChild<QLineEdit *>("txtNote"), "  entering time & #2  ");
        QTest::keyClick(form, Qt::Key_Escape); // no control box: Escape does not leave it
        ASSERT_TRUE(form->isVisible());
        QTest::mouseClick(form->findChild<QPushButton *>("cmdContinue"), Qt::LeftButton);
    });
    entryAction(*w, "File", "Time Entry")->trigger();

    ASSERT_TRUE(*answered) << "the error form was shown";
    EXPECT_EQ(shownNumber, "1705");
    EXPECT_EQ(shownProgram, "time");
    EXPECT_EQ(shownMessage, "Cannot open: time.dbf");
    auto log = Table::open(home.data("sharedfiles/errorlog.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(log->recordCount(), 1u);
    EXPECT_EQ(log->value(1, "error").toString(), "1705");
    EXPECT_EQ(log->value(1, "program").toString(), "time");
    EXPECT_EQ(log->value(1, "message1").toString(), "File > Time Entry");
    EXPECT_EQ(log->value(1, "what").toString(), "entering time & #2");
    EXPECT_TRUE(workspace->isVisible()) << "continue: the workspace is where it was";
    EXPECT_TRUE(home.session.isOpen("object")) << "and its tables stay open";
    EXPECT_EQ(quits, 0);
}

TEST_F(Forms, TheErrorFormMailsAsOftenAsAskedAndCloseTavrellQuits)
{
    home.firstRun();
    store::use(home.session, home.places);
    common::registerTool("time", [] { throw common::Error("boom", 12); });
    auto w = makeWindow();
    w->showMenus(false);
    auto answered = shelltest::whenShown("frmErrorOccurred", [&](QWidget *form) {
        QTest::keyClicks(form->findChild<QLineEdit *>("txtNote"), "first");
        QTest::mouseClick(form->findChild<QPushButton *>("cmdEmail"), Qt::LeftButton);
        form->findChild<QLineEdit *>("txtNote")->setText("second");
        QTest::mouseClick(form->findChild<QPushButton *>("cmdEmail"), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "the form stays open after a mail";
        QTest::mouseClick(form->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
    });
    entryAction(*w, "File", "Time Entry")->trigger();
    ASSERT_TRUE(*answered);
    ASSERT_EQ(desktop.links.size(), 2u);
    EXPECT_TRUE(desktop.links[0].toEncoded().contains("What%20user%20was%20doing%3A%20first"));
    EXPECT_TRUE(desktop.links[1].toEncoded().contains("What%20user%20was%20doing%3A%20second"));
    EXPECT_EQ(quits, 1) << "Close Tavrell Completely ends the program";
    EXPECT_TRUE(shell::shuttingDown());
    EXPECT_TRUE(home.session.aliases().isEmpty()) << "every table was closed";
    auto log = Table::open(home.data("sharedfiles/errorlog.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(log->value(1, "what").toString(), "second");
}

TEST_F(Forms, TheErrorLogViewerShowsClearsAndCloses)
{
    home.firstRun();
    common::FixedClock clock(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    common::Clock *old = common::setClock(&clock);
    for (const char *m : {"older", "newer"}) {
        shell::appendErrorRow(home.session, {1, m, "", "p", 1});
        clock.advance(1000);
    }
    home.session.close("errorlog");
    common::setClock(old);
    shell::forms::registerShellTools(home.session);

    int rowsShown = -1;
    QString first;
    auto answered = shelltest::whenShown("frmErrorLog", [&](QWidget *window) {
        auto *grid = window->findChild<QTableView *>("grdErrorLog");
        rowsShown = grid->model()->rowCount();
        first = grid->model()->index(0, 2).data().toString();
        QTest::mouseClick(window->findChild<QPushButton *>("cmdClear"), Qt::LeftButton);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    common::runTool("errorlog");
    ASSERT_TRUE(*answered);
    EXPECT_EQ(rowsShown, 2);
    EXPECT_EQ(first, "newer");
    EXPECT_FALSE(home.session.isOpen("errorlog")) << "Close closes the log";
    EXPECT_EQ(Table::open(home.data("sharedfiles/errorlog.dbf"), OpenMode::ReadOnly)->recordCount(), 0u);
}

TEST_F(Forms, TheSplashWaitsOnTheClockAndAKeyEndsItEarly)
{
    common::FixedClock clock(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    common::Clock *old = common::setClock(&clock);
    {
        // Each look of the test moves the clock on by one second while the splash shows.
        shell::forms::Splash splash("");
        int seconds = 0;
        QTimer stepper;
        QObject::connect(&stepper, &QTimer::timeout, [&] {
            if (splash.isVisible()) {
                ++seconds;
                clock.advance(1000);
            }
        });
        stepper.start(30);
        splash.pause(3000);
        EXPECT_GE(seconds, 3) << "still showing after two seconds of the clock had passed";
        EXPECT_FALSE(splash.isVisible());
    }
    {
        shell::forms::Splash splash("");
        bool fallback = false;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            if (splash.isVisible())
                QTest::keyClick(&splash, Qt::Key_Space);
        });
        presser.start(5);
        QTimer::singleShot(5000, [&] { fallback = true; clock.advance(10'000); }); // the deadline
        splash.pause(3000);
        EXPECT_FALSE(fallback) << "the key press ended the pause";
    }
    common::setClock(old);
}

TEST_F(Forms, TheToolbarHasItsEightButtonsAndNeverOpensASecondWorkspace)
{
    int workspaces = 0;
    auto w = makeWindow();
    common::registerTool("appraisal", [&] {
        ++workspaces;
        auto *ws = new QWidget;
        ws->setObjectName(shell::kWorkspaceWindow);
        common::forms::showChildWindow(ws);
    });
    common::registerTool("shutdown", [] {});
    w->openToolbar();
    auto *bar = w->findChild<QToolBar *>("frmToolbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->windowTitle(), "Toolbar");
    for (const auto &b : shell::toolbarButtons()) {
        auto *button = w->findChild<QToolButton *>(b.objectName);
        ASSERT_NE(button, nullptr) << b.objectName.toStdString();
        EXPECT_EQ(button->text(), shell::markedCaption(b.caption, b.accessLetter));
        EXPECT_EQ(button->toolTip(), b.toolTip);
    }
    EXPECT_TRUE(w->findChild<QToolButton *>("cmdClose")->isEnabled());
    EXPECT_FALSE(w->findChild<QToolButton *>("cmdTime")->isEnabled()) << "no time entry tool yet";

    QToolButton *open = w->findChild<QToolButton *>("cmdAppraisal");
    QTest::mouseClick(open, Qt::LeftButton);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(workspaces, 1) << "the second click brings the open workspace to the front";

    w->closeWindows(false);
    EXPECT_FALSE(bar->isVisible());
    w->openToolbar();
    w->show();
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(Forms, TheNetworkLocationIsChosenStoredAndUsedAtTheNextStart)
{
    home.firstRun();
    home.messages.clear();
    const QString shared = home.path("server/appraisals");
    QDir().mkpath(shared);
    QStringList picks = {QString(), shared}; // first cancelled, then a folder
    QStringList titles;
    QString locationShown;
    auto answered = shelltest::whenShown("frmSetNetworkLocation", [&](QWidget *w) {
        auto *window = static_cast<shell::forms::NetworkWindow *>(w);
        window->setFolderPicker([&](QWidget *, const QString &title, const QString &) {
            titles << title;
            return picks.takeFirst();
        });
        auto *set = window->findChild<QPushButton *>("cmdSetLocation");
        QTest::mouseClick(set, Qt::LeftButton);
        EXPECT_EQ(store::networkLocation(home.places.networkConfig), "") << "a cancelled picker stores nothing";
        EXPECT_EQ(window->focusWidget(), set) << "the focus goes back to the button";
        QTest::mouseClick(set, Qt::LeftButton);
        locationShown = window->findChild<QLineEdit *>("txtLocation")->text();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    shell::forms::registerShellTools(home.session, home.places);
    EXPECT_THROW(common::runTool("network"), common::ShutdownRequested) << "its only way out ends the program";
    ASSERT_TRUE(*answered);
    EXPECT_EQ(titles, QStringList({"Select Appraisal Folder", "Select Appraisal Folder"}));
    const QString copyData = "Next copy all the folders from the Documents\\Tavrell Software Inc\\appraiser folder to the "
                             "location you specified on the network and then restart Tavrell";
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"Location cannot be empty....", copyData, copyData,
                           "Tavrell will now shutdown, click OK and please restart Tavrell"}));
    EXPECT_EQ(home.messages.shown().back().title, "Shutdown message");
    EXPECT_EQ(locationShown, QDir::toNativeSeparators(shared + "/"));

    // The next start takes its data from there.
    testsupport::ScratchHome next;
    next.places.networkConfig = home.places.networkConfig;
    store::choosedatafolder(next.session, next.places);
    EXPECT_EQ(next.session.datafolder(), QDir::toNativeSeparators(shared + "/"));
}

TEST_F(Forms, StartUpOnAnEmptyHomeShowsTheSampleInTheSingleUserWindow)
{
    shelltest::TickingClock clock;
    common::Clock *old = common::setClock(&clock);
    auto w = makeWindow();
    shell::forms::registerShellTools(home.session);
    ASSERT_EQ(shell::start(*w, home.session, home.places), shell::StartResult::Running);
    common::setClock(old);

    EXPECT_EQ(w->windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is Sample");
    EXPECT_EQ(w->menuBar()->objectName(), "mainmenu");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->findChild<QToolBar *>("frmToolbar")->isVisible());
    EXPECT_EQ(w->findChild<QWidget *>(shell::kWorkspaceWindow), nullptr) << "no workspace tool: the area stays empty";
    EXPECT_TRUE(entryAction(*w, "File", "Close Tavrell")->isEnabled());
    EXPECT_TRUE(entryAction(*w, "Utilities", "Spell Check All Objects") == nullptr ||
                !entryAction(*w, "Utilities", "Spell Check All Objects")->isEnabled());

    // "Close Tavrell" stores the window's placement and ends the program.
    w->applyPlacement({shell::WindowState::Normal, 30, 40, 1100, 700});
    const shell::WindowPlacement placement = w->placement();
    entryAction(*w, "File", "Close Tavrell")->trigger();
    EXPECT_EQ(quits, 1);
    platform::dbf::Cursor company(Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly));
    company.goTop();
    EXPECT_EQ(shell::storedPlacement(company), placement);
}

} // namespace
