// The pages a client reads, over the report data set (reportdata.h) with
// long practice, client and heading texts: nothing the appraiser typed is
// cut at its item's edge, and every page's footer keeps its effective date.

#include "reportdata.h"
#include "workspacehome.h"

#include "platform/report/listener.h"
#include "reports/run.h"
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

} // namespace
