#include "platform/report/expression.h"

#include "platform/dbf/expression.h"
#include "platform/report/transform.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace platform::report {

using platform::dbf::Date;
using platform::dbf::DateTime;
using platform::dbf::Decimal;

namespace {

enum class Fn {
    Trim, Rtrim, Ltrim, Alltrim, Upper, Lower, Left, Right, Substr, Padl, Padr, Padc, Len, Space, Replicate,
    At, Chr, Strtran, Str, Val, Int, Round, Abs, Max, Min, Dtoc, Dtos, Ttoc, Date, Year, Month, Day, Cmonth,
    Cdow, Transform, Iif, Empty, Isnull, Nvl, Between, Inlist, Recno, Eof, Pageno, Pagetotal,
};

struct FnInfo {
    Fn fn;
    int min, max;
};

// The whole list of functions a layout can call. Nothing here touches a file,
// a command or the program's state: each reads its arguments and returns a value.
const std::map<QString, FnInfo> &functions()
{
    static const std::map<QString, FnInfo> list = {
        {"TRIM", {Fn::Trim, 1, 1}},          {"RTRIM", {Fn::Rtrim, 1, 1}},      {"LTRIM", {Fn::Ltrim, 1, 1}},
        {"ALLTRIM", {Fn::Alltrim, 1, 1}},    {"UPPER", {Fn::Upper, 1, 1}},      {"LOWER", {Fn::Lower, 1, 1}},
        {"LEFT", {Fn::Left, 2, 2}},          {"RIGHT", {Fn::Right, 2, 2}},      {"SUBSTR", {Fn::Substr, 2, 3}},
        {"PADL", {Fn::Padl, 2, 3}},          {"PADR", {Fn::Padr, 2, 3}},        {"PADC", {Fn::Padc, 2, 3}},
        {"LEN", {Fn::Len, 1, 1}},            {"SPACE", {Fn::Space, 1, 1}},      {"REPLICATE", {Fn::Replicate, 2, 2}},
        {"AT", {Fn::At, 2, 2}},              {"CHR", {Fn::Chr, 1, 1}},          {"STRTRAN", {Fn::Strtran, 2, 3}},
        {"STR", {Fn::Str, 1, 3}},            {"VAL", {Fn::Val, 1, 1}},          {"INT", {Fn::Int, 1, 1}},
        {"ROUND", {Fn::Round, 2, 2}},        {"ABS", {Fn::Abs, 1, 1}},          {"MAX", {Fn::Max, 2, 30}},
        {"MIN", {Fn::Min, 2, 30}},           {"DTOC", {Fn::Dtoc, 1, 1}},        {"DTOS", {Fn::Dtos, 1, 1}},
        {"TTOC", {Fn::Ttoc, 1, 1}},          {"DATE", {Fn::Date, 0, 0}},        {"YEAR", {Fn::Year, 1, 1}},
        {"MONTH", {Fn::Month, 1, 1}},        {"DAY", {Fn::Day, 1, 1}},          {"CMONTH", {Fn::Cmonth, 1, 1}},
        {"CDOW", {Fn::Cdow, 1, 1}},          {"TRANSFORM", {Fn::Transform, 1, 2}},
        {"IIF", {Fn::Iif, 3, 3}},            {"EMPTY", {Fn::Empty, 1, 1}},      {"ISNULL", {Fn::Isnull, 1, 1}},
        {"NVL", {Fn::Nvl, 2, 2}},            {"BETWEEN", {Fn::Between, 3, 3}},  {"INLIST", {Fn::Inlist, 2, 30}},
        {"RECNO", {Fn::Recno, 0, 1}},        {"EOF", {Fn::Eof, 0, 1}},          {"PAGENO", {Fn::Pageno, 0, 0}},
        {"PAGETOTAL", {Fn::Pagetotal, 0, 0}},
    };
    return list;
}

enum class Op { Literal, Column, Variable, Callback, Call, Neg, Not, Add, Sub, Mul, Div, Mod, Pow, Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains, And, Or };

} // namespace

struct ExprNode {
    Op op = Op::Literal;
    Value literal;
    ColumnRef column;
    QString name; // Variable, Callback; the alias of RECNO() and EOF()
    Fn fn = Fn::Trim;
    std::vector<std::shared_ptr<const ExprNode>> args;
};

namespace {

using NodeP = std::shared_ptr<const ExprNode>;

[[noreturn]] void fail(const QString &text, const QString &why)
{
    throw ExpressionError(QStringLiteral("expression \"%1\": %2").arg(text, why).toStdString());
}

struct Token {
    enum Kind { End, Number, String, Ident, Sym, Logical, Null } kind = End;
    QString text;
};

class Parser {
public:
    Parser(const QString &text, const Scope &scope) : text_(text), scope_(scope) { next(); }

    NodeP parseAll(bool &pageDependent)
    {
        NodeP n = parseOr();
        if (tok_.kind != Token::End)
            fail(text_, QStringLiteral("unexpected \"%1\"").arg(tok_.text));
        pageDependent = pageDependent_;
        return n;
    }

private:
    QChar at(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }

    void next()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        tok_ = Token();
        if (pos_ >= text_.size())
            return;
        QChar c = text_[pos_];
        if (c.isDigit() || (c == '.' && at(pos_ + 1).isDigit())) {
            qsizetype b = pos_;
            while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == '.'))
                ++pos_;
            tok_ = {Token::Number, text_.mid(b, pos_ - b)};
            return;
        }
        if (c == '"' || c == '\'' || c == '[') {
            QChar close = c == '[' ? QChar(']') : c;
            qsizetype e = text_.indexOf(close, pos_ + 1);
            if (e < 0)
                fail(text_, QStringLiteral("a string is not closed"));
            tok_ = {Token::String, text_.mid(pos_ + 1, e - pos_ - 1)};
            pos_ = e + 1;
            return;
        }
        if (c == '.') {
            qsizetype e = text_.indexOf('.', pos_ + 1);
            if (e > pos_ + 1) {
                QString word = text_.mid(pos_ + 1, e - pos_ - 1).toUpper();
                if (word == "T" || word == "F" || word == "Y" || word == "N") {
                    tok_ = {Token::Logical, word};
                    pos_ = e + 1;
                    return;
                }
                if (word == "NULL") {
                    tok_ = {Token::Null, word};
                    pos_ = e + 1;
                    return;
                }
                if (word == "AND" || word == "OR" || word == "NOT") {
                    tok_ = {Token::Sym, word};
                    pos_ = e + 1;
                    return;
                }
            }
        }
        if (c.isLetter() || c == '_') {
            qsizetype b = pos_;
            while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == '_'))
                ++pos_;
            tok_ = {Token::Ident, text_.mid(b, pos_ - b)};
            QString u = tok_.text.toUpper();
            if (u == "AND" || u == "OR" || u == "NOT")
                tok_ = {Token::Sym, u};
            return;
        }
        static const char *two[] = {"==", "<>", "!=", "<=", ">=", "->", "**"};
        for (const char *t : two) {
            if (text_.mid(pos_, 2) == QLatin1String(t)) {
                tok_ = {Token::Sym, QString::fromLatin1(t)};
                pos_ += 2;
                return;
            }
        }
        tok_ = {Token::Sym, QString(c)};
        ++pos_;
    }

    bool isSym(const char *s) const { return tok_.kind == Token::Sym && tok_.text == QLatin1String(s); }

    static NodeP make(Op op, std::vector<NodeP> args)
    {
        auto n = std::make_shared<ExprNode>();
        n->op = op;
        n->args = std::move(args);
        return n;
    }

    NodeP parseOr()
    {
        NodeP l = parseAnd();
        while (isSym("OR")) {
            next();
            l = make(Op::Or, {l, parseAnd()});
        }
        return l;
    }
    NodeP parseAnd()
    {
        NodeP l = parseNot();
        while (isSym("AND")) {
            next();
            l = make(Op::And, {l, parseNot()});
        }
        return l;
    }
    NodeP parseNot()
    {
        if (isSym("NOT") || isSym("!")) {
            next();
            return make(Op::Not, {parseNot()});
        }
        return parseCompare();
    }
    NodeP parseCompare()
    {
        NodeP l = parseAdd();
        static const std::map<QString, Op> ops = {{"=", Op::Eq},  {"==", Op::ExactEq}, {"<>", Op::Ne}, {"!=", Op::Ne},
                                                  {"#", Op::Ne},  {"<", Op::Lt},       {"<=", Op::Le}, {">", Op::Gt},
                                                  {">=", Op::Ge}, {"$", Op::Contains}};
        if (tok_.kind == Token::Sym) {
            auto it = ops.find(tok_.text);
            if (it != ops.end()) {
                next();
                return make(it->second, {l, parseAdd()});
            }
        }
        return l;
    }
    NodeP parseAdd()
    {
        NodeP l = parseMul();
        while (isSym("+") || isSym("-")) {
            Op op = isSym("+") ? Op::Add : Op::Sub;
            next();
            l = make(op, {l, parseMul()});
        }
        return l;
    }
    NodeP parseMul()
    {
        NodeP l = parsePow();
        while (isSym("*") || isSym("/") || isSym("%")) {
            Op op = isSym("*") ? Op::Mul : isSym("/") ? Op::Div : Op::Mod;
            next();
            l = make(op, {l, parsePow()});
        }
        return l;
    }
    NodeP parsePow()
    {
        NodeP l = parseUnary();
        if (isSym("^") || isSym("**")) {
            next();
            return make(Op::Pow, {l, parsePow()});
        }
        return l;
    }
    NodeP parseUnary()
    {
        if (isSym("-")) {
            next();
            return make(Op::Neg, {parseUnary()});
        }
        if (isSym("+")) {
            next();
            return parseUnary();
        }
        return parsePrimary();
    }

    NodeP parsePrimary()
    {
        auto n = std::make_shared<ExprNode>();
        switch (tok_.kind) {
        case Token::Number: {
            Decimal d;
            if (!Decimal::parse(tok_.text.toStdString(), d))
                fail(text_, QStringLiteral("bad number %1").arg(tok_.text));
            n->literal = d.scale() == 0 ? Value(d.units()) : Value(d);
            next();
            return n;
        }
        case Token::String:
            n->literal = tok_.text;
            next();
            return n;
        case Token::Logical:
            n->literal = tok_.text == "T" || tok_.text == "Y";
            next();
            return n;
        case Token::Null:
            next();
            return n;
        case Token::Ident: {
            QString name = tok_.text;
            next();
            if (isSym("("))
                return parseCall(name);
            if (isSym(".") || isSym("->")) {
                next();
                if (tok_.kind != Token::Ident)
                    fail(text_, QStringLiteral("a name is expected after %1.").arg(name));
                QString member = tok_.text;
                next();
                if (name.compare("m", Qt::CaseInsensitive) == 0)
                    return variableNode(member);
                auto col = scope_.findColumn(name, member);
                if (!col)
                    fail(text_, QStringLiteral("unknown field %1.%2").arg(name, member));
                n->op = Op::Column;
                n->column = *col;
                return n;
            }
            if (auto col = scope_.findColumn(QString(), name)) {
                n->op = Op::Column;
                n->column = *col;
                return n;
            }
            return variableNode(name);
        }
        case Token::Sym:
            if (isSym("(")) {
                next();
                NodeP inner = parseOr();
                if (!isSym(")"))
                    fail(text_, QStringLiteral("\")\" expected"));
                next();
                return inner;
            }
            fail(text_, QStringLiteral("unexpected \"%1\"").arg(tok_.text));
        case Token::End:
            fail(text_, QStringLiteral("the expression ends too soon"));
        }
        fail(text_, QStringLiteral("cannot read it"));
    }

    NodeP variableNode(const QString &name)
    {
        if (!scope_.hasVariable(name))
            fail(text_, QStringLiteral("unknown variable or field %1").arg(name));
        auto n = std::make_shared<ExprNode>();
        n->op = Op::Variable;
        n->name = name;
        return n;
    }

    NodeP parseCall(const QString &name)
    {
        next(); // "("
        auto n = std::make_shared<ExprNode>();
        if (!isSym(")")) {
            for (;;) {
                n->args.push_back(parseOr());
                if (isSym(",")) {
                    next();
                    continue;
                }
                break;
            }
        }
        if (!isSym(")"))
            fail(text_, QStringLiteral("\")\" expected after the arguments of %1").arg(name));
        next();
        const QString upper = name.toUpper();
        auto it = functions().find(upper);
        if (it != functions().end()) {
            n->op = Op::Call;
            n->fn = it->second.fn;
            int c = int(n->args.size());
            if (c < it->second.min || c > it->second.max)
                fail(text_, QStringLiteral("wrong number of arguments for %1()").arg(upper));
            checkCall(*n);
            return n;
        }
        if (scope_.hasCallback(name)) {
            if (!n->args.empty())
                fail(text_, QStringLiteral("%1() takes no arguments").arg(name));
            n->op = Op::Callback;
            n->name = name;
            pageDependent_ = true;
            return n;
        }
        fail(text_, QStringLiteral("unknown function %1()").arg(name));
    }

    void checkCall(ExprNode &n)
    {
        if (n.fn == Fn::Pageno || n.fn == Fn::Pagetotal)
            pageDependent_ = true;
        if ((n.fn == Fn::Recno || n.fn == Fn::Eof) && !n.args.empty()) {
            // The alias must be a literal, so the cursor is checked here.
            const ExprNode &a = *n.args[0];
            if (a.op != Op::Literal || !a.literal.isString())
                fail(text_, QStringLiteral("the alias of RECNO() or EOF() must be a text in quotes"));
            QString alias = a.literal.toString().trimmed();
            if (!scope_.hasCursor(alias))
                fail(text_, QStringLiteral("unknown cursor %1").arg(alias));
            n.name = alias;
            n.args.clear();
        }
        if (n.fn == Fn::Transform && n.args.size() == 2 && n.args[1]->op == Op::Literal) {
            QString why;
            if (!checkPicture(n.args[1]->literal.toString(), &why))
                fail(text_, why);
        }
    }

    const QString &text_;
    const Scope &scope_;
    qsizetype pos_ = 0;
    Token tok_;
    bool pageDependent_ = false;
};

// --- evaluation -----------------------------------------------------------

QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.left(n);
}

QString ltrim(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.mid(i);
}

bool isEmptyValue(const Value &v)
{
    if (v.isNull())
        return false; // EMPTY(.NULL.) is false in xBase
    if (v.isString())
        return v.toString().trimmed().isEmpty();
    if (v.isBytes())
        return v.toBytes().isEmpty();
    if (v.isBool())
        return !v.toBool();
    if (v.isInt())
        return v.toInt() == 0;
    if (v.isDouble())
        return v.toDouble() == 0;
    if (v.isDecimal())
        return v.toDecimal().units() == 0;
    if (v.isDate())
        return v.toDate().empty();
    if (v.isDateTime())
        return v.toDateTime().empty();
    return true;
}

Value numValue(const Decimal &d)
{
    return d.scale() == 0 ? Value(d.units()) : Value(d);
}

// Three-way comparison with xBase rules: strings compare with trailing blanks
// ignored, and with `prefix` "ABC" = "AB" holds (SET EXACT OFF).
int compareValues(const Value &a, const Value &b, bool prefix)
{
    if (a.isString() || b.isString()) {
        QString x = a.toString(), y = b.toString();
        if (prefix && y.size() <= x.size() && x.startsWith(y))
            return 0;
        int c = rtrim(x).compare(rtrim(y));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (a.isDate() || b.isDate() || a.isDateTime() || b.isDateTime()) {
        DateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isBool() || b.isBool())
        return int(a.toBool()) - int(b.toBool());
    if (a.isDouble() || b.isDouble()) {
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    auto c = a.toDecimal() <=> b.toDecimal();
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

class Evaluator {
public:
    Evaluator(const QString &text, Context &ctx) : text_(text), ctx_(ctx) {}

    Value eval(const ExprNode &n) const
    {
        switch (n.op) {
        case Op::Literal:
            return n.literal;
        case Op::Column:
            return ctx_.column(n.column);
        case Op::Variable:
            return ctx_.variable(n.name);
        case Op::Callback:
            return ctx_.callback(n.name);
        case Op::Call:
            return call(n);
        case Op::Neg: {
            Value v = eval(*n.args[0]);
            if (v.isNull())
                return v;
            requireNumber(v, "-");
            if (v.isDouble())
                return -v.toDouble();
            return numValue(-v.toDecimal());
        }
        case Op::Not: {
            Value v = eval(*n.args[0]);
            return v.isNull() ? v : Value(!v.toBool());
        }
        case Op::And: {
            Value l = eval(*n.args[0]);
            if (!l.isNull() && !l.toBool())
                return false;
            Value r = eval(*n.args[1]);
            if (l.isNull() || r.isNull())
                return (!r.isNull() && !r.toBool()) ? Value(false) : Value();
            return r.toBool();
        }
        case Op::Or: {
            Value l = eval(*n.args[0]);
            if (!l.isNull() && l.toBool())
                return true;
            Value r = eval(*n.args[1]);
            if (l.isNull() || r.isNull())
                return (!r.isNull() && r.toBool()) ? Value(true) : Value();
            return r.toBool();
        }
        default:
            break;
        }
        Value a = eval(*n.args[0]);
        Value b = eval(*n.args[1]);
        if (a.isNull() || b.isNull())
            return Value();
        switch (n.op) {
        case Op::Add:
            if (a.isString() && b.isString())
                return a.toString() + b.toString();
            if (a.isDate() && b.isNumber())
                return Date(a.toDate().julianDay() + b.toInt());
            requireNumber(a, "+");
            requireNumber(b, "+");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() + b.toDouble();
            return numValue(a.toDecimal() + b.toDecimal());
        case Op::Sub:
            if (a.isString() && b.isString()) {
                // xBase "-" moves the trailing blanks of the left side to the end.
                QString l = a.toString();
                QString t = rtrim(l);
                return t + b.toString() + QString(l.size() - t.size(), ' ');
            }
            if (a.isDate() && b.isDate())
                return int64_t(a.toDate().julianDay() - b.toDate().julianDay());
            if (a.isDate() && b.isNumber())
                return Date(a.toDate().julianDay() - b.toInt());
            requireNumber(a, "-");
            requireNumber(b, "-");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() - b.toDouble();
            return numValue(a.toDecimal() - b.toDecimal());
        case Op::Mul:
            requireNumber(a, "*");
            requireNumber(b, "*");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() * b.toDouble();
            return numValue(a.toDecimal() * b.toDecimal());
        case Op::Div: {
            requireNumber(a, "/");
            requireNumber(b, "/");
            if (b.toDecimal().units() == 0 && b.toDouble() == 0)
                fail(text_, QStringLiteral("division by zero"));
            if (a.isDouble() || b.isDouble())
                return a.toDouble() / b.toDouble();
            // Eight places are more than any amount in a report needs.
            __int128 x = (__int128)a.toDecimal().rescaled(8).units() * 100000000;
            __int128 y = b.toDecimal().rescaled(8).units();
            return Decimal(int64_t(x / y), 8);
        }
        case Op::Mod: {
            requireNumber(a, "%");
            requireNumber(b, "%");
            int64_t y = b.toInt();
            if (y == 0)
                fail(text_, QStringLiteral("division by zero"));
            return a.toInt() % y;
        }
        case Op::Pow:
            requireNumber(a, "^");
            requireNumber(b, "^");
            return std::pow(a.toDouble(), b.toDouble());
        case Op::Eq:
            return compareValues(a, b, true) == 0;
        case Op::ExactEq:
            if (a.isString() && b.isString())
                return rtrim(a.toString()) == rtrim(b.toString());
            return compareValues(a, b, false) == 0;
        case Op::Ne:
            return compareValues(a, b, true) != 0;
        case Op::Lt:
            return compareValues(a, b, false) < 0;
        case Op::Le:
            return compareValues(a, b, false) <= 0;
        case Op::Gt:
            return compareValues(a, b, false) > 0;
        case Op::Ge:
            return compareValues(a, b, false) >= 0;
        case Op::Contains:
            return b.toString().contains(a.toString());
        default:
            break;
        }
        fail(text_, QStringLiteral("cannot evaluate"));
    }

private:
    void requireNumber(const Value &v, const char *op) const
    {
        if (!v.isNumber())
            fail(text_, QStringLiteral("\"%1\" needs numbers").arg(QLatin1String(op)));
    }

    Value arg(const ExprNode &n, size_t i) const { return eval(*n.args[i]); }

    Value call(const ExprNode &n) const
    {
        switch (n.fn) {
        case Fn::Iif: {
            Value c = arg(n, 0);
            return (!c.isNull() && c.toBool()) ? arg(n, 1) : arg(n, 2);
        }
        case Fn::Recno:
            return ctx_.recno(n.name);
        case Fn::Eof:
            return ctx_.eof(n.name);
        case Fn::Pageno:
            return ctx_.pageNo();
        case Fn::Pagetotal:
            return ctx_.pageTotal();
        case Fn::Date:
            return Date::fromQDate(ctx_.today());
        default:
            break;
        }
        std::vector<Value> a;
        a.reserve(n.args.size());
        for (size_t i = 0; i < n.args.size(); ++i)
            a.push_back(arg(n, i));
        switch (n.fn) {
        case Fn::Isnull:
            return a[0].isNull();
        case Fn::Nvl:
            return a[0].isNull() ? a[1] : a[0];
        case Fn::Empty:
            return isEmptyValue(a[0]);
        default:
            break;
        }
        for (const Value &v : a)
            if (v.isNull())
                return Value();
        auto text = [&](size_t i) { return a[i].toString(); };
        auto count = [&](size_t i, int64_t hi) { return std::clamp<int64_t>(a[i].toInt(), 0, hi); };
        switch (n.fn) {
        case Fn::Upper:
            return text(0).toUpper();
        case Fn::Lower:
            return text(0).toLower();
        case Fn::Trim:
        case Fn::Rtrim:
            return rtrim(text(0));
        case Fn::Ltrim:
            return ltrim(text(0));
        case Fn::Alltrim:
            return ltrim(rtrim(text(0)));
        case Fn::Left:
            return text(0).left(count(1, 1 << 20));
        case Fn::Right:
            return text(0).right(count(1, 1 << 20));
        case Fn::Substr: {
            int64_t start = std::max<int64_t>(1, a[1].toInt());
            int64_t len = a.size() > 2 ? count(2, 1 << 20) : -1;
            return text(0).mid(start - 1, len);
        }
        case Fn::Padl:
        case Fn::Padr:
        case Fn::Padc: {
            QString s = displayText(a[0]);
            int w = int(count(1, 65000));
            QChar c = a.size() > 2 && !text(2).isEmpty() ? text(2)[0] : QChar(' ');
            if (s.size() >= w)
                return n.fn == Fn::Padl ? s.right(w) : s.left(w);
            int pad = w - int(s.size());
            if (n.fn == Fn::Padl)
                return QString(pad, c) + s;
            if (n.fn == Fn::Padr)
                return s + QString(pad, c);
            return QString(pad / 2, c) + s + QString(pad - pad / 2, c);
        }
        case Fn::Len:
            return int64_t(text(0).size());
        case Fn::Space:
            return QString(int(count(0, 65000)), ' ');
        case Fn::Replicate:
            return text(0).repeated(int(std::min<int64_t>(count(1, 65000), 65000 / std::max<qsizetype>(1, text(0).size()))));
        case Fn::At:
            return int64_t(text(1).indexOf(text(0)) + 1);
        case Fn::Chr:
            return QString(QChar(char16_t(count(0, 255))));
        case Fn::Strtran: {
            QString s = text(0);
            return s.replace(text(1), a.size() > 2 ? text(2) : QString());
        }
        case Fn::Str: {
            int w = a.size() > 1 ? int(a[1].toInt()) : 10;
            int d = a.size() > 2 ? int(a[2].toInt()) : 0;
            if (w < 1 || w > 255 || d < 0 || d > 18)
                fail(text_, QStringLiteral("STR() width or decimals out of range"));
            return QString::fromStdString(platform::dbf::xbaseStr(a[0].toDecimal(), w, d));
        }
        case Fn::Val: {
            Decimal d;
            QString s = text(0).trimmed();
            int end = 0;
            while (end < s.size() && (s[end].isDigit() || s[end] == '.' || (end == 0 && (s[end] == '-' || s[end] == '+'))))
                ++end;
            return Decimal::parse(s.left(end).toStdString(), d) ? numValue(d) : Value(int64_t(0));
        }
        case Fn::Int: {
            if (a[0].isDouble())
                return int64_t(std::trunc(a[0].toDouble()));
            Decimal d = a[0].toDecimal();
            int64_t p = 1;
            for (int i = 0; i < d.scale(); ++i)
                p *= 10;
            return int64_t(d.units() / p);
        }
        case Fn::Abs: {
            if (a[0].isDouble())
                return std::fabs(a[0].toDouble());
            Decimal d = a[0].toDecimal();
            return numValue(d.units() < 0 ? -d : d);
        }
        case Fn::Round: {
            int places = int(a[1].toInt());
            if (places < 0 || places > 18)
                fail(text_, QStringLiteral("ROUND() places out of range"));
            return numValue(a[0].toDecimal().rescaled(places));
        }
        case Fn::Max:
        case Fn::Min: {
            Value best = a[0];
            for (size_t i = 1; i < a.size(); ++i) {
                int c = compareValues(a[i], best, false);
                if ((n.fn == Fn::Max && c > 0) || (n.fn == Fn::Min && c < 0))
                    best = a[i];
            }
            return best;
        }
        case Fn::Between:
            return compareValues(a[0], a[1], false) >= 0 && compareValues(a[0], a[2], false) <= 0;
        case Fn::Inlist:
            for (size_t i = 1; i < a.size(); ++i)
                if (compareValues(a[0], a[i], false) == 0)
                    return true;
            return false;
        case Fn::Dtoc:
            return transform(Value(a[0].toDate()), QString());
        case Fn::Dtos:
            return QString::fromStdString(a[0].toDate().dtos());
        case Fn::Ttoc: {
            DateTime t = a[0].toDateTime();
            return t.empty() ? QString() : t.toQDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        }
        case Fn::Year:
            return int64_t(a[0].toDate().empty() ? 0 : a[0].toDate().toQDate().year());
        case Fn::Month:
            return int64_t(a[0].toDate().empty() ? 0 : a[0].toDate().toQDate().month());
        case Fn::Day:
            return int64_t(a[0].toDate().empty() ? 0 : a[0].toDate().toQDate().day());
        case Fn::Cmonth: {
            QDate d = a[0].toDate().toQDate();
            return d.isValid() ? QLocale::c().monthName(d.month()) : QString();
        }
        case Fn::Cdow: {
            QDate d = a[0].toDate().toQDate();
            return d.isValid() ? QLocale::c().dayName(d.dayOfWeek()) : QString();
        }
        case Fn::Transform:
            try {
                return transform(a[0], a.size() > 1 ? text(1) : QString());
            } catch (const ExpressionError &e) {
                fail(text_, QString::fromStdString(e.what()));
            }
        default:
            break;
        }
        fail(text_, QStringLiteral("cannot evaluate this function"));
    }

    const QString &text_;
    Context &ctx_;
};

} // namespace

Expression Expression::compile(const QString &text, const Scope &scope)
{
    Expression e;
    e.text_ = text;
    if (text.trimmed().isEmpty())
        return e;
    Parser p(e.text_, scope);
    e.root_ = p.parseAll(e.pageDependent_);
    return e;
}

Value Expression::evaluate(Context &ctx) const
{
    if (!root_)
        return Value();
    return Evaluator(text_, ctx).eval(*root_);
}

bool isBuiltinFunction(const QString &name)
{
    return functions().count(name.toUpper()) > 0;
}

QString displayText(const Value &v)
{
    if (v.isNull() || v.isBytes())
        return QString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 2);
    if (v.isDate())
        return transform(v, QString());
    if (v.isDateTime()) {
        DateTime t = v.toDateTime();
        return t.empty() ? QString() : t.toQDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    return v.toString();
}

} // namespace platform::report
