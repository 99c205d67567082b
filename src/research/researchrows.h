#pragma once
// The research window's routines over the three research tables: moving
// among the objects, the comparables and set lines of the current object
// (those of its own appraisal and serial number), their totals, and the
// history of an object across appraisals by its unique identifier.

#include "platform/dbf/value.h"
#include "store/rows.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace research {

enum class Move { First, Last, Next, Previous };
// Moves the current research object. "Next" past the last object and
// "Previous" on the first stay where they are and say so for 2 seconds.
void moveObject(store::Rows &rows, Move move);

// The rows of `comparchive` or `setarchive` that belong to the current
// research object, in the table's order (none without a current object).
std::vector<uint32_t> comparablesOf(store::Session &session);
std::vector<uint32_t> setLinesOf(store::Session &session);
// `compcount`: the current object's comparables, kept in `_compcount`.
int compcount(store::Session &session);

// Tab 4 and tab 5 show only the current object's rows; leaving them lets go.
void linkComparables(store::Rows &rows);
void linkSetLines(store::Rows &rows);
void unlink(store::Rows &rows, const QString &alias);

// `_sumqty` and `_sumprice`: the quantity and the value (quantity times price
// each) of the current object's set lines.
struct SetTotals {
    int64_t quantity = 0;
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0);
};
SetTotals setTotals(store::Session &session);

// Tab 6: the research objects that share the current object's unique
// identifier (trimmed), the first of them in `appandid` order made current.
// An object without one is listed alone.
void showHistory(store::Rows &rows);
// Leaving tab 6: every object listed again, the chosen one still current.
void endHistory(store::Rows &rows);

// `settabtitle`: "Set Details - Yes" or "Set Details - None".
QString setTabTitle(store::Session &session);

} // namespace research
