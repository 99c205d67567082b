#pragma once
// Packing the tables and rebuilding their tags. Tags live in memory and are
// built from the rows each time a table opens, so "retagging" here proves every
// tag expression over the rows and packing removes deleted rows and dead memo
// space; the files of a tidy table are not rewritten.

#include "store/places.h"
#include "store/session.h"

namespace store {

// `reindexcurrentappraisal`: packs and retags the current appraisal's tables and
// the shared tables; closes every table before and after. When one of the
// appraisal's tables is missing, says so and switches `global` to the sample.
void reindexcurrentappraisal(Session &session);

// `reindex`: the appraisal tables of every catalogued appraisal folder.
void reindex(Session &session);

// The data part of the menu entry "Reindex Current Appraisal": reindex, reopen
// everything, and say "Re-index complete". The shell reopens its windows after.
void reindexcurrentappraisal_run(Session &session, const Places &places);

} // namespace store
