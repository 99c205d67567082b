// The rich-text layer: what a title page in RTF reads to, that writing it
// back loses nothing, that another RTF reader gets the same text from what we
// write, and that damaged or hostile texts end cleanly.

#include "platform/rtf/rtf.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

// Messages show texts as texts.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace platform::rtf {
namespace {

QByteArray pngHex(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data.toHex();
}

// One line per paragraph: its alignment, then each run with its format, and
// each picture with its size in the document.
QStringList describe(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        QString line = (a & Qt::AlignHCenter) ? "center:" : (a & Qt::AlignRight) ? "right:" : "left:";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            if (cf.isImageFormat()) {
                const QTextImageFormat img = cf.toImageFormat();
                const QImage pixels = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
                line += QStringLiteral(" [picture %1x%2 of %3x%4]").arg(img.width()).arg(img.height()).arg(pixels.width()).arg(pixels.height());
                continue;
            }
            QString style;
            if (cf.fontWeight() >= QFont::Bold)
                style += 'b';
            if (cf.fontItalic())
                style += 'i';
            if (cf.fontUnderline())
                style += 'u';
            const QString color = cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color().name() : "auto";
            line += QStringLiteral(" [%1|%2 %3|%4|%5]")
                        .arg(f.text(), cf.fontFamilies().toStringList().value(0))
                        .arg(cf.fontPointSize())
                        .arg(style, color);
        }
        out << line;
    }
    return out;
}

// A title page as a word processor saves it: two fonts, a colour, centred
// and right-aligned paragraphs, a picture and the characters that need escapes.
QByteArray titlePage()
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fprq2 Times New Roman;}}\n"
           "{\\colortbl ;\\red31\\green73\\blue125;}\n"
           "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\n"
           "\\pard\\qc\\f1\\fs48\\b\\cf1 Appraisal of Personal Property\\cf0\\b0\\par\n"
           "\\pard\\qc\\fs24\\i Prepared for Ren\\'e9e Ostrand\\i0\\par\n"
           "\\pard\\qr\\f0\\fs20 Value \\u8364? 12,500 \\ul {brace}\\ulnone  \\{ \\} \\\\ end\\par\n"
           "\\pard\\qc{\\*\\shppict{\\pict\\pngblip\\picw8\\pich6\\picwgoal1440\\pichgoal1080 " +
           pngHex(8, 6, Qt::red) +
           "}}{\\nonshppict{\\pict\\wmetafile8\\picw8\\pich6 0100090000}}\\par\n"
           "\\pard Line one\\line line two\\tab tabbed\\par\n"
           "}\n";
}

TEST(Rtf, ATitlePageReadsToItsTextFormatsAndPictureAndWritesBackTheSame)
{
    QTextDocument doc;
    const ReadResult r = read(titlePage(), doc);
    EXPECT_TRUE(r.complete) << r.problem.toStdString();
    EXPECT_EQ(r.pictures, 1);
    EXPECT_EQ(r.skippedPictures, 0); // the metafile beside the PNG is Word's copy for old readers, not read at all
    const QStringList expected = {
        "center: [Appraisal of Personal Property|Times New Roman 24|b|#1f497d]",
        "center: [Prepared for Renée Ostrand|Times New Roman 12|i|auto]",
        "right: [Value € 12,500 |Arial 10||auto] [brace|Arial 10|u|auto] [ { } \\ end|Arial 10||auto]",
        "center: [picture 96x72 of 8x6]", // one inch by three quarters: goal sizes in twips
        QString("left: [Line one\u2028line two\ttabbed|Arial 10||auto]"),
    };
    EXPECT_EQ(describe(doc), expected);

    const QByteArray written = write(doc);
    QTextDocument again;
    const ReadResult r2 = read(written, again);
    EXPECT_TRUE(r2.complete) << r2.problem.toStdString();
    EXPECT_EQ(describe(again), expected) << written.toStdString();
    // Characters outside plain ASCII go as escapes, so the file is plain ASCII.
    for (char c : written)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << written.toStdString();
    EXPECT_TRUE(written.contains("\\'e9")); // é of Windows-1252
    EXPECT_TRUE(written.contains("\\'80")); // so is the euro sign
}

TEST(Rtf, AnotherReaderGetsTheSameTextFromWhatWeWrite)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument doc;
    read(titlePage(), doc);
    QTextCursor(&doc).insertText(QString::fromUtf8("Ω ≠ ∑ "), QTextCharFormat()); // outside Windows-1252: \uN?
    QTemporaryDir dir;
    QFile file(dir.filePath("title.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(write(doc));
    file.close();
    QProcess p;
    p.setWorkingDirectory(dir.path()); // it writes the pictures it finds where it runs
    // Its HTML names every character, where its plain text would fall back to Latin-1.
    p.start(unrtf, {"--html", file.fileName()});
    ASSERT_TRUE(p.waitForFinished(30000));
    QTextDocument html;
    html.setHtml(QString::fromUtf8(p.readAllStandardOutput()));
    const QString out = html.toPlainText();
    for (const char *text : {"Ω ≠ ∑ Appraisal of Personal Property", "Prepared for Renée Ostrand", "Value € 12,500 brace { } \\ end",
                             "Line one"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(text))) << text << "\n" << out.toStdString();
}

TEST(Rtf, EscapedTextStaysTextWhateverItHolds)
{
    const QString client = QString::fromUtf8("Smith {Jr.} \\ Söhne\nRoom 5 \\par {\\b not bold}");
    QTextDocument doc;
    read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Client: " + escape(client) + "}", doc);
    EXPECT_EQ(doc.toPlainText(), "Client: " + client); // the line break came as \\line, and reads as one
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(Rtf, DamagedAndHostileTextsEndCleanly)
{
    struct Case {
        const char *what;
        QByteArray text;
        bool complete;
        QString plain; // what was read
        const char *problem;
    };
    const Case cases[] = {
        {"cut off in a group", "{\\rtf1\\ansi Kept text {\\b bold", false, "Kept text bold", "ends before"},
        {"a closing brace too many", "{\\rtf1 One}} Two", true, "One", ""},
        {"nested past the limit", "{\\rtf1 Start" + QByteArray(100000, '{') + "deep", false, "Start", "nested more than 100"},
        {"a broken escape", "{\\rtf1 a\\'zz b\\'4", false, "azz b", "ends before"},
        {"a huge \\bin", "{\\rtf1 x{\\pict\\pngblip\\bin999999999 abc}y}", false, "x", "ends before"},
        {"a picture that is not one", "{\\rtf1 x{\\pict\\pngblip 0102030405}y}", true, "xy", ""},
        {"a \\u out of range and a huge \\uc", "{\\rtf1\\uc99999 a\\u-4000000000 b\\u99999999999999 c}", true, "a", ""},
        {"a control word without end", "{\\rtf1 text\\" + QByteArray(5000, 'a'), false, "text", "ends before"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        const ReadResult r = read(c.text, doc);
        EXPECT_EQ(r.complete, c.complete) << r.problem.toStdString();
        EXPECT_TRUE(r.problem.contains(QLatin1String(c.problem))) << r.problem.toStdString();
        EXPECT_EQ(doc.toPlainText(), c.plain);
    }
    QTextDocument doc;
    EXPECT_THROW(read("Just a plain letter", doc), RtfError);
    EXPECT_THROW(read("{\\rtf1 " + QByteArray(200, 'x') + "}", doc, Limits{100}), RtfError);
}

TEST(Rtf, PicturesPastTheirLimitsAreLeftOut)
{
    QImage huge(40, 40, QImage::Format_RGB32);
    huge.fill(Qt::white);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    huge.save(&buffer, "PNG");
    const QByteArray text = "{\\rtf1 a{\\pict\\pngblip " + data.toHex() + "}b{\\pict\\pngblip " + pngHex(4, 4, Qt::blue) + "}c}";
    Limits limits;
    limits.maxPixels = 100; // 40 by 40 is past it, 4 by 4 is not
    QTextDocument doc;
    ReadResult r = read(text, doc, limits);
    EXPECT_EQ(r.pictures, 1);
    EXPECT_EQ(r.skippedPictures, 1);
    limits.maxPicture = 16; // not even the small one's bytes
    r = read(text, doc, limits);
    EXPECT_EQ(r.pictures, 0);
    EXPECT_EQ(doc.toPlainText(), "abc");
}

TEST(Rtf, TablesPastTheirLimitsKeepWhatWasRead)
{
    // A row wider than any word processor makes: the cells past the 63rd go on in the last one, none lost.
    QByteArray wide = "{\\rtf1\\trowd";
    for (int c = 1; c <= 100; ++c)
        wide += "\\intbl c" + QByteArray::number(c) + "\\cell";
    wide += "\\row\\pard after}";
    QTextDocument doc;
    ReadResult r = read(wide, doc);
    EXPECT_TRUE(r.complete) << r.problem.toStdString();
    QTextTable *table = nullptr;
    for (QTextFrame *f : doc.rootFrame()->childFrames())
        table = qobject_cast<QTextTable *>(f);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 63);
    QStringList paragraphs = doc.toPlainText().split('\n');
    for (int c = 1; c <= 100; ++c)
        EXPECT_TRUE(paragraphs.contains(QStringLiteral("c%1").arg(c))) << c;
    EXPECT_EQ(paragraphs.last(), "after");

    // More cells than a text may hold: what came before the limit is kept, and the result says why.
    QByteArray many = "{\\rtf1 Before\\par";
    for (int row = 1; row <= 10; ++row) {
        many += "\\trowd\\cellx1000\\cellx2000\\cellx3000\\cellx4000\\cellx5000\\cellx6000";
        for (int c = 1; c <= 6; ++c)
            many += "\\intbl r" + QByteArray::number(row) + "c" + QByteArray::number(c) + "\\cell";
        many += "\\row";
    }
    many += "}";
    Limits limits;
    limits.maxTableCells = 50;
    r = read(many, doc, limits);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.problem.contains("more than 50 cells")) << r.problem.toStdString();
    EXPECT_TRUE(doc.toPlainText().startsWith("Before"));
    EXPECT_TRUE(doc.toPlainText().contains("r8c6"));
    EXPECT_FALSE(doc.toPlainText().contains("r9c1"));
}

} // namespace
} // namespace platform::rtf

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
