#include "mainwindowhome.h"

#include "common/tools.h"
#include "shell/shutdown.h"
#include "store/session.h"
#include "workspace/frame/forms/registration.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

namespace formtest {

class MainWindowHome::Presenter : public shell::ErrorPresenter {
public:
    explicit Presenter(MainWindowHome &home) : home_(home) {}
    shell::ErrorChoice present(shell::ErrorReport &report) override
    {
        home_.failures.push_back(report.failure());
        return shell::ErrorChoice::Continue;
    }

private:
    MainWindowHome &home_;
};

MainWindowHome::MainWindowHome()
{
    common::clearTools();
    shell::resetShutdown();
    previousSession_ = store::setSession(&home.session);
    presenter_ = std::make_unique<Presenter>(*this);
    previousPresenter_ = shell::setErrorPresenter(presenter_.get());
    shell::setQuitHandler([this] { ++quits; });
    window_ = std::make_unique<shell::forms::MainWindow>(home.session, home.places);
    window_->setInstanceMarker("TavrellTest" + QUuid::createUuid().toString(QUuid::Id128));
    shell::setHost(window_.get());
    workspace::forms::registerWorkspace(window_.get());
    window_->showMenus(false);
    window_->openToolbar();
    window_->show();
    window_->openWorkspace();
    home.session.onTitleChanged = [this](const QString &t) { window_->setCaption(t); };
}

MainWindowHome::~MainWindowHome()
{
    home.session.onTitleChanged = nullptr;
    window_->closeWindows(false);
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::setHost(nullptr);
    shell::setQuitHandler(nullptr);
    shell::setErrorPresenter(previousPresenter_);
    store::setSession(previousSession_);
    common::clearTools();
    shell::resetShutdown();
}

QAction *MainWindowHome::entry(const QStringList &path)
{
    QList<QAction *> actions = window_->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (QAction *a : actions)
            if (a->text().section('\t', 0, 0).remove('&') == caption)
                found = a;
        if (!found)
            return nullptr;
        if (found->menu())
            actions = found->menu()->actions();
    }
    return found;
}

void MainWindowHome::choose(const QStringList &path)
{
    QAction *a = entry(path);
    ASSERT_NE(a, nullptr) << path.join(" > ").toStdString();
    if (a->menu())
        emit a->menu()->aboutToShow(); // what opening the menu does: the entries follow the registry
    window_->refreshAvailability();
    ASSERT_TRUE(a->isEnabled()) << path.join(" > ").toStdString();
    a->trigger();
}

bool MainWindowHome::workspaceShown() const
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == "frmAppraisal" && w->isVisible())
            return true;
    return false;
}

void whenShown(const QString &name, std::function<void(QWidget &)> act, int deadlineMs)
{
    auto *timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(deadlineMs);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                QApplication::setActiveWindow(w);
                act(*w);
                return;
            }
        if (deadline->hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << name.toStdString() << " did not show";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start();
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    QTest::keyClick(to, k, modifiers);
}

} // namespace formtest
