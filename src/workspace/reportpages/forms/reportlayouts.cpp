#include "workspace/reportpages/forms/reportlayouts.h"

// The resources of a static library are registered by hand, outside any namespace.
static void initReportPagesReports()
{
    Q_INIT_RESOURCE(reportpagesreports);
}

namespace workspace::reportpages::forms {

QString valueChartLayout()
{
    initReportPagesReports();
    return QStringLiteral(":/reportpages/reports/valuechart.tvl");
}

QString verifyLayout()
{
    initReportPagesReports();
    return QStringLiteral(":/reportpages/reports/verify.tvl");
}

} // namespace workspace::reportpages::forms
