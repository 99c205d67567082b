#pragma once
// Value totals as text: the five totals the report letters quote, with a
// comma before every group of three integer digits.

#include <QString>

namespace platform::report {
class WorkAreas;
}

namespace platform::report {

// "1234567.89" gives "1,234,567.89". Any number of integer digits is grouped
// and a leading minus sign stays in front; a text that is not a plain number
// comes back unchanged.
QString add_separator(const QString &amount);

// `add_separator`: rewrites `_ctotalvalue` and `_ctotalvalue1` to
// `_ctotalvalue4` in place, each by itself. A variable that does not exist is
// left alone.
void add_separator(WorkAreas &areas);

} // namespace platform::report
