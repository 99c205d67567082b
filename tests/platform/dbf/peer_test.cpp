// Locks and change detection between two programs sharing a table: the other
// program is dbf_peer (peer.cpp), started here with QProcess. Locks are
// open-file-description locks, so two opens inside this process must exclude
// each other the same way; that is checked here too.

#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using namespace platform::dbf;

namespace {

// How long the peer may take to start, open the table and answer.
constexpr int kWaitMs = 5000;

// One run of dbf_peer. It keeps the table until released (or killed when this
// object goes away), so a test decides exactly how long the peer's locks live.
class Peer {
public:
    explicit Peer(const QStringList &args) : args_(args)
    {
        p_.setProgram(QStringLiteral(TV_DBF_PEER));
        p_.setArguments(args);
        p_.start();
    }
    ~Peer() { stop(); }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // The peer's answer: "ready" once it holds what it was asked to hold,
    // "error lock: ..." when a lock or an open was refused, "error: ..." for
    // anything else. Lines it printed before are kept in said().
    QString outcome(int waitMs = kWaitMs)
    {
        QDeadlineTimer deadline(waitMs);
        for (;;) {
            while (p_.canReadLine()) {
                const QString line = QString::fromUtf8(p_.readLine()).trimmed();
                if (line == "ready" || line == "done" || line.startsWith("error"))
                    return line;
                said_ << line;
            }
            if (p_.state() == QProcess::NotRunning)
                return "(peer " + args_.join(' ') + " ended without an answer: " + p_.errorString() + "; stderr: "
                     + QString::fromUtf8(p_.readAllStandardError()) + ")";
            if (deadline.hasExpired())
                return "(peer " + args_.join(' ') + " gave no answer in " + QString::number(waitMs) + " ms)";
            p_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }
    const QStringList &said() const { return said_; }

    // Sends the peer a line (a race waits for one before it starts).
    void say(const QString &line)
    {
        p_.write((line + '\n').toUtf8());
        p_.waitForBytesWritten(kWaitMs);
    }

    // Lets the peer close the table and exit; true once it has, with status 0.
    bool release()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.write("\n");
            p_.closeWriteChannel();
            if (!p_.waitForFinished(kWaitMs)) {
                stop();
                return false;
            }
        }
        return p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
    }

    // Waits for a peer that was refused to exit, and returns its exit code.
    int exitCode()
    {
        if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(kWaitMs))
            stop();
        return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    }

private:
    void stop()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(kWaitMs);
        }
    }
    QStringList args_;
    QProcess p_;
    QStringList said_;
};

const char *modeName(OpenMode m)
{
    switch (m) {
    case OpenMode::Exclusive: return "exclusive";
    case OpenMode::Shared: return "shared";
    case OpenMode::ReadOnly: return "readonly";
    }
    return "?";
}

class CrossProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.path() + "/shared.dbf";
        auto t = Table::create(file, {FieldDef::autoInc("id"), FieldDef::character("name", 20)});
        for (const char *name : {"A", "B", "C"})
            t->append({{"name", name}});
    }

    QStringList peerArgs(const char *mode, QStringList action) const
    {
        return QStringList{file, QString::fromLatin1(mode)} + action;
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(CrossProcessTest, AnOpenByThePeerRefusesTheOpensItExcludes)
{
    struct Case {
        OpenMode peer;
        OpenMode ours;
        bool allowed;
    };
    const Case cases[] = {
        {OpenMode::Exclusive, OpenMode::Exclusive, false}, {OpenMode::Exclusive, OpenMode::Shared, false},
        {OpenMode::Exclusive, OpenMode::ReadOnly, false},  {OpenMode::Shared, OpenMode::Exclusive, false},
        {OpenMode::Shared, OpenMode::Shared, true},        {OpenMode::Shared, OpenMode::ReadOnly, true},
        {OpenMode::ReadOnly, OpenMode::Exclusive, false},  {OpenMode::ReadOnly, OpenMode::Shared, true},
        {OpenMode::ReadOnly, OpenMode::ReadOnly, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("peer ") + modeName(c.peer) + ", ours " + modeName(c.ours));
        Peer peer(peerArgs(modeName(c.peer), {"hold"}));
        ASSERT_EQ(peer.outcome().toStdString(), "ready");
        if (c.allowed)
            EXPECT_NO_THROW(Table::open(file, c.ours)->close());
        else
            EXPECT_THROW(Table::open(file, c.ours), LockError);
        ASSERT_TRUE(peer.release());
        // Once the peer is gone nothing is in the way, not even of an exclusive open.
        EXPECT_NO_THROW(Table::open(file, c.ours)->close());
        EXPECT_NO_THROW(Table::open(file, OpenMode::Exclusive)->close());
    }
}

TEST_F(CrossProcessTest, OurExclusiveOpenRefusesThePeer)
{
    {
        auto ours = Table::open(file, OpenMode::Exclusive);
        for (const char *mode : {"exclusive", "shared", "readonly"}) {
            SCOPED_TRACE(mode);
            Peer peer(peerArgs(mode, {"hold"}));
            EXPECT_TRUE(peer.outcome().startsWith("error lock:"));
            EXPECT_EQ(peer.exitCode(), 2);
        }
    }
    Peer peer(peerArgs("exclusive", {"hold"}));
    EXPECT_EQ(peer.outcome().toStdString(), "ready");
    EXPECT_TRUE(peer.release());
}

TEST_F(CrossProcessTest, ARowThePeerLocksIsRefusedToUsAndOtherRowsAreNot)
{
    auto t = Table::open(file, OpenMode::Shared);
    {
        Peer peer(peerArgs("shared", {"lock-record", "2"}));
        ASSERT_EQ(peer.outcome().toStdString(), "ready");
        EXPECT_FALSE(t->lockRecord(2));
        EXPECT_FALSE(t->hasRecordLock(2));
        EXPECT_THROW(t->setValue(2, "name", Value("ours")), LockError);
        EXPECT_EQ(t->value(2, "name").toString(), "B") << "a refused write leaves the row alone";
        EXPECT_FALSE(t->lockTable()) << "the table lock covers the peer's row";

        EXPECT_TRUE(t->lockRecord(1));
        EXPECT_NO_THROW(t->setValue(1, "name", Value("locked first")));
        EXPECT_NO_THROW(t->setValue(3, "name", Value("locked on the way")));
        t->unlockRecord(1);
        ASSERT_TRUE(peer.release());
    }
    EXPECT_TRUE(t->lockRecord(2));
    EXPECT_NO_THROW(t->setValue(2, "name", Value("after")));
    t->unlockRecord(2);
    EXPECT_EQ(t->value(1, "name").toString(), "locked first");
    EXPECT_EQ(t->value(2, "name").toString(), "after");
    EXPECT_EQ(t->value(3, "name").toString(), "locked on the way");
}

TEST_F(CrossProcessTest, OurLocksAreRefusedToThePeer)
{
    auto t = Table::open(file, OpenMode::Shared);
    ASSERT_TRUE(t->lockRecord(1));
    {
        Peer peer(peerArgs("shared", {"lock-record", "1"}));
        EXPECT_TRUE(peer.outcome().startsWith("error lock:"));
    }
    {
        Peer peer(peerArgs("shared", {"set", "1", "name=theirs"}));
        EXPECT_TRUE(peer.outcome().startsWith("error lock:"));
    }
    {
        Peer peer(peerArgs("shared", {"lock-table"}));
        EXPECT_TRUE(peer.outcome().startsWith("error lock:"));
    }
    {
        Peer peer(peerArgs("shared", {"lock-record", "2"}));
        EXPECT_EQ(peer.outcome().toStdString(), "ready");
        EXPECT_TRUE(peer.release());
    }
    t->unlockRecord(1);
    Peer peer(peerArgs("shared", {"lock-record", "1"}));
    EXPECT_EQ(peer.outcome().toStdString(), "ready");
    EXPECT_TRUE(peer.release());
    EXPECT_EQ(t->value(1, "name").toString(), "A");
}

TEST_F(CrossProcessTest, ATableLockByThePeerRefusesEveryRow)
{
    auto t = Table::open(file, OpenMode::Shared);
    Peer peer(peerArgs("shared", {"lock-table"}));
    ASSERT_EQ(peer.outcome().toStdString(), "ready");
    for (uint32_t r = 1; r <= 3; ++r) {
        EXPECT_FALSE(t->lockRecord(r)) << "row " << r;
        EXPECT_THROW(t->setValue(r, "name", Value("ours")), LockError) << "row " << r;
    }
    EXPECT_FALSE(t->lockTable());
    EXPECT_THROW(t->append({{"name", "new"}}), LockError) << "a locked table takes no appends from others";
    EXPECT_EQ(t->recordCount(), 3u);
    ASSERT_TRUE(peer.release());
    EXPECT_TRUE(t->lockTable());
    t->unlockTable();
    EXPECT_EQ(t->append({{"name", "new"}}), 4u);
}

TEST_F(CrossProcessTest, RowsThePeerAppendsAppearInOurOpenTable)
{
    auto t = Table::open(file, OpenMode::Shared);
    auto other = Table::open(file, OpenMode::Shared);
    ASSERT_EQ(other->recordCount(), 3u);
    Cursor c(t);
    c.goBottom();
    ASSERT_EQ(c.text("name"), "C");

    Peer peer(peerArgs("shared", {"append", "name=Zed"}));
    ASSERT_EQ(peer.outcome().toStdString(), "ready");
    EXPECT_EQ(peer.said(), QStringList{"appended 4"});

    // The cursor stood on the last row when the peer appended; its next skip
    // goes on to the new row instead of ending.
    c.skip();
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c.recno(), 4u);
    EXPECT_EQ(c.text("name"), "Zed");
    QStringList names;
    for (c.goTop(); !c.eof(); c.skip())
        names << c.text("name");
    EXPECT_EQ(names.join(',').toStdString(), "A,B,C,Zed");

    EXPECT_EQ(other->recordCount(), 4u);
    EXPECT_EQ(other->value(4, "id").toInt(), 4);
    EXPECT_EQ(other->value(4, "name").toString(), "Zed");
    // Our own append takes the next number, not the one the peer used.
    const uint32_t ours = other->append({{"name", "Ours"}});
    EXPECT_EQ(ours, 5u);
    EXPECT_EQ(other->value(ours, "id").toInt(), 5);
    ASSERT_TRUE(peer.release());

    Peer counter(peerArgs("shared", {"count"}));
    EXPECT_EQ(counter.outcome().toStdString(), "ready");
    EXPECT_EQ(counter.said(), QStringList{"count 5"});
}

// Another program's changes are looked for once per row move, so the values
// of one row always come from one read of it: the next move, or a record
// lock, reads the row again.
TEST_F(CrossProcessTest, AValueThePeerChangesIsSeenAtOurNextMove)
{
    auto t = Table::open(file, OpenMode::Shared, {{"name", "name"}});
    Cursor c(t);
    // Read every row and use the tag once, so a stale read-ahead and stale
    // keys are there to be handed out.
    for (uint32_t r = 1; r <= 3; ++r)
        t->value(r, "name");
    c.setOrder("name");
    ASSERT_TRUE(c.seek(Value("B"), true));
    ASSERT_EQ(c.recno(), 2u);
    const uint32_t before = t->generation();

    Peer peer(peerArgs("shared", {"set", "2", "name=Changed"}));
    ASSERT_EQ(peer.outcome().toStdString(), "ready");
    c.go(2); // a move, even to the row it stands on
    EXPECT_EQ(c.text("name"), "Changed");
    EXPECT_EQ(t->value(1, "name").toString(), "A");
    EXPECT_EQ(t->value(2, "name").toString(), "Changed") << "a read of another row, then this one";
    EXPECT_NE(t->generation(), before);

    // The tag kept in memory follows the change too.
    EXPECT_FALSE(c.seek(Value("B"), true));
    ASSERT_TRUE(c.seek(Value("Changed"), true));
    EXPECT_EQ(c.recno(), 2u);
    QStringList inOrder;
    for (c.goTop(); !c.eof(); c.skip())
        inOrder << c.text("name");
    EXPECT_EQ(inOrder.join(',').toStdString(), "A,C,Changed");
    ASSERT_TRUE(peer.release());

    // A row just locked is read again: it may have changed just before the lock.
    EXPECT_EQ(t->value(3, "name").toString(), "C");
    Peer again(peerArgs("shared", {"set", "3", "name=Again"}));
    ASSERT_EQ(again.outcome().toStdString(), "ready");
    ASSERT_TRUE(again.release());
    ASSERT_TRUE(t->lockRecord(3));
    EXPECT_EQ(t->value(3, "name").toString(), "Again");
    t->unlockRecord(3);
}

TEST_F(CrossProcessTest, ARowThePeerDeletesLeavesOurNextScan)
{
    auto t = Table::open(file, OpenMode::Shared);
    Cursor c(t);
    ASSERT_EQ(c.count(), 3u);

    Peer peer(peerArgs("shared", {"delete", "2"}));
    ASSERT_EQ(peer.outcome().toStdString(), "ready");
    QStringList names;
    for (c.goTop(); !c.eof(); c.skip())
        names << c.text("name");
    EXPECT_EQ(names.join(',').toStdString(), "A,C");
    EXPECT_EQ(c.count(), 2u);
    EXPECT_TRUE(t->isDeleted(2));
    ASSERT_TRUE(peer.release());
}

// The deleted marks are kept in memory, and kept current like the tags: from
// stale marks the row would look live until something else refreshed them.
TEST_F(CrossProcessTest, IsDeletedSeesADeletionByThePeerAtTheNextMove)
{
    auto t = Table::open(file, OpenMode::Shared);
    ASSERT_FALSE(t->isDeleted(2));
    Peer peer(peerArgs("shared", {"delete", "2"}));
    ASSERT_EQ(peer.outcome().toStdString(), "ready");
    EXPECT_FALSE(t->isDeleted(1));
    EXPECT_TRUE(t->isDeleted(2));
    ASSERT_TRUE(peer.release());
}

// Programs appending to one shared table at once, each editing a row now and
// then under its record lock: an edit moves the generation counter, and an
// append must still take the counter as the file has it, never the one it
// saw before the edit, or two rows get the same key.
TEST_F(CrossProcessTest, PeersAppendingAndEditingAtOnceNeverShareAKey)
{
    for (int peers : {2, 4}) {
        SCOPED_TRACE(std::to_string(peers) + " programs");
        const int each = 8000 / peers;
        std::vector<std::unique_ptr<Peer>> running;
        for (int i = 0; i < peers; ++i) {
            running.push_back(std::make_unique<Peer>(peerArgs("shared", {"race", QString::number(each)})));
            ASSERT_EQ(running.back()->outcome().toStdString(), "ready");
        }
        for (auto &p : running)
            p->say("go");
        for (auto &p : running) {
            EXPECT_EQ(p->outcome(60000).toStdString(), "done");
            EXPECT_TRUE(p->release());
        }
        auto t = Table::open(file, OpenMode::ReadOnly);
        std::set<int64_t> keys;
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            keys.insert(t->value(r, "id").toInt());
        EXPECT_EQ(t->recordCount(), uint32_t(3 + (peers == 4 ? 2 : 1) * 8000)) << "no row lost";
        EXPECT_EQ(keys.size(), size_t(t->recordCount())) << "every key distinct";
        EXPECT_EQ(*keys.rbegin(), int64_t(t->recordCount())) << "and handed out in turn";
    }
}

// Two opens inside one process behave like two programs: the locks belong to
// the open, not to the process.
TEST_F(CrossProcessTest, TwoOpensInOneProcessExcludeEachOther)
{
    {
        auto first = Table::open(file, OpenMode::Exclusive);
        for (OpenMode m : {OpenMode::Exclusive, OpenMode::Shared, OpenMode::ReadOnly})
            EXPECT_THROW(Table::open(file, m), LockError) << modeName(m);
        first->close();
        EXPECT_NO_THROW(Table::open(file, OpenMode::Exclusive)->close());
    }
    {
        auto first = Table::open(file, OpenMode::Shared);
        EXPECT_THROW(Table::open(file, OpenMode::Exclusive), LockError);
        auto second = Table::open(file, OpenMode::Shared);
        ASSERT_TRUE(first->lockRecord(1));
        EXPECT_FALSE(second->lockRecord(1));
        EXPECT_THROW(second->setValue(1, "name", Value("second")), LockError);
        EXPECT_TRUE(second->lockRecord(2));
        EXPECT_FALSE(first->lockRecord(2));

        // Closing another open of the file must not drop the first one's lock
        // (process-wide fcntl locks would vanish with any close in the process).
        Table::open(file, OpenMode::Shared)->close();
        second->close();
        auto third = Table::open(file, OpenMode::Shared);
        EXPECT_FALSE(third->lockRecord(1));
        EXPECT_TRUE(third->lockRecord(2)) << "the closed open's lock went with it";
        first->unlockRecord(1);
        EXPECT_TRUE(third->lockRecord(1));
    }
}

} // namespace
