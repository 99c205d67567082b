// The joiner of page ranges: parts as Qt's writer makes them are joined into
// one file that a strict reader takes whole, with every page in order; a part
// laid out in any other way is refused before anything of it is written, and
// then joined the general way after those taken.

#include "helpers.h"

#include "common/errors.h"
#include "platform/report/pdfjoin.h"
#include "platform/report/pdfmerge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace platform::report::testing {
namespace {

// Reads the file as a strict reader does: no guessing at a damaged table,
// every stream decoded. Returns its page count, or fails the test.
int strictPages(const QString &pdf)
{
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        q.setAttemptRecovery(false);
        q.processFile(QFile::encodeName(pdf).constData());
        QPDFWriter w(q);
        w.setOutputMemory();
        w.setDecodeLevel(qpdf_dl_all);
        w.write();
        EXPECT_FALSE(q.anyWarnings()) << pdf.toStdString();
        return int(QPDFPageDocumentHelper(q).getAllPages().size());
    } catch (const std::exception &e) {
        ADD_FAILURE() << pdf.toStdString() << ": " << e.what();
        return -1;
    }
}

class PdfJoinTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir_.filePath(name); }

    // A part as a range's worker writes it: `pages` pages of their own size,
    // each with its name and a picture, under a title that tries the reader.
    QString qtPart(const QString &name, const QStringList &pages, bool sideways = false)
    {
        const QString file = path(name);
        QPdfWriter writer(file);
        writer.setResolution(720);
        writer.setTitle(QStringLiteral("A (title) with \\ and ) 1 0 R"));
        writer.setCreator(QStringLiteral("Tavrell Ostrand Edition"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                         sideways ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QImage picture(120, 90, QImage::Format_RGB32);
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            picture.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
            painter.setFont(QFont(QStringLiteral("Arial"), 12));
            painter.drawText(720, 720, pages[i]);
            painter.drawImage(QRect(720, 1440, 1200, 900), picture);
        }
        painter.end();
        return file;
    }

    // Every page's first line, in order.
    QStringList firstLines(const QString &pdf)
    {
        QStringList lines;
        const int pages = strictPages(pdf);
        for (int page = 1; page <= pages; ++page)
            lines << pdfLines(pdf, page).value(0);
        return lines;
    }

    QTemporaryDir dir_;
};

TEST_F(PdfJoinTest, PartsOfQtsWriterAreJoinedWholeInOrderWithTheDocumentsInformation)
{
    const QStringList parts{qtPart("a.pdf", {"Page one", "Page two"}), qtPart("b.pdf", {"Page three"}, true),
                            qtPart("c.pdf", {"Page four", "Page five", "Page six"})};
    QFile out(path("joined.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfJoin join(out);
    for (const QString &part : parts)
        ASSERT_TRUE(join.append(part)) << part.toStdString();
    EXPECT_EQ(join.pages(), 6);
    join.finish({QStringLiteral("Estate of Ann Client (1 0 R)"), QStringLiteral("Jane Appraiser"), QString()});
    out.close();

    EXPECT_EQ(firstLines(out.fileName()),
              QStringList({"Page one", "Page two", "Page three", "Page four", "Page five", "Page six"}));
    const QString sizes = pdfTool("pdfinfo", {"-f", "1", "-l", "6", out.fileName()});
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page\\s+3 size:\\s+792 x 612"))) << sizes.toStdString();
    EXPECT_TRUE(sizes.contains(QRegularExpression("Page\\s+4 size:\\s+612 x 792"))) << sizes.toStdString();
    const QStringList images = pdfTool("pdfimages", {"-list", out.fileName()}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(images.size(), 6);
    const QString info = pdfTool("pdfinfo", {"-enc", "UTF-8", out.fileName()});
    for (const char *line : {"^Title:\\s+Estate of Ann Client \\(1 0 R\\)$", "^Author:\\s+Jane Appraiser$",
                             "^Creator:\\s+Tavrell Ostrand Edition$", "^Producer:\\s+Qt"})
        EXPECT_TRUE(info.contains(QRegularExpression(QString::fromLatin1(line), QRegularExpression::MultilineOption)))
            << line << "\n" << info.toStdString();
    EXPECT_FALSE(info.contains("Subject:")) << "an empty subject is left out";
}

// A part made by hand: `objects` numbered from 1, then the table and a trailer
// with `trailer` inside it.
QByteArray handMade(const std::vector<QByteArray> &objects, const QByteArray &trailer = "/Root 1 0 R",
                    int generation = 0)
{
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> at;
    for (size_t i = 0; i < objects.size(); ++i) {
        at.push_back(pdf.size());
        pdf += QByteArray::number(qsizetype(i + 1)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qsizetype(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype offset : at)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + ' ' +
               QByteArray::number(generation).rightJustified(5, '0') + " n \n";
    pdf += "trailer\n<<\n/Size " + QByteArray::number(qsizetype(objects.size() + 1)) + "\n" + trailer +
           "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

QByteArray stream(const QByteArray &bytes)
{
    return "<< /Length " + QByteArray::number(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

// A page the way Qt writes one, with a content stream that holds what looks
// like references and object ends, and a dictionary with a string that does.
std::vector<QByteArray> onePage(const QByteArray &text)
{
    const QByteArray content = "BT /F1 12 Tf 72 700 Td (" + text + ") Tj ET\n% 1 0 R endobj 4 0 obj\n";
    return {"<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R\n"
            "/Resources << /Font << /F1 5 0 R >> >> /PieceInfo << /Note (a \\) 2 0 R \\( string) >> >>",
            stream(content),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
}

struct RefusedCase {
    const char *name;
    QByteArray part;
};

std::vector<RefusedCase> refusedCases()
{
    std::vector<RefusedCase> cases;
    cases.push_back({"NotAPdf", "hello, this is no PDF at all but it is long enough"});
    const QByteArray whole = handMade(onePage("Hand made"));
    cases.push_back({"CutShort", whole.left(whole.size() * 2 / 3)});
    auto with = [](int object, const QByteArray &body) {
        std::vector<QByteArray> objects = onePage("Hand made");
        objects[size_t(object - 1)] = body;
        return handMade(objects);
    };
    cases.push_back({"CatalogWithMore", with(1, "<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /r >>] >> >>")});
    cases.push_back({"PagesPassOnABox", with(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 612 792] >>")});
    cases.push_back({"NestedPageTree", with(3, "<< /Type /Pages /Parent 2 0 R /Kids [] /Count 0 >>")});
    cases.push_back({"MissingObject", with(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Widths 9 0 R >>")});
    cases.push_back({"UnendedStream", with(4, "<< /Length 5 >>\nstream\nhello")});
    cases.push_back({"UnclosedString", with(5, "<< /Type /Font /Name (never closed >>")});
    cases.push_back({"DeeplyNested", with(3, "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /A " + QByteArray(5000, '[') +
                                                 QByteArray(5000, ']') + " >>")});
    cases.push_back({"Encrypted", handMade(onePage("Hand made"), "/Root 1 0 R\n/Encrypt 5 0 R")});
    cases.push_back({"OldGeneration", handMade(onePage("Hand made"), "/Root 1 0 R", 1)});
    QByteArray shifted = whole;
    shifted.insert(shifted.indexOf("2 0 obj"), "   "); // the table now points a little before objects 2 on
    cases.push_back({"TableOff", shifted});
    return cases;
}

class Refused : public PdfJoinTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, WritesNothingOfThePartAndTheNextIsJoinedAsIfItWereNot)
{
    QFile out(path("joined.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfJoin join(out);
    ASSERT_TRUE(join.append(handMade(onePage("First part"))));
    out.flush();
    const qint64 before = out.size();
    EXPECT_FALSE(join.append(GetParam().part));
    out.flush();
    EXPECT_EQ(out.size(), before);
    ASSERT_TRUE(join.append(qtPart("after.pdf", {"After the refused part"})));
    join.finish({QStringLiteral("Joined"), {}, {}});
    out.close();
    EXPECT_EQ(firstLines(out.fileName()), QStringList({"First part", "After the refused part"}));
}

INSTANTIATE_TEST_SUITE_P(Parts, Refused, ::testing::ValuesIn(refusedCases()),
                         [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(PdfJoinTest, PartsOfItsOwnKindMadeByHandAreRenumberedWithoutTouchingStringsOrStreams)
{
    QFile out(path("joined.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfJoin join(out);
    ASSERT_TRUE(join.append(qtPart("first.pdf", {"From Qt"})));
    ASSERT_TRUE(join.append(handMade(onePage("By hand"))));
    join.finish({QStringLiteral("Joined"), {}, {}});
    out.close();
    EXPECT_EQ(firstLines(out.fileName()), QStringList({"From Qt", "By hand"}));
    QFile joined(out.fileName());
    ASSERT_TRUE(joined.open(QIODevice::ReadOnly));
    const QByteArray bytes = joined.readAll();
    EXPECT_TRUE(bytes.contains("(a \\) 2 0 R \\( string)")) << "a string was changed";
    EXPECT_TRUE(bytes.contains("% 1 0 R endobj 4 0 obj\n")) << "a stream was changed";
}

TEST_F(PdfJoinTest, RefusedPartsAreJoinedTheGeneralWayAfterThoseTaken)
{
    std::vector<QByteArray> labelled = onePage("Labelled by hand");
    labelled[0] = "<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /r >>] >> >>";
    QFile refusedFile(path("refused.pdf"));
    ASSERT_TRUE(refusedFile.open(QIODevice::WriteOnly));
    refusedFile.write(handMade(labelled));
    refusedFile.close();
    const QStringList refused{refusedFile.fileName(), qtPart("later.pdf", {"Later, from Qt"})};

    struct Case {
        const char *what;
        bool anyTaken;
        QStringList pages;
    };
    for (const Case &c : {Case{"parts were taken before the refusal", true, {"Taken", "Labelled by hand", "Later, from Qt"}},
                          Case{"the first part was refused", false, {"Labelled by hand", "Later, from Qt"}}}) {
        SCOPED_TRACE(c.what);
        QFile joinedFile(path("joined.pdf"));
        ASSERT_TRUE(joinedFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        PdfJoin join(joinedFile);
        if (c.anyTaken)
            ASSERT_TRUE(join.append(qtPart("taken.pdf", {"Taken"})));
        ASSERT_FALSE(join.append(handMade(labelled)));
        QFile out(path("merged.pdf"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        mergeRefusedParts(join, joinedFile, refused, out, {QStringLiteral("Merged"), QStringLiteral("Jane Appraiser"), {}});
        out.close();
        EXPECT_EQ(firstLines(out.fileName()), c.pages);
        EXPECT_TRUE(pdfTool("pdfinfo", {out.fileName()}).contains(QRegularExpression("Author:\\s+Jane Appraiser")));
    }
}

TEST_F(PdfJoinTest, NothingJoinedIsNoDocument)
{
    QFile out(path("joined.pdf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfJoin join(out);
    EXPECT_FALSE(join.append(QByteArray("%PDF-1.4 and nothing else that a PDF needs")));
    EXPECT_THROW(join.finish({QStringLiteral("Empty"), {}, {}}), common::Error);
    EXPECT_THROW(join.append(path("no such part.pdf")), common::Error);
}

} // namespace
} // namespace platform::report::testing
