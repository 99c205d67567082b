#pragma once
// The small windows of a search's result: `objectarchive_sql` ("SQL
// Statement", the statement text of the last search, read-only) and
// `results_flex` ("Search Results Flex Fields", the eight flex fields of the
// current match of the research search under their own appraisal's
// captions). Neither writes anything: the result list is a copy, and an edit
// there would be lost with it, so both only show.

#include "store/rows.h"

#include <QString>

class QWidget;

namespace research::forms {

// Modal; "Close" (also Escape) closes it.
void objectarchive_sql(const QString &statement, QWidget *parent = nullptr);

// Modal, over the current row of `results`. A double click on a box opens
// the research field zoom (the tool "editobjectarchivefield", when there is
// one) on that field of `results`, read-only.
void results_flex(store::Rows &rows, QWidget *parent = nullptr);

} // namespace research::forms
