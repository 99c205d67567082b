#pragma once
// The expense book: what the practice spends, one row of the shared table
// `expense` each, with the category and type codes of `expcat` and
// `exptype`, and the report of the expenses of a purchase-date range.
//
// The three windows over these tables share one set of record buttons:
// first, previous, next, last, find, add, edit (which becomes save), delete
// and close. RecordBook holds their rules for one table.

#include "platform/dbf/value.h"
#include "platform/report/listener.h"
#include "store/rows.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace practice {

using platform::dbf::Decimal;

// An amount typed into a money box ("1,234.50", "$1,234.50", "-3"): at most
// two decimals and no more than a currency column holds. None for any
// other text, so an amount is refused rather than wrapped.
std::optional<Decimal> parseAmount(const QString &typed);

class RecordBook {
public:
    enum class Button { First, Previous, Next, Last, Find, Add, Edit, Delete, Close };
    enum class State { Browsing, Editing };

    struct Words {
        QString first; // shown when "Previous" finds no row before
        QString last;  // shown when "Next" finds no row after
        QString deleted;
    };

    // The table of `alias` at its first row, in `order` when given.
    RecordBook(store::Rows &rows, const QString &alias, const std::string &order, Words words);

    const QString &alias() const { return alias_; }
    State state() const { return state_; }
    bool enabled(Button button) const;
    // The edit button's caption: "Edit", or "Save" while editing.
    QString editCaption() const;

    void first();
    void last();
    // At either end nothing moves and the status window says so for a second.
    void next();
    void previous();
    // A blank row, shown and edited.
    void add();
    // "Edit" starts editing, "Save" ends it (every edit is in the row already).
    void editOrSave();
    // After the confirmation: the row shown is deleted and the next one
    // (else the last) shown.
    void remove();
    bool hasRow() const;

private:
    store::Rows &rows_;
    QString alias_;
    Words words_;
    State state_ = State::Browsing;
};

// The Expense Entry window's book over `expense`, ordered by `expenseid`.
RecordBook expenseBook(store::Rows &rows);
// The category and type books over `expcat` and `exptype`.
RecordBook categoryBook(store::Rows &rows);
RecordBook typeBook(store::Rows &rows);

struct ExpenseReportRange {
    QDate start; // invalid: no lower bound
    QDate end;   // invalid: no upper bound
};

// The expenses of every appraisal purchased within the range, both ends
// included; every column of `expense`, ordered by `categoryid`.
std::shared_ptr<platform::dbf::Table> selectExpenses(const std::shared_ptr<platform::dbf::Table> &expense,
                                                     const ExpenseReportRange &range);

// "Continue": the selection as `qury031d`, previewed with the layout
// `expense-by-category` and its totals; or "No expense items found in this
// date range...Try again..." for three seconds. `qury031d` is closed either way.
bool expenseReport(store::Session &session, const ExpenseReportRange &range,
                   platform::report::ListenerOptions options = {}, const QString &layout = {});
QString expenseReportLayout();

} // namespace practice
