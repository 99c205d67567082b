#include "workspace/frame/forms/tabmarking.h"

#include <QTabBar>
#include <QTabWidget>

namespace workspace::forms {

namespace {
void mark(QTabWidget *tabs)
{
    QTabBar *bar = tabs->tabBar();
    // A tab that cannot be chosen yet keeps the style's grey; a colour given
    // to a tab would stand for every state.
    const QColor unavailable = bar->palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == bar->currentIndex() ? kSelectedTab
                                : bar->isTabEnabled(i)   ? QColor(Qt::black)
                                                         : unavailable);
}
} // namespace

void refreshTabMarks(QTabWidget *tabs)
{
    mark(tabs);
}

void markSelectedTab(QTabWidget *tabs)
{
    // Bold for the selected caption only; the colour is set per tab so it
    // can be read back.
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [tabs] { mark(tabs); });
    mark(tabs);
}

} // namespace workspace::forms
