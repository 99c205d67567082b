#pragma once
// The list of searchable fields (`fieldlabels`) the four field lists of a
// search window show: each entry's caption, taken from the open appraisal's
// `labels` and `preferences` rows or the built-in one, and the field it
// searches. The list is a scratch table ordered by caption, as the bytes of
// the captions sort (capitals before small letters, a blank before both).

#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace research {

// A field of one row (labels or preferences); a blank value when there is none.
using RowValue = std::function<platform::dbf::Value(const std::string &field)>;
// The current row of a work area (blank past the last row).
RowValue rowOf(platform::dbf::Cursor &area);
// The first live row of a table; every field blank when the table has none.
RowValue firstRowOf(platform::dbf::Table &table);
// Every field blank: an appraisal without that table.
RowValue blankRow();

// The widest caption an entry keeps.
inline constexpr int kCaptionWidth = 30;

// `createfieldcursor`: the 31 entries, leaving out the valuations that are
// switched off, as a scratch table (`fieldname` C 30, `orgfield` C 30,
// `show` L) ordered by its tag `fieldname`.
std::shared_ptr<platform::dbf::Table> createfieldcursor(const RowValue &labels, const RowValue &preferences);

struct FieldEntry {
    QString caption; // `fieldname`, trimmed
    QString field;   // `orgfield`, trimmed: the searched field, or "all"
    bool show = true; // off only for "All Text Fields", which stands only alone
};
// The entries of a field list in its order.
std::vector<FieldEntry> entriesOf(const std::shared_ptr<platform::dbf::Table> &fieldlabels);

} // namespace research
