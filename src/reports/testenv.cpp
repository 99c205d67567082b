#include "reports/testenv.h"

#include "common/clock.h"
#include "common/errors.h"
#include "reports/valuecolumns.h"
#include "reports/reportsettings.h"
#include "store/opening.h"

#include <QDir>

namespace reports {

void setuptestenv(store::Session &session, const store::Places &places, const QString &appraisal)
{
    session.global = appraisal.trimmed();
    // A layout tried on the wrong appraisal would mislead its author: no fall-back to the sample.
    if (session.global.isEmpty() || !store::isAppraisalFolder(store::appraisalFolder(session)))
        throw common::Error("There is no appraisal \"" + appraisal.toStdString() + "\" in the data folder " +
                            QDir::toNativeSeparators(session.datafolder()).toStdString());
    store::usemulti(session, places);
    session.setVar(QStringLiteral("_alt_date"), common::clock().now().date());
    session.setVar(QStringLiteral("startpn1"), 1);
    session.setVar(QStringLiteral("_grandtotal"), 1);
    session.setVar(QStringLiteral("lastrecno"), 0);
    valuecolumns(session);
    reportsettings(session);
    // The report writer has only its listener-based output: there is nothing to switch.
}

} // namespace reports
