#pragma once
// `setuptestenv`: prepares what a report layout reads, so that an author can
// try a layout alone, outside a report run: the tables of an appraisal (the
// sample unless told otherwise) and the run variables the layouts of the
// appraisal report name.

#include "store/places.h"
#include "store/session.h"

namespace reports {

// Opens the tables of `appraisal` as a multi-user opening does (shared, so a
// running program keeps its own), then sets `_alt_date` to today, `startpn1`
// and `_grandtotal` to 1, `lastrecno` to 0, the summaries' money columns
// (valuecolumns.h) and the report settings' variables (reportsettings.h).
// Throws common::Error, opening nothing, when the data folder holds no
// appraisal of that name.
void setuptestenv(store::Session &session, const store::Places &places, const QString &appraisal = QStringLiteral("sample"));

} // namespace reports
