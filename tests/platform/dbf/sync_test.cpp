// Shared tables on a folder where every look at the header is a read from a
// file server: readers without a lock keep the header for the refresh
// interval, while locks, writes and an explicit refresh look at once.
#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace platform::dbf;

namespace {

class NetworkFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.path() + "/items.dbf";
    int headerLooks = 0; // reads of the row count and generation

    // Every read of the table's file is seen, and may wait as a round trip would.
    void simulateNetwork(std::chrono::microseconds latency)
    {
        Table::setReadHook([this, latency](const QString &path, uint64_t offset, size_t length) {
            if (path != file)
                return;
            if (offset == 0 && length == 20)
                ++headerLooks;
            if (latency.count())
                std::this_thread::sleep_for(latency);
        });
    }

    void makeTable(int rows)
    {
        auto t = Table::create(file, {FieldDef::character("name", 20), FieldDef::integer("qty")});
        for (int i = 1; i <= rows; ++i)
            t->append({{"name", QString("row %1").arg(i)}, {"qty", i}});
        t->close();
    }

    void TearDown() override
    {
        Table::setReadHook({});
        setEngineOptions({});
    }
};

int scan(const std::shared_ptr<Table> &t)
{
    Cursor cur(t);
    int rows = 0;
    for (cur.goTop(); !cur.eof(); cur.skip(1)) {
        EXPECT_EQ(cur.value("name").toString(), QString("row %1").arg(rows + 1));
        ++rows;
    }
    return rows;
}

TEST_F(NetworkFolderTest, AScanWithoutLocksReadsTheHeaderOncePerIntervalNotOncePerRow)
{
    makeTable(10000);
    simulateNetwork(std::chrono::microseconds(200));
    for (OpenMode mode : {OpenMode::Shared, OpenMode::ReadOnly}) {
        SCOPED_TRACE(mode == OpenMode::Shared ? "shared" : "read-only");
        auto t = Table::open(file, mode);
        headerLooks = 0;
        EXPECT_EQ(scan(t), 10000);
        // One look a second of scanning at most: the scan takes well under
        // a hundred seconds even on a loaded machine.
        EXPECT_GE(headerLooks, 1);
        EXPECT_LE(headerLooks, 100);
    }
}

// Another open of the table (as another program would) appends row 6 and
// changes row 2 while the reader still has rows 1 to 5 and the header from
// its scan, with an interval long enough that nothing expires during the test.
TEST_F(NetworkFolderTest, LocksWritesAndRefreshSeeAnotherProgramsChangesAtOnce)
{
    struct Case {
        const char *what;
        std::function<void(const std::shared_ptr<Table> &reader)> act;
        std::function<void(Table &reader)> check;
    };
    auto seesTheirChanges = [](Table &reader) {
        EXPECT_EQ(reader.value(2, "name").toString(), "changed by them");
        EXPECT_EQ(reader.knownCount(), 6u);
    };
    const Case cases[] = {
        {"an explicit refresh", [](const std::shared_ptr<Table> &r) { r->refresh(); }, seesTheirChanges},
        {"a record lock (what is read under it is current)", [](const std::shared_ptr<Table> &r) { ASSERT_TRUE(r->lockRecord(2)); },
         seesTheirChanges},
        {"a table lock", [](const std::shared_ptr<Table> &r) { ASSERT_TRUE(r->lockTable()); }, seesTheirChanges},
        {"an append (it goes after their row, not over it)",
         [](const std::shared_ptr<Table> &r) { EXPECT_EQ(r->append({{"name", QString("ours")}}), 7u); },
         [](Table &r) {
             EXPECT_EQ(r.value(6, "name").toString(), "theirs");
             EXPECT_EQ(r.value(7, "name").toString(), "ours");
         }},
        {"an edit of the row they changed (their value is kept)", [](const std::shared_ptr<Table> &r) { r->setValue(2, "qty", 99); },
         [](Table &r) {
             EXPECT_EQ(r.value(2, "name").toString(), "changed by them");
             EXPECT_EQ(r.value(2, "qty").toInt(), 99);
         }},
        {"a move without a lock once the interval is set to zero",
         [](const std::shared_ptr<Table> &r) {
             setEngineOptions({std::chrono::milliseconds(0)});
             Cursor cur(r);
             int rows = 0;
             for (cur.goTop(); !cur.eof(); cur.skip(1))
                 ++rows;
             EXPECT_EQ(rows, 6);
         },
         seesTheirChanges},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        makeTable(5);
        setEngineOptions({std::chrono::hours(1)});
        simulateNetwork(std::chrono::microseconds(0));
        auto reader = Table::open(file, OpenMode::Shared);
        auto writer = Table::open(file, OpenMode::Shared);
        EXPECT_EQ(scan(reader), 5);
        writer->append({{"name", QString("theirs")}});
        writer->setValue(2, "name", QString("changed by them"));
        c.act(reader);
        c.check(*reader);
        reader->close();
        writer->close();
        setEngineOptions({});
    }
}

} // namespace
