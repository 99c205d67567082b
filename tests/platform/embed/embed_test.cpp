// Embedded documents: the stored value, the files they are read from, and
// the private copies the desktop opens.

#include "platform/embed/copies.h"
#include "platform/embed/document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::embed::Document;
using platform::embed::DocumentError;
using platform::embed::PrivateCopies;

namespace {

QByteArray everyByte(int repeat)
{
    QByteArray b;
    for (int r = 0; r < repeat; ++r)
        for (int c = 0; c < 256; ++c)
            b.append(char(c));
    return b;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(Document, RoundTripsNameAndBytes)
{
    const struct {
        QString name;
        QByteArray content;
        QString back; // the name as stored
    } cases[] = {
        {"receipt.pdf", everyByte(40), "receipt.pdf"},
        {"empty.doc", QByteArray(), "empty.doc"},
        {QString::fromUtf8("B\xc3\xb6hm & S\xc3\xb6hne \xe2\x80\x93 1911.xlsx"), "x",
         QString::fromUtf8("B\xc3\xb6hm & S\xc3\xb6hne \xe2\x80\x93 1911.xlsx")},
        {"C:\\Users\\pat\\Letters\\provenance.doc", "y", "provenance.doc"},
        {"/home/pat/scan.png", "\x1a\x00\x1a", "scan.png"},
    };
    for (const auto &c : cases) {
        const Document back = platform::embed::unpack(platform::embed::pack({c.name, c.content}));
        EXPECT_EQ(back.fileName, c.back);
        EXPECT_EQ(back.content, c.content) << c.name.toStdString();
    }
}

TEST(Document, AValueThatIsNotOursOrIsCutShortIsATypedError)
{
    const QByteArray good = platform::embed::pack({"deed.pdf", everyByte(2)});
    QByteArray wrongLength = good;
    wrongLength[12 + 8] = char(wrongLength[12 + 8] + 1);
    QByteArray hugeName = good;
    hugeName[8] = char(0xff);
    hugeName[9] = char(0xff);
    const struct {
        const char *what;
        QByteArray stored;
        const char *says;
    } cases[] = {
        {"nothing stored", QByteArray(), "No document"},
        {"another program's object", QByteArray("\xd0\xcf\x11\xe0 an OLE package", 20), "another program"},
        {"the bytes cut short", good.left(good.size() - 10), "damaged"},
        {"the header cut short", good.left(10), "damaged"},
        {"a length that does not match", wrongLength, "damaged"},
        {"a name longer than a name can be", hugeName, "damaged"},
    };
    for (const auto &c : cases) {
        try {
            platform::embed::unpack(c.stored);
            ADD_FAILURE() << c.what << " was read";
        } catch (const DocumentError &e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
    EXPECT_TRUE(platform::embed::isDocument(good));
    EXPECT_FALSE(platform::embed::isDocument("TVDOC"));
}

TEST(Document, FilesThatCannotBeEmbeddedSayWhy)
{
    QTemporaryDir dir;
    write(dir.filePath("letter.doc"), everyByte(3));
    const Document read = platform::embed::readFile(dir.filePath("letter.doc"));
    EXPECT_EQ(read.fileName, "letter.doc");
    EXPECT_EQ(read.content, everyByte(3));

    QDir(dir.path()).mkdir("folder.pdf");
    const struct {
        QString path;
        const char *says;
    } cases[] = {
        {dir.filePath("missing.pdf"), "cannot be found"},
        {dir.filePath("folder.pdf"), "is not a document"},
    };
    for (const auto &c : cases) {
        try {
            platform::embed::readFile(c.path);
            ADD_FAILURE() << c.path.toStdString() << " was read";
        } catch (const DocumentError &e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path.toStdString()), std::string::npos) << "names the file";
        }
    }
}

TEST(Document, FileNamesAreMadeSafeForTheDisk)
{
    const std::pair<QString, QString> cases[] = {
        {"plain.pdf", "plain.pdf"},
        {"..\\..\\etc\\passwd.doc", "passwd.doc"},
        {"a/b/../c.xls", "c.xls"},
        {"what?<is>:this|*\".png", "what__is__this___.png"},
        {QString("tab\tand\nline.doc"), "tabandline.doc"},
        {".hidden.pdf", "hidden.pdf"},
        {"...", "document"},
        {"", "document"},
        {"ends in dots. . .", "ends in dots"},
        {QString(300, 'n') + ".xlsx", QString(115, 'n') + ".xlsx"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(platform::embed::safeFileName(in), out) << in.toStdString();
    EXPECT_EQ(platform::embed::extensionOf("Scan.JPG"), "jpg");
    EXPECT_EQ(platform::embed::extensionOf("no extension"), "");
}

TEST(PrivateCopies, AreTheUsersOwnAndReportTheirChangesOnce)
{
    PrivateCopies copies;
    const QString path = copies.write("t#1", {"survey.xls", everyByte(4)});
    EXPECT_EQ(QFileInfo(path).fileName(), "survey.xls");
    EXPECT_TRUE(path.startsWith(copies.folder()));
    EXPECT_EQ(QFileInfo(copies.folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(copies.write("t#1", {"survey.xls", everyByte(4)}), path) << "the same document is the same file";
    const QString other = copies.write("t#2", {"survey.xls", "another"});
    EXPECT_NE(other, path) << "two documents of one name never meet";
    EXPECT_TRUE(copies.changed().empty());

    write(path, "edited");
    auto changed = copies.changed();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].key, "t#1");
    EXPECT_EQ(changed[0].document.content, QByteArray("edited"));
    EXPECT_EQ(changed[0].document.fileName, "survey.xls");
    EXPECT_EQ(copies.changed().size(), 1u) << "reported until settled";
    copies.settle("t#1");
    EXPECT_TRUE(copies.changed().empty());

    QFile::remove(other);
    EXPECT_TRUE(copies.changed().empty()) << "a copy the user deleted is left out";
}

} // namespace
