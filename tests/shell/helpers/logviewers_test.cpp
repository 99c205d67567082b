#include "datafolder.h"
#include "recorders.h"

#include "platform/dbf/errors.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/helpers/logviewers.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace shell::helpers;
using platform::dbf::DateTime;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

DateTime at(int day, int hour)
{
    return DateTime::fromQDateTime(QDateTime(QDate(2024, 3, day), QTime(hour, 0)));
}

class LogViewers : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.session.global = "sample";
        store::use(home.session, home.places);
        home.messages.clear();
    }
    QString shared(const QString &file) { return home.data("sharedfiles/" + file); }
    // Closes the session's tables and writes rows into a log table made from its definition.
    void writeLog(const QString &table, const std::vector<std::vector<std::pair<std::string, platform::dbf::Value>>> &rows)
    {
        home.session.closeAll();
        const store::schema::TableDef &def = store::schema::require(table);
        auto t = QFileInfo::exists(shared(table + ".dbf"))
                     ? Table::open(shared(table + ".dbf"), OpenMode::Exclusive)
                     : Table::create(shared(table + ".dbf"), def.fields, def.tags);
        for (const auto &row : rows)
            t->append(row);
    }
    testsupport::ScratchHome home;
};

TEST_F(LogViewers, AMissingUpdateLogIsMadeWithItsTagAndPrintsEmpty)
{
    ASSERT_FALSE(QFileInfo::exists(shared("updlog.dbf")));
    LogViewer viewer(home.session, LogViewer::Log::Update);
    viewer.load();
    EXPECT_TRUE(QFileInfo::exists(shared("updlog.dbf")));
    EXPECT_EQ(viewer.rowCount(), 0);
    platform::dbf::Cursor &log = home.session.area("updlog");
    EXPECT_EQ(log.order(), "datetime");
    EXPECT_EQ(log.table().mode(), OpenMode::Exclusive);
    EXPECT_TRUE(home.messages.shown().empty()) << "a missing log is made, never reported";

    platform::report::Listener count(platform::report::Listener::Mode::Counting, home.session,
                                     platform::report::callbacks());
    count.queue(updateLogLayout());
    count.run();
    EXPECT_EQ(count.pageTotal(), 1) << "the empty log prints its heading";
    viewer.close();
    EXPECT_FALSE(home.session.isOpen("updlog"));
}

TEST_F(LogViewers, TheUpdateLogShowsItsRowsInEntryOrderAndCutsLongMessages)
{
    const QString long_ = QString("x").repeated(100) + "TAIL";
    writeLog("updlog", {{{"date", at(9, 8)}, {"filename", "second"}}, {{"date", at(1, 8)}, {"filename", long_}}});
    LogViewer viewer(home.session, LogViewer::Log::Update);
    viewer.load();
    ASSERT_EQ(viewer.rowCount(), 2);
    EXPECT_EQ(viewer.cell(0, 1).toString(), "second") << "entry order, not date order";
    EXPECT_EQ(viewer.cell(1, 1).toString(), QString("x").repeated(100));
    EXPECT_EQ(viewer.cell(1, 0).toDateTime(), at(1, 8).toQDateTime());
    EXPECT_FALSE(viewer.setCell(0, 1, "typed")) << "the update log only shows";

    testsupport::RecordingMail mail;
    EXPECT_TRUE(viewer.mail());
    ASSERT_EQ(mail.messages.size(), 1u);
    const platform::mail::Message &m = mail.messages.front();
    EXPECT_EQ(m.body, "Error Log Attached");
    EXPECT_TRUE(m.subject.startsWith("Error log from "));
    QStringList names;
    for (const QString &f : m.attachments)
        names << QFileInfo(f).fileName();
    EXPECT_EQ(names, QStringList({"updlog.dbf", "updlog.fpt"})) << "the whole files, the long entry included";
    EXPECT_EQ(home.session.area("updlog").table().mode(), OpenMode::Exclusive) << "reopened for the viewer";
    EXPECT_EQ(viewer.rowCount(), 2);
}

TEST_F(LogViewers, TheSearchLogShowsOldestFirstAndStoresTypedCells)
{
    writeLog("sql_log", {{{"date", at(5, 9)}, {"query", "Query 2"}, {"sql", QString("s").repeated(250)}},
                         {{"date", at(2, 9)}, {"query", "Query 1"}, {"subquery", "All Text"}}});
    LogViewer viewer(home.session, LogViewer::Log::Search);
    viewer.load();
    ASSERT_EQ(viewer.rowCount(), 2);
    QStringList headers;
    for (const LogViewer::Column &c : viewer.columns())
        headers << c.header;
    EXPECT_EQ(headers, QStringList({"ID", "Date", "Query", "Subquery", "Search Statement", "Veririzev",
                                    "Variable 1 ", "Variable 2", "Variable 3"}));
    EXPECT_EQ(viewer.cell(0, 2).toString(), "Query 1") << "ordered by date, oldest first";
    EXPECT_EQ(viewer.cell(1, 4).toString().size(), 200);
    EXPECT_EQ(viewer.cell(0, 0).toLongLong(), 2);

    EXPECT_FALSE(viewer.setCell(0, 4, "select")) << "the search statement only shows";
    EXPECT_TRUE(viewer.setCell(0, 5, "Ann Lee"));
    EXPECT_TRUE(viewer.setCell(0, 6, "C"));
    viewer.close();
    auto log = Table::open(shared("sql_log.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(log->value(2, "appraiser").toString().trimmed(), "Ann Lee");
    EXPECT_EQ(log->value(2, "var1").toString(), "C");
}

TEST_F(LogViewers, ClearingTheSearchLogDoesNotRestartItsNumbering)
{
    writeLog("sql_log", {{{"date", at(1, 9)}}, {{"date", at(2, 9)}}, {{"date", at(3, 9)}}});
    {
        LogViewer viewer(home.session, LogViewer::Log::Search);
        viewer.load();
        EXPECT_EQ(viewer.cell(2, 0).toLongLong(), 3);
        viewer.clear();
        EXPECT_EQ(viewer.rowCount(), 0);
        EXPECT_TRUE(home.messages.shown().empty()) << "cleared at once, without a question";
        viewer.close();
    }
    auto log = Table::open(shared("sql_log.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(log->recordCount(), 0u) << "packed: no rows at all";
    const uint32_t r = log->append({{"date", at(4, 9)}});
    EXPECT_EQ(log->value(r, "pk").toInt(), 4) << "the next search gets the number after the highest one";
}

TEST_F(LogViewers, ASearchLogTheViewerMakesNumbersFromOne)
{
    home.session.closeAll();
    for (const char *ext : {".dbf", ".cdx", ".fpt"})
        QFile::remove(shared(QString("sql_log") + ext));
    store::use(home.session, home.places);
    LogViewer viewer(home.session, LogViewer::Log::Search);
    viewer.load();
    EXPECT_EQ(home.session.area("sql_log").order(), "date");
    viewer.close();
    auto log = Table::open(shared("sql_log.dbf"), OpenMode::Exclusive);
    EXPECT_EQ(log->value(log->append({{"query", "Query 1"}}), "pk").toInt(), 1);
}

TEST_F(LogViewers, TheViewerTakesTheLogFromASearchOfThisRunButNotFromAnotherUser)
{
    // A search leaves the log open shared.
    store::openShared(home.session, "sql_log", OpenMode::Shared);
    LogViewer viewer(home.session, LogViewer::Log::Search);
    viewer.load();
    EXPECT_EQ(home.session.area("sql_log").table().mode(), OpenMode::Exclusive);
    viewer.close();

    auto other = Table::open(shared("sql_log.dbf"), OpenMode::Shared); // another user
    LogViewer second(home.session, LogViewer::Log::Search);
    EXPECT_THROW(second.load(), LogInUse);
}

TEST_F(LogViewers, ACancelledMailSaysSoOnceAndKeepsTheLogShown)
{
    writeLog("sql_log", {{{"date", at(1, 9)}}, {{"date", at(2, 9)}}});
    store::use(home.session, home.places);
    home.messages.clear();
    LogViewer viewer(home.session, LogViewer::Log::Search);
    viewer.load();
    testsupport::RecordingMail mail;
    mail.succeed = false;
    EXPECT_FALSE(viewer.mail());
    EXPECT_EQ(testsupport::texts(home.messages), QStringList({"Email not sent........"}));
    EXPECT_EQ(viewer.rowCount(), 2);
    EXPECT_EQ(home.session.area("sql_log").order(), "") << "reopened in entry order";
    EXPECT_EQ(home.session.area("sql_log").table().mode(), OpenMode::Exclusive);
}

} // namespace
