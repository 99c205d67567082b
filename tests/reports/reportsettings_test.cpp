// The "Report Settings" switches as the printed report shows them: each one
// on and off through the whole report run, read back from the PDF's text,
// and the banner, the dividing line and the signature line from its pictures.

#include "reportdata.h"
#include "workspacehome.h"

#include "platform/report/fontformat.h"
#include "reports/detaillayouts.h"
#include "reports/reportsettings.h"
#include "reports/run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using platform::dbf::Value;
using platform::report::Listener;

const char *const kSwitches[] = {"p_prepared", "p_app_id", "p_date",   "p_app_nam", "p_app_comp", "p_app_ph",
                                 "p_app_fax",  "p_app_mail", "p_app_web", "p_effdate", "use_endof",  "use_line",
                                 "p_qty",      "p_values", "p_itm_obj", "use_appby", "p_banner"};

// Two objects continuously in format A, after a title page, a contents page
// and a value summary, so the report has pages of four sections; every
// switch off. The teapot has a set line and a comparable, printed
// when a case turns their sections on.
class SettingsHome : public wstest::WorkspaceHome {
public:
    SettingsHome()
    {
        wstest::Row prefs = {{"report_f", "Use Report Format A"}, {"p_newpage", false}, {"use_number", false},
                             {"use_sort", false}, {"footer", ""}, {"use_title", true},
                             {"titlepg", "Appraisal of Personal Property"}, {"use_toc", true}, {"use_valsum", true},
                             {"use_val", true}, {"appr_type", "Fair Market Value"}};
        for (const char *s : {"use_uspap", "use_certs", "use_cov_pg", "use_summ", "print_sub", "print_com",
                              "p_set", "p_images", "p_addimg", "p_gloss", "p_maker", "p_addendum", "p_index", "p_addsig"})
            prefs.push_back({s, false});
        for (const char *s : kSwitches)
            prefs.push_back({s, false});
        session.area("preferences").replace(prefs);
        wstest::Row texts = {{"firstname", "Ann"}, {"lastname", "Client"}, {"eff_date", platform::dbf::Date::fromQDate(QDate(2025, 3, 1))}};
        for (const char *t : {"uspap", "cert", "scope", "cover1", "cover2", "cover3", "cover4", "cover5", "resources",
                              "biblio", "addendum1", "addendum2", "addendum3", "privacy", "limit"})
            texts.push_back({t, ""});
        session.area("customer").replace(texts);
        session.area("company").replace({{"multi", false}, {"firstname", "Pat"}, {"lastname", "Quill"},
                                         {"orgname", "Quill Appraisals"}, {"address", "12 Main Street"},
                                         {"city", "Springfield"}, {"state", "IL"}, {"postalcode", "62701"},
                                         {"workphone", "555-0100"}, {"fax", "555-0199"},
                                         {"emailname", "pat@quill.example"}, {"website", "www.quill.example"},
                                         {"banner", ""}});
        addObject(1, {{"type", "Silver teapot"}, {"category", "Silver"}, {"quantity", 3}, {"value", wstest::money("1234.5")}});
        addObject(2, {{"type", "Glass vase"}, {"category", "Glass"}, {"quantity", 1}, {"value", wstest::money("20")}});
        add("objectset", {{"serialno", 1}, {"id", 1}, {"own_id", "A1"}, {"settitle", "Tea service"}, {"desc", "Teaspoon"},
                          {"quantity", 2}, {"priceeach", wstest::money("12.5")}});
        add("comparable", {{"serialno", 1}, {"id", 1}, {"id_own", "A1"}, {"name", "Comparable teapot"}, {"order", 1},
                           {"date", platform::dbf::Date::fromQDate(QDate(2024, 3, 10))}, {"value", wstest::money("3800")},
                           {"valuetype", "Auction hammer price"}, {"desc", "A like teapot sold at auction."},
                           {"print", true}});
        session.setVar("_isfilterset", 0);
    }
    void prefs(const wstest::Row &values) { session.area("preferences").replace(values); }
    // The whole run into a PDF, dated 04/14/2025.
    QString print()
    {
        reports::startPageValues(session);
        session.setVar("_alt_date", QDate(2025, 4, 14));
        const QString pdf = path("report.pdf");
        QFile::remove(pdf);
        reports::ReportOutput out;
        out.mode = Listener::Mode::Pdf;
        out.options.pdfPath = pdf;
        reports::runAppraisalReport(session, reports::Variant::Images, out);
        return pdf;
    }
};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each page's text, with runs of blanks made one.
QStringList pages(const QString &pdf)
{
    QStringList out;
    for (const QString &page : run("pdftotext", {pdf, "-"}).split(QChar('\f'), Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            out << page.simplified();
    return out;
}

// --- the text each switch prints ---------------------------------------------------------

struct Switch {
    const char *what;
    const char *field;
    Value on, off;
    QStringList shown;  // printed with the switch on, never with it off
    bool everyPage;     // on every page of the report (the header's lines: but the title page), else somewhere in it
    QStringList offOnly = {}; // printed with the switch off, never with it on
    wstest::Row sections = {}; // the sections the case turns on besides
    QStringList kept = {};     // printed either way
};

class Switches : public ::testing::TestWithParam<Switch> {};

TEST_P(Switches, PrintWhereTheyBelongOnlyWhenOn)
{
    const Switch &c = GetParam();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        SettingsHome home;
        home.prefs({{c.field, on ? c.on : c.off}});
        if (!c.sections.empty())
            home.prefs(c.sections);
        const QStringList text = pages(home.print());
        ASSERT_GE(text.size(), 4) << "title, contents, value summary and detail";
        const bool header = QByteArray(c.field) == "p_prepared" || QByteArray(c.field) == "p_app_id" ||
                            QByteArray(c.field) == "p_date";
        for (const QString &want : c.shown) {
            const int with = int(std::count_if(text.begin(), text.end(), [&](const QString &p) { return p.contains(want); }));
            if (!on)
                EXPECT_EQ(with, 0) << want.toStdString();
            else if (c.everyPage)
                EXPECT_EQ(with, text.size() - (header ? 1 : 0)) << want.toStdString();
            else
                EXPECT_GT(with, 0) << want.toStdString();
        }
        for (const QString &want : c.offOnly)
            EXPECT_EQ(text.join(' ').contains(want), !on) << want.toStdString();
        for (const QString &want : c.kept)
            EXPECT_TRUE(text.join(' ').contains(want)) << want.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReportSettings, Switches,
    ::testing::Values(
        Switch{"client in the header", "p_prepared", true, false, {"Prepared for Ann Client"}, true},
        Switch{"appraisal ID in the header", "p_app_id", true, false, {"Appraisal ID: sample"}, true},
        Switch{"report date in the header", "p_date", true, false, {"Report Date: 04/14/2025"}, true},
        Switch{"the typed footer on every page", "footer", "Confidential: prepared for insurance", "",
               {"Confidential: prepared for insurance"}, true},
        Switch{"appraiser's name in the footer", "p_app_nam", true, false, {"Pat Quill"}, true},
        Switch{"company and address in the footer", "p_app_comp", true, false,
               {"Quill Appraisals", "12 Main Street, Springfield, IL 62701"}, true},
        Switch{"phone in the footer", "p_app_ph", true, false, {"Phone 555-0100"}, true},
        Switch{"fax in the footer", "p_app_fax", true, false, {"Fax 555-0199"}, true},
        Switch{"e-mail in the footer", "p_app_mail", true, false, {"pat@quill.example"}, true},
        Switch{"web site in the footer", "p_app_web", true, false, {"www.quill.example"}, true},
        Switch{"effective date in the footer", "p_effdate", true, false, {"Effective Date: 03/01/2025"}, true},
        Switch{"\"End of ID\" after each object", "use_endof", true, false, {"End of ID 1", "End of ID 2"}, false},
        Switch{"quantities in the detail and their total in the value summary", "p_qty", true, false,
               {"Quantity: 3", "Quantity: 1", "Total quantity: 4"}, false},
        // The set details' quantity column goes with the others.
        Switch{"quantities in the set details", "p_qty", true, false, {"Qty", "Teaspoon 2"}, false, {}, {{"p_set", true}},
               {"Tea service", "Description", "Teaspoon"}},
        Switch{"values in the detail", "p_values", true, false, {"Fair Market Value: $1,234.50", "Fair Market Value: $20.00"},
               false},
        // The sets and the comparables print without their prices: the
        // columns and their headings go, the description takes the room.
        Switch{"set prices and comparable amounts", "p_values", true, false,
               {"Each", "$12.50", "$25.00", "Set total $25.00", "$3,800.00", "Auction hammer price"}, false, {},
               {{"p_set", true}, {"print_com", true}, {"p_qty", true}},
               {"Tea service", "Description", "Teaspoon 2", "Comparable teapot", "03/10/2024", "A like teapot sold at auction."}},
        Switch{"\"Item #\" for \"Object ID\"", "p_itm_obj", true, false, {"Item #: 1", "Item #: 2"}, false,
               {"Object ID: 1", "Object ID: 2"}},
        Switch{"signature line after the objects", "use_appby", true, false, {"Pat Quill Date"}, false}),
    [](const auto &info) { return std::string(info.param.field) + (info.param.sections.empty() ? "" : "_sections"); });

// The footer printed the appraisal's short name on every page, whatever was
// ticked; with every switch off the pages carry the section title and the page
// number only.
TEST(PageFrame, WithEverySwitchOffHeaderAndFooterHoldOnlyTitleAndPage)
{
    SettingsHome home;
    const QStringList text = pages(home.print());
    ASSERT_GE(text.size(), 4);
    for (const QString &page : text) {
        EXPECT_FALSE(page.contains("sample")) << page.toStdString();
        EXPECT_FALSE(page.contains("Ann Client")) << page.toStdString();
        EXPECT_FALSE(page.contains("04/14/2025")) << page.toStdString();
        EXPECT_TRUE(page.contains(QRegularExpression("Page \\d+ of \\d+"))) << page.toStdString();
    }
}

// A report for a mover: without values no section prints an amount, neither
// the detail nor the value summary nor the totals by category.
TEST(PageFrame, WithoutValuesNoSectionPrintsMoney)
{
    for (bool values : {true, false}) {
        SCOPED_TRACE(values ? "values" : "no values");
        SettingsHome home;
        home.prefs({{"p_values", values}, {"use_summ", true}});
        const QStringList text = pages(home.print());
        ASSERT_EQ(text.size(), 5) << "title, contents, value summary, totals by category, detail";
        for (int p = 2; p < 5; ++p) {
            EXPECT_EQ(text[p].contains("$"), values) << text[p].toStdString();
            EXPECT_EQ(text[p].contains("Fair Market Value"), values) << text[p].toStdString();
        }
        EXPECT_EQ(text[2].contains("$1,254.50"), values) << "the value summary's total";
        EXPECT_EQ(text[3].contains("$1,254.50"), values) << "the totals' total";
        EXPECT_TRUE(text[3].contains("Silver") && text[3].contains("Glass")) << "the categories stay";
    }
}

// In multi-user mode the pages name the appraisal's own appraiser.
TEST(PageFrame, MultiUserFooterNamesTheAppraisalsAppraiser)
{
    SettingsHome home;
    home.session.area("company").replace({{"multi", true}});
    home.add("appraiserinfo", {{"name", "Robin Vale"}, {"workphone", "555-0142"}, {"email", "robin@vale.example"}});
    home.prefs({{"appraiser", "robin vale"}, {"p_app_nam", true}, {"p_app_ph", true}, {"p_app_mail", true}});
    const QStringList text = pages(home.print());
    for (const QString &page : text) {
        EXPECT_TRUE(page.contains("Robin Vale")) << page.toStdString();
        EXPECT_TRUE(page.contains("Phone 555-0142")) << page.toStdString();
        EXPECT_TRUE(page.contains("robin@vale.example")) << page.toStdString();
        EXPECT_FALSE(page.contains("Pat Quill")) << page.toStdString();
    }
}

// Every layout of the report prints the one frame: its header and footer items
// are those of the frame, but for the section's title and page number.
TEST(PageFrame, EveryLayoutOfTheReportCarriesTheOneFrame)
{
    SettingsHome home;
    QStringList names = reports::sectionLayoutNames() + reports::detailLayoutNames();
    names << "title" << "objectsummary";
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(reports::layoutPath(home.session, name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject layout = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject bands = layout.value("bands").toObject();
        const QJsonObject margins = layout.value("page").toObject().value("margins").toObject();
        const double width = 612 - margins.value("left").toDouble() - margins.value("right").toDouble();
        auto check = [&](const char *band, const QJsonArray &frame) {
            const QJsonArray items = bands.value(QLatin1String(band)).toObject().value("items").toArray();
            ASSERT_GE(items.size(), frame.size()) << band;
            for (qsizetype i = 0; i < frame.size(); ++i) {
                QJsonObject want = frame[i].toObject(), got = items[i].toObject();
                if (want.value("name") == "txtSection" || want.value("name") == "txtPage") {
                    want.remove("expr");
                    got.remove("expr");
                }
                // Compared as written, so 18 and 18.0 are one number.
                EXPECT_EQ(QJsonDocument(got).toJson(QJsonDocument::Compact).toStdString(),
                          QJsonDocument(want).toJson(QJsonDocument::Compact).toStdString())
                    << band << " item " << i;
            }
        };
        // The title page, a cover the appraiser designs whole, carries the footer only.
        if (name != "title") {
            check("pageHeader", reports::pageHeaderFrame(QStringLiteral("x"), width));
            EXPECT_GE(bands.value("pageHeader").toObject().value("height").toDouble(), reports::kFrameHeader);
        }
        check("pageFooter", reports::pageFooterFrame(QStringLiteral("x"), width));
        EXPECT_EQ(bands.value("pageFooter").toObject().value("height").toDouble(), reports::kFrameFooter);
    }
}

// --- what the pictures show ---------------------------------------------------------------

// Page `n` rendered at 144 pixels to the inch.
QImage rendered(const QString &pdf, int n, const QString &stem)
{
    run("pdftoppm", {"-r", "144", "-png", "-f", QString::number(n), "-l", QString::number(n), "-singlefile", pdf, stem});
    return QImage(stem + ".png");
}

// Rows holding a dark horizontal run between `from` and `to` pixels long.
int linesOfLength(const QImage &page, int from, int to, int darkness)
{
    int rows = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0, best = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < darkness ? run + 1 : 0;
            best = std::max(best, run);
        }
        rows += best >= from && best <= to;
    }
    return rows;
}

TEST(PageFrame, TheBannerPrintsAtTheTopOfEveryPageOnlyWhenAskedAndThere)
{
    struct Case {
        const char *what;
        bool print;
        bool fileThere;
        bool shows;
    };
    const Case cases[] = {
        {"asked for, picture there", true, true, true},
        {"not asked for", false, true, false},
        {"asked for, but the file has gone: nothing, not a placeholder", true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SettingsHome home;
        const QString banner = home.path("banner.png");
        QImage red(468, 60, QImage::Format_RGB32);
        red.fill(QColor(220, 20, 20));
        if (c.fileThere)
            red.save(banner);
        home.session.area("company").replace({{"banner", banner}});
        home.prefs({{"p_banner", c.print}});
        const QString pdf = home.print();
        const int count = int(pages(pdf).size());
        for (int n = 1; n <= count; ++n) {
            const QImage page = rendered(pdf, n, home.path(QStringLiteral("page%1").arg(n)));
            ASSERT_FALSE(page.isNull());
            // The top margin and the banner's row.
            int redTop = 0, redElsewhere = 0;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); x += 4) {
                    const QColor p = page.pixelColor(x, y);
                    if (p.red() > 180 && p.green() < 80 && p.blue() < 80)
                        (y < (45 + 64) * 2 ? redTop : redElsewhere) += 1;
                }
            EXPECT_EQ(redTop > 1000, c.shows && n > 1) << "page " << n << "; page 1, the title page, has none";
            EXPECT_EQ(redElsewhere, 0) << "page " << n;
        }
    }
}

TEST(PageFrame, TheDividingLineAndTheSignatureLineArePrinted)
{
    // At 144 pixels to the inch the rules across the text are 1,008 pixels
    // long, the signature's line 480 and its date line 300.
    struct Counts {
        int rules, signature;
    };
    auto count = [](const char *field, bool on) {
        SettingsHome home;
        home.prefs({{field, on}});
        const QString pdf = home.print();
        const QImage detail = rendered(pdf, int(pages(pdf).size()), home.path("detail"));
        return Counts{linesOfLength(detail, 990, 1020, 235), linesOfLength(detail, 470, 490, 160)};
    };
    const Counts plain = count("use_line", false);
    EXPECT_EQ(plain.signature, 0);
    const Counts line = count("use_line", true);
    EXPECT_GT(line.rules, plain.rules) << "a line between the two objects";
    const Counts signed_ = count("use_appby", true);
    EXPECT_GT(signed_.signature, 0);
    EXPECT_EQ(signed_.rules, plain.rules);
}

// --- the report font ------------------------------------------------------------------------

TEST(ReportFont, TheChosenFontPrintsAndAMissingOneFallsBackToOneFace)
{
    struct Case {
        const char *chosen;
        const char *embedded; // as pdffonts names it
    };
    const Case cases[] = {
        {"Times New Roman", "LiberationSerif"},
        {"Calibri", "Carlito"},
        {"Rockwell", "LiberationSans"},
        {"Old English Text MT Regular", "LiberationSans"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        SettingsHome home;
        home.prefs({{"rep_font", c.chosen}});
        platform::report::setfontformat(home.data("reports"), QString::fromLatin1(c.chosen), {});
        const QString fonts = run("pdffonts", {home.print()});
        EXPECT_TRUE(fonts.contains(QString::fromLatin1(c.embedded))) << fonts.toStdString();
        for (const char *other : {"DejaVu", "LiberationSerif", "Carlito"})
            if (QString::fromLatin1(other) != QString::fromLatin1(c.embedded))
                EXPECT_FALSE(fonts.contains(QString::fromLatin1(other))) << fonts.toStdString();
    }
}

// --- every format -----------------------------------------------------------------------------

// Every detail layout, one object a page and running on, over the report data
// set: with every switch on each page carries the header and footer lines and
// each object its "Item #", quantity, values and (running on) "End of ID";
// with every switch off none of them, and no amount.
class EveryFormat : public ::testing::TestWithParam<std::tuple<char, bool>> {};

TEST_P(EveryFormat, EveryDetailLayoutHonoursTheSwitches)
{
    const auto [letter, newPage] = GetParam();
    const bool block = !(letter >= 'e' && letter <= 'i');
    const int objects = wstest::ReportData::kObjects;
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "every switch on" : "every switch off");
        wstest::WorkspaceHome home;
        wstest::fillReportData(home.session, home.path("pictures"));
        wstest::Row prefs = {{"report_f", QStringLiteral("Use Report Format %1").arg(QChar(letter).toUpper())},
                             {"p_newpage", newPage}, {"footer", on ? "Typed footer text" : ""}};
        for (const char *s : {"use_title", "use_toc", "use_uspap", "use_certs", "use_cov_pg", "use_valsum", "use_summ",
                              "print_sub", "print_com", "p_set", "p_images", "p_addimg", "p_gloss", "p_maker",
                              "p_addendum", "p_index", "p_addsig"})
            prefs.push_back({s, false});
        for (const char *s : kSwitches)
            prefs.push_back({s, on});
        home.session.area("preferences").replace(prefs);
        home.session.setVar("_isfilterset", 0);
        reports::startPageValues(home.session);
        const QString pdf = home.path("report.pdf");
        reports::ReportOutput out;
        out.mode = Listener::Mode::Pdf;
        out.options.pdfPath = pdf;
        reports::runAppraisalReport(home.session, reports::Variant::NoImages, out);
        const QStringList pages = wstest::pdfPageTexts(pdf);
        ASSERT_GT(pages.size(), 1);
        const QString all = pages.join('\n');
        for (const char *frame : {"Prepared for", "Appraisal ID: ", "Report Date:", "Typed footer text", "Phone "}) {
            const int with = int(std::count_if(pages.begin(), pages.end(), [&](const QString &p) { return p.contains(frame); }));
            EXPECT_EQ(with, on ? pages.size() : 0) << frame;
        }
        // The objects' own lines, not those that head the further pages of a long one.
        QString own;
        for (const QString &line : all.split('\n'))
            if (!line.contains("(continued)"))
                own += line + '\n';
        EXPECT_EQ(own.count("End of ID "), on && !newPage ? objects : 0);
        if (block) {
            EXPECT_EQ(own.count("Quantity: "), on ? objects : 0);
            EXPECT_EQ(own.count("Item #: "), on ? objects : 0);
            EXPECT_EQ(own.count("Object ID: "), on ? 0 : objects);
        } else {
            // The list's columns are headed on every page; its rows print the quantity alone.
            const int quantity = int(std::count_if(pages.begin(), pages.end(), [](const QString &p) { return p.contains("Quantity"); }));
            EXPECT_EQ(quantity, on ? pages.size() : 0) << "the quantity column's heading";
            EXPECT_EQ(own.count("Item #"), on ? pages.size() : 0) << "the ID column's heading";
        }
        EXPECT_EQ(all.contains("$12,345,678.90"), on) << "the object's value";
        EXPECT_EQ(all.contains('$'), on) << "any amount: format K's set lines and comparables too";
        EXPECT_EQ(pages.last().contains(QRegularExpression("\\n\\s*\\S.*\\s{2,}Date\\s*\\n")), on) << "the signature line";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EveryFormat,
                         ::testing::Combine(::testing::Values('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'),
                                            ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(1, char(std::toupper(std::get<0>(info.param)))) +
                                    (std::get<1>(info.param) ? "ObjectPerPage" : "Continuous");
                         });

} // namespace
