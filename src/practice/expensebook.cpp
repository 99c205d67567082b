#include "practice/expensebook.h"

#include "common/messages.h"
#include "platform/dbf/query.h"
#include "platform/report/callbacks.h"
#include "practice/layouts.h"

#include <QRegularExpression>

#include <limits>

namespace practice {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::Table;
using platform::dbf::Value;

std::optional<Decimal> parseAmount(const QString &typed)
{
    QString text = typed.trimmed();
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    static const QRegularExpression form(QStringLiteral("^-?\\d{0,19}(\\.\\d{0,2})?$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    const QString whole = digits.section(QLatin1Char('.'), 0, 0);
    const QString cents = digits.section(QLatin1Char('.'), 1).leftJustified(2, QLatin1Char('0'));
    // A currency column holds ten-thousandths in 64 bits.
    const __int128 limit = std::numeric_limits<int64_t>::max() / 100;
    __int128 value = 0;
    for (const QChar c : whole + cents) {
        value = value * 10 + (c.unicode() - '0');
        if (value > limit)
            return std::nullopt;
    }
    return Decimal(int64_t(negative ? -value : value), 2).rescaled(4);
}

RecordBook::RecordBook(store::Rows &rows, const QString &alias, const std::string &order, Words words)
    : rows_(rows), alias_(alias), words_(std::move(words))
{
    if (!order.empty())
        rows_.setOrder(alias_, order);
    rows_.goTop(alias_);
}

bool RecordBook::hasRow() const
{
    return rows_.isOpen(alias_) && rows_.atRow(alias_);
}

bool RecordBook::enabled(Button button) const
{
    if (button == Button::Edit)
        return state_ == State::Editing || hasRow();
    if (state_ == State::Editing)
        return false;
    if (button == Button::Delete)
        return hasRow();
    return true;
}

QString RecordBook::editCaption() const
{
    return state_ == State::Editing ? QStringLiteral("Save") : QStringLiteral("Edit");
}

void RecordBook::first()
{
    rows_.goTop(alias_);
}

void RecordBook::last()
{
    rows_.goBottom(alias_);
}

void RecordBook::next()
{
    Cursor &c = rows_.area(alias_);
    if (!c.atRow()) {
        common::status(words_.last, 1000);
        return;
    }
    const uint32_t at = c.recno();
    c.skip(1);
    if (c.eof()) {
        c.go(at);
        common::status(words_.last, 1000);
    }
    rows_.moved(alias_);
}

void RecordBook::previous()
{
    Cursor &c = rows_.area(alias_);
    if (!c.atRow()) {
        common::status(words_.first, 1000);
        return;
    }
    c.skip(-1);
    if (c.bof())
        common::status(words_.first, 1000);
    rows_.moved(alias_);
}

void RecordBook::add()
{
    Cursor &c = rows_.area(alias_);
    c.go(c.appendBlank());
    state_ = State::Editing;
    rows_.moved(alias_);
}

void RecordBook::editOrSave()
{
    state_ = state_ == State::Editing ? State::Browsing : State::Editing;
}

void RecordBook::remove()
{
    Cursor &c = rows_.area(alias_);
    if (!c.atRow())
        return;
    c.deleteRow();
    c.skip(1);
    if (c.eof())
        c.goBottom();
    rows_.moved(alias_);
    common::status(words_.deleted, 1000);
}

RecordBook expenseBook(store::Rows &rows)
{
    return RecordBook(rows, QStringLiteral("expense"), "expenseid",
                      {QStringLiteral("You are on the first expense"), QStringLiteral("You are on the last expense..."),
                       QStringLiteral("Expense Deleted....")});
}

RecordBook categoryBook(store::Rows &rows)
{
    return RecordBook(rows, QStringLiteral("expcat"), {},
                      {QStringLiteral("You are on the first category"), QStringLiteral("You are on the last category..."),
                       QStringLiteral("Category Deleted....")});
}

RecordBook typeBook(store::Rows &rows)
{
    return RecordBook(rows, QStringLiteral("exptype"), {},
                      {QStringLiteral("You are on the first type"), QStringLiteral("You are on the last type..."),
                       QStringLiteral("Type Deleted....")});
}

// ---------------------------------------------------------------- report

std::shared_ptr<Table> selectExpenses(const std::shared_ptr<Table> &expense, const ExpenseReportRange &range)
{
    const int purchased = expense->fieldIndex("datepurch");
    const Date from = Date::fromQDate(range.start);
    const Date to = Date::fromQDate(range.end);
    platform::dbf::Query q(expense);
    q.where([=](Cursor &c) {
        const Date d = c.value(purchased).toDate();
        return !((!from.empty() && d < from) || (!to.empty() && d > to));
    });
    q.orderBy("categoryid");
    return q.run();
}

QString expenseReportLayout()
{
    return shippedLayout(QStringLiteral("expense-by-category"));
}

namespace {

QString code(Table &t, uint32_t r, const char *field)
{
    return t.value(r, field).toString().trimmed();
}

Decimal categoryTotal(store::Session &session, const char *field)
{
    return groupTotal(
        session, QStringLiteral("qury031d"), [](Table &t, uint32_t r) { return code(t, r, "categoryid"); },
        [field](Table &t, uint32_t r) { return t.value(r, field).toDecimal(); });
}

} // namespace

bool expenseReport(store::Session &session, const ExpenseReportRange &range, platform::report::ListenerOptions options,
                   const QString &layout)
{
    auto selected = selectExpenses(session.area(QStringLiteral("expense")).tablePtr(), range);
    if (selected->recordCount() == 0) {
        selected->close();
        common::status(QStringLiteral("No expense items found in this date range...Try again..."), 3000);
        return false;
    }
    Decimal amount(0, 4), advance(0, 4);
    for (uint32_t r = 1; r <= selected->recordCount(); ++r) {
        amount = amount + selected->value(r, "amtspent").toDecimal();
        advance = advance + selected->value(r, "advamount").toDecimal();
    }
    session.setVar(QStringLiteral("b"), range.start);
    session.setVar(QStringLiteral("e"), range.end);
    session.setVar(QStringLiteral("_expamount"), QVariant::fromValue(amount));
    session.setVar(QStringLiteral("_expadvance"), QVariant::fromValue(advance));
    platform::report::Callbacks routines;
    routines.add(QStringLiteral("expensecategory"), [&session]() -> Value {
        Cursor &c = session.area(QStringLiteral("qury031d"));
        if (!c.atRow() || !session.isOpen(QStringLiteral("expcat")))
            return QString();
        const QString wanted = c.text("categoryid").trimmed();
        Table &cats = session.area(QStringLiteral("expcat")).table();
        for (uint32_t r = 1; r <= cats.recordCount(); ++r)
            if (!cats.isDeleted(r) && code(cats, r, "categoryid") == wanted)
                return cats.value(r, "desc").toString().trimmed();
        return QString();
    });
    routines.add(QStringLiteral("expgroupamount"), [&session]() -> Value { return categoryTotal(session, "amtspent"); });
    routines.add(QStringLiteral("expgroupadvance"), [&session]() -> Value { return categoryTotal(session, "advamount"); });
    previewResult(session, selected, QStringLiteral("qury031d"), layout.isEmpty() ? expenseReportLayout() : layout,
                  routines, std::move(options), {QStringLiteral("_expamount"), QStringLiteral("_expadvance")});
    return true;
}

} // namespace practice
