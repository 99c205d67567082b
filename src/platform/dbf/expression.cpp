#include "platform/dbf/expression.h"

#include "common/errors.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>

namespace platform::dbf {

namespace {

std::string upper(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

[[noreturn]] void fail(const std::string &text, const std::string &why)
{
    throw common::Error("Expression \"" + text + "\": " + why);
}

} // namespace

enum class Op { Literal, Column, Name, Call, Neg, Not, Add, Sub, Mul, Div, Mod, Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains, And, Or };

struct ExprNode {
    Op op = Op::Literal;
    Value literal;
    int column = -1;
    std::string alias, name; // Name, Call
    std::vector<std::shared_ptr<const ExprNode>> args;
};

namespace {

using NodeP = std::shared_ptr<const ExprNode>;

struct Token {
    enum Kind { End, Number, String, Ident, Sym, Logical, Null } kind = End;
    std::string text;
};

class Parser {
public:
    Parser(const std::string &text, const Structure *s) : text_(text), s_(s) { next(); }

    NodeP parseAll()
    {
        NodeP n = parseOr();
        if (tok_.kind != Token::End)
            fail(text_, "unexpected \"" + tok_.text + "\"");
        return n;
    }

private:
    void next()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        tok_ = Token();
        if (pos_ >= text_.size())
            return;
        char c = text_[pos_];
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            size_t b = pos_;
            while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
                ++pos_;
            tok_ = {Token::Number, text_.substr(b, pos_ - b)};
            return;
        }
        if (c == '"' || c == '\'' || c == '[') {
            char close = c == '[' ? ']' : c;
            size_t e = text_.find(close, pos_ + 1);
            if (e == std::string::npos)
                fail(text_, "a string is not closed");
            tok_ = {Token::String, text_.substr(pos_ + 1, e - pos_ - 1)};
            pos_ = e + 1;
            return;
        }
        if (c == '.') {
            size_t e = text_.find('.', pos_ + 1);
            if (e != std::string::npos) {
                std::string word = upper(text_.substr(pos_ + 1, e - pos_ - 1));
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
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t b = pos_;
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
                ++pos_;
            tok_ = {Token::Ident, text_.substr(b, pos_ - b)};
            std::string u = upper(tok_.text);
            if (u == "AND" || u == "OR" || u == "NOT")
                tok_ = {Token::Sym, u};
            return;
        }
        static const char *two[] = {"==", "<>", "!=", "<=", ">=", "->", "**"};
        for (const char *t : two) {
            if (text_.compare(pos_, 2, t) == 0) {
                tok_ = {Token::Sym, t};
                pos_ += 2;
                return;
            }
        }
        tok_ = {Token::Sym, std::string(1, c)};
        ++pos_;
    }

    bool isSym(const char *s) const { return tok_.kind == Token::Sym && tok_.text == s; }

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
        static const std::map<std::string, Op> ops = {{"=", Op::Eq}, {"==", Op::ExactEq}, {"<>", Op::Ne}, {"!=", Op::Ne}, {"#", Op::Ne}, {"<", Op::Lt}, {"<=", Op::Le}, {">", Op::Gt}, {">=", Op::Ge}, {"$", Op::Contains}};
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
        NodeP l = parseUnary();
        while (isSym("*") || isSym("/") || isSym("%")) {
            Op op = isSym("*") ? Op::Mul : isSym("/") ? Op::Div : Op::Mod;
            next();
            l = make(op, {l, parseUnary()});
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
            if (!Decimal::parse(tok_.text, d))
                fail(text_, "bad number " + tok_.text);
            n->literal = d.scale() == 0 ? Value(d.units()) : Value(d);
            next();
            return n;
        }
        case Token::String:
            n->literal = QString::fromStdString(tok_.text);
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
            std::string name = tok_.text;
            next();
            if (isSym("(")) {
                next();
                n->op = Op::Call;
                n->name = upper(name);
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
                    fail(text_, "\")\" expected after the arguments of " + name);
                next();
                checkCall(*n);
                return n;
            }
            if (isSym(".") || isSym("->")) {
                next();
                if (tok_.kind != Token::Ident)
                    fail(text_, "a column name is expected after " + name + ".");
                n->op = Op::Name;
                n->alias = name;
                n->name = tok_.text;
                next();
                return n;
            }
            int col = s_ ? s_->indexOf(name) : -1;
            if (col >= 0) {
                n->op = Op::Column;
                n->column = col;
            } else {
                n->op = Op::Name;
                n->name = name;
            }
            return n;
        }
        case Token::Sym:
            if (isSym("(")) {
                next();
                NodeP inner = parseOr();
                if (!isSym(")"))
                    fail(text_, "\")\" expected");
                next();
                return inner;
            }
            fail(text_, "unexpected \"" + tok_.text + "\"");
        case Token::End:
            fail(text_, "the expression ends too soon");
        }
        fail(text_, "cannot read it");
    }

    void checkCall(const ExprNode &n)
    {
        struct Arity {
            int min, max;
        };
        static const std::map<std::string, Arity> known = {
            {"UPPER", {1, 1}}, {"LOWER", {1, 1}}, {"TRIM", {1, 1}}, {"RTRIM", {1, 1}}, {"LTRIM", {1, 1}},
            {"ALLTRIM", {1, 1}}, {"STR", {1, 3}}, {"DTOS", {1, 1}}, {"DTOC", {1, 1}}, {"TTOC", {1, 1}},
            {"LEFT", {2, 2}}, {"RIGHT", {2, 2}}, {"SUBSTR", {2, 3}}, {"PADL", {2, 3}}, {"PADR", {2, 3}},
            {"LEN", {1, 1}}, {"VAL", {1, 1}}, {"IIF", {3, 3}}, {"EMPTY", {1, 1}}, {"ISNULL", {1, 1}},
            {"NVL", {2, 2}}, {"INT", {1, 1}}, {"ABS", {1, 1}}, {"ROUND", {2, 2}}, {"RECNO", {0, 1}},
            {"DELETED", {0, 1}}, {"SPACE", {1, 1}}, {"REPLICATE", {2, 2}}, {"AT", {2, 2}},
            {"BETWEEN", {3, 3}}, {"INLIST", {2, 30}}, {"YEAR", {1, 1}}, {"MONTH", {1, 1}}, {"DAY", {1, 1}},
            {"TRANSFORM", {1, 2}}, {"MAX", {2, 30}}, {"MIN", {2, 30}}};
        auto it = known.find(n.name);
        if (it == known.end())
            fail(text_, "unknown function " + n.name + "()");
        int c = int(n.args.size());
        if (c < it->second.min || c > it->second.max)
            fail(text_, "wrong number of arguments for " + n.name + "()");
    }

    const std::string &text_;
    const Structure *s_;
    size_t pos_ = 0;
    Token tok_;
};

// --- evaluation -----------------------------------------------------------

QString rtrim(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.left(n);
}

QString ltrim(const QString &s)
{
    int i = 0;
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

Decimal num(const Value &v)
{
    return v.toDecimal();
}

Value numValue(const Decimal &d)
{
    return d.scale() == 0 ? Value(d.units()) : Value(d);
}

// Three-way comparison with xBase rules: strings compare with trailing blanks
// ignored; `exactLength` false makes "ABC" = "AB" true (SET EXACT OFF).
int compareValues(const Value &a, const Value &b, bool prefixMatch)
{
    if (a.isString() || b.isString()) {
        QString x = a.toString(), y = b.toString();
        if (prefixMatch && y.size() <= x.size() && x.startsWith(y))
            return 0;
        x = rtrim(x);
        y = rtrim(y);
        int c = x.compare(y);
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
    auto c = num(a) <=> num(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

class Evaluator {
public:
    Evaluator(const std::string &text, const ExprContext &ctx) : text_(text), ctx_(ctx) {}

    Value eval(const ExprNode &n) const
    {
        switch (n.op) {
        case Op::Literal:
            return n.literal;
        case Op::Column:
            return ctx_.column(n.column);
        case Op::Name: {
            auto v = ctx_.name(n.alias, n.name);
            if (!v)
                fail(text_, "\"" + (n.alias.empty() ? n.name : n.alias + "." + n.name) + "\" is not a column or variable");
            return *v;
        }
        case Op::Call:
            return call(n);
        case Op::Neg: {
            Value v = eval(*n.args[0]);
            if (v.isNull())
                return v;
            if (v.isDouble())
                return -v.toDouble();
            return numValue(-num(v));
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
            if (a.isDouble() || b.isDouble())
                return a.toDouble() + b.toDouble();
            if (a.isString() || b.isString())
                fail(text_, "cannot add a string and a number");
            return numValue(num(a) + num(b));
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
            if (a.isDouble() || b.isDouble())
                return a.toDouble() - b.toDouble();
            return numValue(num(a) - num(b));
        case Op::Mul:
            if (a.isDouble() || b.isDouble())
                return a.toDouble() * b.toDouble();
            return numValue(Decimal(num(a).units(), num(a).scale()) * num(b));
        case Op::Div: {
            double d = b.toDouble();
            if (d == 0)
                fail(text_, "division by zero");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() / d;
            // Decimal division to eight places is what a report needs.
            __int128 x = (__int128)num(a).rescaled(8).units() * 100000000;
            __int128 y = num(b).rescaled(8).units();
            return Decimal(int64_t(x / y), 8);
        }
        case Op::Mod: {
            int64_t y = b.toInt();
            if (y == 0)
                fail(text_, "division by zero");
            return a.toInt() % y;
        }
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
        fail(text_, "cannot evaluate");
    }

private:
    Value arg(const ExprNode &n, size_t i) const { return eval(*n.args[i]); }

    Value call(const ExprNode &n) const
    {
        const std::string &f = n.name;
        if (f == "IIF") {
            Value c = arg(n, 0);
            return (!c.isNull() && c.toBool()) ? arg(n, 1) : arg(n, 2);
        }
        if (f == "RECNO")
            return ctx_.recno();
        if (f == "DELETED")
            return ctx_.deleted();
        std::vector<Value> a;
        for (size_t i = 0; i < n.args.size(); ++i)
            a.push_back(arg(n, i));
        if (f == "ISNULL")
            return a[0].isNull();
        if (f == "NVL")
            return a[0].isNull() ? a[1] : a[0];
        if (f == "EMPTY")
            return isEmptyValue(a[0]);
        for (const Value &v : a)
            if (v.isNull())
                return Value();
        if (f == "UPPER") {
            QString s = a[0].toString();
            bool ascii = true;
            for (QChar c : s)
                ascii &= c.unicode() < 0x80;
            if (!ascii)
                return s.toUpper();
            for (QChar &c : s)
                if (c.unicode() >= 'a' && c.unicode() <= 'z')
                    c = QChar(char16_t(c.unicode() - 32));
            return s;
        }
        if (f == "LOWER")
            return a[0].toString().toLower();
        if (f == "TRIM" || f == "RTRIM")
            return rtrim(a[0].toString());
        if (f == "LTRIM")
            return ltrim(a[0].toString());
        if (f == "ALLTRIM")
            return ltrim(rtrim(a[0].toString()));
        if (f == "STR") {
            int w = a.size() > 1 ? int(a[1].toInt()) : 10;
            int d = a.size() > 2 ? int(a[2].toInt()) : 0;
            if (w < 1 || w > 255 || d < 0 || d > 18)
                fail(text_, "STR() width or decimals out of range");
            return QString::fromStdString(xbaseStr(num(a[0]), w, d));
        }
        if (f == "DTOS")
            return QString::fromStdString(a[0].toDate().dtos());
        if (f == "DTOC") {
            Date d = a[0].toDate();
            return d.empty() ? QString("  /  /    ") : d.toQDate().toString("MM/dd/yyyy");
        }
        if (f == "TTOC") {
            DateTime t = a[0].toDateTime();
            return t.empty() ? QString() : t.toQDateTime().toString("MM/dd/yyyy hh:mm:ss AP");
        }
        if (f == "LEFT")
            return a[0].toString().left(std::max<int64_t>(0, a[1].toInt()));
        if (f == "RIGHT")
            return a[0].toString().right(std::max<int64_t>(0, a[1].toInt()));
        if (f == "SUBSTR") {
            int64_t start = std::max<int64_t>(1, a[1].toInt());
            int64_t len = a.size() > 2 ? std::max<int64_t>(0, a[2].toInt()) : -1;
            return a[0].toString().mid(start - 1, len);
        }
        if (f == "PADL" || f == "PADR") {
            QString s = a[0].isString() ? a[0].toString() : a[0].toString();
            int w = int(std::max<int64_t>(0, a[1].toInt()));
            QChar c = a.size() > 2 && !a[2].toString().isEmpty() ? a[2].toString()[0] : QChar(' ');
            if (s.size() >= w)
                return f == "PADL" ? s.right(w) : s.left(w);
            return f == "PADL" ? QString(w - s.size(), c) + s : s + QString(w - s.size(), c);
        }
        if (f == "SPACE")
            return QString(int(std::clamp<int64_t>(a[0].toInt(), 0, 65000)), ' ');
        if (f == "REPLICATE") {
            int64_t times = std::clamp<int64_t>(a[1].toInt(), 0, 65000);
            return a[0].toString().repeated(int(times));
        }
        if (f == "LEN")
            return int64_t(a[0].toString().size());
        if (f == "AT")
            return int64_t(a[1].toString().indexOf(a[0].toString()) + 1);
        if (f == "VAL") {
            Decimal d;
            QString s = a[0].toString().trimmed();
            int end = 0;
            while (end < s.size() && (s[end].isDigit() || s[end] == '.' || (end == 0 && (s[end] == '-' || s[end] == '+'))))
                ++end;
            return Decimal::parse(s.left(end).toStdString(), d) ? numValue(d) : Value(int64_t(0));
        }
        if (f == "INT") {
            if (a[0].isDouble())
                return int64_t(std::trunc(a[0].toDouble()));
            Decimal d = num(a[0]);
            int64_t p = 1;
            for (int i = 0; i < d.scale(); ++i)
                p *= 10;
            return int64_t(d.units() / p);
        }
        if (f == "ABS") {
            if (a[0].isDouble())
                return std::fabs(a[0].toDouble());
            Decimal d = num(a[0]);
            return numValue(d.units() < 0 ? -d : d);
        }
        if (f == "ROUND") {
            int places = int(a[1].toInt());
            if (places < 0 || places > 18)
                fail(text_, "ROUND() places out of range");
            return numValue(num(a[0]).rescaled(places));
        }
        if (f == "BETWEEN")
            return compareValues(a[0], a[1], false) >= 0 && compareValues(a[0], a[2], false) <= 0;
        if (f == "INLIST") {
            for (size_t i = 1; i < a.size(); ++i)
                if (compareValues(a[0], a[i], false) == 0)
                    return true;
            return false;
        }
        if (f == "MAX" || f == "MIN") {
            Value best = a[0];
            for (size_t i = 1; i < a.size(); ++i) {
                int c = compareValues(a[i], best, false);
                if ((f == "MAX" && c > 0) || (f == "MIN" && c < 0))
                    best = a[i];
            }
            return best;
        }
        if (f == "YEAR")
            return int64_t(a[0].toDate().toQDate().year());
        if (f == "MONTH")
            return int64_t(a[0].toDate().toQDate().month());
        if (f == "DAY")
            return int64_t(a[0].toDate().toQDate().day());
        if (f == "TRANSFORM")
            return a[0].toString();
        fail(text_, "unknown function " + f + "()");
    }

    const std::string &text_;
    const ExprContext &ctx_;
};

} // namespace

std::string xbaseStr(const Decimal &value, int width, int decimals)
{
    std::string s = value.toString(decimals);
    if (int(s.size()) > width && decimals > 0) {
        // Too wide with its decimals: xBase drops decimals before it gives up.
        for (int d = decimals - 1; d >= 0 && int(s.size()) > width; --d)
            s = value.toString(d);
    }
    if (int(s.size()) > width)
        return std::string(size_t(width), '*');
    return std::string(size_t(width) - s.size(), ' ') + s;
}

Expression Expression::compile(const std::string &text, const Structure *structure)
{
    Expression e;
    e.text_ = text;
    Parser p(e.text_, structure);
    e.root_ = p.parseAll();
    return e;
}

Value Expression::evaluate(const ExprContext &ctx) const
{
    if (!root_)
        return Value();
    return Evaluator(text_, ctx).eval(*root_);
}

} // namespace platform::dbf
