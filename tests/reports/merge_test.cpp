// Merge codes: which codes a text's copy gets filled in, with what, and which
// stay as typed, over the sample appraisal's client, practice and settings.

#include "qtprinting.h"
#include "workspacehome.h"

#include "common/clock.h"
#include "platform/dbf/table.h"
#include "platform/report/totals.h"
#include "reports/merge.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>


namespace {

using platform::dbf::Date;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using reports::merge;
using reports::mergeValues;
using wstest::Row;
using wstest::WorkspaceHome;

struct MergeHome : WorkspaceHome {
    common::FixedClock clock{QDateTime(QDate(2024, 7, 9), QTime(10, 0))};
    common::Clock *previousClock = common::setClock(&clock);

    MergeHome() { baseline(); }
    // The values every case starts from.
    void baseline()
    {
        session.area("customer").replace({{"firstname", "Margaret"}, {"lastname", "Ellison"}, {"city", "Northampton"},
                                          {"zip", "01060"}, {"eff_date", Date()}, {"m_d_per", ""}});
        session.area("preferences").replace({{"appr_type", "Fair Market Value"}, {"appr_typeo", ""},
                                             {"val1", "Replacement Value"}, {"use_val", true}, {"use_val1", false}});
        session.area("company").replace({{"firstname", "Pat"}, {"lastname", "Quill"}, {"affiliate", "ISA AM"}});
        session.setVar("_ctotalvalue", "1234.50");
        session.setVar("_ctotalvalue1", "99.00");
        platform::report::add_separator(session);
        session.setVar("_totalreportpages", 0);
        session.setVar("_countofimages", 7);
        session.setVar("_numberofobjects", 12);
    }
    ~MergeHome() { common::setClock(previousClock); }

    QString report(const QString &text) { return merge(text, mergeValues(session, reports::reportMergeCodes())); }
};

TEST(Merge, ReportCodesAreFilledInByTheirRules)
{
    struct Case {
        const char *what;
        std::function<void(MergeHome &)> setup;
        const char *text;
        const char *expected;
    };
    auto customer = [](Row r) { return [r](MergeHome &h) { h.session.area("customer").replace(r); }; };
    auto settings = [](Row r) { return [r](MergeHome &h) { h.session.area("preferences").replace(r); }; };
    auto variable = [](const char *name, QVariant v) { return [name, v](MergeHome &h) { h.session.setVar(name, v); }; };
    const Case cases[] = {
        {"only the exact lower-case code is one", nullptr, "<FirstName> <FIRSTNAME> < firstname> <firstname>",
         "<FirstName> <FIRSTNAME> < firstname> Margaret"},
        {"a code twice is replaced twice", nullptr, "<lastname>, <lastname>!", "Ellison, Ellison!"},
        {"an empty first name keeps its code and the full name's", customer({{"firstname", ""}}),
         "<firstname>|<fullname>|<lastname>", "<firstname>|<fullname>|Ellison"},
        {"both names give the full name, trimmed", customer({{"firstname", "  Margaret "}}), "<fullname>",
         "Margaret Ellison"},
        {"the second valuation off: its name vanishes, its total stays", nullptr, "[<valuationtype1>] <totalvalue1>",
         "[] <totalvalue1>"},
        {"the second valuation on: both print", settings({{"use_val1", true}}), "[<valuationtype1>] <totalvalue1>",
         "[Replacement Value] $99.00"},
        {"the first valuation's name", nullptr, "<valuationtype>", "Fair Market Value"},
        {"\"Other\" gives its own text", settings({{"appr_type", "Other"}, {"appr_typeo", "Agreed Value"}}),
         "<valuationtype>", "Agreed Value"},
        {"no valuation name at all vanishes", settings({{"appr_type", ""}}), "[<valuationtype>]", "[]"},
        {"the first total with use_val on", nullptr, "<totalvalue>", "$1,234.50"},
        {"the first total with use_val off stays", settings({{"use_val", false}}), "<totalvalue>", "<totalvalue>"},
        {"an effective date in the long form", customer({{"eff_date", Date(2024, 3, 5)}}), "<effectivedate>",
         "March 05, 2024"},
        {"an empty effective date stays", nullptr, "<effectivedate>", "<effectivedate>"},
        {"today from the program's clock", nullptr, "<currentdate>", "July 09, 2024"},
        {"a field of line feeds only counts as empty", customer({{"m_d_per", "\n\n\r\n\t "}}), "<deceasedpp>",
         "<deceasedpp>"},
        {"no page total yet: the code stays", nullptr, "of <totalpages>", "of <totalpages>"},
        {"the page total once counted", variable("_totalreportpages", 13), "of <totalpages>", "of 13"},
        {"picture and object counts always", variable("_countofimages", 0), "<totalimages> <numberofobjects>",
         "0 12"},
        {"the report texts know the affiliation, not the quick letters' code", nullptr,
         "<appraiseraffiliation> <appraiseraffiliate>", "ISA AM <appraiseraffiliate>"},
        {"a value holding a code is not merged again", customer({{"city", "<zip>"}}), "<city> <zip>", "<zip> 01060"},
        {"the text loses its blanks at both ends, not its line ends", nullptr, "  Dear <firstname>,\r\n  ",
         "Dear Margaret,\r\n"},
        {"a code with nothing after it", nullptr, "<first", "<first"},
    };
    MergeHome home;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        home.baseline();
        if (c.setup)
            c.setup(home);
        EXPECT_EQ(home.report(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

TEST(Merge, TheReportCodesAreTheListedOnesAndTheAffiliation)
{
    WorkspaceHome home;
    QList<QPair<QString, QString>> listed;
    auto &list = home.session.area("mergecodes");
    for (list.goTop(); !list.eof(); list.skip())
        listed << qMakePair(list.text("code").trimmed(), list.text("desc").trimmed());
    QList<QPair<QString, QString>> merged;
    QStringList unlisted;
    for (const reports::MergeCode &c : reports::reportMergeCodes()) {
        if (c.listText)
            merged << qMakePair(QString::fromLatin1(c.code), QString::fromLatin1(c.listText));
        else
            unlisted << QString::fromLatin1(c.code);
    }
    EXPECT_EQ(reports::reportMergeCodes().size(), 81u);
    EXPECT_EQ(unlisted, QStringList{"<appraiseraffiliation>"});
    // Same codes with the same descriptions; the list keeps its own order.
    auto sorted = [](QList<QPair<QString, QString>> l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(sorted(listed), sorted(merged));
}

TEST(Merge, ATitlePageIsMergedInItsRtfWithTheValuesEscaped)
{
    MergeHome home;
    home.session.area("customer").replace({{"firstname", "Smith {Jr.} \\"}, {"lastname", QString::fromUtf8("Söhne")}});
    const reports::MergeValues values = mergeValues(home.session, reports::reportMergeCodes());
    EXPECT_EQ(merge("{\\rtf1 <fullname>}", values, true), "{\\rtf1 Smith \\{Jr.\\} \\\\ S\\'f6hne}");
    // A code whose letters formatting splits is no code.
    EXPECT_EQ(merge("{\\rtf1 <first{\\b name}>}", values, true), "{\\rtf1 <first{\\b name}>}");
}

TEST(Merge, QuickCoverLettersTakeTheQuickAppraisalsValues)
{
    WorkspaceHome home;
    home.session.area("company").replace({{"firstname", "Pat"}, {"lastname", "Quill"}, {"affiliate", "ISA AM"}});
    const uint32_t row = home.add("quick", {{"cname", "Ada Byron"},
                                           {"caddr1", "1 Main St"},
                                           {"caddr2", "Suite 2"},
                                           {"ccity", "Salem"},
                                           {"cstate", "MA"},
                                           {"cpostal", "01970"},
                                           {"cphone", "555-0101"},
                                           {"cphone2", "555-0102"},
                                           {"cemail", "ada@example.com"},
                                           {"cvaltype", "Other"},
                                           {"cvaltypeo", "Agreed Value"},
                                           {"cvaltype2", "Market Value"},
                                           {"cvaltypeo2", "Scheduled Value"},
                                           {"mcover", "kept"}});
    home.add("quick", {{"cname", "Someone Else"}});
    home.session.area("quick").go(row);
    const QByteArray quickBefore = testsupport::readAll(home.data("sharedfiles/quick.fpt")) +
                                   testsupport::readAll(home.data("sharedfiles/quick.dbf"));

    const QString clients = "<clientname>|<clientaddress1>|<clientaddress2>|<clientcity>|<clientstate>|<clientzip>|"
                            "<clientphone1>|<clientphone2>|<clientemail>";
    const QString filled = "Ada Byron|1 Main St|Suite 2|Salem|MA|01970|555-0101|555-0102|ada@example.com";
    auto covers = Table::createTemporary({FieldDef::memo("mcover"), FieldDef::memo("mcover2")});
    covers->append({{"mcover", "  " + clients + " <valuationtype> <valuetype> <effectivedate>"},
                    {"mcover2", clients + " <valuetype2> <appraiseraffiliate> <appraiseraffiliation>"}});
    auto &covercur = home.session.adopt(covers, "covercur");
    home.messages.clear();

    reports::merge_quick_cover(home.session);

    covercur.goTop();
    EXPECT_EQ(covercur.text("mcover"), filled + " Agreed Value Agreed Value <effectivedate>");
    EXPECT_EQ(covercur.text("mcover2"), filled + " Scheduled Value ISA AM <appraiseraffiliation>");
    ASSERT_EQ(home.messages.shown().size(), 2u);
    for (const common::Message &m : home.messages.shown()) {
        EXPECT_EQ(m.kind, common::Kind::Status);
        EXPECT_EQ(m.timeoutMs, 1000);
    }
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"Checking for merge codes to enter into cover documents",
                           "Finished checking for merge codes to enter into cover documents"}));
    EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/quick.fpt")) +
                  testsupport::readAll(home.data("sharedfiles/quick.dbf")),
              quickBefore)
        << "the quick appraisal keeps its letters as typed";

    // Without free texts the valuation names are the chosen types.
    home.session.area("quick").replace({{"cvaltypeo", ""}, {"cvaltypeo2", ""}});
    covercur.replace({{"mcover", "<valuetype>"}, {"mcover2", "<valuetype2>"}});
    reports::merge_quick_cover(home.session);
    EXPECT_EQ(covercur.text("mcover"), "Other");
    EXPECT_EQ(covercur.text("mcover2"), "Market Value");
}

TEST(Merge, LongDates)
{
    EXPECT_EQ(reports::longDate(QDate(2024, 3, 5)), "March 05, 2024");
    EXPECT_EQ(reports::longDate(QDate(987, 12, 31)), "December 31, 0987");
    EXPECT_EQ(reports::longDate(QDate()), "");
}

} // namespace
