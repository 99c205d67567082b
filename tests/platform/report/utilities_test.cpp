// The default printer's name and the value totals as text.

#include "platform/report/totals.h"
#include "platform/report/utilities.h"
#include "areas.h"

#include <gtest/gtest.h>

namespace platform::report {
namespace {

TEST(ReportUtilities, DefaultPrinterNameFollowsTheSystemAndMustFitItsBuffer)
{
    testing::TestAreas session;
    QString system = QStringLiteral("Office Laser");
    auto source = [&] { return system; };
    getdefaultprinter(session, source);
    EXPECT_EQ(session.var("cprinter").toString(), "Office Laser");
    EXPECT_EQ(session.var("nbufsize").toInt(), 250);

    system = QStringLiteral("Reception Inkjet"); // the user picked another default
    getdefaultprinter(session, source);
    EXPECT_EQ(session.var("cprinter").toString(), "Reception Inkjet");

    struct Case {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {QString(), QString()},                        // no printer at all
        {QString(249, 'p'), QString(249, 'p')},        // fits with its terminating zero
        {QString(250, 'p'), QString()},                // does not
    };
    for (const Case &c : cases) {
        system = c.name;
        getdefaultprinter(session, source);
        EXPECT_EQ(session.var("cprinter").toString(), c.expected) << c.name.size();
    }
}

TEST(ReportTotals, ThousandsSeparators)
{
    struct Case {
        const char *in;
        const char *out;
    };
    const Case cases[] = {
        {"0.00", "0.00"},
        {"999.99", "999.99"},
        {"1000.00", "1,000.00"},
        {"99999.99", "99,999.99"},
        {"1000000.00", "1,000,000.00"},
        {"12345678.90", "12,345,678.90"}, // commas after the second and fifth digit
        {"999999999.99", "999,999,999.99"},
        {"1234567890.12", "1,234,567,890.12"}, // past the nine digits a total text holds
        {"-0.50", "-0.50"},
        {"-999.99", "-999.99"},             // the sign is not a digit to group
        {"-1234.56", "-1,234.56"},
        {"-1234567.00", "-1,234,567.00"},
        {"", ""},
        {"n/a", "n/a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(add_separator(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(ReportTotals, EachOfTheFiveTotalsIsGroupedByItself)
{
    testing::TestAreas session;
    session.setVar("_ctotalvalue", "12345678.90");
    session.setVar("_ctotalvalue1", "0.00");
    session.setVar("_ctotalvalue2", "1000.00");
    session.setVar("_ctotalvalue3", "999999999.99");
    add_separator(session); // _ctotalvalue4 does not exist and is not made
    EXPECT_EQ(session.var("_ctotalvalue").toString(), "12,345,678.90");
    EXPECT_EQ(session.var("_ctotalvalue1").toString(), "0.00");
    EXPECT_EQ(session.var("_ctotalvalue2").toString(), "1,000.00");
    EXPECT_EQ(session.var("_ctotalvalue3").toString(), "999,999,999.99");
    EXPECT_EQ(session.var("_ctotalvalue3").toString().size(), 14);
    EXPECT_FALSE(session.hasVar("_ctotalvalue4"));
}

} // namespace
} // namespace platform::report
