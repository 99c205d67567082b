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
    const QString pdf = home.path("bad.pdf");
    const Case cases[] = {
        {"an unknown function", {"--data", "DATA", "--layout", bad, "--pdf", pdf}, 1, "Report layout \"bad\", detail band item \"txtTitle\""},
        {"no such appraisal", {"--data", "DATA", "--appraisal", "nosuch", "--layout", bad, "--pdf", pdf}, 1, "There is no appraisal \"nosuch\""},
        {"a missing layout", {"--data", "DATA", "--layout", home.path("none.tvl"), "--pdf", pdf}, 1, "cannot be read"},
        {"no PDF named", {"--data", "DATA", "--layout", bad}, 2, "--pdf is missing"},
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

} // namespace
