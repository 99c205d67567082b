// The staged swap under the restores: whole or not at all, and an old file
// that cannot be put back is kept rather than lost.

#include "exchangehome.h"

#include "exchange/staging.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using exchange::StagedSwap;
using exchangetest::entriesOf;
using exchangetest::filesOf;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Staging : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        QDir().mkpath(home.path("from"));
        QDir().mkpath(home.path("to"));
        write(home.path("from/a.txt"), "new a");
        write(home.path("from/b.txt"), "new b");
        write(home.path("to/A.TXT"), "old a");
        write(home.path("to/c.txt"), "old c");
    }
    void stageBoth(StagedSwap &swap)
    {
        swap.stage(home.path("from/a.txt"), home.path("to/a.txt"));
        swap.stage(home.path("from/b.txt"), home.path("to/b.txt"));
    }
    testsupport::ScratchHome home;
};

TEST_F(Staging, ACommittedSwapReplacesByNameWithoutRegardToCase)
{
    {
        StagedSwap swap(home.session.datafolder());
        stageBoth(swap);
        swap.swapIn();
        swap.commit();
    }
    const QMap<QString, QByteArray> to = filesOf(home.path("to"));
    EXPECT_EQ(to.value("A.TXT"), "new a") << "the old file's own name is kept";
    EXPECT_EQ(to.value("b.txt"), "new b");
    EXPECT_EQ(to.value("c.txt"), "old c") << "what the backup lacks stays";
    EXPECT_EQ(to.size(), 3);
    EXPECT_TRUE(entriesOf(home.data("temprestore")).isEmpty());
}

TEST_F(Staging, WithoutACommitTheOldFilesComeBack)
{
    const QMap<QString, QByteArray> before = filesOf(home.path("to"));
    {
        StagedSwap swap(home.session.datafolder());
        stageBoth(swap);
        swap.swapIn();
        EXPECT_EQ(filesOf(home.path("to")).value("b.txt"), "new b");
    }
    EXPECT_EQ(filesOf(home.path("to")), before);
    EXPECT_TRUE(entriesOf(home.data("temprestore")).isEmpty());
}

TEST_F(Staging, AnOldFileThatCannotBePutBackIsKept)
{
    {
        StagedSwap swap(home.session.datafolder());
        stageBoth(swap);
        // b cannot be placed, and a cannot be put back either.
        exchangetest::FailingRenames failing([](const QString &from, const QString &to) {
            return to.endsWith("to/b.txt") || (from.contains("/replaced/") && to.endsWith("A.TXT"));
        });
        EXPECT_THROW(swap.swapIn(), common::Error);
        EXPECT_EQ(failing.failed, 2);
    }
    const QStringList left = entriesOf(home.data("temprestore"));
    ASSERT_EQ(left.size(), 1) << "the staging folder holds the old file";
    EXPECT_EQ(filesOf(home.data("temprestore/" + left[0] + "/replaced")).first(), "old a");
}

} // namespace
