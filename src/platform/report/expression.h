#pragma once
// The expression language of report layouts. A layout is data that may come
// from a download or a text editor, so its expressions can only read: columns
// of open cursors, public variables of the session, callbacks the program
// registered by name, and a fixed list of functions. Every name is bound when
// the expression is compiled, so a layout that names something unknown is
// refused before anything is printed, never half-way through a page.
//
// The parser and evaluator are the table engine's (platform/dbf/expression.h);
// this is the layouts' scope on top of it and the functions only layouts have.

#include "common/errors.h"
#include "platform/dbf/expression.h"
#include "platform/dbf/value.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace platform::report {

using platform::dbf::Value;

// A column an expression reads: the cursor by alias and the column's number.
struct ColumnRef {
    QString alias;   // as the session knows it
    int field = -1;
    char type = 'C'; // the column's xBase type, so character values come padded
    int width = 0;
};

// What an expression may name, asked once while it is compiled.
class Scope {
public:
    virtual ~Scope() = default;
    // `alias` is empty for a name that stands alone: then it is a column of the
    // layout's own cursor, if it has one of that name.
    virtual std::optional<ColumnRef> findColumn(const QString &alias, const QString &name) const = 0;
    virtual bool hasVariable(const QString &name) const = 0;
    // A report variable of the layout: its value moves on row by row.
    virtual bool isRunningVariable(const QString &name) const { return false; }
    virtual bool hasCallback(const QString &name) const = 0;
    // A cursor that RECNO("alias") or EOF("alias") may name.
    virtual bool hasCursor(const QString &alias) const = 0;
};

// What an expression reads while it is evaluated.
class Context {
public:
    virtual ~Context() = default;
    virtual Value column(const ColumnRef &ref) const = 0;
    virtual Value variable(const QString &name) const = 0;
    virtual Value callback(const QString &name) = 0;
    // Empty alias: the layout's own cursor.
    virtual int64_t recno(const QString &alias) const = 0;
    virtual bool eof(const QString &alias) const = 0;
    virtual int64_t pageNo() const = 0;
    virtual int64_t pageTotal() const = 0;
    virtual QDate today() const = 0;
};

// A failure to compile or evaluate. The layout engine adds the layout's and the
// item's name before the message reaches anyone.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A registered routine failed while an expression called it. The layout
// engine names the layout, band and item; the routine's error number stays.
class RoutineFailure : public common::Error {
public:
    RoutineFailure(const QString &routine, const std::string &message, int number)
        : common::Error("routine " + routine.toStdString() + "() failed: " + message, number)
    {
    }
};

class Expression {
public:
    Expression() = default;
    // Throws ExpressionError for a syntax error or a name `scope` does not know.
    static Expression compile(const QString &text, const Scope &scope);

    // An empty expression evaluates to null.
    Value evaluate(Context &ctx) const;
    bool empty() const { return !expr_.valid(); }
    const QString &text() const { return text_; }
    // True when the value depends on the page it is laid out on or has an effect:
    // it reads the page number or a report variable, or calls a callback. The
    // engine evaluates these once, after it has decided which page the band
    // lands on (and so after the row has been counted).
    bool pageDependent() const { return pageDependent_; }

private:
    QString text_;
    platform::dbf::Expression expr_;
    bool pageDependent_ = false;
};

// True when `name` is one of the built-in functions (callbacks may not take these names).
bool isBuiltinFunction(const QString &name);

// Text a value prints as when an item shows it without TRANSFORM.
QString displayText(const Value &v);

} // namespace platform::report
