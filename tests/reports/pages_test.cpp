// The pages a client reads, over the report data set (reportdata.h) with
// long practice, client and heading texts: nothing the appraiser typed is
// cut at its item's edge, and every page's footer keeps its effective date.

#include "reportdata.h"
#include "workspacehome.h"

#include "platform/report/listener.h"
#include "reports/detaillayouts.h"
#include "reports/run.h"
#include "binding/captions.h"
#include "workspace/frame/reportfont.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using platform::dbf::Value;
using platform::report::Listener;
using reports::Variant;

// The PDF's text in reading order, a string per page, with every blank taken
// out: a value that wraps onto further lines still reads whole.
QStringList unspacedPages(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(120000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page.remove(QRegularExpression(QStringLiteral("\\s+")));
    return pages;
}

QString unspaced(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s+")));
}

class LongTextsHome : public wstest::WorkspaceHome {
public:
    LongTextsHome()
    {
        wstest::fillReportData(session, path("pictures"));
        session.setVar("_isfilterset", 0);
        reports::startPageValues(session);
    }
    void prefs(const wstest::Row &values) { session.area("preferences").replace(values); }
    // Each text cut to its field's width: as long as the field holds.
    void fill(const char *alias, const wstest::Row &values)
    {
        platform::dbf::Cursor &c = session.area(QString::fromLatin1(alias));
        wstest::Row cut;
        for (const auto &[field, value] : values) {
            const auto &def = c.table().structure().fields()[size_t(c.table().fieldIndex(field))];
            cut.push_back({field, def.type == platform::dbf::Type::Character ? Value(value.toString().left(def.width)) : value});
        }
        c.replace(cut);
    }
    // A field's value as the table keeps it, its width's worth of what was typed.
    QString stored(const char *alias, const char *field) const
    {
        return session.find(QString::fromLatin1(alias))->value(field).toString().trimmed();
    }
    QString print(Variant variant)
    {
        const QString pdf = path("report.pdf");
        QFile::remove(pdf);
        reports::ReportOutput out;
        out.mode = Listener::Mode::Pdf;
        out.options.pdfPath = pdf;
        reports::runAppraisalReport(session, variant, out);
        return pdf;
    }
};

// Every section and every footer switch on, and texts as long as their fields
// hold in the places the pages print them: the practice's name, address and
// contacts, the client's name, the typed footer, the sections' headings, the
// valuations' names and the other appraisers.
TEST(Pages, LongTypedTextsPrintWholeAndEveryFooterKeepsItsEffectiveDate)
{
    LongTextsHome home;
    home.fill("company", 
        {{"firstname", "Helen Margaret"}, {"lastname", "Voss-Whitcombe"},
         {"orgname", "Voss Fine Art Appraisals of Western Mass"},
         {"address", "1200 Old Farm Road, Building C, Suite 410, at the corner of Elm Street"},
         {"city", "Northampton Center"}, {"state", "MA"}, {"postalcode", "01060-4321"},
         {"workphone", "413-555-0142"}, {"fax", "413-555-0143"},
         {"emailname", "helen.voss@vossfineartappraisals.example"},
         {"website", "www.vossfineartappraisals-westernmass.example"}});
    home.fill("customer", {{"firstname", "Alexandra Katherine Beaumont-Lindqvist"},
                                           {"lastname", "Montgomery-Fairweather of Hollingsworth Hall"}});
    const char *const titles[] = {"rep_title", "ti_valsum", "sum_title", "sub_title", "com_title", "set_title",
                                  "img_title", "ti_glo",    "ti_maker",  "ti_add",    "ti_index",  "cert_titl",
                                  "uspap_titl", "ti_addimg", "ti_cov"};
    wstest::Row prefs = {{"use_title", true},  {"use_toc", true},    {"use_uspap", true},  {"use_certs", true},
                         {"use_cov_pg", true}, {"use_valsum", true}, {"use_summ", true},   {"print_sub", true},
                         {"use_sub", true},    {"print_com", true},  {"p_set", true},      {"p_images", true},
                         {"p_addimg", true},   {"p_gloss", true},    {"p_maker", true},    {"p_addendum", true},
                         {"p_index", true},    {"p_addsig", true},   {"p_prepared", true}, {"p_app_id", true},
                         {"p_date", true},     {"p_app_nam", true},  {"p_app_comp", true}, {"p_app_ph", true},
                         {"p_app_fax", true},  {"p_app_mail", true}, {"p_app_web", true},  {"p_effdate", true},
                         {"footer", "Prepared for insurance scheduling only; not for resale, donation or estate use"},
                         {"appr_type", "Replacement Value for Scheduled Insurance Coverage"},
                         {"val1", "Fair Market Value as of the Effective Date Stated"},
                         {"val2", "Marketable Cash Value Through an Auction House Sale"},
                         {"apprsig1", "Bartholomew Ellsworth Pennington-Smythe, Associate Appraiser"}};
    for (const char *t : titles)
        prefs.push_back({t, QStringLiteral("Heading of %1, long enough to fill its whole field").arg(t)});
    home.fill("preferences", prefs);

    QStringList typed;
    for (const char *f : {"orgname", "address", "workphone", "fax", "emailname", "website"})
        typed << home.stored("company", f);
    typed << home.stored("company", "firstname") + " " + home.stored("company", "lastname");
    typed << home.stored("customer", "firstname") + " " + home.stored("customer", "lastname");
    for (const char *f : {"footer", "appr_type", "val1", "val2", "apprsig1"})
        typed << home.stored("preferences", f);
    for (const char *t : titles)
        typed << home.stored("preferences", t);
    const QString effective = unspaced("Effective Date: " + home.session.find("customer")->value("eff_date").toDate().toQDate().toString("MM/dd/yyyy"));

    for (const char *format : {"Use Report Format A", "Use Report Format E", "Use Report Format K"}) {
        for (bool newPage : {false, true}) {
            SCOPED_TRACE(std::string(format) + (newPage ? ", one object a page" : ", running on"));
            home.prefs({{"report_f", format}, {"p_newpage", newPage}});
            const QStringList pages = unspacedPages(home.print(Variant::Images));
            ASSERT_GT(pages.size(), 10);
            const QString all = pages.join(QString());
            for (const QString &value : typed)
                EXPECT_TRUE(all.contains(unspaced(value))) << value.toStdString();
            for (qsizetype p = 0; p < pages.size(); ++p)
                EXPECT_TRUE(pages[p].contains(effective)) << "page " << p + 1;
        }
    }
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The title page's footer is the one every page carries: in the report's
// font, from the same margin.
TEST(Pages, TheTitlePagesFooterHasTheReportsFontAndMargin)
{
    LongTextsHome home;
    home.prefs({{"use_title", true}, {"titlepg", "Appraisal of Personal Property"}, {"use_toc", true},
                {"footer", "Zanzibar"}, {"rep_font", "Times New Roman"}});
    workspace::frame::setfontformat(home.session);
    const QString pdf = home.print(Variant::NoImages);
    // The title page itself names no font of its own: all it prints is in the report's.
    const QString fonts = run("pdffonts", {"-f", "1", "-l", "1", pdf});
    EXPECT_TRUE(fonts.contains("LiberationSerif")) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains("LiberationSans")) << fonts.toStdString();
    // Where the typed footer starts on the title page and on the next.
    const QString boxes = run("pdftotext", {"-bbox", "-f", "1", "-l", "2", pdf, "-"});
    QList<double> left;
    static const QRegularExpression word("<word xMin=\"([0-9.]+)\"[^>]*>Zanzibar</word>");
    for (auto m = word.globalMatch(boxes); m.hasNext();)
        left << m.next().captured(1).toDouble();
    ASSERT_EQ(left.size(), 2) << boxes.toStdString();
    EXPECT_NEAR(left[0], left[1], 0.5);
    EXPECT_NEAR(left[0], 54, 1) << "three quarters of an inch in";
}

// The body lines of a page as pdftotext -layout sets them out: below the
// section's heading `title`, above the footer that starts with `foot`, blank
// ones left out, trimmed.
QStringList bodyLines(const QString &page, const QString &title, const QString &foot)
{
    QStringList lines = page.split(QChar('\n'));
    QStringList body;
    bool in = false;
    for (const QString &line : lines) {
        if (line.contains(foot))
            break;
        if (in && !line.trimmed().isEmpty())
            body << line.trimmed();
        in = in || line.contains(title);
    }
    return body;
}

// Page by page, for every format with objects running on and one a page:
// no object heading stands at a page's foot with at most one line of its
// text under it, no "(continued)" page holds only an end mark, a caption or
// a picture, and no row of the value summary is split from its ID.
class Breaks : public ::testing::TestWithParam<char> {};

TEST_P(Breaks, NoHeadingStrandedNoPageHoldingNothingNoRowSplit)
{
    const char letter = GetParam();
    LongTextsHome home;
    wstest::Row prefs = {{"report_f", QStringLiteral("Use Report Format %1").arg(QChar(letter).toUpper())},
                         {"rep_title", "Detailhead"}, {"ti_valsum", "Valsumhead"}, {"footer", "Footmark"},
                         {"use_valsum", true}, {"use_endof", true}, {"use_line", false}};
    for (const char *s : {"use_title", "use_toc", "use_uspap", "use_cov_pg", "use_summ", "print_sub", "print_com", "p_set",
                          "p_images", "p_addimg", "p_gloss", "p_maker", "p_addendum", "p_index", "p_addsig"})
        prefs.push_back({s, false});
    home.prefs(prefs);
    // Lines that say nothing of the object by themselves.
    static const QRegularExpression endMark("^End of ID \\S+$");
    static const QRegularExpression caption("^(Tall picture|Wide picture)$");
    static const QRegularExpression amount("^(Quantity|[A-Za-z ]*Value): ");
    static const QRegularExpression heading("^Object ID: (\\S+)");
    // Pages that hold more or less below their header and above their footer,
    // so that the objects break in other places.
    const char *const frame[] = {"p_prepared", "p_app_id", "p_date", "p_app_nam", "p_app_comp", "p_app_ph", "p_effdate"};
    struct Settings {
        const char *what;
        bool frame, values, quantities, line;
    };
    const Settings settings[] = {{"header and footer full", true, true, true, false},
                                 {"header and footer empty", false, true, true, false},
                                 {"no values, dividing lines", true, false, false, true},
                                 {"no quantities, dividing lines", false, true, false, true}};
    for (const Settings &c : settings)
    for (bool newPage : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (newPage ? ", one object a page" : ", running on"));
        wstest::Row now = {{"p_newpage", newPage}, {"p_values", c.values}, {"p_qty", c.quantities}, {"use_line", c.line && !newPage}};
        for (const char *f : frame)
            now.push_back({f, c.frame});
        home.prefs(now);
        const QStringList pages = wstest::pdfPageTexts(home.print(Variant::Images));
        ASSERT_GT(pages.size(), 5);
        int continuedPages = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            if (pages[p].contains("Valsumhead")) {
                const QStringList rows = bodyLines(pages[p], "Valsumhead", "Footmark");
                // Below the column headings the first row starts with its ID.
                qsizetype first = 0;
                while (first < rows.size() && !rows[first].contains(QRegularExpression("^\\d+\\s")) &&
                       !rows[first].startsWith("Number of objects"))
                    ++first;
                ASSERT_LT(first, rows.size()) << pages[p].toStdString();
                EXPECT_LE(first, 3) << "a row without its ID at the top: " << rows.mid(0, first + 1).join(" | ").toStdString();
                continue;
            }
            if (!pages[p].contains("Detailhead"))
                continue;
            const QStringList body = bodyLines(pages[p], "Detailhead", "Footmark");
            // A "(continued)" page: what of the object goes on here says something.
            // Under the condensed formats' column headings, or at the top.
            qsizetype goesOn = -1;
            for (qsizetype i = 0; i < std::min<qsizetype>(body.size(), 6) && goesOn < 0; ++i)
                if (body[i].endsWith("(continued)"))
                    goesOn = i;
            if (goesOn >= 0) {
                ++continuedPages;
                QStringList own;
                for (qsizetype i = goesOn + 1; i < body.size() && !body[i].contains(heading); ++i)
                    own << body[i];
                const bool says = std::any_of(own.begin(), own.end(), [](const QString &l) {
                    return !l.contains(endMark) && !l.contains(caption);
                });
                EXPECT_TRUE(says) << "the page goes on with only: " << own.join(" | ").toStdString();
            }
            // The last heading on the page, when its object goes on on the next.
            qsizetype last = -1;
            for (qsizetype i = 0; i < body.size(); ++i)
                if (body[i].contains(heading))
                    last = i;
            if (last < 0 || p + 1 >= pages.size())
                continue;
            const QStringList next = bodyLines(pages[p + 1], "Detailhead", "Footmark");
            const QString id = heading.match(body[last]).captured(1);
            if (next.isEmpty() || !next.front().startsWith("Object ID: " + id + " ") || !next.front().endsWith("(continued)"))
                continue;
            const auto text = std::count_if(body.begin() + last + 1, body.end(), [](const QString &l) {
                return !l.contains(amount) && !l.contains(caption);
            });
            EXPECT_GT(text, 1) << "object " << id.toStdString() << " left at the foot with: "
                               << body.mid(last).join(" | ").toStdString();
        }
        // The long description goes on to further pages wherever it prints; in
        // the block formats, objects one a page go on besides.
        const auto &fields = workspace::frame::descriptiveFields();
        const auto description = std::find_if(fields.begin(), fields.end(),
                                               [](const auto &f) { return QByteArray(f.object) == "descriptio"; });
        ASSERT_NE(description, fields.end());
        if (reports::printedFields(letter)[size_t(description - fields.begin())])
            EXPECT_GT(continuedPages, 0) << "some objects go on to further pages";
    }
}

INSTANTIATE_TEST_SUITE_P(AToK, Breaks, ::testing::Values('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'),
                         [](const auto &info) { return std::string(1, info.param); });

// Every amount says what it is: a valuation in use without a name is named as
// the summaries name it, in the block and the condensed formats alike; the
// objects without a category are totalled under their own name; the
// summary's headings end on one line, however many lines each takes.
TEST(Pages, EveryAmountIsLabelled)
{
    LongTextsHome home;
    home.prefs({{"use_val3", true}, {"val3", "Probate"}, {"use_val4", true}, {"val4", ""}, {"use_valsum", true},
                {"use_summ", true}, {"print_sub", true}, {"use_sub", true}, {"ti_valsum", "Valsumhead"},
                {"sum_title", "Sumhead"}, {"p_newpage", false}});
    // Two objects without a category.
    platform::dbf::Cursor &object = home.session.area("object");
    object.goTop();
    for (int i = 0; i < 2; ++i, object.skip(1))
        object.replace({{"category", ""}, {"subcat", ""}});
    for (const char *format : {"Use Report Format A", "Use Report Format F"}) {
        SCOPED_TRACE(format);
        home.prefs({{"report_f", format}});
        const QString pdf = home.print(Variant::NoImages);
        const QString text = wstest::pdfPageTexts(pdf).join(QString());
        EXPECT_FALSE(text.contains(QRegularExpression("(^|\\s): \\$"))) << "an amount under no name";
        if (QByteArray(format).endsWith('A'))
            EXPECT_TRUE(text.contains(QRegularExpression("Value 5: \\$"))) << text.left(3000).toStdString();
        else
            EXPECT_TRUE(text.contains(QRegularExpression("Probate\\s+Value 5"))) << "the heading's last two names";
        EXPECT_TRUE(text.contains("Total, No Category")) << "the group total of the objects without one";
    }
    // The headings' last lines: the two lines of "Replacement Value" and the one of "Probate".
    const QString boxes = run("pdftotext", {"-bbox", home.path("report.pdf"), "-"});
    QString summaryPage;
    for (const QString &page : boxes.split("<page "))
        if (page.contains(">Valsumhead<") && page.contains(">Probate<") && summaryPage.isEmpty())
            summaryPage = page;
    ASSERT_FALSE(summaryPage.isEmpty());
    auto bottomOf = [&](const QString &word) {
        const auto m = QRegularExpression("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + word +
                                          "</word>").match(summaryPage);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const double replacement = bottomOf("Replacement"), probate = bottomOf("Probate");
    ASSERT_GT(replacement, 0);
    ASSERT_GT(probate, 0);
    EXPECT_GT(probate, replacement + 5) << "\"Replacement\" is the first of two lines, \"Probate\" one line at the foot";
}

} // namespace
