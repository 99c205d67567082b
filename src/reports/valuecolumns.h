#pragma once
// The money columns of the summaries (value summary, totals by category and
// by subcategory, the object summary): one per valuation the appraisal uses
// (`use_val`, `use_val1` to `use_val4`), in the order of the valuations,
// each headed with the valuation's name.
//
// Layouts place columns at fixed positions, so the columns fill from the
// right margin: with three valuations in use, columns 3, 4 and 5 hold them
// and columns 1 and 2 stay empty. A layout reads, for column k of 1 to 5:
//   `_valcolk`  the valuation it shows: 1 for `value`, 2 to 5 for `val1` to
//               `val4` (`value1` to `value4` in the summary cursors), 0 none;
//   `_valcapk`  its heading, "" for none;
// and `_valcols`, the number of columns in use, to widen what stands left of them.

#include "store/session.h"

#include <QString>

#include <vector>

namespace reports {

inline constexpr int kValueColumns = 5;

struct ValuationColumn {
    int valuation; // 0 for the first (`value`), 1 to 4 for `val1` to `val4`
    QString caption;
};

// The valuations the appraisal uses, in order, with the names the report heads them with.
std::vector<ValuationColumn> usedValuations(store::Session &session);

// Sets `_valcols`, `_valcol1` to `_valcol5` and `_valcap1` to `_valcap5`;
// none when the report prints no values (printsValues()).
void valuecolumns(store::Session &session);
void releaseValueColumns(store::Session &session);

} // namespace reports
