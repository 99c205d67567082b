// What a caller's resolver adds to the expression engine: names bound when an
// expression is compiled, the caller's own functions beside the built-ins, and
// the ways those can be refused. Tags and the report writer cover the rest.

#include "platform/dbf/expression.h"

#include <gtest/gtest.h>

#include <map>

using namespace platform::dbf;

namespace {

// Knows one variable, "rate", and one function, DOUBLE(n); `extra` adds more.
class Resolver : public ExprResolver {
public:
    std::optional<ExprImpl> name(const std::string &alias, const std::string &name) const override
    {
        if (!alias.empty() || name != "rate")
            return std::nullopt;
        return [](const ExprContext &, const std::vector<Value> &) { return Value(int64_t(3)); };
    }
    std::optional<ExprFunction> function(const std::string &name) const override
    {
        auto it = extra.find(name);
        if (it != extra.end())
            return it->second;
        if (name != "DOUBLE")
            return std::nullopt;
        ExprFunction f;
        f.minArgs = f.maxArgs = 1;
        f.call = [this](const ExprContext &, const std::vector<Value> &a) {
            ++calls;
            return Value(a[0].toInt() * 2);
        };
        return f;
    }
    std::map<std::string, ExprFunction> extra;
    mutable int calls = 0;
};

class NoRow : public ExprContext {
public:
    Value column(int) const override { return Value(); }
};

Expression compileWith(const std::string &text, const Resolver &r)
{
    ExprOptions o;
    o.resolver = &r;
    return Expression::compile(text, nullptr, o);
}

std::string compileError(const std::string &text, const Resolver &r)
{
    try {
        compileWith(text, r);
    } catch (const ExprError &e) {
        return e.what();
    }
    return "compiled";
}

TEST(ExpressionResolver, BindsNamesAndFunctionsWhenCompiledAndRefusesTheUnknownThere)
{
    Resolver r;
    NoRow row;
    EXPECT_EQ(compileWith("DOUBLE(rate) + LEN('ab')", r).evaluate(row).toInt(), 8);
    // Without a resolver an unknown name fails only when evaluated; with one, at once.
    Expression late = Expression::compile("nosuch + 1");
    EXPECT_THROW(late.evaluate(row), ExprError);
    EXPECT_NE(compileError("nosuch + 1", r).find("unknown name nosuch"), std::string::npos);
    EXPECT_NE(compileError("other.rate", r).find("unknown name other.rate"), std::string::npos);
    EXPECT_NE(compileError("Triple(1)", r).find("unknown function Triple()"), std::string::npos);
    EXPECT_NE(compileError("DOUBLE(1, 2)", r).find("wrong number of arguments for DOUBLE()"), std::string::npos);
    // RECNO and the other functions of the table engine's own are the resolver's to offer.
    EXPECT_NE(compileError("RECNO()", r).find("unknown function RECNO()"), std::string::npos);
    EXPECT_FALSE(Expression::isBuiltin("recno"));
    EXPECT_TRUE(Expression::isBuiltin("trim"));
}

TEST(ExpressionResolver, AFunctionWithTheNameOfABuiltInIsRefused)
{
    Resolver r;
    ExprFunction f;
    f.minArgs = f.maxArgs = 1;
    f.call = [](const ExprContext &, const std::vector<Value> &) { return Value("theirs"); };
    r.extra["Trim"] = f;
    EXPECT_NE(compileError("Trim(' a ')", r).find("TRIM() is a built-in function"), std::string::npos);
    // A function the table engine keeps to itself may be the resolver's own.
    r.extra["TRANSFORM"] = f;
    NoRow row;
    EXPECT_EQ(compileWith("TRANSFORM(1)", r).evaluate(row).toString(), "theirs");
}

TEST(ExpressionResolver, ACallersFunctionSeesNoNullAndItsRefusalsNameTheExpression)
{
    Resolver r;
    NoRow row;
    EXPECT_TRUE(compileWith("DOUBLE(.NULL.)", r).evaluate(row).isNull());
    EXPECT_EQ(r.calls, 0);

    ExprFunction picky;
    picky.minArgs = 0;
    picky.maxArgs = 1;
    picky.check = [](const ExprSite &site) {
        if (!site.literals.empty() && !site.literals[0])
            throw ExprRefusal(site.name + "() wants a literal");
    };
    picky.call = [](const ExprContext &, const std::vector<Value> &a) -> Value {
        if (a.empty())
            throw ExprRefusal("nothing to do");
        throw std::logic_error("the routine's own failure");
    };
    r.extra["picky"] = picky;
    EXPECT_NE(compileError("picky(rate)", r).find("Expression \"picky(rate)\": picky() wants a literal"), std::string::npos);
    try {
        compileWith("picky()", r).evaluate(row);
        ADD_FAILURE() << "evaluated";
    } catch (const ExprError &e) {
        EXPECT_EQ(e.text(), "picky()");
        EXPECT_EQ(e.reason(), "nothing to do");
    }
    EXPECT_THROW(compileWith("picky(1)", r).evaluate(row), std::logic_error);
}

TEST(ExpressionRules, ADivisorThatIsZeroAtEightPlacesIsADivisionByZero)
{
    NoRow row;
    try {
        Expression::compile("1 / 0.000000001").evaluate(row);
        ADD_FAILURE() << "evaluated";
    } catch (const ExprError &e) {
        EXPECT_EQ(e.reason(), "division by zero");
    }
}


TEST(ExpressionRules, ASumPastWhatAnAmountHoldsIsAnErrorNotAWrongNumber)
{
    NoRow row;
    for (const char *text : {"9000000000000000000 + 9000000000000000000", "-9000000000000000000 - 9000000000000000000",
                             "900000000000000000 * 100", "0.05 + 92233720368547759.0"}) {
        try {
            const Value v = Expression::compile(text).evaluate(row);
            ADD_FAILURE() << text << " gave " << v.toString().toStdString();
        } catch (const ExprError &e) {
            EXPECT_NE(e.reason().find("too large"), std::string::npos) << text << ": " << e.reason();
        }
    }
    EXPECT_EQ(Expression::compile("4000000000000000000 + 4000000000000000000").evaluate(row).toInt(),
              8000000000000000000LL);
}

// Expressions come from outside: a line pasted into the command window, a
// layout from a download. Past a limit each is refused whole with a typed
// error, before it can run the stack or the memory out.
TEST(ExpressionLimits, HostileExpressionsAreRefusedAndTheLimitsThemselvesStillWork)
{
    auto repeat = [](const std::string &s, int n) {
        std::string out;
        out.reserve(s.size() * size_t(n));
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    auto sum = [&](int terms) { return "1" + repeat("+1", terms - 1); };
    auto brackets = [&](int n, const std::string &inner) { return repeat("(", n) + inner + repeat(")", n); };
    std::string groups; // many terms in a shallow tree: only the count of terms is past its limit
    for (int g = 0; g < 120; ++g)
        groups += (g ? "+(" : "(") + sum(100) + ")";

    const std::string deep = "nested too deeply";
    const std::string longText = "too long (more than 65536 characters)";
    const std::string manyTerms = "too long (more than 10000 terms)";
    const std::string bigText = "the text it makes is too long";
    struct Case {
        const char *guards;
        std::string text;
        std::string reason; // empty: compiles and evaluates to `value`
        int64_t value = 0;
    };
    const Case cases[] = {
        {"5,000 nested brackets (a 10 KB line)", brackets(5000, "1"), deep},
        {"200,000 unary minus signs", repeat("-", 200000) + "1", longText},
        {"1,000 unary minus signs", repeat("-", 1000) + "1", deep},
        {"100,000 .NOT.", repeat(".NOT. ", 100000) + ".T.", longText},
        {"1,000 .NOT.", repeat(".NOT. ", 1000) + ".T.", deep},
        {"a 100,000-term sum", sum(100000), longText},
        {"a 5,000-term sum: a flat run of operators is not nesting", sum(5000), {}, 5000},
        {"a 6,000-term sum: past the count of terms", sum(6000), manyTerms},
        {"300 subtractions run left to right", "1000" + repeat("-1", 300), {}, 700},
        {"products and quotients of one run, left to right", "2" + repeat("*3/3", 300) + "*5", {}, 10},
        {"sums of products, 300 of each", repeat("2*3+", 300) + "1", {}, 1801},
        {"256 .AND. clauses", "IIF(.T." + repeat(" .AND. 1=1", 256) + ", 1, 0)", {}, 1},
        {"a false clause ends a run of .AND.", "IIF(.T." + repeat(" .AND. .T.", 300) + " .AND. .F., 1, 0)", {}, 0},
        {"a run of .OR. true at its end", "IIF(.F." + repeat(" .OR. .F.", 300) + " .OR. .T., 1, 0)", {}, 1},
        {"257 brackets are nesting", brackets(257, "1"), deep},
        {"12,000 terms in a shallow tree", groups, manyTerms},
        {"calls nested inside each other", repeat("ABS(", 300) + "1" + repeat(")", 300), deep},
        {"a blank line longer than the limit", std::string(70000, ' ') + "1", longText},
        {"200 brackets around a sum: inside the limit", brackets(200, "1+1"), {}, 2},
        {"a 250-term sum: inside the limit", sum(250), {}, 250},
        {"200 minus signs: inside the limit", repeat("-", 200) + "7", {}, 7},
        {"a 60,000-character text: inside the limit", "LEN('" + std::string(60000, 'x') + "')", {}, 60000},
    };
    NoRow row;
    for (const Case &c : cases) {
        try {
            Value v = Expression::compile(c.text).evaluate(row);
            EXPECT_TRUE(c.reason.empty()) << c.guards << ": compiled";
            EXPECT_EQ(v.toInt(), c.value) << c.guards;
        } catch (const ExprLimitError &e) {
            EXPECT_NE(e.reason().find(c.reason.empty() ? "(no refusal)" : c.reason), std::string::npos)
                << c.guards << ": " << e.reason();
            EXPECT_LT(std::string(e.what()).size(), 300u) << c.guards << ": the message shows the start of the text only";
        }
    }

    // What evaluating makes is bounded too, not only what is written.
    const Case grown[] = {
        {"a repetition of a repetition", "LEN(REPLICATE(REPLICATE('x', 65000), 65000))", bigText},
        {"a padding two billion wide", "LEN(PADL('a', 2000000000))", bigText},
        {"a sum of two long repetitions",
         "LEN(REPLICATE(REPLICATE('x', 65000), 200) + REPLICATE(REPLICATE('x', 65000), 200))", bigText},
        {"a long repetition inside the limit", "LEN(REPLICATE(REPLICATE('x', 1000), 1000))", {}, 1000000},
    };
    for (const Case &c : grown) {
        const Expression e = Expression::compile(c.text);
        try {
            EXPECT_EQ(e.evaluate(row).toInt(), c.value) << c.guards;
            EXPECT_TRUE(c.reason.empty()) << c.guards << ": evaluated";
        } catch (const ExprLimitError &x) {
            EXPECT_NE(x.reason().find(c.reason.empty() ? "(no refusal)" : c.reason), std::string::npos)
                << c.guards << ": " << x.reason();
        }
    }
}

// A caller's function may evaluate another expression that calls it again; no
// one tree's depth bounds that, so the evaluator counts its levels itself.
TEST(ExpressionLimits, AnExpressionThatEvaluatesItselfThroughACallersFunctionIsStopped)
{
    Resolver r;
    Expression self;
    ExprFunction again;
    again.minArgs = again.maxArgs = 0;
    again.call = [&self](const ExprContext &ctx, const std::vector<Value> &) { return self.evaluate(ctx); };
    r.extra["AGAIN"] = again;
    self = compileWith("1 + AGAIN()", r);
    NoRow row;
    try {
        self.evaluate(row);
        ADD_FAILURE() << "evaluated";
    } catch (const ExprLimitError &e) {
        EXPECT_NE(e.reason().find("evaluation is nested too deeply"), std::string::npos) << e.reason();
    }
    // The count is back at zero afterwards: a plain expression still evaluates.
    EXPECT_EQ(compileWith("DOUBLE(rate)", r).evaluate(row).toInt(), 6);
}

} // namespace
