// Pictures decoded ahead of the painter: pages painted in their order, each
// with its own pictures, the decodes started the bounded number of pages in
// front, and the same picture data in every output written.

#include "helpers.h"

#include "platform/report/decodeahead.h"
#include "platform/report/paint.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>

#include <cstdlib>
#include <numeric>
#include <stdexcept>

namespace platform::report::testing {
namespace {

using Mode = Listener::Mode;

// A distinct colour for each of up to 40 pictures, far enough apart that
// JPEG-compressed copies in a PDF still tell them apart.
QColor colourOf(int i)
{
    return QColor::fromHsv((i * 9) % 360, 255, 220).toRgb();
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 14 && std::abs(a.green() - b.green()) <= 14 && std::abs(a.blue() - b.blue()) <= 14;
}

class PicturesAhead : public ReportTest {
protected:
    // picture<i>.png, a 64 by 48 picture of colourOf(i).
    QString picture(int i)
    {
        const QString file = path(QStringLiteral("picture%1.png").arg(i));
        if (!QFile::exists(file)) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(colourOf(i));
            EXPECT_TRUE(image.save(file));
        }
        return file;
    }
};

// --- the pipeline alone --------------------------------------------------------------

struct WindowCase {
    const char *what;
    int pages;      // pages added
    int maxPages;   // the limits
    int maxPictures; // the pixel bound, in pictures of the frame's size
};

class DecodeAheadWindow : public PicturesAhead, public ::testing::WithParamInterface<WindowCase> {};

// One picture a page, each page's its own, in a one-inch frame.
Page pageWithPicture(const QString &file, int number)
{
    Page page;
    page.number = number;
    page.size = QSizeF(8.5 * kUnitsPerInch, 11 * kUnitsPerInch);
    DrawOp op;
    op.kind = DrawOp::Picture;
    op.rect = QRectF(kUnitsPerInch, kUnitsPerInch, kUnitsPerInch, kUnitsPerInch);
    op.text = file;
    page.ops.push_back(op);
    return page;
}

TEST_P(DecodeAheadWindow, PaintsEveryPageInOrderWithItsOwnPictureDecodedAhead)
{
    const WindowCase &c = GetParam();
    constexpr double dpi = 48; // a 48 by 48 frame, smaller than the picture
    PictureCache cache;
    const int64_t frameBytes = 48 * 48 * 4;
    DecodeAhead::Limits limits;
    limits.pages = c.maxPages;
    limits.bytes = c.maxPictures * frameBytes;
    // Pages the pictures are decoded ahead for: as many as the limits allow.
    const int ahead = std::max(1, std::min(c.maxPages, c.maxPictures));

    std::vector<int> painted;
    int added = 0;
    DecodeAhead pipeline(cache, dpi, [&](const Page &page) {
        // Decoding started for this page and the pages behind it, up to the bound.
        const int waiting = std::min(added - int(painted.size()), ahead + 1);
        EXPECT_EQ(cache.pendingBytes(), waiting * frameBytes) << "page " << page.number << " of " << added;
        painted.push_back(page.number);
        const auto requests = pictureRequests(page, dpi);
        ASSERT_EQ(requests.size(), 1u);
        const QImage image = cache.get(requests[0].path, requests[0].frame, requests[0].scaling);
        ASSERT_EQ(image.size(), QSize(48, 36));
        EXPECT_EQ(image.pixelColor(24, 18), colourOf(page.number)) << "page " << page.number;
    }, limits);
    for (int i = 0; i < c.pages; ++i) {
        ++added;
        pipeline.add(pageWithPicture(picture(i), i));
        EXPECT_LE(pipeline.held(), c.maxPages);
    }
    pipeline.finish();
    std::vector<int> order(c.pages);
    std::iota(order.begin(), order.end(), 0);
    EXPECT_EQ(painted, order);
    EXPECT_EQ(cache.decodes(), c.pages);
    EXPECT_EQ(cache.pendingBytes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, DecodeAheadWindow,
                         ::testing::Values(WindowCase{"pages_bound", 30, 4, 100},
                                           WindowCase{"pixels_bound", 30, 24, 3},
                                           WindowCase{"one_page_at_a_time", 5, 1, 100},
                                           WindowCase{"fewer_pages_than_the_window", 3, 24, 100}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST_F(PicturesAhead, PagesLeftUnpaintedGiveTheirDecodesBack)
{
    PictureCache cache;
    {
        DecodeAhead pipeline(cache, 48, [](const Page &) {});
        for (int i = 0; i < 3; ++i)
            pipeline.add(pageWithPicture(picture(i), i));
        EXPECT_GT(cache.pendingBytes(), 0);
    } // abandoned, as a failed job is
    EXPECT_EQ(cache.pendingBytes(), 0);

    // A page that fails to paint stops the output; nothing it started is kept waiting.
    {
        DecodeAhead::Limits limits;
        limits.pages = 2;
        int painted = 0;
        DecodeAhead pipeline(cache, 48, [&](const Page &) {
            if (++painted == 2)
                throw std::runtime_error("the printer refused a new page");
        }, limits);
        EXPECT_THROW(
            {
                for (int i = 3; i < 10; ++i)
                    pipeline.add(pageWithPicture(picture(i), i));
            },
            std::runtime_error);
        EXPECT_EQ(painted, 2);
    }
    EXPECT_EQ(cache.pendingBytes(), 0);
}

// --- through the listener ------------------------------------------------------------

// Image files pdfimages writes for `pdf` (`-png`: decoded; `-all`: as stored),
// in page order.
QStringList extractImages(const QString &pdf, const QString &folder, const char *how)
{
    QDir().mkpath(folder);
    QProcess p;
    p.start("pdfimages", {how, "-p", pdf, folder + "/img"});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (QString &f : files)
        f = folder + '/' + f;
    return files;
}

struct OutputCase {
    const char *what;
    Mode mode;
};

class PicturesAheadOutput : public PicturesAhead, public ::testing::WithParamInterface<OutputCase> {
protected:
    static constexpr int kRows = 40; // more pages than the pipeline holds

    void SetUp() override
    {
        std::vector<Row> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back({{"id", i}, {"image1", picture(i)}});
        table("object", {FieldDef::integer("id"), FieldDef::character("image1", 200)}, rows);
        // One row a page.
        writeLayout("pictures", layout("object", QStringLiteral("\"detail\": {\"height\": 600, \"items\": [%1, "
                                                                "{\"type\": \"picture\", \"name\": \"picImage\", \"x\": 100,"
                                                                " \"y\": 20, \"width\": 144, \"height\": 108, \"path\": \"image1\"}]}")
                                                     .arg(textItem("txtId", 0, 0, 90, 14, "STR(id)"))));
    }

    // The report's PDF, written by the output under test.
    QString print(const QString &name)
    {
        const QString pdf = path(name);
        Listener::Options o = pdfOptions(pdf);
        o.printPrompt = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        Listener l(GetParam().mode, areas_, callbacks_, o);
        l.queue(path("reports/pictures"));
        l.run();
        return pdf;
    }
};

TEST_P(PicturesAheadOutput, EveryPagePrintsItsOwnPictureAndEveryRunTheSameData)
{
    const QString first = print("first.pdf");
    ASSERT_EQ(pdfPages(first), kRows);
    const QStringList decoded = extractImages(first, path("decoded"), "-png");
    ASSERT_EQ(decoded.size(), kRows);
    for (int i = 0; i < kRows; ++i) {
        EXPECT_TRUE(decoded[i].contains(QStringLiteral("-%1-").arg(i + 1, 3, 10, QChar('0')))) << decoded[i].toStdString();
        const QImage image(decoded[i]);
        ASSERT_FALSE(image.isNull()) << decoded[i].toStdString();
        EXPECT_TRUE(near(image.pixelColor(image.width() / 2, image.height() / 2), colourOf(i)))
            << "page " << i + 1 << " shows " << image.pixelColor(image.width() / 2, image.height() / 2).name().toStdString();
    }

    // Decoding ahead on many threads changes nothing in what is written.
    const QString second = print("second.pdf");
    const QStringList a = extractImages(first, path("stored1"), "-all");
    const QStringList b = extractImages(second, path("stored2"), "-all");
    ASSERT_EQ(a.size(), kRows);
    ASSERT_EQ(b.size(), kRows);
    for (int i = 0; i < kRows; ++i) {
        QFile fa(a[i]), fb(b[i]);
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        EXPECT_EQ(fa.readAll(), fb.readAll()) << "picture of page " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PicturesAheadOutput,
                         ::testing::Values(OutputCase{"pdf", Mode::Pdf}, OutputCase{"printer", Mode::Printer}),
                         [](const auto &info) { return std::string(info.param.what); });

} // namespace
} // namespace platform::report::testing
