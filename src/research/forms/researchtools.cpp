#include "research/forms/researchtools.h"

#include "common/tools.h"
#include "research/forms/searchwindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace research::forms {

namespace {

// Over the window the user works in, so it stays in front of it.
QWidget *activeOr(const QPointer<QWidget> &fallback)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback;
}

} // namespace

void registerResearchTools(store::Rows &rows, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    common::registerTool(QStringLiteral("objectsearch"), [service, over] { objectsearch(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("objectarchivesearch"),
                         [service, over] { objectarchivesearch(*service, activeOr(over)); });
}

} // namespace research::forms
