#include "practicehome.h"

#include "common/tools.h"
#include "practice/forms/practicetools.h"
#include "shell/launcher.h"
#include "store/firstrun.h"
#include "store/opening.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QStyleOptionButton>
#include <QUuid>

namespace practicetest {

using platform::dbf::OpenMode;
using platform::dbf::Table;

PracticeHome::PracticeHome(bool sharedOpen) : wstest::WorkspaceHome(sharedOpen)
{
    previousClock_ = common::setClock(&clock);
    common::clearTools();
    practice::forms::registerPracticeTools(session, places);
}

PracticeHome::~PracticeHome()
{
    if (window_) {
        shell::setHost(nullptr);
        window_.reset();
    }
    common::clearTools();
    common::setClock(previousClock_);
}

shell::forms::MainWindow &PracticeHome::window(bool multi)
{
    if (!window_) {
        window_ = std::make_unique<shell::forms::MainWindow>(session, places);
        window_->setInstanceMarker("TavrellTest" + QUuid::createUuid().toString(QUuid::Id128));
        shell::setHost(window_.get());
        window_->resize(1200, 800);
        window_->show();
    }
    window_->showMenus(multi);
    window_->openToolbar();
    window_->refreshAvailability();
    return *window_;
}

QAction *PracticeHome::entry(const QString &pad, const QString &caption)
{
    for (QAction *p : window().menuBar()->actions())
        if (p->text().remove('&') == pad && p->menu())
            for (QAction *a : p->menu()->actions())
                if (a->text().section('\t', 0, 0).remove('&') == caption)
                    return a;
    ADD_FAILURE() << "no menu entry " << pad.toStdString() << " > " << caption.toStdString();
    return nullptr;
}

void PracticeHome::addAppraisal(const QString &name, const std::vector<Row> &clients, bool show, bool noadd)
{
    session.closeAll();
    store::create(session, places, name);
    {
        auto db = Table::open(data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", name}, {"descript", name + " estate"}, {"show", show}, {"noadd", noadd}});
        auto customer = Table::open(store::tablePath(data(name), "customer"), OpenMode::Exclusive);
        for (const Row &r : clients)
            customer->append(r);
    }
    reopen();
}

void PracticeHome::setCompany(const Row &values)
{
    session.closeAll();
    {
        auto t = Table::open(data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        for (const auto &[field, value] : values)
            t->setValue(1, field, value);
    }
    reopen();
}

platform::dbf::Value PracticeHome::company(const std::string &field)
{
    if (session.isOpen("company") && session.area("company").table().mode() == OpenMode::Exclusive)
        session.closeAll();
    auto t = Table::open(data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
    return t->value(1, field);
}

void type(QWidget *box, const QString &keys)
{
    box->setFocus(Qt::TabFocusReason);
    QWidget *focused = QApplication::focusWidget();
    ASSERT_EQ(focused, box) << "the box did not take the focus";
    QTest::keyClicks(focused, keys);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void tick(QWidget *w)
{
    auto *box = qobject_cast<QCheckBox *>(w);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString() << " is disabled";
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect target = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, target.center());
}

void press(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void withWindow(const QString &name, const std::function<void()> &trigger, const std::function<void(QWidget *)> &act)
{
    auto done = shelltest::whenShown(name, [act](QWidget *w) {
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w, 2000);
        act(w);
        // A window the test left open is closed, so the test goes on.
        if (w->isVisible())
            w->close();
    });
    trigger();
    shelltest::waitUntil([done] { return *done; }, 5000);
    EXPECT_TRUE(*done) << name.toStdString() << " never showed";
}

} // namespace practicetest
