#include "reports/forms/detailroutines.h"

#include "common/tools.h"
#include "reports/forms/startpage.h"
#include "reports/olddetail.h"
#include "reports/run.h"
#include "reports/sidereports.h"
#include "store/rows.h"

#include <QPixmapCache>

namespace reports::forms {

namespace {

// `detail2` / `detailimage2`: pictures read afresh, the value totals taken
// (both routines set them, though only the start page without pictures
// takes them again), the other valuations summed where the appraisal values
// by them, then the start page.
void detail(store::Session &session, const char *startPage)
{
    QPixmapCache::clear();
    valueTotals(session);
    if (useAlternativeValues(session) > 0)
        store::rows(session).refreshAll();
    common::runTool(QString::fromLatin1(startPage));
}

} // namespace

void registerDetailRoutines(store::Session &session)
{
    store::Session *s = &session;
    common::registerRoutine(QStringLiteral("comparableselect"), [s] { comparableselect(*s); });
    // Each opens its start page only where the program provides it.
    if (common::hasTool(QStringLiteral("reporttorun-noimages")))
        common::registerRoutine(QStringLiteral("detail2"), [s] { detail(*s, "reporttorun-noimages"); });
    if (common::hasTool(QStringLiteral("reporttorun")))
        common::registerRoutine(QStringLiteral("detailimage2"), [s] { detail(*s, "reporttorun"); });
    // `summary`: the summary's window, then the summary once more, offered
    // to the printer. The page count the older writer took from a scratch
    // print file is the preview's own here.
    if (common::hasTool(QStringLiteral("startpagesummary")))
        common::registerRoutine(QStringLiteral("summary"), [s] {
            common::runTool(QStringLiteral("startpagesummary"));
            sideReportValues(*s);
            runObjectSummary(*s, reportOutput());
            releaseSideReportValues(*s);
        });
}

} // namespace reports::forms
