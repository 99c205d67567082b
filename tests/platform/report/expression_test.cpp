// The layout expression language on its own: a fake cursor with a few columns,
// a few variables and routines, so each case shows one rule.

#include "platform/report/callbacks.h"
#include "platform/report/expression.h"
#include "platform/report/transform.h"

#include "common/errors.h"

#include <gtest/gtest.h>

#include <map>

namespace platform::report {
namespace {

using platform::dbf::Date;
using platform::dbf::Decimal;

class Fake : public Scope, public Context {
public:
    // The layout's cursor has name (C 10), value (Y) and sold (D); "object" also has id.
    std::optional<ColumnRef> findColumn(const QString &alias, const QString &name) const override
    {
        if (!alias.isEmpty() && alias.compare("object", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        static const std::map<QString, ColumnRef> cols = {{"name", {"object", 0, 'C', 10}},
                                                          {"value", {"object", 1, 'Y', 8}},
                                                          {"sold", {"object", 2, 'D', 8}},
                                                          {"id", {"object", 3, 'I', 4}}};
        auto it = cols.find(name.toLower());
        return it == cols.end() ? std::nullopt : std::optional<ColumnRef>(it->second);
    }
    bool hasVariable(const QString &name) const override { return vars.count(name.toLower()) > 0; }
    bool hasCallback(const QString &name) const override { return name.compare("indexupdate", Qt::CaseInsensitive) == 0; }
    bool hasCursor(const QString &alias) const override { return alias.compare("object", Qt::CaseInsensitive) == 0; }

    Value column(const ColumnRef &ref) const override
    {
        switch (ref.field) {
        case 0:
            return QStringLiteral("Vase      "); // padded, as a character column reads
        case 1:
            return Decimal::currency(12345000); // 1,234.50
        case 2:
            return Date(2024, 3, 7);
        default:
            return int64_t(17);
        }
    }
    Value variable(const QString &name) const override { return vars.at(name.toLower()); }
    Value callback(const QString &) override
    {
        ++calls;
        return true;
    }
    int64_t recno(const QString &) const override { return 17; }
    bool eof(const QString &) const override { return false; }
    int64_t pageNo() const override { return 3; }
    int64_t pageTotal() const override { return 9; }
    QDate today() const override { return QDate(2024, 12, 25); }

    std::map<QString, Value> vars = {{"startpn1", int64_t(2)}, {"_grandtotal", int64_t(40)}, {"_alt_date", Date(2024, 1, 5)},
                                     {"_sig2", false}, {"_cempty", QString("   ")}};
    int calls = 0;
};

QString eval(const QString &text)
{
    Fake f;
    return displayText(Expression::compile(text, f).evaluate(f));
}

TEST(ReportExpression, EvaluatesTheLanguageOfLayouts)
{
    struct Case {
        const char *expr;
        const char *expected;
    };
    const Case cases[] = {
        // fields come padded, as in xBase, and TRIM takes the blanks off
        {"name + '|'", "Vase      |"},
        {"TRIM(name) + ', ' + UPPER(object.name)", "Vase, VASE      "},
        {"object->id * 2 + 1", "35"},
        {"value * 2", "2469.0000"},
        // a quotient prints at two places, rounded, as xBase prints it; what is computed from it keeps eight
        {"value / 4", "308.63"},
        {"2 / 3", "0.67"},
        {"2 / 3 * 3", "2.00"},
        {"STR(2 / 3, 10, 4)", "    0.6667"},
        {"(1 + 2) * 3 - 10 % 4", "7"},
        {"2 ^ 10", "1024.00"},
        {"'Page ' + ALLTRIM(STR(PAGENO() + startpn1)) + ' of ' + ALLTRIM(STR(_grandtotal))", "Page 5 of 40"},
        {"PAGETOTAL()", "9"},
        {"STR(value, 10, 2)", "   1234.50"},
        {"STR(123456, 4)", "****"},
        {"DTOC(_alt_date)", "01/05/2024"},
        {"DTOS(sold)", "20240307"},
        {"CMONTH(_alt_date) + ' ' + ALLTRIM(STR(DAY(_alt_date))) + ', ' + STR(YEAR(_alt_date), 4)", "January 5, 2024"},
        {"CDOW(DATE())", "Wednesday"},
        {"sold - _alt_date", "62"},
        {"IIF(EMPTY(_cempty), 'none', 'some')", "none"},
        {"IIF(_sig2, 'signed', 'unsigned')", "unsigned"},
        {"EMPTY(name) .OR. RECNO() = 17", ".T."},
        {"'Va' $ name AND NOT name = 'Bowl'", ".T."},
        {"name = 'Va'", ".T."},  // = compares as far as the right side goes
        {"name == 'Va'", ".F."}, // == compares the whole text
        {"name == 'Vase'", ".T."},
        {"BETWEEN(id, 10, 20) AND INLIST(id, 3, 17)", ".T."},
        {"MAX(id, 40, 2)", "40"},
        {"PADL(ALLTRIM(STR(id)), 5, '0')", "00017"},
        {"PADC('ab', 6, '*')", "**ab**"},
        {"SUBSTR('appraisal', 4, 3) + LEFT('abc', 2) + RIGHT('abc', 1)", "raiabc"},
        {"STRTRAN('a-b-c', '-', ' / ')", "a / b / c"},
        {"AT('p', 'appraisal')", "2"},
        {"LEN(name)", "10"},
        {"VAL('12.5') + 1", "13.5"},
        {"INT(value)", "1234"},
        {"ROUND(value, 1)", "1234.5"},
        {"NVL(.NULL., 'x')", "x"},
        {"'a' + .NULL.", ""},
        {"TRANSFORM(value, '$999,999,999.99')", "$      1,234.50"},
        {"TRANSFORM(value)", "1234.5000"},
        {"TRANSFORM(_alt_date)", "01/05/2024"},
        {"[bracketed] + \"double\"", "bracketeddouble"},
        {"m._grandtotal", "40"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(eval(QString::fromUtf8(c.expr)), QString::fromUtf8(c.expected));
    }
}

TEST(ReportExpression, TransformFormatsMoneyAndCodes)
{
    struct Case {
        Value value;
        const char *picture;
        const char *expected;
    };
    const Case cases[] = {
        {Decimal::currency(0), "$999,999,999.99", "$          0.00"},
        {Decimal::currency(99999), "$999,999,999.99", "$         10.00"}, // 9.9999 rounds, not cut
        {Decimal::currency(9999999999900), "$999,999,999.99", "$999,999,999.99"},
        {Decimal::currency(9999999999999), "$999,999,999.99", "***************"}, // rounds up to one billion
        {Decimal::currency(10000000000000), "$999,999,999.99", "***************"}, // one billion does not fit
        {Decimal::currency(-12345000), "$999,999,999.99", "$     -1,234.50"},
        {Decimal::currency(-9999999999999), "$999,999,999.99", "***************"}, // no room for the sign
        {Decimal::currency(12345000), "@$ 999,999.99", " $1,234.50"}, // the sign floats next to the digits
        {Decimal::currency(0), "@Z 999.99", "      "},
        {Decimal::currency(5000), "999.99", "  0.50"},
        {Decimal::currency(12345000), "@B 999,999.99", "1,234.50  "}, // left-justified in its width
        {Decimal::currency(12345000), "@T 999,999.99", "1,234.50"},
        {int64_t(42), "***,***", "*****42"},
        {QString("5551234567"), "@R (999) 999-9999", "(555) 123-4567"},
        {QString("ab12"), "!!99", "AB12"},
        {QString("appraisal"), "@!", "APPRAISAL"},
        {true, "Y", "Y"},
        {Date(2024, 1, 5), "@E", "05/01/2024"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(transform(c.value, c.picture), QString::fromUtf8(c.expected));
    }
    EXPECT_THROW(transform(int64_t(1), "@Q 999"), ExpressionError);
}

TEST(ReportExpression, RefusesWhatItDoesNotKnowWhenCompiled)
{
    struct Case {
        const char *expr;
        const char *message;
    };
    const Case cases[] = {
        {"NOSUCH(1)", "unknown function NOSUCH()"},
        {"nosuchvar + 1", "unknown variable or field nosuchvar"},
        {"object.nosuch", "unknown field object.nosuch"},
        {"other.name", "unknown field other.name"},
        {"m.nosuchvar", "unknown variable or field nosuchvar"},
        {"TRIM(name, 2)", "wrong number of arguments for TRIM()"},
        {"indexupdate(1)", "indexupdate() takes no arguments"},
        {"RECNO('other')", "unknown cursor other"},
        {"RECNO(name)", "must be a text in quotes"},
        {"TRANSFORM(1, '@K 99')", "@K"},
        {"'open", "a string is not closed"},
        {"1 +", "ends too soon"},
        {"(1 + 2", "\")\" expected"},
        {"1 2", "unexpected \"2\""},
    };
    Fake f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        try {
            Expression::compile(QString::fromUtf8(c.expr), f);
            ADD_FAILURE() << "compiled";
        } catch (const ExpressionError &e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(ReportExpression, FailuresAtRunTimeAreErrorsNotValues)
{
    Fake f;
    // A date function on a text fails as arithmetic on a text does, instead of printing "  /  /".
    for (const char *expr : {"1 / 0", "id % 0", "name * 2", "-name", "STR(1, 300)", "DTOC(name)", "DTOS(id)", "YEAR(name)"}) {
        SCOPED_TRACE(expr);
        Expression e = Expression::compile(expr, f);
        EXPECT_THROW(e.evaluate(f), ExpressionError);
    }
}

TEST(ReportExpression, RoutinesAndPageNumbersMakeAnExpressionPageDependent)
{
    Fake f;
    struct Case {
        const char *expr;
        bool pageDependent;
    };
    const Case cases[] = {{"TRIM(name)", false}, {"'Page ' + STR(PAGENO())", true}, {"PAGETOTAL()", true},
                          {"IIF(indexupdate(), '', '')", true}, {"IIF(.F., indexupdate(), 1)", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expr);
        EXPECT_EQ(Expression::compile(c.expr, f).pageDependent(), c.pageDependent);
    }
    // IIF evaluates only the branch it takes, so a routine behind a false condition does not run.
    Expression::compile("IIF(.F., indexupdate(), 1)", f).evaluate(f);
    EXPECT_EQ(f.calls, 0);
    Expression::compile("INDEXUPDATE()", f).evaluate(f);
    EXPECT_EQ(f.calls, 1);
}

TEST(ReportCallbacks, NamesIgnoreCaseAndBuiltInFunctionsCannotBeReplaced)
{
    Callbacks cb;
    int n = 0;
    cb.add("Cover_TOC", [&] { return Value(int64_t(++n)); });
    EXPECT_TRUE(cb.has("cover_toc"));
    EXPECT_EQ(cb.call("COVER_TOC").toInt(), 1);
    EXPECT_THROW(cb.add("trim", [] { return Value(); }), common::Error);
    EXPECT_THROW(cb.call("nothing"), common::Error);
    cb.remove("cover_toc");
    EXPECT_FALSE(cb.has("Cover_TOC"));
}

} // namespace
} // namespace platform::report
