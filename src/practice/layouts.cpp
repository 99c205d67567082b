#include "practice/layouts.h"

#include <QDir>

static void initPracticeReports()
{
    Q_INIT_RESOURCE(practicereports);
}

namespace practice {

QString shippedLayout(const QString &name)
{
    static const bool ready = [] {
        initPracticeReports();
        return true;
    }();
    (void)ready;
    return QStringLiteral(":/practice/reports/%1.tvl").arg(name);
}

} // namespace practice
