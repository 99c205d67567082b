#include "workspace/reportpages/forms/reportlayouts.h"

#include <QFileInfo>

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

QString dataFolderLayout(const store::Session &session, const QString &name)
{
    const QString file = name + QStringLiteral(".tvl");
    const QString there = session.datafolder() + QStringLiteral("reports/") + file;
    if (QFileInfo(there).isFile())
        return there;
    initReportPagesReports();
    return QStringLiteral(":/reportpages/reports/") + file;
}

} // namespace workspace::reportpages::forms
