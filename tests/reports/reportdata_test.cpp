// The appraisal report over the report data set (reportdata.h), read back
// page by page from the PDF: every valuation's totals as the tables sum
// them, and the contents and the index against the pages where their
// entries stand.

#include "reportdata.h"
#include "workspacehome.h"

#include "platform/dbf/table.h"
#include "platform/report/listener.h"
#include "reports/run.h"
#include "reports/sidereports.h"
#include "reports/valuecolumns.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::dbf::Decimal;
using platform::dbf::Table;
using platform::report::Listener;
using reports::Variant;

class DataHome : public wstest::WorkspaceHome {
public:
    DataHome()
    {
        made = wstest::fillReportData(session, path("pictures"));
        session.setVar("_isfilterset", 0);
        reports::startPageValues(session);
    }
    void prefs(const wstest::Row &values) { session.area("preferences").replace(values); }
    QStringList print(Variant variant = Variant::NoImages)
    {
        const QString pdf = path("report.pdf");
        QFile::remove(pdf);
        reports::ReportOutput out;
        out.mode = Listener::Mode::Pdf;
        out.options.pdfPath = pdf;
        reports::runAppraisalReport(session, variant, out);
        return wstest::pdfPageTexts(pdf);
    }
    wstest::ReportData made;
};

// "$1,234.50", as the report prints money.
QString dollars(const Decimal &amount)
{
    QString digits = QString::fromStdString(amount.toString(2));
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    for (qsizetype at = digits.indexOf('.') - 3; at > 0; at -= 3)
        digits.insert(at, ',');
    return (negative ? "-$" : "$") + digits;
}

// Sums of the three valuations and the count, by a key of the object row.
struct Sums {
    Decimal value[3] = {Decimal::currency(0), Decimal::currency(0), Decimal::currency(0)};
    int count = 0;
    // The three amounts as a pattern: each after blanks, in column order.
    QString pattern() const
    {
        QString p;
        for (const Decimal &v : value)
            p += "\\s+" + QRegularExpression::escape(dollars(v));
        return p;
    }
};

// What the object table on disk holds, summed as the summaries must.
struct Expected {
    Sums all;
    std::map<QString, Sums> byCategory, bySubcat;
    std::map<std::pair<QString, QString>, Sums> byPair;
    std::map<QString, std::pair<int, Sums>> byIndexName; // with the object's number
};

Expected fromTables(const wstest::WorkspaceHome &home)
{
    Expected e;
    auto t = Table::open(home.data("sample/object.dbf"), platform::dbf::OpenMode::ReadOnly);
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        if (t->isDeleted(r))
            continue;
        const QString category = t->value(r, "category").toString().trimmed();
        const QString subcat = t->value(r, "subcat").toString().trimmed();
        auto &object = e.byIndexName[t->value(r, "idxentry").toString().trimmed()];
        object.first = int(t->value(r, "id").toInt());
        Sums *into[] = {&e.all, &e.byCategory[category], &e.bySubcat[subcat], &e.byPair[{category, subcat}],
                        &object.second};
        for (Sums *s : into) {
            ++s->count;
            for (int v = 0; v < 3; ++v)
                s->value[v] = s->value[v] + t->value(r, v == 0 ? "value" : "val" + std::to_string(v)).toDecimal();
        }
    }
    return e;
}

QString pagesWith(const QStringList &pages, const QString &word)
{
    QString out;
    for (const QString &p : pages)
        if (p.contains(word))
            out += p;
    return out;
}

// Each summary prints a money column for each of the three valuations, headed
// with its name, and every row and total is what the tables add up to.
TEST(ReportData, EveryValuationIsTotalledAsTheTablesSumIt)
{
    DataHome home;
    home.prefs({{"use_valsum", true}, {"use_summ", true}, {"print_sub", true}, {"use_sub", true},
                {"ti_valsum", "Valsumhead"}, {"sum_title", "Sumhead"}, {"sub_title", "Subhead"}});
    const QStringList pages = home.print();
    // Read after the run, which renumbers the objects.
    const Expected e = fromTables(home);
    ASSERT_EQ(e.all.count, wstest::ReportData::kObjects);
    ASSERT_EQ(e.byIndexName.at("Index name 02").second.value[0], Decimal::currency(123456789000));
    ASSERT_EQ(e.byIndexName.at("Index name 01").second.value[1], Decimal::currency(0));
    auto has = [](const QString &text, const QString &pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
    };

    // The letter quotes the same totals.
    const QString letter = pagesWith(pages, "Sincerely,");
    for (int v = 0; v < 3; ++v)
        EXPECT_TRUE(letter.contains(QRegularExpression("total\\s+" + QString::fromLatin1(wstest::ReportData::kValuations[v]).replace(' ', "\\s+") + "\\s+is\\s+" +
                                                       QRegularExpression::escape(dollars(e.all.value[v])))))
            << wstest::ReportData::kValuations[v] << letter.toStdString();

    const QString valsum = pagesWith(pages, "Valsumhead");
    for (const char *word : {"Fair Market", "Replacement", "Marketable Cash"})
        EXPECT_TRUE(valsum.contains(word)) << word << " heads a column";
    for (const auto &[name, object] : e.byIndexName)
        EXPECT_TRUE(has(valsum, QStringLiteral("^\\s*%1\\s+").arg(object.first) + name + object.second.pattern()))
            << name.toStdString();
    EXPECT_TRUE(has(valsum, "Total:" + e.all.pattern())) << valsum.toStdString();

    const QString bycat = pagesWith(pages, "Sumhead");
    for (const auto &[pair, sums] : e.byPair)
        EXPECT_TRUE(has(bycat, "^\\s*" + pair.second + QStringLiteral("\\s+%1").arg(sums.count) + sums.pattern()))
            << pair.first.toStdString() << " / " << pair.second.toStdString();
    for (const auto &[category, sums] : e.byCategory)
        EXPECT_TRUE(has(bycat, "Total " + category + QStringLiteral("\\s+%1").arg(sums.count) + sums.pattern()))
            << category.toStdString();
    EXPECT_TRUE(has(bycat, QStringLiteral("^\\s*Total\\s+%1").arg(e.all.count) + e.all.pattern())) << bycat.toStdString();

    const QString bysub = pagesWith(pages, "Subhead");
    for (const auto &[subcat, sums] : e.bySubcat)
        EXPECT_TRUE(has(bysub, "^\\s*" + subcat + QStringLiteral("\\s+%1").arg(sums.count) + sums.pattern()))
            << subcat.toStdString();
    EXPECT_TRUE(has(bysub, QStringLiteral("^\\s*Total\\s+%1").arg(e.all.count) + e.all.pattern())) << bysub.toStdString();

    // The object summary report of the Create Report tab.
    const QString pdf = home.path("summary.pdf");
    reports::ReportOutput out;
    out.mode = Listener::Mode::Pdf;
    out.options.pdfPath = pdf;
    reports::sideReportValues(home.session);
    reports::runObjectSummary(home.session, out);
    const QString summary = wstest::pdfPageTexts(pdf).join(QString());
    EXPECT_TRUE(has(summary, "Total:" + e.all.pattern())) << summary.toStdString();
    EXPECT_FALSE(home.session.hasVar("_valcols")) << "the columns end with the run";
}

// With all five valuations in use the name column is at its narrowest; its
// heading wraps rather than losing the words that do not fit one line.
TEST(ReportData, SummaryHeadingsPrintWholeBesideFiveMoneyColumns)
{
    DataHome home;
    home.prefs({{"use_summ", true}, {"print_sub", true}, {"use_sub", true}, {"use_val3", true}, {"use_val4", true},
                {"val3", "Liquidation Value"}, {"val4", "Probate Value"}, {"sum_title", "Sumhead"}});
    const QString bycat = pagesWith(home.print(), "Sumhead");
    ASSERT_FALSE(bycat.isEmpty());
    // The heading's lines: from the section's title to the first blank line under them.
    const QString afterTitle = bycat.section("Sumhead", 1);
    const QString heading = afterTitle.left(afterTitle.indexOf(QRegularExpression("\\S\\s*\\n\\s*\\n")) + 1);
    for (const char *word : {"Category /", "Subcategory", "Count", "Liquidation", "Probate"})
        EXPECT_TRUE(heading.contains(word)) << word << " in " << heading.toStdString();
}

// Every section on, 2 pages inserted before: each contents entry names the
// page its section's heading first stands on, in both reports, objects on
// pages of their own or running on.
class Contents : public ::testing::TestWithParam<std::tuple<Variant, bool>> {};

TEST_P(Contents, EachEntryNamesThePageItsSectionStartsOn)
{
    const auto [variant, newPage] = GetParam();
    DataHome home;
    struct Section {
        const char *entryField, *entry, *headingField, *heading;
    };
    // The cover entry leads to the additional appraisers' page, which stands in front of the cover documents.
    const Section sections[] = {
        {"ti_uspap", "Entryletter", "uspap_titl", "Headletter"},
        {"ti_cert", "Entrycert", "cert_titl", "Headcert"},
        {"ti_cov", "Headcover", nullptr, "Additional Appraisers"},
        {"ti_valsum", "Headvalsum", nullptr, "Headvalsum"},
        {"ti_sum", "Entrysum", "sum_title", "Headsum"},
        {"ti_det", "Entrydetail", "rep_title", "Headdetail"},
        {"ti_com", "Entrycomp", "com_title", "Headcomp"},
        {"ti_set", "Entryset", "set_title", "Headset"},
        {"ti_img", "Entryimages", "img_title", "Headimages"},
        {"ti_addimg", "Headaddimg", nullptr, "Headaddimg"},
        {"ti_glo", "Headglossary", nullptr, "Headglossary"},
        {"ti_maker", "Headmaker", nullptr, "Headmaker"},
        {"ti_add", "Headaddendum", nullptr, "Headaddendum"},
        {"ti_index", "Headindex", nullptr, "Headindex"},
    };
    wstest::Row prefs = {{"use_toc", true},    {"use_uspap", true},   {"use_certs", true}, {"use_cov_pg", true},
                         {"use_valsum", true}, {"use_summ", true},    {"print_sub", true}, {"use_sub", true},
                         {"print_com", true},  {"p_set", true},       {"p_images", true},  {"p_addimg", true},
                         {"p_gloss", true},    {"p_maker", true},     {"p_addendum", true}, {"p_index", true},
                         {"p_addsig", true},   {"apprsig1", "Pat Quill"}, {"p_newpage", newPage},
                         {"ti_cov", "Headcover"}, {"sub_title", "Headsubcat"}};
    for (const Section &s : sections) {
        prefs.push_back({s.entryField, s.entry});
        if (s.headingField)
            prefs.push_back({s.headingField, s.heading});
    }
    home.prefs(prefs);
    home.session.setVar("startpn", 2);
    const QStringList pages = home.print(variant);
    ASSERT_GT(pages.size(), wstest::ReportData::kObjects / (newPage ? 1 : 10));
    int contents = -1;
    for (int p = 0; p < pages.size() && contents < 0; ++p)
        if (pages[p].contains("Contents") && pages[p].contains("Entryletter"))
            contents = p;
    ASSERT_GE(contents, 0);
    // The number printed on the first page after the contents that shows `what`.
    auto printedPage = [&](const QString &what) {
        for (int p = contents + 1; p < pages.size(); ++p)
            if (pages[p].contains(what))
                return p + 1 + 2;
        return 0;
    };
    std::map<QString, int> listed;
    static const QRegularExpression line("^\\s*(\\S.*?\\S)\\s{2,}(\\d+)\\s*$", QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(pages[contents]); m.hasNext();) {
        const auto hit = m.next();
        listed[hit.captured(1)] = hit.captured(2).toInt();
    }
    for (const Section &s : sections) {
        SCOPED_TRACE(s.entry);
        ASSERT_TRUE(listed.count(s.entry)) << pages[contents].toStdString();
        const int page = printedPage(s.heading);
        EXPECT_GT(page, contents + 1 + 2) << "the section is printed";
        EXPECT_EQ(listed.at(s.entry), page);
    }
    EXPECT_GT(printedPage("Headcover"), printedPage("Additional Appraisers")) << "the cover documents follow";
    EXPECT_GT(printedPage("Headsubcat"), printedPage("Headsum")) << "the totals by subcategory follow";
}

INSTANTIATE_TEST_SUITE_P(Reports, Contents,
                         ::testing::Combine(::testing::Values(Variant::Images, Variant::NoImages), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param) == Variant::Images ? "WithPictures" : "NoPictures") +
                                    (std::get<1>(info.param) ? "ObjectPerPage" : "Continuous");
                         });

// The money columns fill from the right margin, in the valuations' order,
// each headed with the name the appraisal gives its valuation.
TEST(ValueColumns, FillFromTheRightInTheValuationsOrder)
{
    struct Case {
        const char *what;
        bool used[5];
        const char *type, *other, *second; // `appr_type`, `appr_typeo`, `val1`
        std::vector<int> columns;          // `_valcol1` to `_valcol5`
        std::vector<QString> captions;     // `_valcap1` to `_valcap5`
    };
    const Case cases[] = {
        {"the first alone", {true, false, false, false, false}, "Fair Market Value", "", "Resale", {0, 0, 0, 0, 1},
         {"", "", "", "", "Fair Market Value"}},
        {"the first and the third, no gap between them", {true, false, true, false, false}, "Fair Market Value", "",
         "Resale", {0, 0, 0, 1, 3}, {"", "", "", "Fair Market Value", "Third"}},
        {"all five", {true, true, true, true, true}, "Fair Market Value", "", "Resale", {1, 2, 3, 4, 5},
         {"Fair Market Value", "Resale", "Third", "Fourth", "Fifth"}},
        {"the first's own name and an unnamed second", {true, true, false, false, false}, "other", "Probate", "",
         {0, 0, 0, 1, 2}, {"", "", "", "Probate", "Value 2"}},
        {"none", {false, false, false, false, false}, "Fair Market Value", "", "Resale", {0, 0, 0, 0, 0},
         {"", "", "", "", ""}},
    };
    wstest::WorkspaceHome home;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        home.session.area("preferences").replace({{"use_val", c.used[0]}, {"use_val1", c.used[1]}, {"use_val2", c.used[2]},
                                                  {"use_val3", c.used[3]}, {"use_val4", c.used[4]},
                                                  {"appr_type", c.type}, {"appr_typeo", c.other}, {"val1", c.second},
                                                  {"val2", "Third"}, {"val3", "Fourth"}, {"val4", "Fifth"}});
        reports::valuecolumns(home.session);
        std::vector<int> columns;
        std::vector<QString> captions;
        for (int k = 1; k <= 5; ++k) {
            columns.push_back(home.session.var(QStringLiteral("_valcol%1").arg(k)).toInt());
            captions.push_back(home.session.var(QStringLiteral("_valcap%1").arg(k)).toString());
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(home.session.var("_valcols").toInt(), int(std::count(c.used, c.used + 5, true)));
    }
}

} // namespace
