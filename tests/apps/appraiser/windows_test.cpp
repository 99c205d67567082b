// The main window holds the workspace: a child window below the menu bar and
// the toolbar; the Edit menu, the shortcuts and the access keys reach what
// the user types in; the launchers bring the workspace back.

#include "program.h"

#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "platform/dbf/table.h"
#include "shell/forms/accesskeys.h"
#include "shell/geometry.h"
#include "store/catalogue.h"
#include "store/firstrun.h"
#include "tools.h"

#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace programtest {
namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

QWidget *focused()
{
    return QApplication::focusWidget();
}

QRect inWindow(QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

// The menu the menu bar has open, nullptr when none.
QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

class Windows : public Program {
protected:
    // A second appraisal, catalogued, before the program starts.
    void addAppraisal(const QString &name)
    {
        home.firstRun();
        store::create(home.session, home.places, name);
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", name}, {"show", true}});
        home.session.closeAll();
    }
    QString workspaceCaption() const { return workspace() ? workspace()->windowTitle() : QString(); }
    QString lastdb()
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
        return company->value(1, "lastdb").toString().trimmed();
    }
};

TEST_F(Windows, TheWorkspaceIsAChildWindowThatNeverCoversTheMenuOrTheToolbar)
{
    start();
    QWidget *frame = common::forms::childFrame(workspace());
    ASSERT_NE(qobject_cast<QMdiSubWindow *>(frame), nullptr) << "a child window of the main window";
    frame->showMaximized();
    QCoreApplication::processEvents();
    QMenuBar *bar = window().menuBar();
    auto *toolbar = window().findChild<QToolBar *>("frmToolbar");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_FALSE(inWindow(frame).intersects(inWindow(bar))) << "the maximised workspace stays below the menu bar";
    EXPECT_FALSE(inWindow(frame).intersects(inWindow(toolbar))) << "and below the toolbar";
    EXPECT_EQ(window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is Sample")
        << "the caption stays the program's";

    // At the smallest size the main window comes back in, the maximised
    // workspace still fits the area, its Close button in sight.
    window().resize(1022, 651);
    QCoreApplication::processEvents();
    auto *area = window().findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()))
        << "the workspace is " << frame->height() << " high in an area of " << area->viewport()->height();
    auto *close = workspace()->findChild<QPushButton *>("cmdCloseAppraisal");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(close->mapTo(area->viewport(), QPoint()), close->size())));

    // A click on the menu bar opens the pad and leaves the workspace where it is.
    QAction *edit = entry({"Edit"});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit).center());
    ASSERT_TRUE(waitFor([] { return openMenu() != nullptr; }));
    QTest::keyClick(openMenu(), Qt::Key_Escape);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(common::forms::activeChildWindow(), workspace());
}

TEST_F(Windows, TheEditMenuAndItsShortcutsReachTheBoxTheUserTypesIn)
{
    start();
    auto *city = workspace()->findChild<QLineEdit *>("CITY1");
    ASSERT_NE(city, nullptr);
    city->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(focused(), "Salem");
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);

    // Edit > Cut as the user reaches it: ALT+E, then the entry's letter.
    QTest::keyClick(focused(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return openMenu() != nullptr; })) << "ALT+E opens the Edit pad";
    EXPECT_EQ(openMenu(), entry({"Edit"})->menu());
    QTest::keyClick(openMenu(), Qt::Key_T);
    EXPECT_EQ(city->text(), "") << "the selected text was cut";
    EXPECT_EQ(QApplication::clipboard()->text(), "Salem");
    EXPECT_EQ(focused(), city);

    // CTRL+R redoes what CTRL+Z undid.
    QTest::keyClicks(focused(), "Lynn");
    QTest::keyClick(focused(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(city->text(), "Lynn");
    QTest::keyClick(focused(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(city->text(), "Lynn") << "CTRL+R reaches the workspace box";

    // CTRL+F opens the File pad while the user types in the workspace.
    QTest::keyClick(focused(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([] { return openMenu() != nullptr; }));
    EXPECT_EQ(openMenu(), entry({"File"})->menu());
    QTest::keyClick(openMenu(), Qt::Key_Escape);
}

TEST_F(Windows, AccessKeysGoToTheWindowTheUserWorksInThenToThePadsNeverToAToolbarButtonFirst)
{
    start();
    shell::forms::AccessKeys &keys = window().accessKeys();
    EXPECT_EQ(keys.ownerOf('e'), entry({"Edit"}));
    EXPECT_EQ(keys.ownerOf('a'), entry({"Appraisals"}));
    EXPECT_EQ(keys.ownerOf('o'), window().findChild<QToolButton *>("cmdAppraisal"))
        << "a toolbar letter no pad uses stays the toolbar's";

    // ALT+E then Enter runs the Edit menu's entry, never "Open Existing Appraisal".
    bool openDialogShown = false;
    shelltest::whenShown("frm_open_appraisal", [&](QWidget *dialog) {
        openDialogShown = true;
        dialog->close();
    }, 500);
    workspace()->findChild<QLineEdit *>("CITY1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return openMenu() != nullptr; }));
    QTest::keyClick(openMenu(), Qt::Key_Return);
    waitFor([] { return false; }, 600);
    EXPECT_FALSE(openDialogShown);

    // On the Objects page its own buttons keep the letters the page gives them.
    auto *tabs = workspace()->findChild<QTabWidget *>("Pageframe1");
    tabs->setCurrentIndex(3);
    QObject *a = keys.ownerOf('a');
    QWidget *bar = workspace()->findChild<QWidget *>("Object")->findChild<QWidget *>("Commandgroup1", Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(a, bar->findChild<QPushButton *>("cmdNew"))
        << "ALT+A adds an object there, not " << (a ? a->objectName().toStdString() : "nothing");
    EXPECT_EQ(keys.ownerOf('r'), entry({"Reports"})) << "a letter the page does not use is the pad's";
}

TEST_F(Windows, TheLaunchersBringTheWorkspaceBackNamingTheOpenAppraisal)
{
    start();
    struct Case {
        QStringList entry;
        const char *dialog;
        std::function<void(QWidget *)> act;
        QString global;
        const char *guards;
    };
    const Case cases[] = {
        {{"File", "Create New Appraisal"}, "frmCreateAppraisal",
         [](QWidget *d) {
             auto *name = d->findChild<QLineEdit *>("txtDatabase3");
             name->setFocus();
             QTest::keyClicks(name, "Smith");
             QTest::mouseClick(d->findChild<QPushButton *>("Command1"), Qt::LeftButton);
         },
         "Smith", "after Create"},
        {{"Appraisals", "Open Existing Appraisal"}, "frm_open_appraisal",
         [](QWidget *d) {
             auto *recent = d->findChild<QListWidget *>("List1");
             QListWidgetItem *sample = recent->findItems("SAMPLE", Qt::MatchExactly).value(0);
             if (!sample) {
                 ADD_FAILURE() << "no SAMPLE in the recent list";
                 d->close();
                 return;
             }
             const QPoint at = recent->visualItemRect(sample).center();
             QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, at);
         },
         "SAMPLE", "after Open from the recent list"},
        {{"File", "Open Existing Appraisal"}, "frm_open_appraisal",
         [](QWidget *d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape); },
         "SAMPLE", "after a cancelled Open"},
        {{"File", "Delete Existing Appraisal"}, "frmDeleteAppraisal",
         [](QWidget *d) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape); },
         "SAMPLE", "after a cancelled Delete"},
    };
    for (const Case &c : cases) {
        home.messages.clear();
        home.messages.answer(common::Answer::No); // no quick backup first
        auto answered = shelltest::whenShown(c.dialog, c.act);
        QAction *action = entry(c.entry);
        ASSERT_NE(action, nullptr) << c.guards;
        ASSERT_TRUE(action->isEnabled()) << c.guards;
        action->trigger();
        ASSERT_TRUE(*answered) << c.guards << ": the dialog showed";
        EXPECT_EQ(home.session.global, c.global) << c.guards;
        ASSERT_NE(workspace(), nullptr) << c.guards << ": the workspace is back";
        EXPECT_TRUE(workspace()->isVisible()) << c.guards;
        EXPECT_TRUE(workspaceCaption().endsWith("working in the  " + c.global + " Appraisal"))
            << c.guards << ": " << workspaceCaption().toStdString();
        EXPECT_EQ(window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is " + c.global)
            << c.guards;
        EXPECT_TRUE(window().findChild<QToolBar *>("frmToolbar")->isVisible()) << c.guards;
    }
}

TEST_F(Windows, EscapeInTheOpenDialogLeavesEverythingNamingTheOpenAppraisal)
{
    addAppraisal("Smith");
    start();
    home.messages.answer(common::Answer::No);
    auto answered = shelltest::whenShown("frm_open_appraisal", [](QWidget *d) {
        auto *drop = d->findChild<QComboBox *>("cboV1");
        drop->setFocus(Qt::TabFocusReason);
        // The user picks another appraisal in the drop-down, then thinks better of it.
        QTest::keyClick(drop, Qt::Key_Down);
        EXPECT_EQ(drop->currentText(), "Smith");
        QTest::keyClick(focused(), Qt::Key_Escape);
        if (d->isVisible())
            d->close();
    });
    entry({"File", "Open Existing Appraisal"})->trigger();
    ASSERT_TRUE(*answered);
    EXPECT_EQ(home.session.global, "Sample") << "named as it was opened, not SAMPLE and not Smith";
    EXPECT_EQ(window().windowTitle(), "Tavrell Ostrand Edition-The current active appraisal is Sample");
    EXPECT_TRUE(workspaceCaption().endsWith("working in the  Sample Appraisal")) << workspaceCaption().toStdString();
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/sample"))
        << "the tables are the sample's";
    EXPECT_EQ(home.session.area("customer").text("customerid").trimmed().isEmpty(), false);
    home.session.closeAll();
    EXPECT_NE(lastdb().compare("Smith", Qt::CaseInsensitive), 0) << "nothing recorded Smith as opened";
}

TEST_F(Windows, TheDiagnosticsOpenByTheirNameFromTheCommandWindowAndAboutNamesTheReportWriter)
{
    start();
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    QApplication::setActiveWindow(command);
    ASSERT_TRUE(QTest::qWaitForWindowActive(command));
    command->findChild<QWidget *>("Edit1")->setFocus();
    QString global;
    auto answered = shelltest::whenShown("frmDiags", [&](QWidget *diags) {
        for (QLineEdit *box : diags->findChildren<QLineEdit *>())
            if (box->text() == home.session.global)
                global = box->text();
        diags->close();
    });
    QTest::keyClicks(focused(), "DO FORM diags");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(*answered) << "DO FORM diags opened the diagnostics window";
    EXPECT_EQ(global, "Sample") << "which shows the open appraisal";
    command->close();

    QString output, preview;
    auto about = shelltest::whenShown("frmAbout", [&](QWidget *w) {
        output = w->findChild<QLineEdit *>("txtReportOutput")->text();
        preview = w->findChild<QLineEdit *>("txtReportPreview")->text();
        w->close();
    });
    entry({"Help", "About Tavrell Ostrand Edition"})->trigger();
    ASSERT_TRUE(*about);
    EXPECT_TRUE(output.startsWith(QCoreApplication::applicationFilePath())) << output.toStdString();
    EXPECT_TRUE(preview.startsWith(QCoreApplication::applicationFilePath())) << preview.toStdString();
}

TEST_F(Windows, EveryEnabledEntryOfBothBarsHasItsTool)
{
    for (bool multi : {false, true}) {
        shell::forms::MainWindow bar(home.session, home.places);
        appraiser::registerProgramTools(home.session, home.places, &bar);
        home.session.setVar("_useradmin", true);
        bar.showMenus(multi);
        bar.refreshAvailability();
        int enabled = 0;
        for (QMenu *menu : bar.findChildren<QMenu *>())
            for (QAction *a : menu->actions()) {
                const QString tool = a->property("tool").toString();
                if (tool.isEmpty() || !a->isEnabled())
                    continue;
                ++enabled;
                EXPECT_TRUE(common::hasTool(tool)) << (multi ? "multi-user: " : "single-user: ")
                                                   << a->text().toStdString() << " runs " << tool.toStdString();
            }
        EXPECT_GT(enabled, 10);
        auto find = [&](const QString &caption) -> QAction * {
            for (QMenu *menu : bar.findChildren<QMenu *>())
                for (QAction *a : menu->actions())
                    if (a->text().section('\t', 0, 0).remove('&') == caption)
                        return a;
            return nullptr;
        };
        ASSERT_NE(find("Reindex Current Appraisal"), nullptr);
        EXPECT_TRUE(find("Reindex Current Appraisal")->isEnabled());
        EXPECT_TRUE(find("Help")->isEnabled()) << "the help handler is there";
        if (multi) {
            EXPECT_EQ(find("Setup Company Information")->isEnabled(), common::hasTool("company"))
                << "the gate is offered exactly while the tool behind it is there";
        }
        common::clearTools();
    }
}

TEST_F(Windows, ACancelledLoginLeavesTheSavedPlacementAlone)
{
    home.firstRun();
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        company->setValue(1, "uselog", true);
        platform::dbf::Cursor c(company);
        c.goTop();
        shell::storePlacement(c, {shell::WindowState::Normal, 30, 40, 1100, 700});
    }
    home.session.closeAll();
    auto answered = shelltest::whenShown("Form1", [](QWidget *login) {
        QTest::mouseClick(login->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    });
    auto window = std::make_unique<shell::forms::MainWindow>(home.session, home.places);
    window->setInstanceMarker("TavrellTestLogin");
    appraiser::registerProgramTools(home.session, home.places, window.get());
    EXPECT_THROW(shell::start(*window, home.session, home.places), common::ShutdownRequested);
    ASSERT_TRUE(*answered);
    auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
    platform::dbf::Cursor c(company);
    c.goTop();
    EXPECT_EQ(shell::storedPlacement(c), (shell::WindowPlacement{shell::WindowState::Normal, 30, 40, 1100, 700}))
        << "the window never shown stored nothing";
}

TEST_F(Windows, AWindowStoredOffTheScreenComesBackOnIt)
{
    home.firstRun();
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        platform::dbf::Cursor c(company);
        c.goTop();
        shell::storePlacement(c, {shell::WindowState::Normal, 833, 1620, 1022, 651});
    }
    home.session.closeAll();
    start();
    const QRect screen = window().screen()->availableGeometry();
    const QRect strip(window().frameGeometry().topLeft(), QSize(window().frameGeometry().width(), 32));
    EXPECT_EQ(strip.intersected(screen).height(), 32) << "its title strip can be taken hold of";
    EXPECT_GE(strip.intersected(screen).width(), 100);
}

TEST_F(Windows, AMaximisedWindowComesBackMaximised)
{
    home.firstRun();
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        platform::dbf::Cursor c(company);
        c.goTop();
        shell::storePlacement(c, {shell::WindowState::Maximised, 0, 0, 0, 0});
    }
    home.session.closeAll();
    start();
    EXPECT_TRUE(window().isMaximized());
    // The second launch asks the first to come to the front: from minimised,
    // it comes back maximised, not as a strip of its menu and toolbar.
    window().setWindowState(window().windowState() | Qt::WindowMinimized);
    window().bringToFront();
    EXPECT_TRUE(window().isMaximized());
    EXPECT_FALSE(window().isMinimized());
    window().showNormal();
    // Restored, it has a usable size (as much of it as the screen has room for).
    const QSize room = window().screen()->availableGeometry().size();
    EXPECT_GE(window().width(), std::min(1021, room.width() - 40));
    EXPECT_GE(window().height(), std::min(650, room.height() - 80));
}

} // namespace
} // namespace programtest
