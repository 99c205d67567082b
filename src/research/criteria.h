#pragma once
// The criteria of an object search: up to four rows, each a field, an
// operator and a value, joined by AND or OR, turned into one condition over
// the searched table. The condition is C++ code: fields come from the fixed
// list of searchable fields, operators and joins from their fixed sets, and
// the values are compared as values. Nothing typed ever becomes text that is
// parsed, so quotes, brackets or query words in a value are searched for as
// they stand. The statement text a search shows and logs is written from the
// same structure, for reading only.

#include "platform/dbf/cursor.h"
#include "platform/dbf/value.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace research {

// The kind of a search value, told by the field it searches.
enum class TermKind { Text, Date, Number };

// `acq_date` searches dates, `value` and `val1` to `val4` amounts, every
// other field (and "all") text; the name is compared trimmed, in any case.
TermKind kindOf(const QString &field);
// "C", "D" or "N", as the search log records a kind.
QChar typeLetter(TermKind kind);

// The entry that searches every text field at once.
inline const char *kAllTextField = "all";
bool isAllText(const QString &field);

enum class Operator { Contains, Equal, NotEqual, Greater, Less };
// "Contains", "=", "<>", ">", "<".
const QStringList &allOperators();
// The operators offered for a kind: "Contains" for text, the four comparisons otherwise.
QStringList operatorsFor(TermKind kind);
// The operator a text names (trimmed); nothing for any other text.
std::optional<Operator> operatorFrom(const QString &text);
QString operatorText(Operator op);

enum class Join { And, Or };
QString joinText(Join join);
std::optional<Join> joinFrom(const QString &text);

// A search value as the user entered it; which member counts follows `kind`.
struct Term {
    TermKind kind = TermKind::Text;
    QString text;
    platform::dbf::Date date;     // the empty date is a value too
    platform::dbf::Decimal amount;

    static Term ofText(const QString &text);
    static Term ofDate(const platform::dbf::Date &date);
    static Term ofAmount(const platform::dbf::Decimal &amount);
};

// One criteria row in use.
struct Criterion {
    QString field; // the searched table's field, or "all"
    QString op;    // as picked: "Contains", "=", "<>", ">", "<"
    Term term;
};

// A criterion made ready for the query: the field trimmed, "Contains" as
// containment, a text value trimmed and in capitals.
struct Prepared {
    std::string field;
    Operator op = Operator::Contains;
    Term term;
};
Prepared prepare(const Criterion &criterion);

struct Search {
    std::vector<Criterion> criteria; // 1 to 4, in row order
    std::vector<Join> joins;         // one between each two criteria
    // One criterion on "All Text Fields".
    bool allText() const;
};

// The 23 fields "All Text Fields" searches, in the order they are tested.
const std::vector<std::string> &allTextFields();
// The fields a criterion may name: the 23 text fields, the valuations,
// `acq_date` and `guid`.
bool isSearchable(const QString &field);

// The condition over `table`, which holds every field the search names.
// AND binds more strongly than OR. A text test looks for the value anywhere
// in the field without regard to case, and an empty value is found nowhere;
// an empty date is earlier than every date and equal only to another empty
// one; amounts compare as fixed-point amounts. A search that is not well
// formed (no criteria, joins that do not match, a field that is not
// searchable, an operator outside the set) is refused with common::Error.
platform::dbf::Cursor::Predicate condition(const Search &search, platform::dbf::Table &table);

// The statement text of the search over `table`, in the table engine's
// expression syntax with the values written in: shown to the user and logged,
// never run. `dateFormat` writes the dates (the short date format with a
// four-digit year).
QString statementText(const Search &search, const QString &table, const QString &dateFormat);

// The log's query label: "Query 1" for one criterion, "Query 2" for two to four.
QString queryLabel(const Search &search);
// The log's case label: "All Text", "Subquery 1" to "Subquery 3" for one
// criterion, "Subcase n" for two to four, by the kinds of the values.
QString caseLabel(const Search &search);
// The same for the kinds of two to four values given in row order.
QString caseLabel(const std::vector<TermKind> &kinds);

// The short date format with a four-digit year, as search values are written.
QString searchDateFormat();

} // namespace research
