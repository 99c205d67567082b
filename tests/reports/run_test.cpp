// The appraisal report's run over a scratch copy of the sample appraisal
// emptied of its objects: each test adds the objects and texts it speaks
// about, switches on the sections it needs and reads what the counting pass
// recorded, what the run wrote to the tables, or the PDF the output pass laid out.

#include "workspacehome.h"

#include "common/clock.h"
#include "common/tools.h"
#include "exchange/backuptimer.h"
#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/run.h"
#include "reports/sections.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::dbf::Cursor;
using platform::dbf::Value;
using platform::report::Listener;
using reports::Variant;

const char *const kSections[] = {"use_title", "use_toc",  "use_uspap", "use_certs", "use_cov_pg", "use_valsum",
                                 "use_summ",  "print_sub", "use_sub",  "print_com", "p_set",      "p_images",
                                 "p_images_f", "p_addimg", "p_gloss",  "p_maker",   "p_addendum", "p_index",
                                 "indx_ord",  "p_addsig"};

class RunHome : public wstest::WorkspaceHome {
public:
    RunHome()
    {
        // Every section off, one object a page in format A, no texts: each test switches on what it needs.
        wstest::Row off = {{"report_f", "Use Report Format A"}, {"p_newpage", true}, {"use_number", false},
                           {"use_sort", false}, {"apprsig1", ""}};
        for (const char *s : kSections)
            off.push_back({s, false});
        // Nor do the pages' headers and footers name anyone: a test reads only what its section prints.
        for (const char *s : {"p_prepared", "p_app_id", "p_date", "p_app_nam", "p_app_comp", "p_app_ph", "p_app_fax",
                              "p_app_mail", "p_app_web", "p_effdate", "p_banner"})
            off.push_back({s, false});
        prefs(off);
        wstest::Row empty;
        for (const char *t : {"uspap", "cert", "scope", "cover1", "cover2", "cover3", "cover4", "cover5", "resources",
                              "biblio", "addendum1", "addendum2", "addendum3", "privacy", "limit"})
            empty.push_back({t, ""});
        texts(empty);
        for (const char *t : {"glossary", "maker"})
            clear(t);
        session.setVar("_isfilterset", 0);
        reports::startPageValues(session);
    }
    // Every row of a table marked deleted (the tables are open shared).
    void clear(const char *alias)
    {
        platform::dbf::Table &t = session.area(alias).table();
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (!t.isDeleted(r))
                t.deleteRow(r);
    }
    void prefs(const wstest::Row &values) { session.area("preferences").replace(values); }
    void texts(const wstest::Row &values) { session.area("customer").replace(values); }
    void objects(int n)
    {
        for (int i = 1; i <= n; ++i)
            addObject(i, {{"type", QStringLiteral("Object %1").arg(i)}, {"category", "Silver"}, {"quantity", 1}});
    }
    // Steps 2 to 17 and the counting pass; the run's variables stay for the test to read.
    void count(Variant variant = Variant::NoImages)
    {
        reports::prepareRun(session);
        Listener counting(Listener::Mode::Counting, session, platform::report::callbacks());
        reports::reportfirstpass(session, variant, counting);
        pages = counting.pageTotal();
    }
    int var(const char *name) const { return session.var(QString::fromLatin1(name)).toInt(); }
    // The whole run into a PDF.
    QString print(Variant variant = Variant::NoImages)
    {
        const QString pdf = path("report.pdf");
        QFile::remove(pdf);
        reports::ReportOutput out;
        out.mode = Listener::Mode::Pdf;
        out.options.pdfPath = pdf;
        reports::runAppraisalReport(session, variant, out);
        return pdf;
    }
    int pages = 0;
};

QString pdfPage(const QString &pdf, int page)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPageCount(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    return QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

// --- page numbers ---------------------------------------------------------------------

struct Numbering {
    const char *what;
    int before, after, objects;
    int firstPage, total;
};

class PageNumbering : public ::testing::TestWithParam<Numbering> {};

TEST_P(PageNumbering, ChainStartsAfterThePagesBeforeAndTotalsEverything)
{
    const Numbering &c = GetParam();
    RunHome home;
    home.objects(c.objects);
    home.session.setVar("startpn", c.before);
    home.session.setVar("endpn", c.after);
    home.count();
    EXPECT_EQ(home.pages, c.objects);
    EXPECT_EQ(home.var("_grandtotal"), c.total);
    EXPECT_EQ(home.var("_totalreportpages"), c.total);
    EXPECT_EQ(home.var("_ti_det"), c.firstPage);
    reports::finishRun(home.session);

    // The run releases the start page's boxes with its other variables.
    home.session.setVar("startpn", c.before);
    home.session.setVar("endpn", c.after);
    const QString pdf = home.print();
    ASSERT_EQ(pdfPageCount(pdf), c.objects) << "the output pass lays out the pages the count found";
    EXPECT_TRUE(pdfPage(pdf, 1).contains(QStringLiteral("Page %1 of %2").arg(c.firstPage).arg(c.total)));
    EXPECT_TRUE(pdfPage(pdf, c.objects).contains(QStringLiteral("Page %1 of %2").arg(c.firstPage + c.objects - 1).arg(c.total)));
}

INSTANTIATE_TEST_SUITE_P(Report, PageNumbering,
                         ::testing::Values(Numbering{"two before, one after", 2, 1, 10, 3, 13},
                                           Numbering{"none inserted", 0, 0, 10, 1, 10}));

TEST(Recording, ACoverDocumentOnTheSeventhChainPageWithTwoBeforeGetsNine)
{
    RunHome home;
    home.objects(1);
    home.prefs({{"use_title", true}, {"use_cov_pg", true}});
    home.texts({{"scope", "Scope"}, {"cover1", "One"}, {"cover2", "Two"}, {"cover3", "Three"}, {"cover4", "Four"},
                {"cover5", "Five"}});
    home.session.setVar("startpn", 2);
    home.count();
    // The title page is page 1, the six documents pages 2 to 7.
    EXPECT_EQ(home.var("_ti_scope"), 4);
    EXPECT_EQ(home.var("_ti_cover5"), 9);
    EXPECT_EQ(home.var("_ti_valsum"), 10) << "a section after a section ending on page 7";
}

// A cover document whose own title repeats the heading its pages carry
// prints that heading once; a title of its own still prints under it.
TEST(CoverDocuments, ATitleRepeatingTheSectionHeadingIsNotPrintedTwice)
{
    struct Case {
        const char *heading, *title;
        int headings, titles; // how often each stands on the document's page
    };
    const Case cases[] = {
        {"Scope of Work", "Scope of Work", 1, 1},
        {"Scope of Work", "  scope of work", 1, 1},
        {"Cover Documents", "Scope of Work", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.heading) + " / " + c.title);
        RunHome home;
        home.objects(1);
        home.prefs({{"use_cov_pg", true}, {"ti_cov", c.heading}});
        home.texts({{"scope", "Each object was inspected at the client's home."}, {"scopet", c.title}});
        const QString page = pdfPage(home.print(), 1);
        ASSERT_TRUE(page.contains("Each object was inspected")) << page.toStdString();
        EXPECT_EQ(int(page.count(QString::fromLatin1(c.heading), Qt::CaseInsensitive)), c.headings) << page.toStdString();
        EXPECT_EQ(int(page.count(QString::fromLatin1(c.title).trimmed(), Qt::CaseInsensitive)), c.titles) << page.toStdString();
    }
}

// --- what the counting pass records ------------------------------------------------------

struct Recorded {
    const char *what;
    wstest::Row prefs, texts;
    int objects;
    std::map<std::string, int> expect;
};

class Recording : public ::testing::TestWithParam<Recorded> {};

TEST_P(Recording, EachStepRecordsThePageAfterItsRun)
{
    const Recorded &c = GetParam();
    RunHome home;
    home.objects(c.objects);
    home.prefs(c.prefs);
    home.texts(c.texts);
    home.count();
    for (const auto &[name, page] : c.expect)
        EXPECT_EQ(home.var(name.c_str()), page) << name;
}

const std::map<std::string, int> afterDetailOf3 = {
    {"_ti_com", 4}, {"_ti_set", 4}, {"_ti_img", 4},   {"_ti_addimg", 4}, {"_ti_glo", 4},
    {"_ti_make", 4}, {"_ti_add", 4}, {"_ti_index", 4}, {"_grandtotal", 3}, {"_ti_det", 1}};

INSTANTIATE_TEST_SUITE_P(
    SwitchSets, Recording,
    ::testing::Values(
        Recorded{"all off: the detail and the closing layout", {}, {}, 3, afterDetailOf3},
        Recorded{"contents on, letters empty", {{"use_toc", true}, {"use_uspap", true}}, {}, 1,
                 {{"_ti_uspap", 2}, {"_ti_cert", 2}, {"_ti_cov", 2}, {"_ti_det", 2}, {"_grandtotal", 2}}},
        Recorded{"one page of additional appraisers after the certification",
                 {{"use_uspap", true}, {"p_addsig", true}, {"apprsig1", "Jane Roe"}}, {{"cert", "I certify."}}, 1,
                 {{"_ti_cert", 1}, {"_ti_cov", 2}, {"_ti_valsum", 3}, {"_ti_det", 3}, {"_grandtotal", 3}}},
        Recorded{"covers switched on but empty", {{"use_cov_pg", true}, {"p_addsig", true}, {"apprsig1", "Jane Roe"}}, {}, 1,
                 {{"_ti_cov", 1}, {"_ti_valsum", 2}, {"_ti_det", 2}, {"_grandtotal", 2}}},
        Recorded{"subcategory totals asked for, subcategories not in use",
                 {{"use_summ", true}, {"print_sub", true}, {"use_sub", false}}, {}, 2,
                 {{"_ti_sum", 1}, {"_ti_det", 2}, {"_ti_com", 4}, {"_grandtotal", 3}}},
        Recorded{"no report format", {{"use_summ", true}, {"report_f", ""}}, {}, 2,
                 {{"_ti_det", 2}, {"_ti_com", 2}, {"_grandtotal", 1}}}),
    [](const auto &info) { return "case" + std::to_string(info.index); });

TEST(Recording, AddendumCodesSetTheirDocumentsStartPages)
{
    RunHome home;
    home.prefs({{"p_addendum", true}, {"report_f", ""}});
    home.texts({{"privacy", "Private."}, {"limit", "Limited."}, {"addendum3", "Profile."}});
    home.count();
    // Printed in the order of their positions, ties as listed: privacy, limiting conditions, profile.
    EXPECT_EQ(home.var("_ti_privacy"), 1);
    EXPECT_EQ(home.var("_ti_limit"), 2);
    EXPECT_EQ(home.var("_ti_profile"), 3);
    EXPECT_EQ(home.var("_ti_index"), 4);
}

TEST(Index, EntriesNameTheObjectOnItsPageInTheOrderAsked)
{
    struct Case {
        bool alphabetical;
        QStringList expected;
    };
    const QString longType = QString(120, QChar('t'));
    for (const Case &c : {Case{false, {"banana", "Apple", longType.left(100), "cherry"}},
                          Case{true, {"Apple", "banana", "cherry", longType.left(100)}}}) {
        RunHome home;
        home.prefs({{"p_index", true}, {"indx_ord", c.alphabetical}, {"p_newpage", false}});
        home.addObject(1, {{"type", "x"}, {"idxentry", "  banana  "}});
        home.addObject(2, {{"type", "y"}, {"idxentry", "Apple"}});
        home.addObject(3, {{"type", longType}});
        home.addObject(4, {{"type", "z"}, {"idxentry", "cherry"}});
        home.count();
        Cursor &indx = home.session.area("indx");
        QStringList got;
        for (indx.goTop(); !indx.eof(); indx.skip()) {
            got << indx.text("desc").trimmed();
            EXPECT_EQ(indx.value("pgno").toInt(), 1);
        }
        EXPECT_EQ(got, c.expected) << (c.alphabetical ? "alphabetical" : "by page");
    }
}

TEST(Pictures, CountAllImagesTakesTheFirstThreeSlotsAndTheAppraisalsPictures)
{
    RunHome home;
    home.addObject(1, {{"image1", "a.jpg"}, {"image3", "c.jpg"}, {"image4", "d.jpg"}, {"image5", "e.jpg"},
                       {"image6", "f.jpg"}});
    home.addObject(2, {{"image2", "b.jpg"}});
    home.add("appraisalimages", {{"image_loc", "room.jpg"}});
    home.add("appraisalimages", {{"image_loc", ""}});
    home.add("addendumimages", {{"image_loc", "mark.jpg"}});
    reports::countallimages(home.session);
    EXPECT_EQ(home.session.var("_countofimages").toInt(), 5);
}

// --- the signature ------------------------------------------------------------------------

TEST(Signature, TheLettersSignatureByModeAndFile)
{
    struct Case {
        const char *what;
        bool certs, multi;
        const char *companySig; // "FILE": a picture that exists, "GONE": one that does not
        const char *appraiser;  // the appraisal's appraiser
        const char *appraiserSig;
        const char *expected; // "FILE", "MISSING" or ""
    };
    const Case cases[] = {
        {"signature switched off", false, false, "FILE", "", "", ""},
        {"practice without a signature", true, false, "", "", "", ""},
        {"practice's signature", true, false, "FILE", "", "", "FILE"},
        {"practice's signature gone", true, false, "GONE", "", "", "MISSING"},
        {"no electronic signature without the practice's, though the appraiser has one", true, true, "", "Pat Quill",
         "FILE", ""},
        {"appraiser's signature", true, true, "FILE", "Pat Quill", "FILE", "FILE"},
        {"appraiser without a signature picture", true, true, "FILE", "Pat Quill", "", "MISSING"},
        {"no appraiser of the appraisal's name", true, true, "FILE", "Nobody Here", "FILE", "MISSING"},
        {"appraiser's signature gone", true, true, "FILE", "Pat Quill", "GONE", "MISSING"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RunHome home;
        const QString file = home.path("sig.png");
        QImage(60, 10, QImage::Format_RGB32).save(file);
        auto path = [&](const char *v) {
            const QString s = QString::fromLatin1(v);
            return s == "FILE" ? file : s == "GONE" ? home.path("gone.png") : s;
        };
        home.prefs({{"use_certs", c.certs}, {"appraiser", "pat quill"}});
        home.session.area("company").replace({{"multi", c.multi}, {"sig", path(c.companySig)}});
        home.add("appraiserinfo", {{"name", c.appraiser}, {"sig", path(c.appraiserSig)}});
        reports::prepareRun(home.session);
        reports::e_sig(home.session);
        const QString expected = QString::fromLatin1(c.expected) == "FILE" ? file
                                 : QString::fromLatin1(c.expected) == "MISSING"
                                     ? home.session.datafolder() + "sharedfiles" + QDir::separator() + "sigmissing.jpg"
                                     : QString();
        EXPECT_EQ(home.session.var("_sig2").toString(), expected);
        reports::finishRun(home.session);
    }
}

// --- the category check and the comparable count ---------------------------------------------

TEST(Categories, MissingOnesAreAddedOnceTrimmedAndShown)
{
    RunHome home;
    home.clear("category");
    home.clear("scategory");
    home.add("category", {{"category", "Silver"}, {"show", false}});
    home.addObject(1, {{"category", "silver"}, {"subcat", ""}});
    home.addObject(2, {{"category", "  SILVER  "}, {"subcat", "  Flatware "}});
    home.addObject(3, {{"category", "  Glass  "}, {"subcat", "flatware"}});
    home.addObject(4, {{"category", "glass"}});
    reports::verifycatbeforereport(home.session);
    auto rows = [&](const char *list) {
        std::vector<std::pair<QString, bool>> out;
        platform::dbf::Table &t = home.session.area(list).table();
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (!t.isDeleted(r))
                out.push_back({t.value(r, "category").toString().trimmed(), t.value(r, "show").toBool()});
        return out;
    };
    using L = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(rows("category"), (L{{"Silver", false}, {"Glass", true}}));
    EXPECT_EQ(rows("scategory"), (L{{"Flatware", true}}));
}

TEST(Comparables, CountIsThePrintableOnesAndALockedObjectKeepsItsCount)
{
    RunHome home;
    home.addObject(1, {{"compno", 9}});
    home.addObject(2, {{"compno", 9}});
    home.addObject(3, {{"compno", 5}});
    for (bool print : {true, false, true})
        home.add("comparable", {{"serialno", 1}, {"print", print}});
    // Another workstation edits object 3.
    auto other = platform::dbf::Table::open(home.data("sample/object.dbf"), platform::dbf::OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(3));
    reports::count_comparables(home.session);
    EXPECT_EQ(home.stored("object", "compno", 1).toInt(), 2);
    EXPECT_EQ(home.stored("object", "compno", 2).toInt(), 0);
    EXPECT_EQ(home.stored("object", "compno", 3).toInt(), 5);
    const auto &shown = home.messages.shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Counting Comparables Warning");
    EXPECT_EQ(shown[0].text, "A user has one of the objects locked to edit so the # of comparables for that object will "
                             "not be updated for the report.  The report will continue.");
    EXPECT_EQ(shown[0].kind, common::Kind::Plain);
    EXPECT_EQ(shown[0].timeoutMs, 4000);
}

// --- the run around the passes ----------------------------------------------------------------

TEST(Run, TheBackupReminderStartsAgainOnlyWhenThePracticeAsks)
{
    common::FixedClock clock(QDateTime(QDate(2025, 4, 14), QTime(9, 0)));
    common::Clock *previous = common::setClock(&clock);
    for (bool remind : {false, true}) {
        SCOPED_TRACE(remind ? "reminder on" : "reminder off");
        RunHome home;
        common::registerTool("backuptimer", [&] { exchange::backuptimer(home.session); });
        home.objects(1);
        home.session.area("company").replace({{"backuprem", remind}});
        exchange::backuptimer(home.session); // armed when the appraisal was opened
        clock.advance(3600'000);
        home.print();
        auto *reminder = dynamic_cast<exchange::BackupReminder *>(home.session.gotimer.get());
        if (!remind) {
            EXPECT_EQ(reminder, nullptr);
        } else {
            ASSERT_NE(reminder, nullptr);
            EXPECT_EQ(reminder->due(), clock.now().addMSecs(exchange::kBackupReminderMs)) << "two hours from the run's end";
        }
        common::clearTools();
    }
    common::setClock(previous);
}

// With an object filter set, the detail section and the letters' totals
// cover the filtered objects, the summary sections every object not deleted.
TEST(Run, AFilterNarrowsTheDetailAndTheLettersTotalsNotTheSummaries)
{
    RunHome home;
    home.addObject(1, {{"type", "Teapot"}, {"category", "Silver"}, {"value", wstest::money("100")}});
    home.addObject(2, {{"type", "Ladle"}, {"category", "Silver"}, {"value", wstest::money("20")}});
    home.addObject(3, {{"type", "Goblet"}, {"category", "Glass"}, {"value", wstest::money("3")}});
    home.addObject(4, {{"type", "Vase"}, {"category", "Glass"}, {"value", wstest::money("4000")}});
    home.session.area("object").table().deleteRow(4);
    home.session.area("object").setFilter([](Cursor &c) { return c.value("id").toInt() != 2; });
    home.session.setVar("_isfilterset", 1);
    home.prefs({{"use_summ", true}, {"sum_title", "Sumhead"}, {"rep_title", "Detailhead"}});
    home.count();
    EXPECT_EQ(home.session.var("_ctotalvalue").toString(), "103.00");
    EXPECT_EQ(home.var("_numberofobjects"), 2);
    Cursor &sum = home.session.area("tempsum");
    std::map<QString, std::pair<QString, int>> totals;
    for (sum.goTop(); !sum.eof(); sum.skip())
        totals[sum.text("category").trimmed()] = {QString::fromStdString(sum.value("value").toDecimal().toString(2)),
                                                  sum.value("count").toInt()};
    EXPECT_EQ(totals, (std::map<QString, std::pair<QString, int>>{{"Glass", {"3.00", 1}}, {"Silver", {"120.00", 2}}}));
    EXPECT_EQ(home.messages.shown().front().title, "Filter Reminder");
    reports::finishRun(home.session);

    // On paper: the summary's total row adds up the rows above it, the detail leaves the ladle out.
    const QString pdf = home.print();
    QString summary, detail;
    for (int p = 1; p <= pdfPageCount(pdf); ++p) {
        const QString text = pdfPage(pdf, p);
        (text.contains("Sumhead") ? summary : detail) += text;
    }
    EXPECT_TRUE(summary.contains(QRegularExpression("Silver\\s+2\\s+\\$120\\.00"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QRegularExpression("Total\\s+3\\s+\\$123\\.00"))) << summary.toStdString();
    EXPECT_TRUE(detail.contains("Teapot") && detail.contains("Goblet")) << detail.toStdString();
    EXPECT_FALSE(detail.contains("Ladle")) << detail.toStdString();
}

// The whole report of an appraisal with its sections on, 2 pages before and
// 1 after, read back from the PDF: the numbers the counting pass found are
// the numbers the output pass printed.
TEST(Report, EveryPageContentsEntryAndIndexEntryNamesTheRightPage)
{
    RunHome home;
    const int kObjects = 5;
    for (int i = 1; i <= kObjects; ++i)
        home.addObject(i, {{"type", QStringLiteral("Thing %1 described").arg(i)}, {"category", i % 2 ? "Silver" : "Glass"},
                           {"idxentry", QStringLiteral("Entry %1").arg(QChar('A' + kObjects - i))},
                           {"value", wstest::money("10")}});
    // Each section's heading and contents entry the same word, so a contents line leads to its heading.
    const std::map<QString, QString> headings = {
        {"Lettertrans", "uspap_titl"}, {"Certifyhead", "cert_titl"}, {"Coverhead", "ti_cov"},
        {"Valsumhead", "ti_valsum"},   {"Sumhead", "sum_title"},     {"Detailhead", "rep_title"},
        {"Addhead", "ti_add"},         {"Indexhead", "ti_index"}};
    const std::map<QString, QString> entries = {
        {"Lettertrans", "ti_uspap"}, {"Certifyhead", "ti_cert"}, {"Sumhead", "ti_sum"}, {"Detailhead", "ti_det"}};
    wstest::Row prefs = {{"use_toc", true},  {"use_uspap", true}, {"use_cov_pg", true}, {"use_valsum", true},
                         {"use_summ", true}, {"p_addendum", true}, {"p_index", true}};
    for (const auto &[word, field] : headings)
        prefs.push_back({field.toStdString(), word});
    for (const auto &[word, field] : entries)
        prefs.push_back({field.toStdString(), word});
    home.prefs(prefs);
    home.texts({{"uspap", "Dear client, this report runs to <totalpages> pages in all."},
                {"cert", "I certify what follows."},
                {"scope", "The scope of the work."},
                {"privacy", "What we keep private."}});
    home.session.setVar("startpn", 2);
    home.session.setVar("endpn", 1);
    const QString pdf = home.print();
    const int total = home.var("_grandtotal");
    const int pages = pdfPageCount(pdf);
    ASSERT_GT(pages, kObjects + 5);
    EXPECT_EQ(total, pages + 3) << "the output pass laid out exactly the counted pages";
    std::vector<QString> text(pages + 1);
    for (int p = 1; p <= pages; ++p) {
        text[p] = pdfPage(pdf, p);
        EXPECT_TRUE(text[p].contains(QStringLiteral("Page %1 of %2").arg(p + 2).arg(total))) << "page " << p;
    }
    // The number printed on the first page that shows `what`, the contents page aside.
    int tocPage = 0;
    auto pageOf = [&](const QString &what) {
        for (int p = 1; p <= pages; ++p)
            if (p != tocPage && text[p].contains(what))
                return p + 2;
        return 0;
    };
    EXPECT_NE(pageOf(QStringLiteral("this report runs to %1 pages in all.").arg(total)), 0) << "the letter's total";

    // The contents: each entry names the page its section's heading is on.
    tocPage = pageOf("Contents") - 2;
    ASSERT_GT(tocPage, 0);
    QRegularExpression line("^\\s*(\\S.*?\\S)\\s{2,}(\\d+)\\s*$", QRegularExpression::MultilineOption);
    int listed = 0;
    for (auto m = line.globalMatch(text[tocPage]); m.hasNext();) {
        const auto hit = m.next();
        const QString entry = hit.captured(1);
        if (!headings.count(entry))
            continue;
        ++listed;
        EXPECT_EQ(hit.captured(2).toInt(), pageOf(entry)) << entry.toStdString();
    }
    EXPECT_EQ(listed, int(headings.size())) << text[tocPage].toStdString();

    // The index: each entry names its object's page.
    const int indexPage = pageOf("Indexhead") - 2;
    ASSERT_GT(indexPage, 0);
    for (int i = 1; i <= kObjects; ++i) {
        const QString entry = QStringLiteral("Entry %1").arg(QChar('A' + kObjects - i));
        const auto hit = QRegularExpression(QRegularExpression::escape(entry) + "\\s+(\\d+)").match(text[indexPage]);
        ASSERT_TRUE(hit.hasMatch()) << entry.toStdString();
        EXPECT_EQ(hit.captured(1).toInt(), pageOf(QStringLiteral("Thing %1 described").arg(i))) << entry.toStdString();
    }
}

// The pages of a section stand under its own heading, and a section with
// nothing to print is neither printed nor listed in the contents.
TEST(Sections, EachPrintsUnderItsOwnHeadingOnlyWithSomethingToPrint)
{
    for (bool lines : {false, true}) {
        SCOPED_TRACE(lines ? "with set lines" : "without set lines");
        RunHome home;
        home.clear("objectset");
        home.objects(1);
        if (lines)
            home.add("objectset", {{"serialno", 1}, {"id", 1}, {"desc", "Teaspoon"}, {"quantity", 6},
                                   {"priceeach", wstest::money("15")}, {"settitle", "Flatware"}});
        home.prefs({{"use_toc", true}, {"p_set", true}, {"set_title", "Sethead"}, {"ti_set", "Setentry"},
                    {"p_addsig", true}, {"apprsig1", "Pat Quill"}, {"use_cov_pg", true}, {"ti_cov", "Scopehead"}});
        home.texts({{"scope", "The scope of the work."}});
        const QString pdf = home.print();
        QString contents, sets, signatures, scope;
        for (int p = 1; p <= pdfPageCount(pdf); ++p) {
            const QString text = pdfPage(pdf, p);
            if (text.contains("Contents"))
                contents = text;
            if (text.contains("Sethead"))
                sets += text;
            if (text.contains("Pat Quill"))
                signatures += text;
            if (text.contains("The scope of the work."))
                scope += text;
        }
        EXPECT_EQ(contents.contains("Setentry"), lines) << contents.toStdString();
        EXPECT_EQ(sets.contains("Teaspoon"), lines) << sets.toStdString();
        EXPECT_EQ(!sets.isEmpty(), lines) << "no set details page without set lines";
        EXPECT_TRUE(signatures.contains("Additional Appraisers")) << signatures.toStdString();
        EXPECT_FALSE(signatures.contains("Scopehead")) << "the next section's heading on the signatures' page";
        EXPECT_TRUE(scope.contains("Scopehead")) << scope.toStdString();
    }
}

// The letters end in one closing block: the signature, then the signer's
// name, title and firm, each once, whichever mode names the signer.
TEST(Letters, EndInOneClosingBlockUnderTheSignature)
{
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-user" : "single-user");
        RunHome home;
        home.objects(1);
        const QString sig = home.path("sig.png");
        QImage picture(120, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        picture.save(sig);
        home.prefs({{"use_uspap", true}, {"use_certs", true}, {"appraiser", "Pat Quill"}});
        home.texts({{"uspap", "Dear client,\n\nThe objects are listed.\n\nSincerely,"},
                    {"cert", "I certify what follows."}});
        home.session.area("company").replace({{"multi", multi}, {"sig", sig}, {"firstname", "Jane"},
                                               {"lastname", "Roe"}, {"suffix", "ASA"}, {"orgname", "Roe Appraisals"}});
        home.add("appraiserinfo", {{"name", "Pat Quill"}, {"suffix", "AAA"}, {"sig", sig}});
        const QString pdf = home.print();
        const QString signer = multi ? "Pat Quill" : "Jane Roe";
        const QString title = multi ? "AAA" : "ASA";
        int letters = 0;
        for (int p = 1; p <= pdfPageCount(pdf); ++p) {
            const QString text = pdfPage(pdf, p);
            if (!text.contains("Sincerely,") && !text.contains("I certify"))
                continue;
            ++letters;
            SCOPED_TRACE(text.toStdString());
            EXPECT_EQ(text.count(signer), 1);
            const QRegularExpression block(QRegularExpression::escape(signer) + "\\s*\\n\\s*" + title +
                                           "\\s*\\n\\s*Roe Appraisals\\s*\\n");
            EXPECT_TRUE(text.contains(block)) << "name, title and firm, in that order";
            QProcess images;
            images.start("pdfimages", {"-list", "-f", QString::number(p), "-l", QString::number(p), pdf});
            images.waitForFinished(30000);
            EXPECT_GT(QString::fromUtf8(images.readAllStandardOutput()).count("image"), 0) << "the signature";
        }
        EXPECT_EQ(letters, 2) << "the transmittal letter and the certification";
    }
}

// --- the object detail in every format ---------------------------------------------------

// All the text of a PDF, page by page (1-based; [0] is empty).
std::vector<QString> pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    std::vector<QString> pages{QString()};
    for (const QString &page : QString::fromUtf8(p.readAllStandardOutput()).split('\f'))
        pages.push_back(page);
    if (pages.size() > 1 && pages.back().trimmed().isEmpty())
        pages.pop_back(); // after the last page's form feed
    return pages;
}

// Objects of very different lengths, so that several break across pages in
// every format, some of them sets and some with comparables (format K prints
// both inside the detail). Each object's descriptive text is its own
// numbered lines, in the fields every format prints one of.
class FormatHome : public RunHome {
public:
    static constexpr int kObjects = 14;
    FormatHome()
    {
        prefs({{"p_index", true}, {"ti_index", "Indexhead"}, {"use_number", true}, {"indx_ord", false}});
        QStringList pictures;
        for (int i = 0; i < 3; ++i) {
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(QColor(60 * i, 120, 200 - 50 * i));
            pictures << path(QStringLiteral("picture%1.png").arg(i));
            picture.save(pictures.last());
        }
        for (int i = 1; i <= kObjects; ++i) {
            QStringList lines;
            for (int k = 1; k <= 3 + (i * 17) % 70; ++k)
                lines << QStringLiteral("Detail %1 line %2").arg(number(i)).arg(k);
            const QString text = lines.join("\r\n");
            addObject(i, {{"id_own", "OBJ-" + number(i)},
                          {"type", "Type " + number(i)},
                          {"idxentry", "Entry " + number(i)},
                          {"material", text},
                          {"descriptio", text},
                          {"category", "Silver"},
                          {"value", wstest::money("10")},
                          {"use_set", i % 4 == 0},
                          {"image1", pictures[0]},
                          {"image2", pictures[1]},
                          {"image3", pictures[2]},
                          {"image1c", "Picture of " + number(i)}});
            if (i % 4 == 0)
                for (int k = 1; k <= 3; ++k)
                    add("objectset", {{"serialno", i}, {"id", i}, {"desc", QStringLiteral("Piece %1.%2").arg(i).arg(k)},
                                      {"quantity", 1}, {"priceeach", wstest::money("2")}});
            if (i % 5 == 0)
                add("comparable", {{"serialno", i}, {"id", i}, {"print", true}, {"order", 1}, {"name", "Sale of " + number(i)},
                                   {"valuetype", "Auction"}, {"value", wstest::money("12")}});
        }
    }
    static QString number(int i) { return QStringLiteral("%1").arg(i, 2, 10, QChar('0')); }
};

class Formats : public ::testing::TestWithParam<char> {};

// The index entry of an object names the page its block starts on, and each
// further page of an object opens with its ID and type and "(continued)".
TEST_P(Formats, IndexNamesThePageEachObjectStartsOnAndItsFurtherPagesSayWhoseTheyAre)
{
    const char letter = GetParam();
    FormatHome home;
    home.prefs({{"report_f", QStringLiteral("Use Report Format %1").arg(QChar(letter).toUpper())}});
    struct Variant_ {
        const char *what;
        Variant variant;
        bool newPage;
    };
    for (const Variant_ &v : {Variant_{"continuous, with pictures", Variant::Images, false},
                              Variant_{"one a page, with pictures", Variant::Images, true},
                              Variant_{"continuous, without pictures", Variant::NoImages, false}}) {
        SCOPED_TRACE(v.what);
        home.prefs({{"p_newpage", v.newPage}});
        const std::vector<QString> text = pdfPages(home.print(v.variant));
        const int pages = int(text.size()) - 1;
        ASSERT_EQ(pages, home.var("_grandtotal"));
        int indexPage = 0;
        for (int p = pages; p >= 1 && !indexPage; --p)
            if (text[size_t(p)].contains("Indexhead"))
                indexPage = p;
        ASSERT_GT(indexPage, 0);
        int further = 0;
        for (int i = 1; i <= FormatHome::kObjects; ++i) {
            const QString n = FormatHome::number(i);
            const QRegularExpression id("\\bOBJ-" + n + "\\b");
            int start = 0;
            for (int p = 1; p < indexPage && !start; ++p)
                if (text[size_t(p)].contains(id))
                    start = p;
            ASSERT_GT(start, 0) << "object " << i;
            const auto entry = QRegularExpression("Entry " + n + "\\s+(\\d+)").match(text[size_t(indexPage)]);
            ASSERT_TRUE(entry.hasMatch()) << "object " << i;
            EXPECT_EQ(entry.captured(1).toInt(), start) << "object " << i;
            const QRegularExpression continued("ID: OBJ-" + n + "\\s+Type " + n + " \\(continued\\)");
            // What is the object's own: its lines, its first picture's caption, its end, and its set
            // lines and comparables in format K.
            const QRegularExpression own("Detail " + n + " line |Picture of " + n + "|End of ID OBJ-" + n + "|Piece " +
                                         QString::number(i) + "\\.|Sale of " + n);
            for (int p = start; p < indexPage; ++p) {
                const QString &page = text[size_t(p)];
                EXPECT_EQ(page.contains(continued), p != start && page.contains(own)) << "object " << i << ", page " << p;
                further += p != start && page.contains(own);
            }
        }
        EXPECT_GT(further, 0) << "some objects go on to further pages";
    }
}

INSTANTIATE_TEST_SUITE_P(AToK, Formats, ::testing::Values('a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'),
                         [](const auto &info) { return std::string(1, info.param); });

// A condensed format lists its objects as rows as low as their pictures,
// their amounts in a column headed by the valuations' names; format E lists
// the primary value alone.
TEST(Formats, CondensedRowsAreAsLowAsTheirPicturesWithTheValuationsNamedInTheHeading)
{
    struct Case {
        char letter;
        int rows; // at least, on the first page
        bool everyValuation;
    };
    // Thumbnails of 54 points in E to G, pictures of 81 in H and I, each row
    // with its dividing line, on some 590 points of body.
    const Case cases[] = {{'e', 9, false}, {'f', 9, true}, {'g', 9, true}, {'h', 6, true}, {'i', 6, true}};
    RunHome home;
    const QString picture = home.path("thumb.png");
    QImage(160, 120, QImage::Format_RGB32).save(picture);
    for (int i = 1; i <= 30; ++i)
        home.addObject(i, {{"id_own", QStringLiteral("ROW-%1").arg(i, 2, 10, QChar('0'))},
                           {"type", "A chair"},
                           {"descriptio", "Mahogany, on square legs.\r\nLate 18th century."},
                           {"material", "Mahogany and satinwood"},
                           {"category", "Furniture"},
                           {"value", wstest::money("1250")},
                           {"image1", picture}});
    home.prefs({{"use_number", true}, {"p_newpage", false}, {"appr_type", "Replacement Value-Comparable"}, {"use_val", true},
                {"use_val1", true}, {"val1", "Fair Market Value"}, {"p_qty", false}, {"use_endof", false}, {"use_line", true}});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.letter));
        home.prefs({{"report_f", QStringLiteral("Use Report Format %1").arg(QChar(c.letter).toUpper())}});
        const QString first = pdfPage(home.print(Variant::Images), 1);
        EXPECT_GE(int(first.count(QRegularExpression("\\bROW-\\d\\d\\b"))), c.rows) << first.toStdString();
        EXPECT_EQ(first.count("Replacement Value-Comparable"), 1) << "named once, in the heading";
        EXPECT_EQ(first.count("Fair Market Value"), c.everyValuation ? 1 : 0);
        EXPECT_TRUE(first.contains(QRegularExpression("ROW-01 .*\\$1,250\\.00"))) << "the amount on the row's first line";
        EXPECT_EQ(first.contains(QRegularExpression("\\$0\\.00")), c.everyValuation) << "the second valuation's amount";
    }
}

// Every layout the run queues compiles against the variables, cursors and
// routines of a run: a misspelt name would stop a user's report.
TEST(Layouts, EveryLayoutCompilesAgainstTheRun)
{
    RunHome home;
    home.objects(1);
    home.prefs({{"use_uspap", true}, {"use_cov_pg", true}, {"p_addendum", true}});
    home.texts({{"uspap", "Dear"}, {"cert", "I certify"}, {"scope", "Scope"}, {"privacy", "Private"}});
    reports::prepareRun(home.session);
    reports::titleprep(home.session);
    reports::titlerichtext(home.session);
    reports::transmittalprep(home.session);
    reports::certprep(home.session);
    reports::coverprep(home.session);
    reports::subcategorysummary(home.session);
    reports::buildComparableReport(home.session);
    reports::summaryprep(home.session);
    reports::tocentries(home.session, Variant::Images);
    home.session.setVar("lastrecno", 0); // the detail step's, taken as it queues
    QStringList names = reports::sectionLayoutNames() + reports::detailLayoutNames();
    EXPECT_EQ(names.size(), 63);
    names << "title" << "AppraisalReport";
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = reports::layoutPath(home.session, name);
        try {
            auto layout = std::make_shared<const platform::report::LayoutDef>(platform::report::loadLayout(file));
            platform::report::bindLayout(layout, home.session, platform::report::callbacks());
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    reports::finishRun(home.session);
}

// A title page holding an inventory of hundreds of rows takes a while to lay
// out in each pass: the status line says how far it has come, up to the end,
// and its last row is printed. A title page of a few lines says nothing.
TEST(Report, ALongTitlePageShowsHowFarItsLayoutHasCome)
{
    QString table = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Inventory\\par\n";
    for (int r = 1; r <= 400; ++r)
        table += QStringLiteral("\\trowd\\cellx1500\\cellx6000\\cellx9000\\intbl %1\\cell Row %1\\cell $%1.00\\cell\\row\n").arg(r);
    table += "\\pard End of the inventory\\par}";
    for (const bool longTable : {true, false}) {
        SCOPED_TRACE(longTable ? "a long table" : "a short title page");
        RunHome home;
        home.objects(1);
        home.prefs({{"use_title", true}, {"titlepg", longTable ? table : QStringLiteral("{\\rtf1 Appraisal\\par}")}});
        const QString pdf = home.print();
        // One rising run of figures each time the title page is laid out.
        std::vector<QList<int>> runs;
        for (const common::Message &m : home.messages.shown()) {
            const QRegularExpressionMatch at = QRegularExpression("^Creating title page\\.\\.\\. (\\d+)%$").match(m.text);
            if (!at.hasMatch())
                continue;
            EXPECT_EQ(m.kind, common::Kind::Status);
            const int percent = at.captured(1).toInt();
            if (runs.empty() || percent <= runs.back().back())
                runs.emplace_back();
            runs.back() << percent;
        }
        if (!longTable) {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        EXPECT_GE(runs.size(), 2u) << "the counting pass and the output pass";
        for (const QList<int> &run : runs) {
            EXPECT_EQ(run.back(), 100);
            EXPECT_GE(run.size(), 5) << "told on the way, not only at the end";
        }
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString all = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(all.contains("Row 400")) << "the table's last row";
        EXPECT_TRUE(all.contains("End of the inventory"));
    }
}

// The report's PDF says what it is, whose work and for whom, as pdfinfo
// (and every PDF reader's document properties) shows it.
TEST(Report, ThePdfNamesTheReportItsAppraiserAndItsClient)
{
    struct Case {
        const char *guards;
        bool titlePage;
        QString titlePageText;
        QString title; // what pdfinfo shows
    };
    const Case cases[] = {
        {"the title page's first line, merged", true,
         "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\par\\b Appraisal for <firstname> <lastname>\\b0\\par A second line\\par}",
         "Appraisal for Zoë Müller"},
        {"a plain title page", true, "\n  Contents of the Estate  \nMore", "Contents of the Estate"},
        {"no title page: the detail section's title", false, "{\\rtf1 Not printed\\par}", "Detailhead"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guards);
        RunHome home;
        home.objects(1);
        home.prefs({{"use_title", c.titlePage}, {"titlepg", c.titlePageText}, {"rep_title", "Detailhead"}});
        home.session.area("customer").replace(wstest::Row{{"firstname", QString("Zoë")}, {"lastname", QString("Müller")}});
        home.session.setVar("_appraisername", QString("Jane Appraiser"));
        const QString pdf = home.print();
        QProcess p;
        p.start("pdfinfo", {"-enc", "UTF-8", pdf});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        auto entry = [&](const char *key) {
            return QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(QLatin1String(key)),
                                      QRegularExpression::MultilineOption)
                .match(info)
                .captured(1)
                .trimmed();
        };
        EXPECT_EQ(entry("Title"), c.title) << info.toStdString();
        EXPECT_EQ(entry("Author"), "Jane Appraiser");
        EXPECT_EQ(entry("Subject"), "Zoë Müller");
        EXPECT_EQ(entry("Creator"), "Tavrell Ostrand Edition") << "what the writer said is kept";
        EXPECT_FALSE(entry("CreationDate").isEmpty());
        EXPECT_GE(entry("Pages").toInt(), 1) << "the file still reads whole";
    }
}

} // namespace
