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

} // namespace
