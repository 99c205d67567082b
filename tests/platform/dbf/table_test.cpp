#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files.h"

#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>

using namespace platform::dbf;
using dbftest::readFile;
using dbftest::writeFile;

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

// The engine reads rows and memos ahead in the direction the reads go; in
// every order, across the windows' ends and after edits moved some memos to
// the end of the file, each value reads as it was written.
TEST_F(TableTest, RowsAndMemosReadInAnyOrderReadAsWritten)
{
    auto t = Table::create(path("order.dbf"), {FieldDef::character("name", 30), FieldDef::memo("a"), FieldDef::memo("b")});
    const uint32_t n = 3000;
    auto memo = [](uint32_t i, char c, int edit) { return QString(int(i % 97) * 7 + edit, QChar(c)) + QString::number(i); };
    for (uint32_t i = 1; i <= n; ++i)
        t->append({{"name", QString("row %1").arg(i)}, {"a", memo(i, 'a', 0)}, {"b", memo(i, 'b', 0)}});
    for (uint32_t i = 5; i <= n; i += 11)
        t->setValue(i, "b", memo(i, 'b', 1)); // its new memo goes to the end
    std::vector<uint32_t> forward(n);
    for (uint32_t i = 0; i < n; ++i)
        forward[i] = i + 1;
    std::vector<uint32_t> backward(forward.rbegin(), forward.rend()), scattered = forward;
    std::mt19937 rng(5);
    std::shuffle(scattered.begin(), scattered.end(), rng);
    const std::pair<const char *, const std::vector<uint32_t> *> orders[] = {
        {"forward", &forward}, {"backward", &backward}, {"scattered", &scattered}};
    for (const auto &[what, order] : orders) {
        SCOPED_TRACE(what);
        t->close();
        t = Table::open(path("order.dbf"), OpenMode::Exclusive); // nothing read ahead yet
        for (uint32_t r : *order) {
            ASSERT_EQ(t->text(r, 0), QString("row %1").arg(r));
            ASSERT_EQ(t->value(r, "a").toString(), memo(r, 'a', 0)) << "row " << r;
            ASSERT_EQ(t->value(r, "b").toString(), memo(r, 'b', r >= 5 && (r - 5) % 11 == 0 ? 1 : 0)) << "row " << r;
        }
    }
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

// The bytes of a header that a damaged file may hold in place of the real ones.
QByteArray patched(QByteArray bytes, int at, const QByteArray &with)
{
    bytes.replace(at, with.size(), with);
    return bytes;
}

QByteArray le32Bytes(uint32_t v)
{
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    return QByteArray(b, 4);
}

TEST_F(TableTest, DamagedFilesGiveTypedErrorsNamingTheFileAndTheColumn)
{
    {
        auto t = Table::create(path("good.dbf"),
                               {FieldDef::character("name", 10), FieldDef::numeric("amount", 10, 2), FieldDef::memo("m")});
        t->append({{"name", "one"}, {"amount", Decimal(150, 2)}, {"m", "memo"}});
        t->append({{"name", "two"}});
    }
    const QByteArray good = readFile(path("good.dbf"));
    // Column subrecords start at 32, 64 and 96; each holds its type at 11,
    // its displacement at 12..15, its width at 16 and its decimals at 17.
    const int name = 32, amount = 64, memo = 96;
    enum Kind { Header, RowCount };
    struct Case {
        const char *guards;
        QByteArray bytes;
        Kind kind;
        std::string column; // the column a HeaderError names; empty when it is the whole header
    };
    const std::vector<Case> cases = {
        {"random bytes", QByteArray(300, 'z'), Header, {}},
        {"a header cut short", good.left(20), Header, {}},
        {"an unknown table type byte", patched(good, 0, QByteArray(1, char(0x99))), Header, {}},
        {"no end to the column list: the back link is read as a nameless fifth column",
         patched(good, 128, "X"), Header, "5"},
        {"a header length past the end of the file", patched(good, 8, "\xff\xff"), Header, {}},
        {"a header length shorter than one column", patched(good, 8, QByteArray("\x10\x00", 2)), Header, {}},
        {"a record length of 0", patched(good, 10, QByteArray(2, '\0')), Header, {}},
        {"a negative displacement", patched(good, name + 12, le32Bytes(0x80000000)), Header, "name"},
        {"a huge displacement", patched(good, name + 12, le32Bytes(0x7FFFFFFF)), Header, "name"},
        {"a displacement one past the record", patched(good, amount + 12, le32Bytes(uint32_t(good[10]))), Header,
         "amount"},
        {"a memo relabelled as a date reads past its width", patched(good, memo + 11, "D"), Header, "m"},
        {"a memo relabelled as a double, which is 8 bytes wide, over its 4",
         patched(patched(good, memo + 11, "B"), memo + 16, QByteArray(1, char(4))), Header, "m"},
        {"decimals 255", patched(good, amount + 17, QByteArray(1, char(255))), Header, "amount"},
        {"decimals 19 overflow the power of ten", patched(good, amount + 17, QByteArray(1, char(19))), Header,
         "amount"},
        {"a character column of width 0", patched(good, name + 16, QByteArray(1, '\0')), Header, "name"},
        {"a column without a name", patched(good, amount, QByteArray(11, '\0')), Header, "2"},
        {"the last row cut short", good.left(good.size() - 20), RowCount, {}},
        {"a row count far beyond the file", patched(good, 7, QByteArray(1, char(0x10))), RowCount, {}},
        {"the largest row count", patched(good, 4, le32Bytes(0xFFFFFFFF)), RowCount, {}},
    };
    for (const Case &c : cases) {
        writeFile(path("bad.dbf"), c.bytes);
        QFile::copy(path("good.fpt"), path("bad.fpt"));
        try {
            Table::open(path("bad.dbf"), OpenMode::Exclusive);
            ADD_FAILURE() << c.guards << ": opened";
        } catch (const HeaderError &e) {
            EXPECT_EQ(c.kind, Header) << c.guards << ": " << e.what();
            EXPECT_NE(e.file().find("bad.dbf"), std::string::npos) << c.guards;
            EXPECT_EQ(e.field(), c.column) << c.guards << ": " << e.what();
            if (!c.column.empty()) {
                EXPECT_NE(std::string(e.what()).find("column " + c.column), std::string::npos) << c.guards;
            }
        } catch (const RowCountError &e) {
            EXPECT_EQ(c.kind, RowCount) << c.guards << ": " << e.what();
            EXPECT_NE(e.file().find("bad.dbf"), std::string::npos) << c.guards;
        }
        QFile::remove(path("bad.fpt"));
    }
    writeFile(path("nomemo.dbf"), good);
    EXPECT_THROW(Table::open(path("nomemo.dbf"), OpenMode::Exclusive), MemoError);
}

// An append stopped after each of its writes, as a crash there would stop
// it: the table reopens with every row and memo from before whole, and the
// appends after it never hand out a number twice.
TEST_F(TableTest, AnAppendStoppedAfterAnyOfItsWritesNeverRepeatsANumber)
{
    struct Shape {
        const char *guards;
        std::vector<FieldDef> fields;
        std::vector<AppendStep> steps; // what one append writes, in order
    };
    std::vector<Shape> shapes = {
        {"the counter in the header's first page, written with the count",
         {FieldDef::autoInc("pk"), FieldDef::character("name", 10), FieldDef::memo("a"), FieldDef::memo("b")},
         {AppendStep::MemoWritten, AppendStep::MemoCounted, AppendStep::RowWritten, AppendStep::Counted}},
        {"the counter past the first page, written before the count", {},
         {AppendStep::MemoWritten, AppendStep::MemoCounted, AppendStep::RowWritten, AppendStep::CountersWritten,
          AppendStep::Counted}},
    };
    for (int i = 0; i < 130; ++i)
        shapes[1].fields.push_back(FieldDef::character("f" + std::to_string(i), 1));
    for (const FieldDef &f : shapes[0].fields)
        shapes[1].fields.push_back(f);
    struct Crash {};
    auto newRow = [](int i) {
        return std::vector<std::pair<std::string, Value>>{
            {"name", QString("row %1").arg(i)}, {"a", QString("memo a of %1").arg(i)}, {"b", QString("b%1").arg(i)}};
    };
    for (const Shape &shape : shapes)
    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        const std::vector<FieldDef> &fields = shape.fields;
        std::vector<AppendStep> steps; // what the append wrote, in order
        for (int stopAt = 1;; ++stopAt) {
            SCOPED_TRACE(std::string(shape.guards) + (mode == OpenMode::Shared ? ", shared" : ", exclusive")
                         + ", stopped at write " + std::to_string(stopAt));
            QFile::remove(path("c.dbf"));
            QFile::remove(path("c.fpt"));
            uint32_t headerLength, recordLength;
            {
                auto t = Table::create(path("c.dbf"), fields);
                for (int i = 1; i <= 3; ++i)
                    t->append(newRow(i));
                headerLength = uint32_t(QFileInfo(path("c.dbf")).size() - 1 - 3 * t->structure().recordLength());
                recordLength = uint32_t(t->structure().recordLength());
            }
            const QByteArray rowsBefore = readFile(path("c.dbf")).mid(int(headerLength), int(3 * recordLength));
            const QByteArray fptBefore = readFile(path("c.fpt")).mid(8); // all but the next free block

            auto t = Table::open(path("c.dbf"), mode);
            int writes = 0;
            steps.clear();
            Table::setAppendHook([&](AppendStep step) {
                steps.push_back(step);
                if (++writes == stopAt)
                    throw Crash{};
            });
            bool stopped = false;
            try {
                t->append(newRow(4));
            } catch (const Crash &) {
                stopped = true;
            }
            Table::setAppendHook(nullptr);
            t->close(); // a crash writes nothing more
            if (!stopped) {
                EXPECT_EQ(steps, shape.steps) << "the memos, the row, then the count with or after the counter";
                break;
            }
            EXPECT_EQ(readFile(path("c.dbf")).mid(int(headerLength), int(3 * recordLength)), rowsBefore);
            EXPECT_EQ(readFile(path("c.fpt")).mid(8, fptBefore.size()), fptBefore);

            t = Table::open(path("c.dbf"), mode);
            const uint32_t kept = t->recordCount();
            EXPECT_TRUE(kept == 3 || kept == 4);
            for (int i = 5; i <= 7; ++i)
                t->append(newRow(i));
            std::set<int64_t> keys;
            for (uint32_t r = 1; r <= t->recordCount(); ++r)
                keys.insert(t->value(r, "pk").toInt());
            EXPECT_EQ(keys.size(), size_t(t->recordCount())) << "every key is distinct";
            for (uint32_t r = 1; r <= t->recordCount(); ++r) {
                const int i = r <= kept ? int(r) : int(r - kept) + 4;
                EXPECT_EQ(t->value(r, "a").toString(), QString("memo a of %1").arg(i)) << "row " << r;
                EXPECT_EQ(t->value(r, "b").toString(), QString("b%1").arg(i)) << "row " << r;
            }
            t->close();
        }
    }
}

// Rows appended in batches read back as single appends would have written
// them, across the end of a batch; a batch stopped after any of its writes
// leaves the rows counted before it whole and their memos untouched.
TEST_F(TableTest, RowsAppendedInBatchesReadBackWholeAndAStoppedBatchLosesNothingCounted)
{
    const std::vector<FieldDef> fields = {FieldDef::character("name", 20), FieldDef::character("wide", 250),
                                          FieldDef::integer("n"), FieldDef::memo("notes"), FieldDef::memo("other")};
    auto rowsOf = [](int from, int count) {
        std::vector<Table::RowValues> rows;
        for (int i = from; i < from + count; ++i)
            rows.push_back({{"name", QString("row %1").arg(i)},
                            {"wide", QString("w%1").arg(i)},
                            {"n", i},
                            {"notes", i % 3 ? QString("notes of %1").arg(i) : QString()},
                            {"other", QString(i % 50 + 1, QChar('o'))}});
        return rows;
    };
    auto expectRows = [](Table &t, uint32_t count) {
        ASSERT_EQ(t.recordCount(), count);
        for (uint32_t r = 1; r <= count; ++r) {
            const int i = int(r);
            ASSERT_EQ(t.value(r, "name").toString(), QString("row %1").arg(i)) << "row " << r;
            ASSERT_EQ(t.value(r, "n").toInt(), i);
            ASSERT_EQ(t.value(r, "notes").toString(), i % 3 ? QString("notes of %1").arg(i) : QString());
            ASSERT_EQ(t.value(r, "other").toString(), QString(i % 50 + 1, QChar('o')));
        }
    };
    struct Case {
        const char *what;
        std::vector<TagDef> tags; // with tags, row by row
        int stopAt;               // the write a crash stops the batch after; 0 none
    };
    const Case cases[] = {
        {"batches of about 1 MB: 4,490 rows of 283 bytes make two", {}, 0},
        {"row by row where tags must follow", {{"name", "name"}}, 0},
        {"stopped after the memos", {}, 1},
        {"stopped after the memo file's next free block", {}, 2},
        {"stopped after the rows, before the count", {}, 3},
    };
    struct Crash {};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("b.dbf"));
        QFile::remove(path("b.fpt"));
        auto t = Table::create(path("b.dbf"), fields, c.tags);
        t->appendRows(rowsOf(1, 10));
        int writes = 0;
        if (c.stopAt)
            Table::setAppendHook([&](AppendStep) {
                if (++writes == c.stopAt)
                    throw Crash{};
            });
        bool stopped = false;
        try {
            EXPECT_EQ(t->appendRows(rowsOf(11, 4490)), 11u);
        } catch (const Crash &) {
            stopped = true;
        }
        Table::setAppendHook(nullptr);
        EXPECT_EQ(stopped, c.stopAt != 0);
        t->close();
        t = Table::open(path("b.dbf"), OpenMode::Exclusive, c.tags);
        if (!stopped) {
            expectRows(*t, 4500);
            if (!c.tags.empty()) {
                EXPECT_EQ(t->requireTag("name").size(), 4500u);
            }
            continue;
        }
        expectRows(*t, 10);
        // What comes next goes after what the header counts, over nothing counted.
        t->appendRows(rowsOf(11, 5));
        expectRows(*t, 15);
    }
}

// A table that an older program left with its counter not above its keys
// (it died between the count and the counter) is put right at the next append.
TEST_F(TableTest, ACounterLeftBehindItsRowsIsMovedPastThem)
{
    {
        auto t = Table::create(path("t.dbf"), {FieldDef::autoInc("pk"), FieldDef::character("a", 3)});
        for (int i = 0; i < 3; ++i)
            t->appendBlank();
        t->append({{"pk", 40}, {"a", "own"}}); // a number of its own, past the counter
        EXPECT_EQ(t->appendBlank(), 5u);
        EXPECT_EQ(t->value(5, "pk").toInt(), 41) << "the counter moved past the number given";
    }
    // The counter (bytes 19..22 of the first column's subrecord) set back to the last key.
    writeFile(path("t.dbf"), patched(readFile(path("t.dbf")), 32 + 19, le32Bytes(41)));
    for (OpenMode mode : {OpenMode::Exclusive, OpenMode::Shared}) {
        auto t = Table::open(path("t.dbf"), mode);
        const uint32_t r = t->appendBlank();
        EXPECT_EQ(t->value(r, "pk").toInt(), 42 + int(r) - 6) << (mode == OpenMode::Shared ? "shared" : "exclusive");
    }
}

// A table open shared is watched for other programs' changes; one that
// another program cuts to nothing meanwhile gives a typed error at the next
// row move, not the end of the program.
TEST_F(TableTest, ASharedTableCutToNothingUnderneathGivesATypedError)
{
    {
        auto t = Table::create(path("t.dbf"), {FieldDef::character("name", 10)});
        for (const char *n : {"one", "two", "three"})
            t->append({{"name", n}});
    }
    for (OpenMode mode : {OpenMode::Shared, OpenMode::ReadOnly}) {
        SCOPED_TRACE(mode == OpenMode::Shared ? "shared" : "read-only");
        const QByteArray whole = readFile(path("t.dbf"));
        auto t = Table::open(path("t.dbf"), mode);
        Cursor c(t);
        ASSERT_EQ(c.text("name"), "one");
        ASSERT_EQ(::truncate(QFile::encodeName(path("t.dbf")).constData(), 0), 0);
        EXPECT_THROW(c.skip(), common::TableError);
        t->close();
        writeFile(path("t.dbf"), whole);
    }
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
                                           FieldDef::integer("i"), FieldDef::memo("m"), FieldDef::currency("y")});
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
        {"an amount that four decimal places take past 64 bits", "y", Decimal(INT64_MAX / 10, 0)},
        {"a floating-point number past what an amount holds", "n", 1e300},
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

// The text of a column is made from the stored bytes where they already read
// as that text; whatever another program stored there, it is the value's text.
TEST_F(TableTest, TheTextOfEveryColumnIsItsValuesText)
{
    const std::vector<FieldDef> fields = {FieldDef::numeric("n", 8, 2), FieldDef::numeric("whole", 6),
                                          FieldDef::date("d"),          FieldDef::logical("l"),
                                          FieldDef::integer("i"),       FieldDef::character("c", 6),
                                          FieldDef::currency("y"),      FieldDef::character("z", 4).withNull()};
    struct Case {
        const char *column;
        QByteArray stored; // the column's bytes, as another program may have written them
    } cases[] = {
        {"n", "   12.50"}, {"n", "    12.5"}, {"n", "   -0.00"}, {"n", "    0.50"}, {"n", "     .50"},
        {"n", "   +1.00"}, {"n", "  007.00"}, {"n", "-1234.56"}, {"n", "********"}, {"n", "        "},
        {"n", "12.50   "}, {"whole", "    42"}, {"whole", "   -42"}, {"whole", "   042"}, {"whole", "  42.0"},
        {"d", "20240229"}, {"d", "20230229"}, {"d", "00000000"}, {"d", "        "}, {"d", "2024AB01"},
        {"d", "00010101"}, {"d", "99991231"}, {"d", "20241301"}, {"l", "T"}, {"l", "y"}, {"l", "?"},
        {"c", "ab    "}, {"c", QByteArray("ab\0\0  ", 6)}, {"c", "\x80\x9f\xe9   "},
    };
    auto t = Table::create(path("t.dbf"), fields);
    t->append({{"i", -7}, {"y", Decimal::currency(12345)}, {"z", Value()}});
    const uint32_t headerLength = uint32_t(QFileInfo(path("t.dbf")).size() - 1 - t->structure().recordLength());
    for (const Case &c : cases) {
        const FieldDef &f = t->structure().field(t->fieldIndex(c.column));
        t->close();
        writeFile(path("t.dbf"), patched(readFile(path("t.dbf")), int(headerLength) + f.offset, c.stored));
        t = Table::open(path("t.dbf"), OpenMode::Exclusive);
        Cursor cursor(t);
        QString reused = "a longer text left from before"; // one string for every column, as a scan keeps
        for (int i = 0; i < t->structure().count(); ++i) {
            const std::string guards = std::string(c.column) + " stored as \"" + c.stored.toStdString() + "\", column "
                                     + t->structure().field(i).name;
            QString value, text;
            bool valueFailed = false, textFailed = false;
            try {
                value = t->value(1, i).toString();
            } catch (const ValueError &) {
                valueFailed = true;
            }
            try {
                text = cursor.text(i);
            } catch (const ValueError &) {
                textFailed = true;
            }
            EXPECT_EQ(textFailed, valueFailed) << guards;
            EXPECT_EQ(text, value) << guards;
            if (!valueFailed) {
                cursor.text(i, reused);
                EXPECT_EQ(reused, value) << guards << " (into a string used before)";
            }
        }
    }
}

// A number's text has exactly the places asked for, rounded half away from
// zero, with a 0 before the point; in a numeric column it stands right-aligned.
TEST_F(TableTest, ANumbersTextHasItsPlacesAndStandsRightAlignedInItsColumn)
{
    const struct {
        Decimal value;
        int places;
        const char *text;
    } cases[] = {
        {Decimal(0, 0), 0, "0"},
        {Decimal(0, 0), 2, "0.00"},
        {Decimal(5, 2), 2, "0.05"},
        {Decimal(-5, 2), 2, "-0.05"},
        {Decimal(123456, 2), 2, "1234.56"},
        {Decimal(-123456, 2), 2, "-1234.56"},
        {Decimal(7, 0), 3, "7.000"},
        {Decimal(1234, 3), 1, "1.2"},
        {Decimal(1250, 3), 1, "1.3"},
        {Decimal(-1250, 3), 1, "-1.3"},
        {Decimal(-4, 1), 0, "0"},
        {Decimal(-5, 1), 0, "-1"},
        {Decimal(INT64_MAX, 0), 0, "9223372036854775807"},
        {Decimal(INT64_MIN, 0), 0, "-9223372036854775808"},
        {Decimal(INT64_MIN, 4), 4, "-922337203685477.5808"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.value.toString(c.places), c.text) << c.text;

    auto t = Table::create(path("n.dbf"), {FieldDef::numeric("n", 9, 2)});
    t->append({{"n", Decimal(-5, 2)}});
    t->append({{"n", Value()}});
    t->close();
    const QByteArray bytes = readFile(path("n.dbf"));
    EXPECT_TRUE(bytes.contains("    -0.05 " + QByteArray(9, ' ') + "\x1a")) << bytes.right(21).toStdString();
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
