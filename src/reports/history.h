#pragma once
// The appraisal history report: the catalogued appraisals whose end date
// lies in a range, each with its client's row, the hours recorded for it,
// its number of objects, the total of its first valuation and that
// valuation's type, printed with `recertification`.

#include "reports/run.h"
#include "store/places.h"

#include <QDate>

namespace reports {

// `customer_temp` as a private scratch table (two users may run the report
// at once): one row per catalogued appraisal with a client row, the client's
// columns and `hbilled`, `no_obj`, `app_value`, `app_type`. A catalogue name
// the short-name rules refuse never becomes a path; its row is skipped.
// Every table is read as it is on disk: the caller has closed them.
void historyTable(store::Session &session);
// `recert`: the rows of `customer_temp` ending from `b` to `e`, both days
// included, without the sample, by end date.
void historySelection(store::Session &session, const QDate &b, const QDate &e);

// `recert_report` for the variables `b` and `e`: every table closed, the
// report (or, when nothing is in the range, the notice), the scratch
// cursors closed and the program's tables opened again as its mode asks.
void recert_report(store::Session &session, const store::Places &places, const ReportOutput &output = {});

} // namespace reports
