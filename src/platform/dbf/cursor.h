#pragma once
// A work area: one open table with a current row, an order (a tag or the
// natural row order), an optional filter, and the before-first and past-last
// positions of xBase. Deleted rows are hidden everywhere.

#include "platform/dbf/table.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::dbf {

class Cursor {
public:
    using Predicate = std::function<bool(Cursor &)>;

    explicit Cursor(std::shared_ptr<Table> table, const QString &alias = {});

    Table &table() const { return *table_; }
    const std::shared_ptr<Table> &tablePtr() const { return table_; }
    const QString &alias() const { return alias_; }

    // Orders by a tag ("" for row order); the current row stays current.
    void setOrder(const std::string &tag);
    const std::string &order() const { return order_; }
    // Rows the filter refuses are hidden like deleted ones. The current row stays
    // where it is until the next move.
    void setFilter(Predicate filter);
    void clearFilter() { filter_ = nullptr; }
    bool hasFilter() const { return bool(filter_); }

    void goTop();
    void goBottom();
    // Moves n visible rows (negative: backwards). Past the last row is eof(),
    // before the first is bof() with the first row current.
    void skip(int n = 1);
    // Goes to a row by number, visible or not; an unknown number is an error.
    void go(uint32_t recno);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    // xBase's RECNO(): the row number, or the row count plus one past the last row.
    uint32_t recno() const;
    bool atRow() const { return !eof_ && recno_ > 0; }

    // Seeks a key in the current order's tag. Without `exact`, a shorter text
    // finds the first key that starts with it. Not found: eof().
    bool seek(const Value &key, bool exact = false);
    bool found() const { return found_; }
    // Finds the first visible row (in order) that matches; continueLocate goes on from the next one.
    bool locate(const Predicate &match);
    bool continueLocate();

    // The current row's values; past the last row every column reads blank.
    Value value(const std::string &name) const;
    Value value(int field) const;
    // The value as text (value().toString()), made without the value where it can be.
    QString text(const std::string &name) const { return text(table_->fieldIndex(name)); }
    QString text(int field) const;
    // The same into `out`, whose storage is used again (Table::text).
    void text(int field, QString &out) const;
    void replace(const std::string &name, const Value &v);
    void replace(const std::vector<std::pair<std::string, Value>> &values);
    uint32_t appendBlank();
    uint32_t append(const std::vector<std::pair<std::string, Value>> &values);
    void deleteRow();
    void recall();
    bool deleted() const;

    // Visible rows in the table (deleted and filtered rows left out).
    uint32_t count();
    bool lock();
    void unlock();

    // True when row `recno` is not deleted and passes the filter.
    bool visible(uint32_t recno);

private:
    uint32_t firstInOrder();
    uint32_t lastInOrder();
    uint32_t nextInOrder(uint32_t r);
    uint32_t prevInOrder(uint32_t r);
    Tag *currentTag();
    void requireRow(const char *what) const;
    void setEof();

    std::shared_ptr<Table> table_;
    QString alias_;
    std::string order_;
    Predicate filter_;
    Predicate locate_;
    uint32_t recno_ = 0;
    bool bof_ = false;
    bool eof_ = true;
    bool found_ = false;
};

} // namespace platform::dbf
