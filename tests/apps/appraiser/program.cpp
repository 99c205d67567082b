#include "program.h"

#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "shell/probes.h"
#include "shell/shutdown.h"
#include "shell/toolbar.h"
#include "tools.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUuid>

namespace programtest {

void Program::SetUp()
{
    common::clearTools();
    shell::resetShutdown();
    shell::setLayerChecks({[] { return true; }, [] { return true; }, [] { return true; }});
    shell::setProgramLookup([](const QString &) { return QString(); });
    oldSession_ = store::setSession(&home.session);
    oldPresenter_ = shell::setErrorPresenter(&presenter);
    oldDesktop_ = platform::mail::setDesktop(&desktop);
    oldClock_ = common::setClock(&clock);
    shell::setQuitHandler([this] { ++quits; });
}

void Program::TearDown()
{
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    home.session.onTitleChanged = nullptr;
    shell::setQuitHandler(nullptr);
    common::setClock(oldClock_);
    platform::mail::setDesktop(oldDesktop_);
    shell::setErrorPresenter(oldPresenter_);
    store::setSession(oldSession_);
    shell::setLayerChecks({});
    shell::setProgramLookup(nullptr);
    common::clearTools();
    shell::resetShutdown();
}

void Program::start()
{
    window_ = std::make_unique<shell::forms::MainWindow>(home.session, home.places);
    window_->setInstanceMarker("TavrellTest" + QUuid::createUuid().toString(QUuid::Id128));
    appraiser::registerProgramTools(home.session, home.places, window_.get());
    ASSERT_EQ(shell::start(*window_, home.session, home.places), shell::StartResult::Running);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_NE(workspace(), nullptr) << "start-up ends with the workspace open";
    home.messages.clear();
}

QWidget *Program::workspace() const
{
    return common::forms::childWindow(shell::kWorkspaceWindow);
}

QAction *Program::entry(const QStringList &path) const
{
    QList<QAction *> actions = window_->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (QAction *a : actions)
            if (a->text().section('\t', 0, 0).remove('&') == caption) {
                found = a;
                break;
            }
        if (!found)
            return nullptr;
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

QWidget *Program::openCommandWindow()
{
    entry({"Utilities", "Data Maintenance", "Open Command Window"})->trigger();
    QWidget *command = nullptr;
    waitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "CommandWindow" && w->isVisible())
                command = w;
        return command != nullptr;
    });
    return command;
}

QWidget *Program::shownWindow(const QString &name)
{
    QWidget *w = common::forms::childWindow(name);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (!w && top->objectName() == name && top->isVisible())
            w = top;
    return w;
}

bool Program::waitFor(const std::function<bool()> &condition, int ms)
{
    return shelltest::waitUntil(condition, ms);
}

} // namespace programtest
