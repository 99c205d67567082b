#pragma once
// The workspace window over a scratch copy of the sample appraisal with the
// objects page and the report tabs registered, one report tab selected, as
// the report tabs' form tests drive it.

#include "dialoghelpers.h"
#include "pagefixture.h"

#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/reporttabs.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace reporttest {

// An amount as the currency columns hold it.
inline platform::dbf::Decimal money(const char *text)
{
    platform::dbf::Decimal d;
    platform::dbf::Decimal::parse(text, d);
    return d.rescaled(4);
}

struct ReportFixture : objtest::PageFixture {
    explicit ReportFixture(bool shared = true) : PageFixture(shared) {}

    // Opens the window and selects the tab whose page has this name.
    void openTab(const QString &name)
    {
        workspace::reportpages::forms::registerAddendumsTab();
        workspace::reportpages::forms::registerReportTabs();
        open();
        showPage(name);
    }
    void showPage(const QString &name)
    {
        tab = window->page(name);
        ASSERT_NE(tab, nullptr) << name.toStdString();
        window->tabs()->setCurrentWidget(tab);
        home.messages.clear();
    }
    template <typename T> T *control(const QString &name) const
    {
        T *w = tab->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Brings the sub-pages that hold `w` to the front, as a user does before using it.
    static void reveal(QWidget *w)
    {
        for (QWidget *child = w, *parent = w ? w->parentWidget() : nullptr; parent;
             child = parent, parent = parent->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(parent))
                if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                    tabs->setCurrentWidget(child);
    }
    // A button pressed as a user presses it.
    void click(const QString &name) const
    {
        auto *b = control<QAbstractButton>(name);
        reveal(b);
        ASSERT_TRUE(b && b->isEnabled()) << name.toStdString() << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Keys typed into the control, sent where the focus is, then the focus moved on.
    void type(const QString &name, const QString &keys, bool leave = true) const
    {
        QWidget *w = control<QWidget>(name);
        ASSERT_NE(w, nullptr);
        reveal(w);
        w->setFocus(Qt::TabFocusReason);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), keys);
        if (leave)
            window->findChild<QWidget *>(QStringLiteral("cmdCloseAppraisal"))->setFocus(Qt::TabFocusReason);
    }
    bool pref(const char *field) const { return home.stored("preferences", field).toBool(); }

    QWidget *tab = nullptr;
};

// The visible controls of `root` that a screen reader could not name.
inline QStringList unnamedControls(QWidget *root)
{
    QStringList out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root) || w->focusPolicy() == Qt::NoFocus || w->inherits("QScrollBar") ||
            w->inherits("QAbstractScrollArea") && !w->inherits("QAbstractItemView") || w->inherits("QTabBar"))
            continue;
        if (!(w->inherits("QAbstractButton") || w->inherits("QLineEdit") || w->inherits("QComboBox") ||
              w->inherits("QAbstractItemView") || w->inherits("QPlainTextEdit")))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            out << w->objectName() + " (" + w->metaObject()->className() + ")";
    }
    return out;
}

} // namespace reporttest
