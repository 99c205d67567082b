// The delimited text reader: the bytes of a file as the rows they give,
// quoted fields as spreadsheets write them, the conversions by column type,
// the bounds a hostile file meets, and the messages of a file that cannot be
// read.

#include "exchange/delimited.h"

#include "common/recordingmessages.h"
#include "datafolder.h"
#include "exchangehome.h"
#include "platform/dbf/table.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace exchange;
using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

Conversions dayMonthYear()
{
    Conversions c;
    c.dateFormat = "d/M/yyyy";
    return c;
}

std::shared_ptr<Table> target()
{
    return Table::createTemporary({FieldDef::character("name", 10), FieldDef::memo("note"), FieldDef::currency("amount"),
                                   FieldDef::numeric("count", 9), FieldDef::date("when")});
}

// Each row as "name|note|amount|count|date".
QStringList rowsOf(Table &t)
{
    QStringList out;
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (t.isDeleted(r))
            continue;
        const QDate d = t.value(r, "when").toDate().toQDate();
        out << QStringList{t.value(r, "name").toString(), t.value(r, "note").toString(),
                           QString::fromStdString(t.value(r, "amount").toDecimal().toString(2)),
                           QString::number(t.value(r, "count").toInt()), d.isValid() ? d.toString(Qt::ISODate) : QString()}
                   .join('|');
    }
    return out;
}

// Bytes with the zero bytes they hold.
template <size_t N>
QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, N - 1);
}

// The bytes read as a file is.
Appended appendBytes(Table &t, const QByteArray &bytes, char delimiter = ',', const ReadLimits &limits = {})
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return appendDelimited(t, in, delimiter, dayMonthYear(), limits);
}

QList<int> linesOf(const std::vector<Flag> &flags)
{
    QList<int> lines;
    for (const Flag &f : flags)
        if (!lines.contains(f.line))
            lines << f.line;
    return lines;
}

TEST(DelimitedReader, BytesGiveOneRowPerLine)
{
    const QByteArray longMemo(5000, 'm');
    struct Case {
        const char *what;
        QByteArray bytes;
        char delimiter;
        QStringList rows;
        QList<int> flagged = {};
    } cases[] = {
        {"no final line end", "a,x,1,2,1/2/2024", ',', {"a|x|1.00|2|2024-02-01"}},
        {"a final CR LF", "a,x,1,2,1/2/2024\r\n", ',', {"a|x|1.00|2|2024-02-01"}},
        {"an empty line in the middle shifts nothing", "a,x,1,2,1/2/2024\r\n\r\nb,y,3,4,5/6/2024\r\n", ',',
         {"a|x|1.00|2|2024-02-01", "b|y|3.00|4|2024-06-05"}},
        {"LF only", "a,x,1,2,1/2/2024\nb,y,3,4,5/6/2024\n", ',', {"a|x|1.00|2|2024-02-01", "b|y|3.00|4|2024-06-05"}},
        {"CR only", "a,x,1,2,1/2/2024\rb,y,3,4,5/6/2024\r", ',', {"a|x|1.00|2|2024-02-01", "b|y|3.00|4|2024-06-05"}},
        {"an end-of-file mark after the line end", QByteArray("a,x,1,2,1/2/2024\r\n\x1a", 19), ',',
         {"a|x|1.00|2|2024-02-01"}},
        {"a zero byte after the line end", QByteArray("a,x,1,2,1/2/2024\n\0", 18), ',', {"a|x|1.00|2|2024-02-01"}},
        {"a short and a long line, the next intact", "a,x\r\nb,y,3,4,5/6/2024,surplus,more\r\nc,z,5,6,7/8/2024\r\n",
         ',', {"a|x|0.00|0|", "b|y|3.00|4|2024-06-05", "c|z|5.00|6|2024-08-07"}, {1, 2}},
        {"a quotation mark inside a field is data", "a,12\" high,1,2,\r\n", ',', {"a|12\" high|1.00|2|"}},
        {"a quoted amount with a thousands separator", "a,x,\"$1,200.00\",2,\r\n", ',', {"a|x|1200.00|2|"}},
        {"a quoted comma stays in its field", "\"Chest, oak\",\"drawers, three\",5,1,\r\nb,y,3,4,\r\n", ',',
         {"Chest, oak|drawers, three|5.00|1|", "b|y|3.00|4|"}},
        {"a doubled mark is one mark, the marks around are not kept",
         "\"12\"\" high\",\"\"\"Boxed\"\"\",1,2,\r\n", ',', {"12\" high|\"Boxed\"|1.00|2|"}},
        {"an empty quoted field", "\"\",\"\",1,2,\r\n", ',', {"||1.00|2|"}},
        {"a quoted line break belongs to the field, and lines are counted past it",
         "a,\"first\nsecond\r\nthird\",1,2,\r\nshort\r\n", ',', {"a|first\nsecond\r\nthird|1.00|2|", "short||0.00|0|"},
         {4}},
        {"a quoted tab in a tab file", "a\t\"one\ttwo\"\t1\t2\t\r\n", '\t', {"a|one\ttwo|1.00|2|"}},
        {"a comma in a tab file is data", "a,b\tx\t1\t2\t\r\n", '\t', {"a,b|x|1.00|2|"}},
        {"a mark after a field's start is data", "a,x \"y\",1,2,\r\n", ',', {"a|x \"y\"|1.00|2|"}},
        {"text after a closing mark is kept and the line listed", "\"a\"b,x,1,2,\r\n", ',', {"ab|x|1.00|2|"}, {1}},
        {"zero bytes are left out and the line listed", raw("V\0ase,x\0,1,2,\r\nb,\"y\0\",3,4,\r\n"), ',',
         {"Vase|x|1.00|2|", "b|y|3.00|4|"}, {1, 2}},
        {"a byte-order mark is no data", "\xef\xbb\xbf\"caf\xc3\xa9\",x,1,2,\r\n", ',',
         {QString::fromUtf8("caf\xc3\xa9|x|1.00|2|")}},
        {"thousands in a tab file", "a\tx\t1,234.56\t2\t\r\n", '\t', {"a|x|1234.56|2|"}},
        {"a currency sign and thousands", "a,x,$1234.56,2,\r\n", ',', {"a|x|1234.56|2|"}},
        {"a currency sign with thousands in a tab file", "a\tx\t-$1,234.56\t1,500\t\r\n", '\t',
         {"a|x|-1234.56|1500|"}},
        {"no number gives 0", "a,x,abc,xyz,\r\n", ',', {"a|x|0.00|0|"}},
        {"an amount with more digits than a currency column holds is 0 and the line listed",
         "a,x,99999999999999999,2,\r\n", ',', {"a|x|0.00|2|"}, {1}},
        {"a date that is no date is empty and its line listed", "a,x,1,2,31/02/2024\r\n", ',', {"a|x|1.00|2|"},
         {1}},
        {"a two-digit year, as spreadsheets show dates, in 1930 to 2029",
         "a,x,1,2,29/02/24\r\nb,x,1,2,31/12/99\r\nc,x,1,2,29/2/00\r\nd,x,1,2,1/1/30\r\n", ',',
         {"a|x|1.00|2|2024-02-29", "b|x|1.00|2|1999-12-31", "c|x|1.00|2|2000-02-29", "d|x|1.00|2|1930-01-01"}},
        {"a two-digit year on a day that is not there", "a,x,1,2,29/02/23\r\n", ',', {"a|x|1.00|2|"}, {1}},
        {"an ISO date", "a,x,1,2,2024-03-07\r\n", ',', {"a|x|1.00|2|2024-03-07"}},
        {"a text cut to its column and its line listed, a memo whole",
         "abcdefghijklmno," + longMemo + ",1,2,\r\nabcdefghij,x,1,2,\r\n", ',',
         {"abcdefghij|" + QString(longMemo) + "|1.00|2|", "abcdefghij|x|1.00|2|"}, {1}},
        {"an empty file", "", ',', {}},
        {"Windows-1252", "caf\xe9,x,1,2,\r\n", ',', {QString::fromUtf8("caf\xc3\xa9|x|1.00|2|")}},
        {"UTF-8", "caf\xc3\xa9,x,1,2,\r\n", ',', {QString::fromUtf8("caf\xc3\xa9|x|1.00|2|")}},
    };
    for (const Case &c : cases) {
        auto t = target();
        const Appended out = appendBytes(*t, c.bytes, c.delimiter);
        EXPECT_EQ(rowsOf(*t), c.rows) << c.what;
        EXPECT_EQ(out.rows, c.rows.size()) << c.what;
        EXPECT_EQ(linesOf(out.flagged), c.flagged) << c.what;
    }
}

TEST(DelimitedReader, AmountsAreFixedPoint)
{
    struct Case {
        const char *text;
        const char *read; // at four places
    } cases[] = {
        {"0.1", "0.1000"},         {"1234567890123.4567", "1234567890123.4567"},
        {"  +7", "7.0000"},        {"1,234,567.891", "1234567.8910"},
        {"12 pounds", "12.0000"},  {"1,", "1.0000"},
    };
    for (const Case &c : cases) {
        platform::dbf::Decimal d;
        ASSERT_TRUE(readAmount(c.text, dayMonthYear(), d)) << c.text;
        EXPECT_EQ(d.rescaled(4).toString(4), c.read) << c.text;
    }
    platform::dbf::Decimal d;
    EXPECT_FALSE(readAmount("1234567890123456789", dayMonthYear(), d)) << "more digits than an amount holds";
}

TEST(DelimitedReader, AFileBeyondItsBoundsIsRefusedWhole)
{
    ReadLimits tight;
    tight.maxLineBytes = 20;
    tight.maxFields = 4;
    tight.maxFileBytes = 40;
    tight.maxRecords = 3;
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *said;
    } cases[] = {
        {"a line too long", "a,b\r\n" + QByteArray(21, 'x') + "\r\n", "Line 2 is longer than 20 characters"},
        {"a quoted field running over lines too long", "a\r\n\"" + QByteArray(12, 'x') + "\n" + QByteArray(12, 'x')
                                                           + "\"\r\n",
         "Line 2 is longer than 20 characters"},
        {"too many fields", "a,b,c,d,e\r\n", "Line 1 holds more than 4 fields"},
        {"too many lines, the last one past them", "a\r\nb\r\nc\r\nd", "The file holds more than 3 lines"},
        {"a quoted field never closed", "a\r\n\"b,c\r\nd\r\n", "The quoted field that begins on line 2 is never closed"},
        {"UTF-16 text", "\xff\xfe" + QByteArray("a\0,\0b\0", 6), "The file is saved as UTF-16"},
    };
    for (const Case &c : cases) {
        auto t = target();
        t->append({{"name", "kept"}});
        try {
            appendBytes(*t, c.bytes, ',', tight);
            ADD_FAILURE() << c.what << ": read";
        } catch (const ImportFileError &e) {
            EXPECT_TRUE(QString(e.what()).startsWith(c.said)) << c.what << ": " << e.what();
        }
        EXPECT_EQ(rowsOf(*t), QStringList{"kept||0.00|0|"}) << c.what << ": nothing appended";
    }

    QTemporaryDir dir;
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);
    const QString big = dir.filePath("big.csv");
    exchangetest::write(big, QByteArray(41, 'x'));
    auto t = target();
    AppendRequest request;
    request.path = big;
    request.limits = tight;
    EXPECT_FALSE(appendFile(*t, request));
    EXPECT_EQ(t->recordCount(), 0u);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().text.contains("is larger than 40 bytes")) << messages.shown().back().text.toStdString();
    common::setMessages(previous);
}

TEST(DelimitedReader, AFileThatIsGoneIsAskedForAgain)
{
    QTemporaryDir dir;
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);
    auto t = target();
    QStringList asked;
    int beeps = 0;
    AppendRequest request;
    request.path = dir.filePath("gone.csv");
    request.conversions = dayMonthYear();
    request.beep = [&] { ++beeps; };
    request.askSource = [&](Appender a) {
        asked << (a == Appender::Objects ? "objects" : "glossary");
        return QString();
    };
    EXPECT_FALSE(appendFile(*t, request));
    EXPECT_EQ(asked, QStringList{"objects"});
    EXPECT_EQ(messages.shown().back().text, "No Text File Selected to Append From!");
    EXPECT_EQ(beeps, 1);

    exchangetest::write(dir.filePath("found.csv"), "a,x,1,2,\r\nb,y,2,3,\r\n");
    request.askSource = [&](Appender) { return dir.filePath("found.csv"); };
    messages.clear();
    const std::optional<Appended> read = appendFile(*t, request);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->rows, 2);
    EXPECT_EQ(messages.shown().back().text, " Records Appended: 2\n Percent Completed: 100");

    request.askSource = [&](Appender) { return dir.filePath("also gone.csv"); };
    EXPECT_FALSE(appendFile(*t, request));
    EXPECT_EQ(messages.shown().back().text, "File not found: " + QDir::toNativeSeparators(dir.filePath("also gone.csv")));
    common::setMessages(previous);
}

TEST(DelimitedReader, AnAppendThatFailsLeavesTheTableAsItWas)
{
    // A candidate tag refuses the second "a": the first row goes again.
    auto t = Table::createTemporary({FieldDef::character("name", 10)}, {{"name", "name", true}});
    t->append({{"name", "kept"}});
    EXPECT_THROW(appendBytes(*t, "a\r\nb\r\na\r\n"), std::exception);
    QStringList live;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        if (!t->isDeleted(r))
            live << t->value(r, "name").toString();
    EXPECT_EQ(live, QStringList{"kept"});
}

TEST(DelimitedReader, RecordsReadTheSameWhereverTheFileIsCutIntoChunks)
{
    // The reader takes the file in pieces of 64 KB; a UTF-8 character, a
    // doubled mark, a CR LF or a quoted line break may fall on either side
    // of a cut.
    for (int pad = 65530; pad <= 65540; ++pad) {
        auto t = Table::createTemporary({FieldDef::memo("note"), FieldDef::character("next", 5)});
        const QByteArray text = QByteArray(pad, 'n') + "\xc3\xa9\"y\r\nz";
        const Appended out =
            appendBytes(*t, "\"" + QByteArray(text).replace("\"", "\"\"") + "\",after\r\nb,more\r\n");
        ASSERT_EQ(out.rows, 2) << pad;
        EXPECT_EQ(t->value(1, "note").toString(), QString::fromUtf8(text)) << pad;
        EXPECT_EQ(t->value(1, "next").toString().trimmed(), "after") << pad;
        EXPECT_EQ(t->value(2, "note").toString(), "b") << pad;
        EXPECT_TRUE(out.flagged.empty()) << pad;
    }
}

TEST(DelimitedReader, OneByteThatIsNoUtf8AnywhereMakesTheWholeFileWindows1252)
{
    auto t = target();
    QByteArray bytes = "caf\xc3\xa9,x,1,2,\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "line,filler text to pass the first pieces of the file,1,2,\r\n";
    bytes += "na\xefve,x,1,2,\r\n";
    appendBytes(*t, bytes);
    EXPECT_EQ(t->value(1, "name").toString().trimmed(), QString::fromUtf8("caf\xc3\x83\xc2\xa9"))
        << "read as the Windows-1252 of the whole file";
    EXPECT_EQ(t->value(t->recordCount(), "name").toString().trimmed(), QString::fromUtf8("na\xc3\xafve"));
}

TEST(DelimitedReader, Utf8IsJudgedAsAStrictDecoderWouldHoweverTheBytesArriveInPieces)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"plain ASCII past a word", "plain ASCII text, longer than eight bytes", true},
        {"two, three and four bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true},
        {"Windows-1252", "caf\xe9 au lait", false},
        {"a continuation byte alone", "a\x80" "z", false},
        {"an overlong slash", "\xc0\xaf", false},
        {"an overlong three-byte form", "\xe0\x80\x80", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"past U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a lead byte followed by ASCII", "\xc3(", false},
        {"cut off by the end of the file", "caf\xc3", true},
    };
    for (const Case &c : cases) {
        Utf8Judge whole, bytewise;
        whole.feed(c.bytes.constData(), c.bytes.size());
        for (char b : c.bytes)
            bytewise.feed(&b, 1);
        EXPECT_EQ(whole.valid(), c.utf8) << c.what;
        EXPECT_EQ(bytewise.valid(), c.utf8) << c.what << ", a byte at a time";
    }
}

TEST(DelimitedReader, OnlySoManyOddLinesAreListedAndTheRestCounted)
{
    ReadLimits limits;
    limits.maxFlags = 5;
    QByteArray bytes;
    for (int i = 0; i < 12; ++i)
        bytes += "short\r\n";
    bytes += "a,x,1,2,\r\n";
    auto t = target();
    const Appended out = appendBytes(*t, bytes, ',', limits);
    EXPECT_EQ(out.rows, 13);
    EXPECT_EQ(linesOf(out.flagged), QList<int>({1, 2, 3, 4, 5}));
    EXPECT_EQ(out.unlisted, 7);
    EXPECT_EQ(out.misfits, 12);
}

// A spreadsheet saved with another separator than the one the import reads
// with gives lines that all misfit; the question says which one they hold.
TEST(DelimitedReader, LinesThatSplitEvenlyOnAnotherSeparatorAreNamed)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        char delimiter;
        std::optional<char> separatedBy;
        const char *said; // in the question, or null for no word of a separator
    } cases[] = {
        {"semicolons read as commas", "a;x;1;2;\r\nb;\"y;z\";3;4;\r\n", ',', ';',
         "The lines look separated by semicolons, not by commas.  Save the file again with commas between the fields, "
         "or as tab-separated text (.txt), and import that."},
        {"tabs read as commas", "a\tx\t1\t2\t\r\nb\ty\t3\t4\t\r\n", ',', '\t',
         "The lines look separated by tabs, not by commas.  Choose Tab as the Delimiter and preview the file again."},
        {"semicolons read as tabs", "a;x;1;2;\r\nb;y;3;4;\r\n", '\t', ';', "not by tabs"},
        {"lines of uneven semicolons", "a;x\r\nb;y;3\r\n", ',', std::nullopt, nullptr},
        {"no semicolon or tab at all", "a\r\nb\r\n", ',', std::nullopt, nullptr},
        {"lines that fit are not looked at again", "a;b,x,1,2,\r\nc;d,y,3,4,\r\n", ',', std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        auto t = target();
        const Appended out = appendBytes(*t, c.bytes, c.delimiter);
        EXPECT_EQ(out.separatedBy, c.separatedBy) << c.what;
        const QString question = oddLinesQuestion(out, 5, c.delimiter, {}, true);
        if (c.said)
            EXPECT_TRUE(question.contains(QString::fromLatin1(c.said))) << c.what << "\n" << question.toStdString();
        else
            EXPECT_FALSE(question.contains("look separated")) << c.what;
    }
}

} // namespace
