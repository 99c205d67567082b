// The layout runner as an author uses it: a fresh data folder with the
// sample appraisal, a layout file, the PDF read back with poppler's tools.

#include "datafolder.h"

#include "platform/dbf/table.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class PrintReport : public ::testing::Test {
protected:
    void SetUp() override { home.firstRun(); }

    QString writeLayout(const QString &name, const QByteArray &json)
    {
        const QString file = home.path(name + ".tvl");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return file;
    }

    Outcome print(const QString &layout, const QString &pdf)
    {
        return run(QStringLiteral(TAVRELL_PRINTREPORT),
                   {"--data", home.session.datafolder(), "--appraisal", "sample", "--layout", layout, "--pdf", pdf});
    }

    int errorRows()
    {
        const QString file = store::tablePath(home.data("sharedfiles"), "errorlog");
        if (!QFileInfo::exists(file))
            return 0;
        return int(platform::dbf::Table::open(file, platform::dbf::OpenMode::ReadOnly)->recordCount());
    }

    testsupport::ScratchHome home;
};

const char *const kObjects = R"j({"format": "tavrell-layout", "version": 1, "cursor": "object",
  "bands": {
    "pageHeader": {"height": 20, "items": [{"type": "text", "name": "txtHead", "x": 0, "y": 0, "width": 300, "height": 14,
      "expr": "'Objects of the appraisal on ' + DTOC(_alt_date) + ', page ' + ALLTRIM(STR(PAGENO())) + ' of ' + ALLTRIM(STR(_grandtotal))", "font": {"face": "Arial", "size": 10}}]},
    "detail": {"height": 60, "items": [
      {"type": "text", "name": "txtTitle", "x": 0, "y": 0, "width": 300, "height": 14, "expr": "'Object ' + ALLTRIM(STR(id))",
       "font": {"face": "Arial", "size": 10}},
      {"type": "picture", "name": "picGone", "x": 320, "y": 0, "width": 72, "height": 54, "path": "'/nowhere/gone.jpg'",
       "printWhen": "RECNO() = 1"}]}}})j";

TEST_F(PrintReport, PrintsALayoutOverTheSampleToAPdfAndLogsAMissingPictureOnce)
{
    const QString pdf = home.path("objects.pdf");
    const int before = errorRows();
    const Outcome r = print(writeLayout("objects", kObjects), pdf);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Outcome info = run("pdfinfo", {pdf});
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("Pages:")) << info.out.toStdString();
    const Outcome text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.out.contains("Objects of the appraisal on ")) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Object 1")) << text.out.toStdString();
    // The missing picture: one row in the error log, and the placeholder printed in its frame.
    EXPECT_EQ(errorRows(), before + 1);
    const Outcome images = run("pdfimages", {"-list", pdf});
    EXPECT_GE(images.out.split('\n', Qt::SkipEmptyParts).size() - 2, 1) << images.out.toStdString();
}

TEST_F(PrintReport, ABadLayoutOrCommandLineEndsWithTheErrorAndNoPdf)
{
    struct Case {
        const char *what;
        QStringList args; // "LAYOUT" and "PDF" stand for the files
        int status;
        const char *message;
    };
    const QString bad = writeLayout("bad", QByteArray(kObjects).replace("STR(id)", "NOSUCH(id)"));
    const QString elsewhere =
        writeLayout("elsewhere", QByteArray(kObjects).replace("\"cursor\": \"object\"", "\"cursor\": \"nosuch\""));
    const QString pdf = home.path("bad.pdf");
    const Case cases[] = {
        {"an unknown function", {"--data", "DATA", "--layout", bad, "--pdf", pdf}, 1, "Report layout \"bad\", detail band item \"txtTitle\""},
        {"no such appraisal", {"--data", "DATA", "--appraisal", "nosuch", "--layout", bad, "--pdf", pdf}, 1, "There is no appraisal \"nosuch\""},
        {"a missing layout", {"--data", "DATA", "--layout", home.path("none.tvl"), "--pdf", pdf}, 1, "cannot be read"},
        {"no PDF named", {"--data", "DATA", "--layout", bad}, 2, "--pdf is missing"},
        {"a cursor no run builds", {"--data", "DATA", "--layout", elsewhere, "--pdf", pdf}, 1,
         "Report layout \"elsewhere\" prints the cursor \"nosuch\", which is neither a table of the appraisal nor one "
         "the report run builds (titlesummary, tocentries, "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList args = c.args;
        args.replaceInStrings("DATA", home.session.datafolder());
        const Outcome r = run(QStringLiteral(TAVRELL_PRINTREPORT), args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

// The whole report of the sample, as the Create Report tab prints it:
// every page numbered against the total the counting pass found.
TEST_F(PrintReport, PrintsTheWholeAppraisalReportWithAndWithoutPictures)
{
    for (const char *kind : {"full", "noimages"}) {
        SCOPED_TRACE(kind);
        const QString pdf = home.path(QStringLiteral("report-%1.pdf").arg(kind));
        const Outcome r = run(QStringLiteral(TAVRELL_PRINTREPORT),
                              {"--data", home.session.datafolder(), "--appraisal", "sample", "--report", kind, "--pdf", pdf});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const Outcome info = run("pdfinfo", {pdf});
        const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
        const int pages = pagesLine.match(info.out).captured(1).toInt();
        ASSERT_GT(pages, 3) << info.out.toStdString();
        for (int p = 1; p <= pages; ++p) {
            const Outcome page = run("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
            EXPECT_TRUE(page.out.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages)))
                << "page " << p << ":\n" << page.out.toStdString();
        }
    }
    const Outcome r = run(QStringLiteral(TAVRELL_PRINTREPORT),
                          {"--data", home.session.datafolder(), "--report", "some", "--pdf", home.path("x.pdf")});
    EXPECT_EQ(r.status, 2);
}

// The appraisal's report font reaches the paper as it does when the program
// opens the appraisal, whatever face the layouts were saved with.
TEST_F(PrintReport, TheWholeReportPrintsInTheAppraisalsReportFont)
{
    {
        auto prefs = platform::dbf::Table::open(store::tablePath(home.data("sample"), "preferences"),
                                                platform::dbf::OpenMode::Exclusive);
        ASSERT_GE(prefs->recordCount(), 1u);
        prefs->setValue(1, "rep_font", QStringLiteral("DejaVu Serif"));
    }
    const QString pdf = home.path("report-font.pdf");
    const Outcome r = run(QStringLiteral(TAVRELL_PRINTREPORT),
                          {"--data", home.session.datafolder(), "--appraisal", "sample", "--report", "full", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Outcome fonts = run("pdffonts", {pdf});
    ASSERT_EQ(fonts.status, 0) << fonts.err.toStdString();
    EXPECT_TRUE(fonts.out.contains(QStringLiteral("DejaVuSerif"))) << fonts.out.toStdString();
}

// A damaged title page (its cell edges going backwards, cut off inside its
// row) prints what could be read of it, and the rest of the report after it.
TEST_F(PrintReport, TheWholeReportWithADamagedTitlePageEndsCleanly)
{
    {
        auto prefs = platform::dbf::Table::open(store::tablePath(home.data("sample"), "preferences"),
                                                platform::dbf::OpenMode::Exclusive);
        ASSERT_GE(prefs->recordCount(), 1u);
        prefs->setValue(1, "titlepg", QStringLiteral("{\\rtf\\cellx200\\cellx40\\cell\\cell\\\\"));
        prefs->setValue(1, "use_title", true);
    }
    const QString pdf = home.path("report-damaged-title.pdf");
    QProcess p;
    p.start(QStringLiteral(TAVRELL_PRINTREPORT),
            {"--data", home.session.datafolder(), "--appraisal", "sample", "--report", "full", "--pdf", pdf});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << err.toStdString();
    ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
    const QString text = run("pdftotext", {pdf, "-"}).out;
    EXPECT_TRUE(text.contains("Dear Mrs. Ellison")) << text.toStdString();
    EXPECT_TRUE(text.contains("I certify that")) << text.toStdString();
}

} // namespace

namespace {

// What proves that a shipped layout printed what the report's run gives it:
// a text of the sample's appraisal on its pages (a regular expression).
struct Shipped {
    const char *layout; // a name, or a pattern of names
    const char *shows;
    const char *section;
};

const Shipped kShipped[] = {
    {"^[a-dj-k]-(one|cont)(-image)?$", "Replacement Value: \\$18,500\\.00", "an object detail format: the first object's value"},
    {"^[e-i]-(one|cont)(-image)?$", "Replacement Value[\\s\\S]*\\$18,500\\.00",
     "a condensed format: the valuation named in the heading, the first object's amount in its row"},
    {"^objectdetail[12]-working$", "Working Copy: Ellison Residence", "the working copy"},
    {"^objectdetailsinglecat(image)?[12]$", "Schedule of Property: Art\\b", "one category: the first object's"},
    {"^objectdetailsinglesubcat(image)?[12]$", "Schedule of Property: American", "one subcategory: the first object's"},
    {"^title$", "Insurance Appraisal", "the title page the appraiser designed"},
    {"^toc$", "Certification\\s+\\d+", "the contents, with the pages the report's count found"},
    {"^uspap$", "Dear Mrs\\. Ellison", "the merged letter of transmittal"},
    {"^cert$", "I certify that", "the certification"},
    {"^additional-appraisers$", "Additional Appraisers", "the additional appraisers"},
    {"^cover$", "Each object was inspected", "the scope of work"},
    {"^value_summary$", "Summary of Values", "the value summary"},
    {"^summary-by-category$", "Art\\s+2\\s+\\$21,700\\.00", "the totals by category"},
    {"^summary-by-category-sub$", "Total Art", "the totals by category and subcategory"},
    {"^summary-by-subcategory$", "English\\s+1", "the totals by subcategory"},
    {"^comparables(-image)?$", "\\$11,000\\.00\\s*\\n[^\\n]*Auction result", "the comparables marked for printing"},
    {"^setdetail$", "Teapot", "the set lines"},
    {"^image-summary1?$", "Further Photographs", "the appraisal's pictures"},
    {"^addendum-images$", "Marks and Labels", "the addendum pictures"},
    {"^glossary(preview)?$", "Craquelure", "the glossary"},
    {"^maker(preview)?$", "Eliza M\\. Carrow", "the artists and makers"},
    {"^summary$", "Confidentiality", "the addendum texts"},
    {"^index$", "Federal chest of drawers\\s+\\d+", "the index the detail section's count recorded"},
};

// Every layout the installation ships in the data folder, printed alone.
TEST_F(PrintReport, EveryShippedLayoutPrintsAloneWithWhatTheReportRunGivesIt)
{
    const QDir reports(home.data("reports"));
    const QStringList files = reports.entryList({"*.tvl"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        SCOPED_TRACE(name.toStdString());
        const Shipped *shipped = nullptr;
        for (const Shipped &s : kShipped)
            if (QRegularExpression(QString::fromLatin1(s.layout)).match(name).hasMatch())
                shipped = &s;
        ASSERT_NE(shipped, nullptr) << "a shipped layout with no case here: say what it must show";
        SCOPED_TRACE(shipped->section);
        const QString pdf = home.path(name + ".pdf");
        const Outcome r = print(reports.filePath(file), pdf);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString text = run("pdftotext", {"-layout", pdf, "-"}).out;
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(shipped->shows)).match(text).hasMatch()) << text.toStdString();
        // Its pages are counted among themselves.
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {pdf}).out).captured(1).toInt();
        const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("Page 1 of (\\d+)")).match(text);
        if (total.hasMatch())
            EXPECT_EQ(total.captured(1).toInt(), pages);
    }
}

} // namespace
