#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::dbf;

namespace {

std::vector<FieldDef> everyType()
{
    return {FieldDef::autoInc("id"),
            FieldDef::character("name", 20),
            FieldDef::varchar("code", 10),
            FieldDef::memo("notes"),
            FieldDef::general("blob"),
            FieldDef::logical("done"),
            FieldDef::date("born"),
            FieldDef::dateTime("stamp"),
            FieldDef::integer("qty"),
            FieldDef::numeric("hours", 8, 2),
            FieldDef::currency("value"),
            FieldDef::doubleField("ratio"),
            FieldDef::memo("image").withNull()};
}

QByteArray readFile(const QString &p)
{
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeFile(const QString &p, const QByteArray &bytes)
{
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class TableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + '/' + name; }
};

TEST_F(TableTest, EveryTypeRoundTripsThroughTheFile)
{
    const QString longMemo = QString("Provenance: ").repeated(200) + QString::fromUtf8("caf\u00e9 \u20ac");
    {
        auto t = Table::create(path("obj.dbf"), everyType());
        uint32_t r = t->append({{"name", "Chair"},
                                {"code", "AB"},
                                {"notes", longMemo},
                                {"blob", QByteArray("\x00\x01\x02", 3)},
                                {"done", true},
                                {"born", Date(1901, 2, 3)},
                                {"stamp", DateTime(Date(2026, 12, 27).julianDay(), 3723004)},
                                {"qty", -42},
                                {"hours", Decimal(1234, 2)},
                                {"value", Decimal::currency(123456789)},
                                {"ratio", 0.25},
                                {"image", Value()}});
        EXPECT_EQ(r, 1u);
        t->appendBlank();
    }
    auto t = Table::open(path("OBJ.DBF"), OpenMode::Exclusive);
    ASSERT_EQ(t->recordCount(), 2u);
    EXPECT_EQ(t->value(1, "id").toInt(), 1);
    EXPECT_EQ(t->value(2, "id").toInt(), 2);
    EXPECT_EQ(t->value(1, "name").toString(), "Chair");
    EXPECT_EQ(t->value(1, "code").toString(), "AB");
    EXPECT_EQ(t->value(1, "notes").toString(), longMemo);
    EXPECT_EQ(t->value(1, "blob").toBytes(), QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(t->value(1, "done").toBool());
    EXPECT_EQ(t->value(1, "born").toDate(), Date(1901, 2, 3));
    EXPECT_EQ(t->value(1, "stamp").toDateTime().msecs(), 3723004);
    EXPECT_EQ(t->value(1, "qty").toInt(), -42);
    EXPECT_EQ(t->value(1, "hours").toDecimal(), Decimal(1234, 2));
    EXPECT_EQ(t->value(1, "value").toDecimal(), Decimal::currency(123456789));
    EXPECT_DOUBLE_EQ(t->value(1, "ratio").toDouble(), 0.25);
    EXPECT_TRUE(t->value(1, "image").isNull());
    EXPECT_FALSE(t->value(2, "image").isNull());
    EXPECT_TRUE(t->value(2, "born").toDate().empty());
}

TEST_F(TableTest, PackRemovesDeletedRowsAndShrinksBothFiles)
{
    auto t = Table::create(path("p.dbf"), {FieldDef::character("k", 10), FieldDef::memo("m")}, {{"k", "k"}});
    for (int i = 0; i < 50; ++i)
        t->append({{"k", QString::number(i)}, {"m", QString("memo %1 ").arg(i).repeated(20)}});
    for (uint32_t r = 1; r <= 50; r += 2)
        t->deleteRow(r);
    const qint64 dbfBefore = QFileInfo(path("p.dbf")).size(), fptBefore = QFileInfo(path("p.fpt")).size();
    t->pack();
    EXPECT_EQ(t->recordCount(), 25u);
    for (uint32_t r = 1; r <= 25; ++r) {
        int i = int(2 * r - 1);
        EXPECT_EQ(t->value(r, "k").toString(), QString::number(i));
        EXPECT_EQ(t->value(r, "m").toString(), QString("memo %1 ").arg(i).repeated(20));
    }
    EXPECT_LT(QFileInfo(path("p.dbf")).size(), dbfBefore);
    EXPECT_LT(QFileInfo(path("p.fpt")).size(), fptBefore);
    Cursor c(t);
    c.setOrder("k");
    EXPECT_TRUE(c.seek("49"));
    EXPECT_EQ(c.recno(), 25u);
}

TEST_F(TableTest, PackLeavesATidyTableAloneAndReclaimsMemoSpaceOfEdits)
{
    auto t = Table::create(path("p.dbf"), {FieldDef::character("k", 10), FieldDef::memo("m")});
    for (int i = 0; i < 5; ++i)
        t->append({{"k", QString::number(i)}, {"m", QString("memo %1 ").arg(i).repeated(30)}});
    const QByteArray dbf = readFile(path("p.dbf")), fpt = readFile(path("p.fpt"));
    EXPECT_FALSE(t->needsPack());
    t->pack();
    EXPECT_EQ(readFile(path("p.dbf")), dbf) << "nothing to remove: the files stay byte for byte";
    EXPECT_EQ(readFile(path("p.fpt")), fpt);
    t->setValue(2, "m", "short now");
    EXPECT_TRUE(t->needsPack()) << "the old memo is space no row uses";
    const qint64 grown = QFileInfo(path("p.fpt")).size();
    t->pack();
    EXPECT_LT(QFileInfo(path("p.fpt")).size(), grown);
    EXPECT_EQ(t->value(2, "m").toString(), "short now");
    EXPECT_EQ(t->value(5, "m").toString(), QString("memo 4 ").repeated(30));
}

TEST_F(TableTest, InterruptedPackLeavesTheTableAsItWas)
{
    auto t = Table::create(path("p.dbf"), {FieldDef::character("k", 10), FieldDef::memo("m")});
    for (int i = 0; i < 10; ++i)
        t->append({{"k", QString::number(i)}, {"m", QString("memo %1").arg(i)}});
    t->deleteRow(3);
    QFile dbf(path("p.dbf")), fpt(path("p.fpt"));
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fpt.open(QIODevice::ReadOnly));
    const QByteArray dbfBytes = dbf.readAll(), fptBytes = fpt.readAll();
    dbf.close();
    fpt.close();
    for (int failAt : {1, 2}) {
        int renames = 0;
        platform::os::setRenameHook([&](const QString &, const QString &) { return ++renames != failAt; });
        EXPECT_THROW(t->pack(), common::TableError) << "failing rename " << failAt;
        platform::os::setRenameHook(nullptr);
        ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
        ASSERT_TRUE(fpt.open(QIODevice::ReadOnly));
        EXPECT_EQ(dbf.readAll(), dbfBytes);
        EXPECT_EQ(fpt.readAll(), fptBytes);
        dbf.close();
        fpt.close();
        EXPECT_EQ(t->recordCount(), 10u);
        EXPECT_EQ(t->value(10, "m").toString(), "memo 9");
    }
    t->pack();
    EXPECT_EQ(t->recordCount(), 9u);
}

TEST_F(TableTest, ARewriteCutShortByACrashIsRolledBackByTheNextOpenerAlone)
{
    const std::vector<FieldDef> fields = {FieldDef::character("k", 10), FieldDef::memo("m")};
    {
        auto t = Table::create(path("t.dbf"), fields);
        for (const char *k : {"one", "two", "three"})
            t->append({{"k", k}, {"m", QString("memo of %1").arg(k)}});
    }
    const QByteArray oldDbf = readFile(path("t.dbf")), oldFpt = readFile(path("t.fpt"));
    {
        auto other = Table::create(path("other.dbf"), fields);
        other->append({{"k", "new"}, {"m", "half done"}});
    }
    // Someone else has the table open while the folder appears: it may be their
    // rewrite at work, so a second opener must leave it alone.
    auto holder = Table::open(path("t.dbf"), OpenMode::Shared);
    // What a crash leaves after the new files took the table's name but before
    // the rewrite was committed: the old files and the rollback marker.
    const QString folder = path(".t.dbf.rebuild");
    QDir().mkpath(folder);
    writeFile(folder + "/old.dbf", oldDbf);
    writeFile(folder + "/old.fpt", oldFpt);
    writeFile(folder + "/rollback", (path("t.fpt") + "\nold-memo\n").toUtf8());
    writeFile(path("t.dbf"), readFile(path("other.dbf")));
    writeFile(path("t.fpt"), readFile(path("other.fpt")));
    {
        auto second = Table::open(path("t.dbf"), OpenMode::Shared);
        EXPECT_EQ(second->recordCount(), 1u);
        EXPECT_TRUE(QFileInfo::exists(folder)) << "left alone while another open holds the table";
    }
    holder->close();
    auto t = Table::open(path("t.dbf"), OpenMode::Shared);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(t->recordCount(), 3u) << "the old table is back";
    EXPECT_EQ(t->value(3, "m").toString(), "memo of three");
    t->close();
    EXPECT_EQ(readFile(path("t.dbf")), oldDbf);
    EXPECT_EQ(readFile(path("t.fpt")), oldFpt);
}

TEST_F(TableTest, DamagedFilesGiveTypedErrorsNamingTheFile)
{
    {
        auto t = Table::create(path("good.dbf"), {FieldDef::character("name", 10), FieldDef::memo("m")});
        t->append({{"name", "one"}, {"m", "memo"}});
        t->append({{"name", "two"}});
    }
    const QByteArray good = readFile(path("good.dbf"));
    struct Case {
        const char *guards;
        QByteArray bytes;
        bool header; // HeaderError, else RowCountError
    };
    QByteArray badType = good;
    badType[0] = char(0x99);
    QByteArray noTerminator = good;
    noTerminator[32 * 3] = 'X'; // where 0x0D ends the two columns
    QByteArray shortRows = good.left(good.size() - 20);
    QByteArray hugeCount = good;
    hugeCount[7] = char(0x10);
    const std::vector<Case> cases = {
        {"random bytes", QByteArray(300, 'z'), true},
        {"a header cut short", good.left(20), true},
        {"an unknown table type byte", badType, true},
        {"no end to the column list", noTerminator, true},
        {"the last row cut short", shortRows, false},
        {"a row count far beyond the file", hugeCount, false},
    };
    for (const Case &c : cases) {
        writeFile(path("bad.dbf"), c.bytes);
        QFile::copy(path("good.fpt"), path("bad.fpt"));
        try {
            Table::open(path("bad.dbf"), OpenMode::Exclusive);
            ADD_FAILURE() << c.guards << ": opened";
        } catch (const HeaderError &e) {
            EXPECT_TRUE(c.header) << c.guards << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.dbf"), std::string::npos) << c.guards;
        } catch (const RowCountError &e) {
            EXPECT_FALSE(c.header) << c.guards << ": " << e.what();
            EXPECT_NE(e.file().find("bad.dbf"), std::string::npos) << c.guards;
        }
        QFile::remove(path("bad.fpt"));
    }
    writeFile(path("nomemo.dbf"), good);
    EXPECT_THROW(Table::open(path("nomemo.dbf"), OpenMode::Exclusive), MemoError);
}

TEST_F(TableTest, AnAppendCutOffBeforeTheHeaderCountedItIsIgnored)
{
    {
        auto t = Table::create(path("t.dbf"), {FieldDef::character("name", 10)});
        t->append({{"name", "kept"}});
    }
    QByteArray bytes = readFile(path("t.dbf"));
    bytes.chop(1); // the end-of-file mark
    bytes.append(" half-writ");
    writeFile(path("t.dbf"), bytes);
    auto t = Table::open(path("t.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(t->recordCount(), 1u);
    t->append({{"name", "next"}});
    EXPECT_EQ(t->value(2, "name").toString(), "next");
}

TEST_F(TableTest, ValuesThatDoNotFitAreRefusedAndTheRowIsUnchanged)
{
    auto t = Table::create(path("t.dbf"), {FieldDef::character("name", 5), FieldDef::numeric("n", 5, 2),
                                           FieldDef::integer("i"), FieldDef::memo("m")});
    t->append({{"name", "abc"}, {"n", Decimal(150, 2)}, {"i", 7}, {"m", "old"}});
    struct Case {
        const char *guards;
        std::string column;
        Value value;
    };
    const std::vector<Case> cases = {
        {"text longer than the column", "name", "abcdef"},
        {"a number wider than the column", "n", Decimal(100000, 2)},
        {"an integer past 32 bits", "i", int64_t(1) << 40},
        {"text that is not a number", "n", "12x"},
        {"a character outside the table's code page", "name", QString::fromUtf8("\u6f22")},
        {"the same in a memo", "m", QString::fromUtf8("\u6f22")},
    };
    for (const Case &c : cases) {
        EXPECT_THROW(t->setValue(1, c.column, c.value), ValueError) << c.guards;
        EXPECT_EQ(t->value(1, "name").toString(), "abc") << c.guards;
        EXPECT_EQ(t->value(1, "n").toDecimal(), Decimal(150, 2)) << c.guards;
        EXPECT_EQ(t->value(1, "m").toString(), "old") << c.guards;
    }
    t->setValue(1, "name", "abcde   ");
    EXPECT_EQ(t->value(1, "name").toString(), "abcde") << "trailing blanks are padding, not too long";
}

TEST_F(TableTest, NamesOfFoldersAndFilesMatchWithoutRegardToCase)
{
    ASSERT_TRUE(QDir().mkpath(path("Sample")));
    Table::create(path("Sample/OBJECT.DBF"), {FieldDef::character("a", 3), FieldDef::memo("m")})->append({{"m", "x"}});
    EXPECT_TRUE(QFile::exists(path("Sample/OBJECT.FPT")));
    auto t = Table::open(path("SAMPLE/object.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(t->value(1, "m").toString(), "x");
    EXPECT_EQ(t->name(), "object");
    EXPECT_THROW(Table::create(path("sample/Object.dbf"), {FieldDef::character("a", 3)}), common::TableError)
        << "create never clobbers a table that exists under another spelling";
}

TEST_F(TableTest, AutoincrementCounterAndStepLiveInTheHeader)
{
    {
        auto t = Table::create(path("t.dbf"), {FieldDef::autoInc("id", 100, 5), FieldDef::character("a", 3)});
        t->appendBlank();
        t->appendBlank();
    }
    auto t = Table::open(path("t.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(t->value(2, "id").toInt(), 105);
    t->appendBlank();
    EXPECT_EQ(t->value(3, "id").toInt(), 110);
    EXPECT_EQ(t->structure().field(0).nextValue, 115u);
}

} // namespace
