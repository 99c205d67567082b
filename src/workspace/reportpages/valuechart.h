#pragma once
// The chart of values by category: the scratch table `tempsumchart` of the
// shared folder, one row per category that has objects, filled from the
// objects the object table presents (its filter applies, deleted objects
// never count).
//
// Every object counts in exactly one row, so the chart's totals are the
// appraisal's: an object whose category matches a list entry without regard
// to letter case and surrounding blanks counts with that entry; one whose
// category is not in the list (or hidden from it) gets a row of its own,
// after the list's rows; objects without a category share the last row,
// "No Category".

#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>

#include <vector>

namespace workspace::reportpages {

struct ChartRow {
    QString category;
    platform::dbf::Decimal value;  // sum of `value`
    platform::dbf::Decimal value1; // sum of `val1`
    platform::dbf::Decimal value2; // sum of `val2`
    qint64 count = 0;
};

enum class ChartResult {
    NoCategories, // the category list has no entry at all: nothing was touched
    NoObjects,    // the scratch table ends empty
    Ready,        // the scratch table holds the rows
};

// Fills `tempsumchart` (open under that alias afterwards) and, when asked,
// `rows` with what it holds. Shows the message of an empty outcome. The
// public figures `_chartvalue`, `_chartvalue1`, `_chartvalue2` and
// `_chartcount` hold the totals, for the printed chart.
ChartResult buildValueChart(store::Session &session, std::vector<ChartRow> *rows = nullptr);

// The rows of the open scratch table, in its order.
std::vector<ChartRow> chartRows(store::Session &session);

} // namespace workspace::reportpages
