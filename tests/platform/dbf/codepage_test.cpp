// Text in the code page the table's mark names: every mark xBase defines
// reads its own letters, and a mark nobody defines is refused rather than
// read as Windows-1252 and handed out garbled.

#include "platform/dbf/codepage.h"
#include "platform/dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files.h"

using namespace platform::dbf;
using dbftest::readFile;
using dbftest::writeFile;

namespace {

TEST(CodePages, EachMarkReadsAndWritesItsOwnLetters)
{
    QTemporaryDir dir;
    struct Case {
        uint8_t mark;
        const char *text;   // UTF-8
        QByteArray stored;  // the bytes in the file
        const char *guards;
    } cases[] = {
        {0x03, "Caf\xc3\xa9 \xe2\x82\xac", QByteArray("Caf\xe9 \x80"), "Windows-1252, the program's own"},
        {0x02, "Caf\xc3\xa9", QByteArray("Caf\x82"), "cp850, international DOS"},
        {0x26, "\xd0\x9c\xd0\xb8\xd1\x80", QByteArray("\x8c\xa8\xe0"), "cp866 under the Russian OEM mark"},
        {0x65, "\xd0\x9c\xd0\xb8\xd1\x80", QByteArray("\x8c\xa8\xe0"), "cp866 under the Russian DOS mark"},
        {0xC9, "\xd0\x9c\xd0\xb8\xd1\x80", QByteArray("\xcc\xe8\xf0"), "Windows-1251"},
        {0xC8, "\xc5\x81\xc3\xb3" "d\xc5\xba", QByteArray("\xa3\xf3" "d\x9f"), "Windows-1250"},
        {0xCC, "\xc4\x80", QByteArray("\xc2"), "Windows-1257, Baltic"},
        {0x68, "\xc4\x8c\xc5\x99", QByteArray("\x80\xa9"), "Kamenick\xc3\xbd, Czech DOS"},
        {0x69, "\xc4\x85\xc5\x82", QByteArray("\x86\x92"), "Mazovia, Polish DOS"},
        {0x96, "\xd0\x90", QByteArray("\x80"), "Macintosh Cyrillic"},
        {0x7B, "\xe6\x97\xa5\xe6\x9c\xac", QByteArray("\x93\xfa\x96\x7b"), "Shift-JIS, two bytes a letter"},
        {0x4D, "\xe4\xb8\xad", QByteArray("\xd6\xd0"), "GBK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guards);
        const QString path = dir.path() + QString("/cp%1.dbf").arg(c.mark);
        const QString text = QString::fromUtf8(c.text);
        {
            CreateOptions o;
            o.codePage = c.mark;
            auto t = Table::create(path, {FieldDef::character("name", 10), FieldDef::memo("m")}, {}, OpenMode::Exclusive, o);
            t->append({{"name", text}, {"m", text}});
        }
        const QByteArray bytes = readFile(path);
        EXPECT_EQ(uint8_t(bytes[29]), c.mark);
        EXPECT_TRUE(bytes.contains(c.stored)) << "the file holds the code page's bytes";
        auto t = Table::open(path, OpenMode::Exclusive);
        EXPECT_EQ(t->value(1, "name").toString(), text);
        EXPECT_EQ(t->value(1, "m").toString(), text);
    }
}

// Mark 0 says no code page, and LibreOffice's dBase export writes UTF-8
// under it. Such a table's text is read as UTF-8 when its text columns are
// valid UTF-8 and not all ASCII; anything else reads as Windows-1252, and a
// table with a mark is read in the mark's code page whatever its bytes are.
TEST(CodePages, TextUnderMarkZeroIsReadAsUtf8WhereItIsUtf8)
{
    QTemporaryDir dir;
    struct Case {
        const char *guards;
        uint8_t mark;
        QByteArray stored; // the column's bytes, as the other program wrote them
        const char *read;  // UTF-8: what the engine reads
        int rows = 3;      // the row holding `stored` is the last
    } cases[] = {
        {"UTF-8 under mark 0", 0x00, "Caf\xc3\xa9 M\xc3\xbcller", "Caf\xc3\xa9 M\xc3\xbcller"},
        {"Windows-1252 under mark 0", 0x00, "Caf\xe9 M\xfcller", "Caf\xc3\xa9 M\xc3\xbcller"},
        {"bytes that are not UTF-8 everywhere stay Windows-1252", 0x00, "\xc3\xa9 and \xe9",
         "\xc3\x83\xc2\xa9 and \xc3\xa9"},
        {"a mark is believed, whatever the bytes", 0x03, "Caf\xc3\xa9", "Caf\xc3\x83\xc2\xa9"},
        {"a character cut short where the column ends", 0x00, "Na\xc3\xafve  caf\xc3\xa9 \xe2\x82",
         "Na\xc3\xafve  caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd"},
        {"a high letter at a value's end that is not a cut character", 0x00, "Caf\xe9", "Caf\xc3\xa9"},
        {"UTF-8 in the last row of a large table", 0x00, "\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac", 40000},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guards);
        const QString path = dir.path() + QString("/mark%1.dbf").arg(++n);
        const QByteArray placeholder(16, 'X');
        {
            CreateOptions o;
            o.codePage = c.mark;
            auto t = Table::create(path, {FieldDef::character("name", 16), FieldDef::character("city", 10)}, {},
                                   OpenMode::Exclusive, o);
            for (int r = 1; r < c.rows; ++r)
                t->append({{"name", QString("Plain %1").arg(r)}, {"city", "Oslo"}});
            t->append({{"name", QString::fromLatin1(placeholder)}, {"city", "Bergen"}});
        }
        QByteArray bytes = readFile(path);
        const qsizetype at = bytes.lastIndexOf(placeholder);
        ASSERT_GE(at, 0);
        ASSERT_LE(c.stored.size(), 16);
        bytes.replace(at, 16, c.stored.leftJustified(16, ' '));
        writeFile(path, bytes);

        auto t = Table::open(path, OpenMode::Exclusive);
        EXPECT_EQ(t->value(uint32_t(c.rows), "name").toString().trimmed(), QString::fromUtf8(c.read));
        EXPECT_EQ(t->value(1, "city").toString().trimmed(), "Oslo");
    }
}

// What is written into a table read as UTF-8 is UTF-8, the mark stays 0,
// and a rewrite keeps both.
TEST(CodePages, ATableReadAsUtf8IsWrittenAsUtf8AndKeepsItsMark)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/office.dbf";
    {
        CreateOptions o;
        o.codePage = 0x00;
        auto t = Table::create(path, {FieldDef::character("name", 12), FieldDef::memo("notes")}, {}, OpenMode::Exclusive, o);
        t->append({{"name", "XXXXXXXXXXXX"}});
        t->append({{"name", "Gone"}});
    }
    QByteArray bytes = readFile(path);
    bytes.replace(bytes.indexOf("XXXXXXXXXXXX"), 12, QByteArray("Z\xc3\xbcrich").leftJustified(12, ' '));
    writeFile(path, bytes);
    {
        auto t = Table::open(path, OpenMode::Exclusive);
        t->append({{"name", QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac")}, {"notes", QString::fromUtf8("S\xc3\xb8r")}});
        EXPECT_THROW(t->setValue(1, "name", QString::fromUtf8("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9")),
                     ValueError)
            << "the width counts bytes: seven letters of two bytes do not fit twelve";
        t->deleteRow(2);
        t->pack();
        EXPECT_EQ(t->value(2, "name").toString().trimmed(), QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac"));
    }
    bytes = readFile(path);
    EXPECT_EQ(uint8_t(bytes[29]), 0x00) << "the mark is kept";
    EXPECT_TRUE(bytes.contains("\xe6\x97\xa5\xe6\x9c\xac \xe2\x82\xac"));
    auto t = Table::open(path, OpenMode::ReadOnly);
    EXPECT_EQ(t->value(1, "name").toString().trimmed(), QString::fromUtf8("Z\xc3\xbcrich"));
    EXPECT_EQ(t->value(2, "notes").toString(), QString::fromUtf8("S\xc3\xb8r"));
}

TEST(CodePages, EveryDefinedMarkIsKnownAndAnUnknownOneIsRefused)
{
    int known = 0;
    for (int mark = 0; mark < 256; ++mark) {
        if (!CodePage::known(uint8_t(mark)))
            continue;
        ++known;
        const CodePage cp{uint8_t(mark)};
        EXPECT_TRUE(cp.available()) << "mark " << mark << " (code page " << CodePage::number(uint8_t(mark)) << ")";
        EXPECT_EQ(cp.decode("Ab1", 3), "Ab1") << "mark " << mark << ": ASCII reads as ASCII";
    }
    EXPECT_EQ(known, 68) << "the 67 dBase and FoxPro language drivers, and 0 for none";

    QTemporaryDir dir;
    const QString path = dir.path() + "/t.dbf";
    Table::create(path, {FieldDef::character("name", 10)})->append({{"name", "x"}});
    QByteArray bytes = readFile(path);
    bytes[29] = char(0xF0);
    writeFile(path, bytes);
    try {
        Table::open(path, OpenMode::Exclusive);
        ADD_FAILURE() << "opened";
    } catch (const HeaderError &e) {
        EXPECT_NE(std::string(e.what()).find("code page mark (0xF0)"), std::string::npos) << e.what();
        EXPECT_NE(e.file().find("t.dbf"), std::string::npos);
    }
    CreateOptions o;
    o.codePage = 0xF0;
    EXPECT_THROW(Table::create(dir.path() + "/u.dbf", {FieldDef::character("a", 1)}, {}, OpenMode::Exclusive, o),
                 common::TableError);
}

TEST(CodePages, ACharacterTheCodePageLacksIsRefusedNotWrittenAsAQuestionMark)
{
    QTemporaryDir dir;
    CreateOptions o;
    o.codePage = 0x65; // cp866: Cyrillic, no Greek
    auto t = Table::create(dir.path() + "/t.dbf", {FieldDef::character("name", 10)}, {}, OpenMode::Exclusive, o);
    EXPECT_THROW(t->append({{"name", QString::fromUtf8("\xce\xb1")}}), ValueError);
    EXPECT_EQ(t->recordCount(), 0u);
}

// ASCII goes straight into the row in blocks of sixteen and eight, the last
// block ending at the text's end over characters done already: at every
// length, one letter past ASCII anywhere must still send the text the long
// way, and ASCII must come out whole, with nothing written past its end.
TEST(CodePages, AsciiIsWrittenWholeAndALetterPastItIsSeenAtAnyLengthAndPlace)
{
    const CodePage page(kCodePage1252);
    const struct {
        char16_t letter;
        char stored;
        const char *guards;
    } letters[] = {
        {u'\u00e9', '\xe9', "a letter of the page's upper half"},
        {u'\u0080', '?', "the first code past ASCII, which Windows-1252 lacks"},
        {u'\u0100', '?', "a letter whose low byte is 0, past the page"},
        {u'\u20ac', '\x80', "the euro sign, past 255 but in the page"},
    };
    for (int length = 0; length <= 40; ++length) {
        QString ascii;
        for (int k = 0; k < length; ++k)
            ascii += QChar(u'a' + k % 26);
        std::string out(size_t(length) + 1, '#');
        ASSERT_TRUE(page.narrowAscii(ascii, out.data())) << length;
        EXPECT_EQ(out, ascii.toStdString() + "#") << length;
        for (const auto &l : letters)
            for (int at = 0; at < length; ++at) {
                SCOPED_TRACE(std::string(l.guards) + ", length " + std::to_string(length) + ", at " + std::to_string(at));
                QString text = ascii;
                text[at] = QChar(l.letter);
                EXPECT_FALSE(page.narrowAscii(text, out.data()));
                bool lossy = false;
                std::string expected = ascii.toStdString();
                expected[size_t(at)] = l.stored;
                EXPECT_EQ(page.encode(text, &lossy), expected);
                EXPECT_EQ(lossy, l.stored == '?');
            }
    }
}

} // namespace
