#include "programhome.h"

#include "common/tools.h"
#include "libraries/forms/librarytools.h"
#include "platform/report/forms/previewwindow.h"
#include "shell/shutdown.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/forms/registration.h"
#include "workspace/reportpages/forms/addendumbuildpages.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/documentpage.h"
#include "workspace/reportpages/forms/subpageframe.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace libtest {

class ProgramHome::Presenter : public shell::ErrorPresenter {
public:
    explicit Presenter(ProgramHome &home) : home_(home) {}
    shell::ErrorChoice present(shell::ErrorReport &report) override
    {
        home_.failures.push_back(report.failure());
        return shell::ErrorChoice::Continue;
    }

private:
    ProgramHome &home_;
};

ProgramHome::ProgramHome(bool shared) : home(shared)
{
    common::clearTools();
    shell::resetShutdown();
    presenter_ = std::make_unique<Presenter>(*this);
    previousPresenter_ = shell::setErrorPresenter(presenter_.get());
    shell::setQuitHandler([] {});
    workspace::reportpages::forms::registerCoverDocsTab();
    workspace::reportpages::forms::registerAddendumsTab();
    workspace::reportpages::forms::registerDocumentPages();
    workspace::reportpages::forms::registerAddendumBuildPages();
    libraries::forms::registerLibraryTools(home.session, home.places);
    main_ = std::make_unique<shell::forms::MainWindow>(home.session, home.places);
    main_->setInstanceMarker(QStringLiteral("TavrellLibraries%1").arg(QCoreApplication::applicationPid()));
    shell::setHost(main_.get());
    workspace::forms::registerWorkspace(main_.get());
    main_->showMenus(false);
    main_->resize(1500, 980);
    main_->show();
    main_->openToolbar();
    main_->openWorkspace();
    home.messages.clear();
}

ProgramHome::~ProgramHome()
{
    main_->closeWindows(false);
    main_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::setHost(nullptr);
    shell::setQuitHandler(nullptr);
    shell::setErrorPresenter(previousPresenter_);
    common::clearTools();
    shell::resetShutdown();
}

void ProgramHome::choose(const QStringList &path)
{
    QList<QAction *> actions = main_->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (QAction *a : actions)
            if (a->text().section('\t', 0, 0).remove('&') == caption)
                found = a;
        ASSERT_NE(found, nullptr) << caption.toStdString();
        if (found->menu()) {
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }
    main_->refreshAvailability();
    ASSERT_TRUE(found->isEnabled()) << path.join(" > ").toStdString();
    found->trigger();
}

void ProgramHome::with(const QString &name, const std::function<void()> &open, const std::function<void(QWidget &)> &act)
{
    bool acted = false;
    QPointer<QWidget> before = QApplication::activeWindow();
    auto *timer = new QTimer;
    QDeadlineTimer deadline(15000);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (QWidget *w = topLevel(name)) {
            timer->stop();
            QApplication::setActiveWindow(w);
            settle();
            act(*w);
            acted = true;
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            ADD_FAILURE() << name.toStdString() << " did not show";
            acted = true;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start();
    open();
    EXPECT_TRUE(waitFor([&] { return acted; })) << name.toStdString();
    timer->stop();
    timer->deleteLater();
    // The offscreen platform has no window manager to give the window below its activation back.
    if (before && before->isVisible()) {
        QApplication::setActiveWindow(before);
        settle();
    }
}

QWidget *ProgramHome::workspace() const
{
    // A workspace the launcher closed goes on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto *w : main_->findChildren<workspace::forms::AppraisalWindow *>(QStringLiteral("frmAppraisal")))
        if (w->isVisible())
            return w;
    return nullptr;
}

namespace {

void clickTab(QTabWidget *tabs, QWidget *page)
{
    const int i = tabs->indexOf(page);
    ASSERT_GE(i, 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    ASSERT_EQ(tabs->currentIndex(), i) << "the tab did not come up";
}

} // namespace

QWidget *ProgramHome::showPage(const char *tab, const char *page)
{
    auto *window = qobject_cast<workspace::forms::AppraisalWindow *>(workspace());
    EXPECT_NE(window, nullptr);
    if (!window)
        return nullptr;
    wstest::activate(window);
    QWidget *frame = window->page(QString::fromLatin1(tab));
    clickTab(window->tabs(), frame);
    if (!page)
        return frame;
    auto *sub = qobject_cast<workspace::reportpages::forms::SubPageFrame *>(frame);
    EXPECT_NE(sub, nullptr) << tab;
    QWidget *p = sub ? sub->subPage(QString::fromLatin1(page)) : nullptr;
    EXPECT_NE(p, nullptr) << page;
    if (p)
        clickTab(sub->pages(), p);
    return p;
}

uint32_t ProgramHome::add(const QString &alias, const wstest::Row &values)
{
    platform::dbf::Cursor &c = home.session.area(alias);
    const uint32_t r = c.append(values);
    c.goTop();
    rows().refreshAll();
    return r;
}

void ProgramHome::clear(const QString &alias)
{
    platform::dbf::Cursor &c = home.session.area(alias);
    for (c.goTop(); !c.eof(); c.skip())
        c.deleteRow();
    c.goTop();
    rows().refreshAll();
}

QStringList ProgramHome::column(const QString &alias, const std::string &field, const std::string &tag)
{
    platform::dbf::Cursor walk(home.session.area(alias).tablePtr());
    walk.setOrder(tag);
    QStringList out;
    for (walk.goTop(); !walk.eof(); walk.skip())
        out << walk.text(field).trimmed();
    return out;
}

QStringList ProgramHome::shown() const
{
    return testsupport::texts(home.messages);
}

QPushButton *button(QWidget &root, const char *name)
{
    auto *b = root.findChild<QPushButton *>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << "no button " << name;
    return b;
}

void press(QWidget &root, const char *name)
{
    QPushButton *b = button(root, name);
    if (!b)
        return;
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
}

void type(const QString &text)
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    QTest::keyClicks(to, text);
}

void key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QWidget *to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "nothing has the focus";
    QTest::keyClick(to, k, modifiers);
}

void clickInto(QWidget *box)
{
    QWidget *target = box;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        target = area->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
}

void choose(QComboBox *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView *view = box->view();
    ASSERT_TRUE(view->isVisible()) << "the list did not drop down";
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    for (int guard = 0; view->currentIndex().row() != row && guard < 200; ++guard)
        QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible());
    settle();
    // The offscreen platform has no window manager to give the window back its activation.
    QApplication::setActiveWindow(box->window());
    settle();
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QString pageText(const platform::report::forms::PreviewWindow &preview)
{
    QStringList out;
    for (const auto &page : preview.pages())
        for (const auto &op : page.ops)
            if (op.kind == platform::report::DrawOp::Text)
                out << op.text;
    return out.join('|');
}

} // namespace libtest
