#pragma once
// Temporary result sets built from a table by C++ code: a filter, the columns
// to keep or compute, grouping with sums and counts, and an order. There is no
// query text, so nothing a user types can change what a query does.

#include "platform/dbf/cursor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::dbf {

class Query {
public:
    using RowFn = std::function<Value(Cursor &)>;

    explicit Query(std::shared_ptr<Table> source);

    Query &where(Cursor::Predicate predicate);
    // Copies a source column (its definition and values), optionally renamed.
    Query &field(const std::string &name, const std::string &as = {});
    // A computed column.
    Query &column(const FieldDef &def, RowFn value);
    // Rows with equal values in these result columns become one row.
    Query &groupBy(const std::vector<std::string> &columns);
    // Sum of a source column per group (currency stays currency; other numbers widen).
    Query &sum(const std::string &sourceColumn, const std::string &as);
    Query &count(const std::string &as);
    Query &orderBy(const std::string &column, bool descending = false);
    // The source rows are read in this tag's order (row order when not
    // given), so rows the result's order ties keep that order.
    Query &readInOrder(const std::string &tag);

    // The result as a scratch table of its own, removed when it is closed.
    std::shared_ptr<Table> run() const;

private:
    // run() where the result is every column of the matching rows.
    std::shared_ptr<Table> copyRows(Cursor &c, const std::vector<FieldDef> &defs, const Structure &st) const;
    struct Column {
        FieldDef def;
        RowFn value;
        enum Kind { Plain, Sum, Count } kind = Plain;
    };
    std::shared_ptr<Table> source_;
    std::vector<Cursor::Predicate> where_;
    std::vector<Column> columns_;
    std::vector<std::string> groupBy_;
    std::vector<std::pair<std::string, bool>> order_;
    std::string sourceOrder_;
};

} // namespace platform::dbf
