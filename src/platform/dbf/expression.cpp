#include "platform/dbf/expression.h"

#include <QLatin1String>
#include <QStringView>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace platform::dbf {

namespace {

[[noreturn]] void fail(const std::string &text, const std::string &why)
{
    throw ExprError(text, why);
}

} // namespace

enum class Op { Literal, Column, Name, Call, Extern, Neg, Not, Chain, Add, Sub, Mul, Div, Mod, Pow, Eq, ExactEq, Ne, Lt, Le, Gt, Ge, Contains, And, Or };

enum class Fn {
    Upper, Lower, Trim, Rtrim, Ltrim, Alltrim, Str, Dtos, Dtoc, Ttoc, Left, Right, Substr, Len, Val, Iif, Empty,
    Isnull, Nvl, Int, Abs, Round, Space, At, Between, Inlist, Year, Month, Day, Max, Min,
    // The table engine's own (see ExprResolver).
    Recno, Deleted, Transform, Padl, Padr, Replicate,
};

struct ExprNode {
    Op op = Op::Literal;
    int depth = 1; // levels of the tree below and including this node
    // Chain: args[0], then ops[i] applied to what went before and args[i + 1],
    // left to right. And, Or: every one of args. A run of operators of one
    // precedence is one node, so its length costs no depth.
    std::vector<Op> ops;
    Value literal;
    int column = -1;
    std::string alias, name; // Name
    Fn fn = Fn::Upper;       // Call
    ExprImpl impl;           // Extern: a name or function a resolver supplied
    std::vector<std::shared_ptr<const ExprNode>> args;
};

namespace {

using NodeP = std::shared_ptr<const ExprNode>;

struct Builtin {
    Fn fn;
    int min, max;
    bool everywhere; // false: only without a resolver
};

// The whole list of built-in functions. Nothing here touches a file, a command or
// the program's state: each reads its arguments (and RECNO and DELETED the row).
const std::map<QString, Builtin> &builtins()
{
    static const std::map<QString, Builtin> list = {
        {"UPPER", {Fn::Upper, 1, 1, true}},          {"LOWER", {Fn::Lower, 1, 1, true}},
        {"TRIM", {Fn::Trim, 1, 1, true}},            {"RTRIM", {Fn::Rtrim, 1, 1, true}},
        {"LTRIM", {Fn::Ltrim, 1, 1, true}},          {"ALLTRIM", {Fn::Alltrim, 1, 1, true}},
        {"STR", {Fn::Str, 1, 3, true}},              {"DTOS", {Fn::Dtos, 1, 1, true}},
        {"DTOC", {Fn::Dtoc, 1, 1, true}},            {"TTOC", {Fn::Ttoc, 1, 1, true}},
        {"LEFT", {Fn::Left, 2, 2, true}},            {"RIGHT", {Fn::Right, 2, 2, true}},
        {"SUBSTR", {Fn::Substr, 2, 3, true}},        {"LEN", {Fn::Len, 1, 1, true}},
        {"VAL", {Fn::Val, 1, 1, true}},              {"IIF", {Fn::Iif, 3, 3, true}},
        {"EMPTY", {Fn::Empty, 1, 1, true}},          {"ISNULL", {Fn::Isnull, 1, 1, true}},
        {"NVL", {Fn::Nvl, 2, 2, true}},              {"INT", {Fn::Int, 1, 1, true}},
        {"ABS", {Fn::Abs, 1, 1, true}},              {"ROUND", {Fn::Round, 2, 2, true}},
        {"SPACE", {Fn::Space, 1, 1, true}},          {"AT", {Fn::At, 2, 2, true}},
        {"BETWEEN", {Fn::Between, 3, 3, true}},      {"INLIST", {Fn::Inlist, 2, 30, true}},
        {"YEAR", {Fn::Year, 1, 1, true}},            {"MONTH", {Fn::Month, 1, 1, true}},
        {"DAY", {Fn::Day, 1, 1, true}},              {"MAX", {Fn::Max, 2, 30, true}},
        {"MIN", {Fn::Min, 2, 30, true}},
        // The table engine's own: a resolver supplies its own of these or goes without.
        {"RECNO", {Fn::Recno, 0, 1, false}},         {"DELETED", {Fn::Deleted, 0, 1, false}},
        {"TRANSFORM", {Fn::Transform, 1, 2, false}}, {"PADL", {Fn::Padl, 2, 3, false}},
        {"PADR", {Fn::Padr, 2, 3, false}},           {"REPLICATE", {Fn::Replicate, 2, 2, false}},
    };
    return list;
}

struct Token {
    enum Kind { End, Number, String, Ident, Sym, Logical, Null } kind = End;
    QString text;
};

[[noreturn]] void refuse(const std::string &text, const std::string &why)
{
    throw ExprLimitError(text, why);
}

std::string tooDeep()
{
    return "it is nested too deeply (more than " + std::to_string(ExprLimits::depth) + " levels)";
}

class Parser {
public:
    Parser(const std::string &text, const Structure *s, const ExprOptions &o)
        : text_(text), src_(QString::fromStdString(text)), s_(s), o_(o)
    {
        // Checked before anything is read, so a hostile text costs no more than its copy.
        if (src_.size() > ExprLimits::length)
            refuse(text_, "it is too long (more than " + std::to_string(ExprLimits::length) + " characters)");
        next();
    }

    NodeP parseAll()
    {
        NodeP n = parseOr();
        if (tok_.kind != Token::End)
            fail(text_, "unexpected \"" + tok_.text.toStdString() + "\"");
        return n;
    }

private:
    // The table engine reads ASCII names, as column names are; a caller may allow
    // any Unicode letters, digits and blanks.
    bool isSpace(QChar c) const { return o_.unicodeNames ? c.isSpace() : c.unicode() < 0x80 && std::isspace(c.unicode()); }
    bool isDigit(QChar c) const { return o_.unicodeNames ? c.isDigit() : c.unicode() >= '0' && c.unicode() <= '9'; }
    bool isLetter(QChar c) const { return o_.unicodeNames ? c.isLetter() : c.unicode() < 0x80 && std::isalpha(c.unicode()); }
    bool isNameChar(QChar c) const { return c == '_' || isLetter(c) || isDigit(c) || (o_.unicodeNames && c.isLetterOrNumber()); }
    QChar at(qsizetype i) const { return i < src_.size() ? src_[i] : QChar(); }

    void next()
    {
        while (pos_ < src_.size() && isSpace(src_[pos_]))
            ++pos_;
        tok_ = Token();
        if (pos_ >= src_.size())
            return;
        QChar c = src_[pos_];
        if (isDigit(c) || (c == '.' && isDigit(at(pos_ + 1)))) {
            qsizetype b = pos_;
            while (pos_ < src_.size() && (isDigit(src_[pos_]) || src_[pos_] == '.'))
                ++pos_;
            tok_ = {Token::Number, src_.mid(b, pos_ - b)};
            return;
        }
        if (c == '"' || c == '\'' || c == '[') {
            QChar close = c == '[' ? QChar(']') : c;
            qsizetype e = src_.indexOf(close, pos_ + 1);
            if (e < 0)
                fail(text_, "a string is not closed");
            tok_ = {Token::String, src_.mid(pos_ + 1, e - pos_ - 1)};
            pos_ = e + 1;
            return;
        }
        if (c == '.') {
            qsizetype e = src_.indexOf('.', pos_ + 1);
            if (e > pos_ + 1) {
                QString word = src_.mid(pos_ + 1, e - pos_ - 1).toUpper();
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
        if (isLetter(c) || c == '_') {
            qsizetype b = pos_;
            while (pos_ < src_.size() && isNameChar(src_[pos_]))
                ++pos_;
            tok_ = {Token::Ident, src_.mid(b, pos_ - b)};
            QString u = tok_.text.toUpper();
            if (u == "AND" || u == "OR" || u == "NOT")
                tok_ = {Token::Sym, u};
            return;
        }
        static const char *two[] = {"==", "<>", "!=", "<=", ">=", "->", "**"};
        for (const char *t : two) {
            if (QStringView(src_).mid(pos_, 2) == QLatin1String(t)) {
                tok_ = {Token::Sym, QString::fromLatin1(t)};
                pos_ += 2;
                return;
            }
        }
        tok_ = {Token::Sym, QString(c)};
        ++pos_;
    }

    bool isSym(const char *s) const { return tok_.kind == Token::Sym && tok_.text == QLatin1String(s); }

    // Every node passes here once its operands are in: the tree's depth bounds
    // the evaluator's recursion (and the recursion that frees the tree), and
    // the number of nodes bounds the work of one evaluation.
    NodeP finish(std::shared_ptr<ExprNode> n)
    {
        for (const NodeP &a : n->args)
            n->depth = std::max(n->depth, a->depth + 1);
        if (n->depth > ExprLimits::depth)
            refuse(text_, tooDeep());
        // A run of operators is one node but as many terms as it has operators.
        const bool run = n->op == Op::Chain || n->op == Op::And || n->op == Op::Or;
        nodes_ += run ? int(n->args.size()) - 1 : 1;
        if (nodes_ > ExprLimits::terms)
            refuse(text_, "it is too long (more than " + std::to_string(ExprLimits::terms) + " terms)");
        return n;
    }

    NodeP make(Op op, std::vector<NodeP> args)
    {
        auto n = std::make_shared<ExprNode>();
        n->op = op;
        n->args = std::move(args);
        return finish(std::move(n));
    }

    // Held by each parsing step that calls itself again (a bracket, an
    // argument list, a prefix operator, a power), so brackets, which add no
    // node, cannot run the parser's own stack out either.
    class Nested {
    public:
        explicit Nested(Parser &p) : p_(p)
        {
            if (++p_.nesting_ > ExprLimits::depth)
                refuse(p_.text_, tooDeep());
        }
        ~Nested() { --p_.nesting_; }
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;

    private:
        Parser &p_;
    };

    // A run of one logical operator is one node with every operand.
    NodeP parseOr()
    {
        Nested nested(*this);
        std::vector<NodeP> terms{parseAnd()};
        while (isSym("OR")) {
            next();
            terms.push_back(parseAnd());
        }
        return terms.size() == 1 ? terms.front() : make(Op::Or, std::move(terms));
    }
    NodeP parseAnd()
    {
        std::vector<NodeP> terms{parseNot()};
        while (isSym("AND")) {
            next();
            terms.push_back(parseNot());
        }
        return terms.size() == 1 ? terms.front() : make(Op::And, std::move(terms));
    }
    NodeP parseNot()
    {
        if (isSym("NOT") || isSym("!")) {
            Nested nested(*this);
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
        std::vector<NodeP> terms{parseMul()};
        std::vector<Op> ops;
        while (isSym("+") || isSym("-")) {
            ops.push_back(isSym("+") ? Op::Add : Op::Sub);
            next();
            terms.push_back(parseMul());
        }
        return chain(std::move(terms), std::move(ops));
    }
    NodeP parseMul()
    {
        std::vector<NodeP> terms{parsePow()};
        std::vector<Op> ops;
        while (isSym("*") || isSym("/") || isSym("%")) {
            ops.push_back(isSym("*") ? Op::Mul : isSym("/") ? Op::Div : Op::Mod);
            next();
            terms.push_back(parsePow());
        }
        return chain(std::move(terms), std::move(ops));
    }
    // Operands joined left to right by operators of one precedence.
    NodeP chain(std::vector<NodeP> terms, std::vector<Op> ops)
    {
        if (terms.size() == 1)
            return terms.front();
        if (terms.size() == 2)
            return make(ops.front(), std::move(terms));
        auto n = std::make_shared<ExprNode>();
        n->op = Op::Chain;
        n->args = std::move(terms);
        n->ops = std::move(ops);
        return finish(std::move(n));
    }
    // Binds tighter than * and to the right: 2 ^ 3 ^ 2 is 2 ^ 9.
    NodeP parsePow()
    {
        NodeP l = parseUnary();
        if (o_.power && (isSym("^") || isSym("**"))) {
            Nested nested(*this);
            next();
            return make(Op::Pow, {l, parsePow()});
        }
        return l;
    }
    NodeP parseUnary()
    {
        if (isSym("-")) {
            Nested nested(*this);
            next();
            return make(Op::Neg, {parseUnary()});
        }
        if (isSym("+")) {
            Nested nested(*this);
            next();
            return parseUnary();
        }
        return parsePrimary();
    }
    NodeP parsePrimary()
    {
        if (isSym("(")) {
            next();
            NodeP inner = parseOr();
            if (!isSym(")"))
                fail(text_, "\")\" expected");
            next();
            return inner;
        }
        return parseOperand();
    }
    // Out of line, so its many temporaries are not on the stack of every bracket level.
    [[gnu::noinline]] NodeP parseOperand()
    {
        auto n = std::make_shared<ExprNode>();
        switch (tok_.kind) {
        case Token::Number: {
            Decimal d;
            if (!Decimal::parse(tok_.text.toStdString(), d))
                fail(text_, "bad number " + tok_.text.toStdString());
            n->literal = d.scale() == 0 ? Value(d.units()) : Value(d);
            next();
            return finish(std::move(n));
        }
        case Token::String:
            n->literal = tok_.text;
            next();
            return finish(std::move(n));
        case Token::Logical:
            n->literal = tok_.text == "T" || tok_.text == "Y";
            next();
            return finish(std::move(n));
        case Token::Null:
            next();
            return finish(std::move(n));
        case Token::Ident: {
            std::string name = tok_.text.toStdString();
            next();
            if (isSym("("))
                return parseCall(name);
            if (isSym(".") || isSym("->")) {
                next();
                if (tok_.kind != Token::Ident)
                    fail(text_, std::string(o_.resolver ? "a name" : "a column name") + " is expected after " + name + ".");
                std::string member = tok_.text.toStdString();
                next();
                if (o_.resolver)
                    return bound(name, member);
                n->op = Op::Name;
                n->alias = name;
                n->name = member;
                return finish(std::move(n));
            }
            int col = s_ ? s_->indexOf(name) : -1;
            if (col >= 0) {
                n->op = Op::Column;
                n->column = col;
                return finish(std::move(n));
            }
            if (o_.resolver)
                return bound(std::string(), name);
            n->op = Op::Name;
            n->name = name;
            return finish(std::move(n));
        }
        case Token::Sym:
            fail(text_, "unexpected \"" + tok_.text.toStdString() + "\"");
        case Token::End:
            fail(text_, "the expression ends too soon");
        }
        fail(text_, "cannot read it");
    }

    NodeP bound(const std::string &alias, const std::string &name)
    {
        std::optional<ExprImpl> impl;
        try {
            impl = o_.resolver->name(alias, name);
        } catch (const ExprRefusal &r) {
            fail(text_, r.what());
        }
        if (!impl || !*impl)
            fail(text_, "unknown name " + (alias.empty() ? name : alias + "." + name));
        auto n = std::make_shared<ExprNode>();
        n->op = Op::Extern;
        n->impl = std::move(*impl);
        return finish(std::move(n));
    }

    NodeP parseCall(const std::string &name)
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
            fail(text_, "\")\" expected after the arguments of " + name);
        next();
        const QString upper = QString::fromStdString(name).toUpper();
        const int count = int(n->args.size());
        auto arity = [&](int min, int max) {
            if (count < min || count > max)
                fail(text_, "wrong number of arguments for " + upper.toStdString() + "()");
        };
        auto it = builtins().find(upper);
        const Builtin *builtin = it == builtins().end() ? nullptr : &it->second;
        if (!o_.resolver) {
            if (!builtin)
                fail(text_, "unknown function " + upper.toStdString() + "()");
        } else {
            if (builtin && !builtin->everywhere)
                builtin = nullptr;
            std::optional<ExprFunction> f;
            try {
                f = o_.resolver->function(name);
            } catch (const ExprRefusal &r) {
                fail(text_, r.what());
            }
            if (f && builtin)
                fail(text_, upper.toStdString() + "() is a built-in function and cannot be supplied again");
            if (!f && !builtin)
                fail(text_, "unknown function " + name + "()");
            if (f) {
                arity(f->minArgs, f->maxArgs);
                if (f->check) {
                    ExprSite site{name, {}};
                    for (const NodeP &a : n->args)
                        site.literals.push_back(a->op == Op::Literal ? std::optional<Value>(a->literal) : std::nullopt);
                    try {
                        f->check(site);
                    } catch (const ExprRefusal &r) {
                        fail(text_, r.what());
                    }
                }
                n->op = Op::Extern;
                n->impl = std::move(f->call);
                return finish(std::move(n));
            }
        }
        arity(builtin->min, builtin->max);
        n->op = Op::Call;
        n->fn = builtin->fn;
        return finish(std::move(n));
    }

    const std::string &text_;
    const QString src_;
    const Structure *s_;
    const ExprOptions &o_;
    qsizetype pos_ = 0;
    Token tok_;
    int nodes_ = 0;
    int nesting_ = 0;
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

Decimal num(const Value &v)
{
    return v.toDecimal();
}

Value numValue(const Decimal &d)
{
    return d.scale() == 0 ? Value(d.units()) : Value(d);
}

// Three-way comparison with xBase rules: strings compare with trailing blanks
// ignored, and with `prefixMatch` "ABC" = "AB" holds (SET EXACT OFF).
int compareValues(const Value &a, const Value &b, bool prefixMatch)
{
    if (a.isString() || b.isString()) {
        QString x = a.toString(), y = b.toString();
        if (prefixMatch && y.size() <= x.size() && x.startsWith(y))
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
    auto c = num(a) <=> num(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Levels of evaluation on this thread, over every expression being evaluated:
// a caller's function may evaluate another expression, which may call it
// again, and no single tree's depth bounds that.
thread_local int evalDepth = 0;
constexpr int kMaxEvalDepth = 4 * ExprLimits::depth;

class Evaluator {
public:
    Evaluator(const std::string &text, const ExprContext &ctx, bool strictNumbers)
        : text_(text), ctx_(ctx), strict_(strictNumbers)
    {
    }

    Value eval(const ExprNode &n) const
    {
        Level level(text_);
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
        case Op::Extern:
            return callExtern(n);
        case Op::Neg: {
            Value v = eval(*n.args[0]);
            if (v.isNull())
                return v;
            requireNumber(v, "-");
            if (v.isDouble())
                return -v.toDouble();
            return numValue(-num(v));
        }
        case Op::Not: {
            Value v = eval(*n.args[0]);
            return v.isNull() ? v : Value(!v.toBool());
        }
        case Op::And: {
            // Left to right as (a AND b) AND c would be: false ends it, a null
            // stays null unless a false follows.
            Value l = eval(*n.args[0]);
            for (size_t i = 1; i < n.args.size(); ++i) {
                if (!l.isNull() && !l.toBool())
                    return false;
                Value r = eval(*n.args[i]);
                if (l.isNull() || r.isNull())
                    l = (!r.isNull() && !r.toBool()) ? Value(false) : Value();
                else
                    l = r.toBool();
            }
            return l;
        }
        case Op::Or: {
            Value l = eval(*n.args[0]);
            for (size_t i = 1; i < n.args.size(); ++i) {
                if (!l.isNull() && l.toBool())
                    return true;
                Value r = eval(*n.args[i]);
                if (l.isNull() || r.isNull())
                    l = (!r.isNull() && r.toBool()) ? Value(true) : Value();
                else
                    l = r.toBool();
            }
            return l;
        }
        case Op::Chain: {
            // As ((a + b) - c) + d would be: every operand is evaluated, and a
            // null anywhere makes the result null.
            Value acc = eval(*n.args[0]);
            for (size_t i = 1; i < n.args.size(); ++i) {
                Value b = eval(*n.args[i]);
                acc = acc.isNull() || b.isNull() ? Value() : binary(n.ops[i - 1], acc, b);
            }
            return acc;
        }
        default:
            break;
        }
        Value a = eval(*n.args[0]);
        Value b = eval(*n.args[1]);
        if (a.isNull() || b.isNull())
            return Value();
        return binary(n.op, a, b);
    }

private:
    // The work of one operator or function, apart from eval() and kept out of
    // line: only eval() and the argument lists are on the path that recurses,
    // so each level of a deep expression costs their small frames alone.
    [[gnu::noinline]] Value binary(Op op, const Value &a, const Value &b) const
    {
        switch (op) {
        case Op::Add:
            if (a.isString() && b.isString())
                return joined(a.toString(), b.toString());
            if (a.isDate() && b.isNumber())
                return Date(a.toDate().julianDay() + b.toInt());
            requireNumbers(a, b, "+");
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
                return joined(t, b.toString()) + QString(l.size() - t.size(), ' ');
            }
            if (a.isDate() && b.isDate())
                return int64_t(a.toDate().julianDay() - b.toDate().julianDay());
            if (a.isDate() && b.isNumber())
                return Date(a.toDate().julianDay() - b.toInt());
            requireNumbers(a, b, "-");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() - b.toDouble();
            return numValue(num(a) - num(b));
        case Op::Mul:
            requireNumbers(a, b, "*");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() * b.toDouble();
            return numValue(num(a) * num(b));
        case Op::Div: {
            requireNumbers(a, b, "/");
            double d = b.toDouble();
            if (d == 0)
                fail(text_, "division by zero");
            if (a.isDouble() || b.isDouble())
                return a.toDouble() / d;
            // Decimal division to eight places is what a report needs.
            __int128 x = (__int128)num(a).rescaled(8).units() * 100000000;
            __int128 y = num(b).rescaled(8).units();
            if (y == 0)
                fail(text_, "division by zero"); // a divisor that is zero at eight places
            return Decimal(int64_t(x / y), 8);
        }
        case Op::Mod: {
            requireNumbers(a, b, "%");
            int64_t y = b.toInt();
            if (y == 0)
                fail(text_, "division by zero");
            return a.toInt() % y;
        }
        case Op::Pow:
            requireNumbers(a, b, "^");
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
        fail(text_, "cannot evaluate");
    }

    class Level {
    public:
        explicit Level(const std::string &text)
        {
            if (++evalDepth > kMaxEvalDepth) {
                --evalDepth;
                refuse(text, "its evaluation is nested too deeply (more than " + std::to_string(kMaxEvalDepth)
                                 + " levels, counting the expressions it calls)");
            }
        }
        ~Level() { --evalDepth; }
        Level(const Level &) = delete;
        Level &operator=(const Level &) = delete;
    };

    // A text the expression makes may not grow past the limit: doubling a
    // value a few dozen times would otherwise ask for all the memory there is.
    void checkLength(qsizetype size) const
    {
        if (size > ExprLimits::text)
            refuse(text_, "the text it makes is too long (more than " + std::to_string(ExprLimits::text) + " characters)");
    }
    QString joined(const QString &a, const QString &b) const
    {
        checkLength(a.size() + b.size());
        return a + b;
    }

    void requireNumber(const Value &v, const char *op) const
    {
        if (strict_ && !v.isNumber())
            fail(text_, std::string("\"") + op + "\" needs numbers");
    }
    void requireDate(const Value &v, Fn fn) const
    {
        if (!strict_ || v.isDate() || v.isDateTime())
            return;
        for (const auto &[name, b] : builtins())
            if (b.fn == fn)
                fail(text_, name.toStdString() + "() needs a date");
    }
    void requireNumbers(const Value &a, const Value &b, const char *op) const
    {
        requireNumber(a, op);
        requireNumber(b, op);
    }

    Value arg(const ExprNode &n, size_t i) const { return eval(*n.args[i]); }

    std::vector<Value> args(const ExprNode &n) const
    {
        std::vector<Value> a;
        a.reserve(n.args.size());
        for (size_t i = 0; i < n.args.size(); ++i)
            a.push_back(arg(n, i));
        return a;
    }

    static bool anyNull(const std::vector<Value> &a)
    {
        return std::any_of(a.begin(), a.end(), [](const Value &v) { return v.isNull(); });
    }

    Value callExtern(const ExprNode &n) const
    {
        std::vector<Value> a = args(n);
        if (anyNull(a))
            return Value();
        try {
            return n.impl(ctx_, a);
        } catch (const ExprRefusal &r) {
            fail(text_, r.what());
        }
    }

    Value call(const ExprNode &n) const
    {
        switch (n.fn) {
        case Fn::Iif: {
            Value c = arg(n, 0);
            return (!c.isNull() && c.toBool()) ? arg(n, 1) : arg(n, 2);
        }
        case Fn::Recno: // the alias is not read: the row is the context's
            return ctx_.recno();
        case Fn::Deleted:
            return ctx_.deleted();
        default:
            break;
        }
        return builtin(n.fn, args(n));
    }

    [[gnu::noinline]] Value builtin(Fn fn, const std::vector<Value> &a) const
    {
        switch (fn) {
        case Fn::Isnull:
            return a[0].isNull();
        case Fn::Nvl:
            return a[0].isNull() ? a[1] : a[0];
        case Fn::Empty:
            return isEmptyValue(a[0]);
        default:
            break;
        }
        if (anyNull(a))
            return Value();
        switch (fn) {
        case Fn::Dtos:
        case Fn::Dtoc:
        case Fn::Year:
        case Fn::Month:
        case Fn::Day:
            requireDate(a[0], fn);
            break;
        default:
            break;
        }
        switch (fn) {
        case Fn::Upper: {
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
        case Fn::Lower:
            return a[0].toString().toLower();
        case Fn::Trim:
        case Fn::Rtrim:
            return rtrim(a[0].toString());
        case Fn::Ltrim:
            return ltrim(a[0].toString());
        case Fn::Alltrim:
            return ltrim(rtrim(a[0].toString()));
        case Fn::Str: {
            int w = a.size() > 1 ? int(a[1].toInt()) : 10;
            int d = a.size() > 2 ? int(a[2].toInt()) : 0;
            if (w < 1 || w > 255 || d < 0 || d > 18)
                fail(text_, "STR() width or decimals out of range");
            return QString::fromStdString(xbaseStr(num(a[0]), w, d));
        }
        case Fn::Dtos:
            return QString::fromStdString(a[0].toDate().dtos());
        case Fn::Dtoc: {
            Date d = a[0].toDate();
            return d.empty() ? QString("  /  /    ") : d.toQDate().toString("MM/dd/yyyy");
        }
        case Fn::Ttoc: {
            DateTime t = a[0].toDateTime();
            return t.empty() ? QString() : t.toQDateTime().toString("MM/dd/yyyy hh:mm:ss AP");
        }
        case Fn::Left:
            return a[0].toString().left(std::max<int64_t>(0, a[1].toInt()));
        case Fn::Right:
            return a[0].toString().right(std::max<int64_t>(0, a[1].toInt()));
        case Fn::Substr: {
            int64_t start = std::max<int64_t>(1, a[1].toInt());
            int64_t len = a.size() > 2 ? std::max<int64_t>(0, a[2].toInt()) : -1;
            return a[0].toString().mid(start - 1, len);
        }
        case Fn::Padl:
        case Fn::Padr: {
            const int64_t width = std::max<int64_t>(0, a[1].toInt());
            checkLength(qsizetype(std::min<int64_t>(width, int64_t(ExprLimits::text) + 1)));
            return xbasePad(a[0].toString(), int(width), a.size() > 2 ? a[2].toString() : QString(),
                            fn == Fn::Padl ? PadSide::Left : PadSide::Right);
        }
        case Fn::Space:
            return QString(int(std::clamp<int64_t>(a[0].toInt(), 0, 65000)), ' ');
        case Fn::Replicate: {
            const QString s = a[0].toString();
            const int64_t times = std::clamp<int64_t>(a[1].toInt(), 0, 65000);
            checkLength(qsizetype(times) * s.size());
            return s.repeated(qsizetype(times));
        }
        case Fn::Len:
            return int64_t(a[0].toString().size());
        case Fn::At:
            return int64_t(a[1].toString().indexOf(a[0].toString()) + 1);
        case Fn::Val: {
            Decimal d;
            QString s = a[0].toString().trimmed();
            int end = 0;
            while (end < s.size() && (s[end].isDigit() || s[end] == '.' || (end == 0 && (s[end] == '-' || s[end] == '+'))))
                ++end;
            return Decimal::parse(s.left(end).toStdString(), d) ? numValue(d) : Value(int64_t(0));
        }
        case Fn::Int: {
            if (a[0].isDouble())
                return int64_t(std::trunc(a[0].toDouble()));
            Decimal d = num(a[0]);
            int64_t p = 1;
            for (int i = 0; i < d.scale(); ++i)
                p *= 10;
            return int64_t(d.units() / p);
        }
        case Fn::Abs: {
            if (a[0].isDouble())
                return std::fabs(a[0].toDouble());
            Decimal d = num(a[0]);
            return numValue(d.units() < 0 ? -d : d);
        }
        case Fn::Round: {
            int places = int(a[1].toInt());
            if (places < 0 || places > 18)
                fail(text_, "ROUND() places out of range");
            return numValue(num(a[0]).rescaled(places));
        }
        case Fn::Between:
            return compareValues(a[0], a[1], false) >= 0 && compareValues(a[0], a[2], false) <= 0;
        case Fn::Inlist:
            for (size_t i = 1; i < a.size(); ++i)
                if (compareValues(a[0], a[i], false) == 0)
                    return true;
            return false;
        case Fn::Max:
        case Fn::Min: {
            Value best = a[0];
            for (size_t i = 1; i < a.size(); ++i) {
                int c = compareValues(a[i], best, false);
                if ((fn == Fn::Max && c > 0) || (fn == Fn::Min && c < 0))
                    best = a[i];
            }
            return best;
        }
        case Fn::Year:
            return int64_t(a[0].toDate().toQDate().year());
        case Fn::Month:
            return int64_t(a[0].toDate().toQDate().month());
        case Fn::Day:
            return int64_t(a[0].toDate().toQDate().day());
        case Fn::Transform: // the value's plain text: pictures are the report writer's
            return a[0].toString();
        default:
            break;
        }
        fail(text_, "cannot evaluate this function");
    }

    const std::string &text_;
    const ExprContext &ctx_;
    const bool strict_;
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

QString xbasePad(const QString &text, int width, const QString &fill, PadSide side)
{
    const QChar c = fill.isEmpty() ? QChar(' ') : fill[0];
    if (text.size() >= width)
        return side == PadSide::Left ? text.right(width) : text.left(width);
    const int pad = width - int(text.size());
    switch (side) {
    case PadSide::Left:
        return QString(pad, c) + text;
    case PadSide::Right:
        return text + QString(pad, c);
    case PadSide::Both:
        break;
    }
    return QString(pad / 2, c) + text + QString(pad - pad / 2, c);
}

Expression Expression::compile(const std::string &text, const Structure *structure)
{
    return compile(text, structure, ExprOptions());
}

Expression Expression::compile(const std::string &text, const Structure *structure, const ExprOptions &options)
{
    Expression e;
    e.text_ = text;
    e.strictNumbers_ = options.strictNumbers;
    Parser p(e.text_, structure, options);
    e.root_ = p.parseAll();
    return e;
}

Value Expression::evaluate(const ExprContext &ctx) const
{
    if (!root_)
        return Value();
    try {
        return Evaluator(text_, ctx, strictNumbers_).eval(*root_);
    } catch (const DecimalOverflow &e) {
        throw ExprError(text_, e.what());
    }
}

bool Expression::isBuiltin(const std::string &name)
{
    auto it = builtins().find(QString::fromStdString(name).toUpper());
    return it != builtins().end() && it->second.everywhere;
}

} // namespace platform::dbf
