#include "platform/report/expression.h"

#include "common/errors.h"
#include "platform/report/transform.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace platform::report {

using Args = std::vector<Value>;

namespace {

// What the engine hands to the functions and names below: the layout's Context.
// Only Expression::evaluate makes one, and only it evaluates what compile() built
// with these functions, so the context is always one of these.
class Bridge : public dbf::ExprContext {
public:
    explicit Bridge(Context &ctx) : ctx(ctx) {}
    Value column(int) const override { return Value(); } // nothing is bound to a structure
    Context &ctx;
};

Context &layout(const dbf::ExprContext &c)
{
    return static_cast<const Bridge &>(c).ctx;
}

int64_t count(const Value &v, int64_t hi)
{
    return std::clamp<int64_t>(v.toInt(), 0, hi);
}

// PADL, PADR and PADC pad the value as an item prints it.
dbf::ExprImpl pad(dbf::PadSide side)
{
    return [side](const dbf::ExprContext &, const Args &a) -> Value {
        return dbf::xbasePad(displayText(a[0]), int(count(a[1], 65000)), a.size() > 2 ? a[2].toString() : QString(), side);
    };
}

// RECNO("alias") and EOF("alias") name a cursor of the session: a text in quotes,
// so the cursor is checked before anything is printed.
void checkAlias(const dbf::ExprSite &site, const Scope &scope)
{
    if (site.literals.empty())
        return;
    const std::optional<Value> &a = site.literals[0];
    if (!a || !a->isString())
        throw dbf::ExprRefusal("the alias of RECNO() or EOF() must be a text in quotes");
    QString alias = a->toString().trimmed();
    if (!scope.hasCursor(alias))
        throw dbf::ExprRefusal(QStringLiteral("unknown cursor %1").arg(alias).toStdString());
}

QString aliasOf(const Args &a)
{
    return a.empty() ? QString() : a[0].toString().trimmed();
}

// A picture written as a literal is checked before anything is printed.
void checkLiteralPicture(const dbf::ExprSite &site, const Scope &)
{
    QString why;
    if (site.literals.size() == 2 && site.literals[1] && !checkPicture(site.literals[1]->toString(), &why))
        throw dbf::ExprRefusal(why.toStdString());
}

struct Own {
    int min, max;
    dbf::ExprImpl call;
    void (*check)(const dbf::ExprSite &, const Scope &) = nullptr;
    bool pageDependent = false; // reads the page it is laid out on
};

// The functions only layouts have, beside the built-ins every expression has.
// Nothing here touches a file, a command or the program's state.
const std::map<QString, Own> &own()
{
    using dbf::PadSide;
    static const std::map<QString, Own> list = {
        {"PADL", {2, 3, pad(PadSide::Left)}},
        {"PADR", {2, 3, pad(PadSide::Right)}},
        {"PADC", {2, 3, pad(PadSide::Both)}},
        // At most 65,000 characters, however long the text repeated: a layout may come
        // from anywhere, and one call must not ask for gigabytes.
        {"REPLICATE", {2, 2,
                       [](const dbf::ExprContext &, const Args &a) -> Value {
                           QString s = a[0].toString();
                           return s.repeated(int(std::min<int64_t>(count(a[1], 65000), 65000 / std::max<qsizetype>(1, s.size()))));
                       }}},
        {"CHR", {1, 1, [](const dbf::ExprContext &, const Args &a) -> Value { return QString(QChar(char16_t(count(a[0], 255)))); }}},
        {"STRTRAN", {2, 3,
                     [](const dbf::ExprContext &, const Args &a) -> Value {
                         QString s = a[0].toString();
                         return s.replace(a[1].toString(), a.size() > 2 ? a[2].toString() : QString());
                     }}},
        {"CMONTH", {1, 1,
                    [](const dbf::ExprContext &, const Args &a) -> Value {
                        QDate d = a[0].toDate().toQDate();
                        return d.isValid() ? QLocale::c().monthName(d.month()) : QString();
                    }}},
        {"CDOW", {1, 1,
                  [](const dbf::ExprContext &, const Args &a) -> Value {
                      QDate d = a[0].toDate().toQDate();
                      return d.isValid() ? QLocale::c().dayName(d.dayOfWeek()) : QString();
                  }}},
        {"DATE", {0, 0, [](const dbf::ExprContext &c, const Args &) -> Value { return dbf::Date::fromQDate(layout(c).today()); }}},
        {"TRANSFORM", {1, 2,
                       [](const dbf::ExprContext &, const Args &a) -> Value {
                           try {
                               return transform(a[0], a.size() > 1 ? a[1].toString() : QString());
                           } catch (const ExpressionError &e) {
                               throw dbf::ExprRefusal(e.what());
                           }
                       },
                       checkLiteralPicture}},
        {"RECNO", {0, 1, [](const dbf::ExprContext &c, const Args &a) -> Value { return layout(c).recno(aliasOf(a)); }, checkAlias}},
        {"EOF", {0, 1, [](const dbf::ExprContext &c, const Args &a) -> Value { return layout(c).eof(aliasOf(a)); }, checkAlias}},
        {"PAGENO", {0, 0, [](const dbf::ExprContext &c, const Args &) -> Value { return layout(c).pageNo(); }, nullptr, true}},
        {"PAGETOTAL", {0, 0, [](const dbf::ExprContext &c, const Args &) -> Value { return layout(c).pageTotal(); }, nullptr, true}},
    };
    return list;
}

// Binds the names of one expression against the layout's scope.
class Resolver : public dbf::ExprResolver {
public:
    explicit Resolver(const Scope &scope) : scope_(scope) {}

    std::optional<dbf::ExprImpl> name(const std::string &aliasText, const std::string &nameText) const override
    {
        const QString alias = QString::fromStdString(aliasText), name = QString::fromStdString(nameText);
        if (alias.isEmpty()) {
            // A column of the layout's own cursor wins over a variable of the same name.
            if (auto col = scope_.findColumn(QString(), name))
                return column(*col);
            return variable(name);
        }
        if (alias.compare("m", Qt::CaseInsensitive) == 0)
            return variable(name);
        auto col = scope_.findColumn(alias, name);
        if (!col)
            throw dbf::ExprRefusal(QStringLiteral("unknown field %1.%2").arg(alias, name).toStdString());
        return column(*col);
    }

    std::optional<dbf::ExprFunction> function(const std::string &nameText) const override
    {
        const QString name = QString::fromStdString(nameText);
        auto it = own().find(name.toUpper());
        if (it != own().end()) {
            const Own &f = it->second;
            pageDependent |= f.pageDependent;
            dbf::ExprFunction fn{f.min, f.max, f.call, nullptr};
            if (f.check)
                fn.check = [this, check = f.check](const dbf::ExprSite &site) { check(site, scope_); };
            return fn;
        }
        if (!scope_.hasCallback(name))
            return std::nullopt;
        // A routine has an effect, so it runs once on the page its band lands on.
        pageDependent = true;
        dbf::ExprFunction fn;
        fn.maxArgs = INT_MAX;
        fn.check = [](const dbf::ExprSite &site) {
            if (!site.literals.empty())
                throw dbf::ExprRefusal(site.name + "() takes no arguments");
        };
        fn.call = [name](const dbf::ExprContext &c, const Args &) {
            // Whatever fails inside the routine (a table expression among them) is the
            // routine's failure, not this expression's; the engine says where it was called.
            try {
                return layout(c).callback(name);
            } catch (const common::ShutdownRequested &) {
                throw;
            } catch (const common::Error &e) {
                throw RoutineFailure(name, e.what(), e.number());
            } catch (const std::exception &e) {
                throw RoutineFailure(name, e.what(), 0);
            }
        };
        return fn;
    }

    mutable bool pageDependent = false;

private:
    static dbf::ExprImpl column(const ColumnRef &ref)
    {
        return [ref](const dbf::ExprContext &c, const Args &) { return layout(c).column(ref); };
    }

    dbf::ExprImpl variable(const QString &name) const
    {
        if (!scope_.hasVariable(name))
            throw dbf::ExprRefusal(QStringLiteral("unknown variable or field %1").arg(name).toStdString());
        if (scope_.isRunningVariable(name))
            pageDependent = true;
        return [name](const dbf::ExprContext &c, const Args &) { return layout(c).variable(name); };
    }

    const Scope &scope_;
};

// The table engine divides to eight places, so that what is computed from a
// quotient keeps its precision; a quotient prints rounded to two places, as
// xBase prints it with its decimals set to 2. Columns print their own places.
constexpr int kQuotientPlaces = 8;
constexpr int kSetDecimals = 2;

[[noreturn]] void fail(const QString &text, const std::string &why)
{
    // A message names the expression by its start: a hostile layout's may be a megabyte long.
    constexpr qsizetype kShown = 80;
    const QString shown = text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("...");
    throw ExpressionError(QStringLiteral("expression \"%1\": %2").arg(shown, QString::fromStdString(why)).toStdString());
}

} // namespace

Expression Expression::compile(const QString &text, const Scope &scope)
{
    Expression e;
    e.text_ = text;
    if (text.trimmed().isEmpty())
        return e;
    Resolver resolver(scope);
    dbf::ExprOptions options;
    options.resolver = &resolver;
    options.power = true;
    options.strictNumbers = true;
    options.unicodeNames = true;
    try {
        e.expr_ = dbf::Expression::compile(text.toStdString(), nullptr, options);
    } catch (const dbf::ExprError &x) {
        fail(text, x.reason());
    }
    e.pageDependent_ = resolver.pageDependent;
    return e;
}

Value Expression::evaluate(Context &ctx) const
{
    if (empty())
        return Value();
    Bridge bridge(ctx);
    try {
        return expr_.evaluate(bridge);
    } catch (const dbf::ExprError &x) {
        fail(text_, x.reason());
    }
}

bool isBuiltinFunction(const QString &name)
{
    return dbf::Expression::isBuiltin(name.toStdString()) || own().count(name.toUpper()) > 0;
}

QString displayText(const Value &v)
{
    if (v.isNull() || v.isBytes())
        return QString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 2);
    if (v.isDecimal() && v.toDecimal().scale() == kQuotientPlaces)
        return QString::fromStdString(v.toDecimal().rescaled(kSetDecimals).toString());
    if (v.isDate())
        return transform(v, QString());
    if (v.isDateTime()) {
        dbf::DateTime t = v.toDateTime();
        return t.empty() ? QString() : t.toQDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    return v.toString();
}

} // namespace platform::report
