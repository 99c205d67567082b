// The PDF output end to end: a job long enough to be written as several page
// ranges on workers and joined as they are painted, and one short enough for
// a single range; and the ways a job can fail, each leaving the folder as it
// found it.

#include "helpers.h"

#include "common/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sys/resource.h>

#include <csignal>
#include <optional>

namespace platform::report::testing {
namespace {

using Mode = Listener::Mode;

// Files a job may leave behind: the hidden names it writes under.
QStringList hiddenFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression("^\\."));
}

class PdfOutputTest : public ReportTest {
protected:
    // `rows` objects, each with a picture, printed one a page by an upright
    // layout, a sideways one and the upright one again, chained into one job.
    void makeReport(int rows)
    {
        for (int i = 0; i < 2; ++i) {
            // Noise, so the picture stays large once the writer compresses it.
            QImage picture(900, 675, QImage::Format_RGB32);
            QRandomGenerator rng(quint32(i + 7));
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, rng.generate() | 0xFF000000);
            ASSERT_TRUE(picture.save(path(QStringLiteral("picture%1.png").arg(i))));
        }
        std::vector<Row> data;
        for (int i = 1; i <= rows; ++i)
            data.push_back({{"id", i}, {"image1", path(QStringLiteral("picture%1.png").arg(i % 2))}});
        table("object", {FieldDef::integer("id"), FieldDef::character("image1", 200)}, data);
        const QString picture = "{\"type\": \"picture\", \"name\": \"picImage\", \"x\": 0, \"y\": 30, \"width\": 144, "
                                "\"height\": 108, \"path\": \"image1\"}";
        for (const char *name : {"Upright", "Sideways"}) {
            const QString bands = QStringLiteral("\"detail\": {\"height\": 160, \"newPage\": true, \"items\": [%1, %2]}")
                                      .arg(textItem("txtName", 0, 0, 300, 14,
                                                    QStringLiteral("'%1 object ' + ALLTRIM(STR(id))").arg(name)),
                                           picture);
            writeLayout(QString::fromLatin1(name).toLower(),
                        layout("object", bands,
                               QString::fromLatin1(name) == "Sideways" ? ", \"page\": {\"orientation\": \"landscape\"}" : ""));
        }
    }

    Listener::Options options(const QString &pdf) const
    {
        Listener::Options o = pdfOptions(pdf);
        o.document = {"Estate of Ann Client", "Jane Appraiser", "Ann Client"};
        return o;
    }

    void queueReport(Listener &out, bool close = true)
    {
        out.queue(path("reports/upright"), "nopageeject");
        out.queue(path("reports/sideways"), "nopageeject");
        out.queue(path("reports/upright"), close ? "" : "nopageeject");
    }

    // A file of the report's name that a failed job must leave as it was.
    QString olderFile(const QString &name)
    {
        const QString file = path(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the report written last week");
        return file;
    }

    void expectOlderFileKept(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the older file was removed";
        EXPECT_EQ(f.readAll(), "the report written last week");
        EXPECT_EQ(hiddenFiles(dir_.path()), QStringList()) << "temporary files were left behind";
    }
};

struct RangeCase {
    const char *name;
    const char *what;
    int rows;          // each of the three layouts prints a page a row
    int pagesExpected; // what the counting pass found, for ranges that shrink near the end; 0: not known
};

class PdfPages : public PdfOutputTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PdfPages, EveryPageComesInOrderWithItsSizePictureAndTextAndTheDocumentSaysWhatItIs)
{
    const RangeCase &c = GetParam();
    makeReport(c.rows);
    const QString pdf = path("report.pdf");
    {
        Listener::Options o = options(pdf);
        o.pagesExpected = c.pagesExpected;
        Listener out(Mode::Pdf, areas_, callbacks_, o);
        queueReport(out);
        out.run();
    }
    const int pages = 3 * c.rows;
    ASSERT_EQ(pdfPages(pdf), pages);
    const QString sizes = pdfTool("pdfinfo", {"-f", "1", "-l", QString::number(pages), pdf});
    for (int page = 1; page <= pages; ++page) {
        const bool sideways = page > c.rows && page <= 2 * c.rows;
        const int id = (page - 1) % c.rows + 1;
        const QString name = QStringLiteral("%1 object %2").arg(sideways ? "Sideways" : "Upright").arg(id);
        EXPECT_EQ(pdfLines(pdf, page).value(0), name) << "page " << page;
        const QRegularExpression size(
            QStringLiteral("^Page\\s+%1 size:\\s+%2 pts").arg(page).arg(sideways ? "792 x 612" : "612 x 792"),
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(sizes.contains(size)) << "page " << page << "\n" << sizes.toStdString();
    }

    // One picture a page, on its page.
    const QStringList images = pdfTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(images.size(), pages);
    for (int page = 1; page <= pages; ++page)
        EXPECT_EQ(images[page - 1].split(' ', Qt::SkipEmptyParts).value(0).toInt(), page);

    const QString info = pdfTool("pdfinfo", {"-enc", "UTF-8", pdf});
    for (const char *line : {"^Title:\\s+Estate of Ann Client$", "^Author:\\s+Jane Appraiser$", "^Subject:\\s+Ann Client$",
                             "^Creator:\\s+Tavrell Ostrand Edition$"})
        EXPECT_TRUE(info.contains(QRegularExpression(QString::fromLatin1(line), QRegularExpression::MultilineOption)))
            << line << "\n" << info.toStdString();

    // Every font the pages use is in the file.
    const QStringList fonts = pdfTool("pdffonts", {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$")))
            << "not embedded: " << font.toStdString();

    const QFile::Permissions kept =
        QFileInfo(pdf).permissions() & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther);
    EXPECT_EQ(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(hiddenFiles(dir_.path()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ranges, PdfPages,
                         ::testing::Values(RangeCase{"OneRange", "a report of a few pages, written as one range", 1, 0},
                                           RangeCase{"SeveralRanges",
                                                     "a report of many ranges, the page size changing inside ranges", 7, 0},
                                           RangeCase{"PagesKnown", "the pages known, the last ranges a page each", 7, 21},
                                           RangeCase{"PagesUnderestimated", "fewer pages expected than there are", 7, 5}),
                         [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// A job that fails, or is given up, after pages were handed to the workers.
TEST_F(PdfOutputTest, FailedOrAbandonedJobLeavesNoFileNoTemporaryFileAndAnOlderFileAsItWas)
{
    makeReport(7);
    const QString pdf = olderFile("report.pdf");

    SCOPED_TRACE("a layout fails after several ranges were handed out");
    writeLayout("failing", layout("object", QStringLiteral("\"detail\": {\"height\": 160, \"newPage\": true, \"items\": [%1]}")
                                                .arg(textItem("txtRatio", 0, 0, 200, 14, "STR(100 / (id - 7))"))));
    {
        Listener out(Mode::Pdf, areas_, callbacks_, options(pdf));
        out.queue(path("reports/upright"), "nopageeject");
        out.queue(path("reports/sideways"), "nopageeject");
        out.queue(path("reports/failing"));
        EXPECT_THROW(out.run(), LayoutError);
        EXPECT_FALSE(out.jobOpen());
    }
    expectOlderFileKept(pdf);

    SCOPED_TRACE("a job left open is given up when its listener goes");
    {
        Listener out(Mode::Pdf, areas_, callbacks_, options(pdf));
        queueReport(out, false);
        out.run();
        EXPECT_TRUE(out.jobOpen());
    }
    expectOlderFileKept(pdf);
}

// A write that the disk refuses fails the job on the calling thread, naming
// the report's file, whether a worker was writing a range or the ranges were
// being joined. The disk filling up is played by a limit on the size of any
// file this process writes.
struct WriteCase {
    const char *name;
    const char *what;
    int rows;
    rlim_t limit; // a range's file holds the two pictures once, about 0.5 MB; the joined file of 7 rows about 1.5 MB
};

class FailingWrite : public PdfOutputTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(FailingWrite, FailsTheJobNamingTheFileAndLeavesTheOlderFile)
{
    const WriteCase &c = GetParam();
    makeReport(c.rows);
    const QString pdf = olderFile("report.pdf");
    Listener::Options o = options(pdf);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the process
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = c.limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::optional<std::string> error;
    {
        Listener out(Mode::Pdf, areas_, callbacks_, o);
        queueReport(out);
        try {
            out.run();
        } catch (const common::Error &e) {
            error = e.what();
        }
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(error) << "the failed write went unnoticed";
    EXPECT_TRUE(QString::fromStdString(*error).startsWith("Cannot write the PDF file " + QDir::toNativeSeparators(pdf) + ": "))
        << *error;
    expectOlderFileKept(pdf);
}

INSTANTIATE_TEST_SUITE_P(Disk, FailingWrite,
                         ::testing::Values(WriteCase{"OneRange", "the one range of a short report is cut short", 1, 64 * 1024},
                                           WriteCase{"Range", "a range of a long report is cut short", 7, 64 * 1024},
                                           WriteCase{"Join", "the joined file is cut short", 7, 1024 * 1024}),
                         [](const ::testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace platform::report::testing
