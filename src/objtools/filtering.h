#pragma once
// Object filters: a condition on the open appraisal's `object` table made
// from what the user entered per field, and the order it is shown in. Each
// test compares an object's field with the entered value as data, so no
// character of a value (quotes, brackets, operator signs) changes what the
// condition does. The settings live in the public variables the filter
// dialog names, and the condition keeps its own copy of them for as long as
// it is set.

#include "platform/dbf/cursor.h"
#include "store/session.h"

#include <QDate>
#include <QString>

#include <vector>

namespace objtools {

// One filterable field of `set_filter`.
struct FilterField {
    const char *field;     // the object field tested
    const char *labels;    // its caption in `labels`, or null (the index row)
    const char *all;       // the "All" box's default caption
    const char *entry;     // the entry label's default caption, or null
    const char *allFlag;   // the public all-flag
    const char *value;     // the public value
    bool equals;           // category and subcategory: equals; the others: begins with
};
// The 24 rows in dialog order: category, subcategory, index, the thirteen
// descriptive fields, flex 1 to 8.
const std::vector<FilterField> &filterFields();
// A value is typed up to this many characters.
inline constexpr int kFilterValueLength = 75;

// The captions of one row: "All <caption>" and "Select/Enter <caption>",
// or the defaults when `labels` holds none.
struct FilterCaptions {
    QString all;
    QString entry; // empty for the index row
};
FilterCaptions filterCaptions(store::Session &session, const FilterField &row);

// The order list: caption (at most 30 characters) and tag, 26 rows.
struct OrderChoice {
    QString caption;
    std::string tag;
};
std::vector<OrderChoice> orderList(store::Session &session);

// What one field's test is, once the user has set it.
struct FieldTest {
    std::string field;
    QString value;  // trimmed
    bool equals = false;
};
// The condition of the tests joined with AND; every test reads the whole field.
platform::dbf::Cursor::Predicate filterCondition(const platform::dbf::Table &object, std::vector<FieldTest> tests);

// Opening `set_filter`: the first object shown current, every all-flag 1
// and value empty, `_orderby` "id", `_ordername` empty, `_isfilterset` 0.
void openFilter(store::Session &session);
// The tests the public settings ask for, in the dialog's order.
std::vector<FieldTest> filterTests(store::Session &session);
// `indextemp`: the shadow columns of every object the table shows hold the
// first 200 characters of their fields again (rows already right are not rewritten).
void indextemp(store::Session &session);
// Set Filter: the condition from the settings on `object`, in the order of
// `_orderby`, on its first row; `_isfilterset` 1 and the status window.
void setObjectFilter(store::Session &session);
// Close: `_isfilterset` 0; the table is left as it is.
void closeFilter(store::Session &session);

// `filterset`, the smaller dialog: category, subcategory, appraiser, and a
// range of acquisition dates, each used while its box is unticked.
struct FiltersetChoice {
    bool category = false;
    QString categoryValue;
    bool subcategory = false;
    QString subcategoryValue;
    bool appraiser = false;
    QString appraiserValue;
    bool dates = false;
    QDate from, through; // an emptied date leaves that end of the range open
};
// Its Set Filter: the condition on `object`, ordered by own number or
// number, on its first row, with the status window. `_isfilterset` is left.
void setFiltersetFilter(store::Session &session, const FiltersetChoice &choice);

} // namespace objtools
