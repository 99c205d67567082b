#include "research/forms/researchtools.h"

#include "common/tools.h"
#include "research/forms/archivewindows.h"
#include "research/forms/researchwindow.h"
#include "research/forms/searchwindow.h"
#include "research/forms/zoomwindows.h"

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

void registerResearchTools(store::Rows &rows, const store::Places &places, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    const store::Places where = places;
    common::registerTool(QStringLiteral("objectarchive-all"), [service, where] { objectarchiveAll(*service, where); });
    common::registerTool(QStringLiteral("editobjectarchivefield"), [service, over] {
        store::Session &s = service->session();
        editobjectarchivefield(*service, s.var(QStringLiteral("_fieldtoedit")).toString(),
                               s.var(QStringLiteral("_fieldreadonly")).toBool(), activeOr(over));
    });
    common::registerTool(QStringLiteral("objectsearch"), [service, over] { objectsearch(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("objectarchivesearch"),
                         [service, over] { objectarchivesearch(*service, activeOr(over)); });
    registerArchiveWindows(*service, places, parent);
}

} // namespace research::forms
