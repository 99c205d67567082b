#include "helpers.h"

#include "common/clock.h"
#include "datafolder.h"
#include "shell/errorlogviewer.h"
#include "store/opening.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

class ErrorLogViewing : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.messages.clear();
        oldClock = common::setClock(&clock);
    }
    void TearDown() override { common::setClock(oldClock); }
    // Three failures a minute apart, the oldest first.
    void logThree()
    {
        for (const char *message : {"oldest", "middle", "newest"}) {
            shell::appendErrorRow(home.session, {1, message, "code", "prog", 2});
            clock.advance(60'000);
        }
        home.session.close("errorlog");
    }
    QString logFile() const { return home.data("sharedfiles/errorlog.dbf"); }

    testsupport::ScratchHome home;
    common::FixedClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 0))};
    common::Clock *oldClock = nullptr;
};

TEST_F(ErrorLogViewing, ShowsTheNewestFirstAndHoldsTheLogForItself)
{
    logThree();
    shell::ErrorLogViewer viewer(home.session);
    viewer.load();
    ASSERT_EQ(viewer.rowCount(), 3);
    const int message = 2;
    EXPECT_EQ(viewer.cell(0, message).toString(), "newest");
    EXPECT_EQ(viewer.cell(2, message).toString(), "oldest");
    EXPECT_THROW(Table::open(logFile(), OpenMode::Shared), std::exception) << "the viewer opens the log exclusively";
    viewer.close();
    EXPECT_NO_THROW(Table::open(logFile(), OpenMode::Shared));
}

TEST_F(ErrorLogViewing, AMissingLogIsCreatedNotReported)
{
    shell::ErrorLogViewer viewer(home.session);
    viewer.load();
    EXPECT_EQ(viewer.rowCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(logFile()));
    EXPECT_TRUE(home.messages.shown().empty()) << testsupport::texts(home.messages).join("|").toStdString();
}

TEST_F(ErrorLogViewing, CellsBoundToAFieldStoreWhatIsTypedAndTheShortenedOnesOnlyShow)
{
    shell::appendErrorRow(home.session, {1, QString(300, 'm'), "code", "prog", 2});
    home.session.close("errorlog");
    shell::ErrorLogViewer viewer(home.session);
    viewer.load();
    const auto &columns = viewer.columns();
    QStringList headers;
    for (const auto &c : columns)
        headers << c.header;
    EXPECT_EQ(headers, (QStringList{"Datetime", "Error", "Message", "Message1", "Program", "Lineno", "What"}));

    EXPECT_EQ(viewer.cell(0, 2).toString().size(), 250) << "the grid shows the first 250 characters of the message";
    EXPECT_FALSE(viewer.setCell(0, 2, "typed")) << "a shortened column only shows";
    EXPECT_TRUE(viewer.setCell(0, 4, "typed program"));
    EXPECT_TRUE(viewer.setCell(0, 5, "123456789")) << "a value wider than the column is cut to it";
    viewer.close();
    auto log = Table::open(logFile(), OpenMode::ReadOnly);
    EXPECT_EQ(log->value(1, "program").toString(), "typed program");
    EXPECT_EQ(log->value(1, "lineno").toString(), "12345");
    EXPECT_EQ(log->value(1, "message").toString().size(), 300) << "the message itself is untouched";
}

TEST_F(ErrorLogViewing, ClearLogEmptiesTheFilesAndTheNextFailureAppendsToTheEmptyLog)
{
    logThree();
    shell::ErrorLogViewer viewer(home.session);
    viewer.load();
    viewer.clear();
    EXPECT_EQ(viewer.rowCount(), 0);
    viewer.clear(); // an empty log stays empty
    viewer.close();
    EXPECT_EQ(Table::open(logFile(), OpenMode::ReadOnly)->recordCount(), 0u) << "packed: the files hold no rows";

    shell::appendErrorRow(home.session, {2, "after", "", "p", 1});
    home.session.close("errorlog");
    EXPECT_EQ(Table::open(logFile(), OpenMode::ReadOnly)->recordCount(), 1u);
}

TEST_F(ErrorLogViewing, EmailLogAttachesTheFilesAndAlwaysGetsTheLogBack)
{
    logThree();
    store::use(home.session, home.places);
    const QString org = home.session.area("company").text("orgname").trimmed();
    const QString first = home.session.area("company").text("firstname").trimmed();
    const QString last = home.session.area("company").text("lastname").trimmed();
    for (bool succeed : {true, false}) {
        shelltest::RecordingDesktop desktop;
        desktop.succeed = succeed;
        shelltest::DesktopScope scope(&desktop);
        home.messages.clear();
        const QString folderBefore = QDir::currentPath();

        shell::ErrorLogViewer viewer(home.session);
        viewer.load();
        EXPECT_EQ(viewer.mail(), succeed);
        ASSERT_EQ(desktop.messages.size(), 1u);
        const platform::mail::Message &m = desktop.messages[0];
        EXPECT_EQ(m.subject, "Error log from " + first + " " + last + "-" + org);
        EXPECT_EQ(m.body, "Error Log Attached");
        EXPECT_TRUE(m.to.isEmpty()) << "the user picks the recipient in the mail program";
        QStringList endings;
        for (const QString &file : m.attachments)
            endings << QFileInfo(file).suffix();
        EXPECT_EQ(endings, (QStringList{"dbf", "fpt"})) << "the table, then its memo file; no index file exists";

        if (succeed)
            EXPECT_TRUE(testsupport::texts(home.messages).isEmpty()) << "nothing claims the mail was sent";
        else
            EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Email not sent........"});
        EXPECT_EQ(viewer.rowCount(), 3) << "the log is shown again";
        EXPECT_EQ(viewer.cell(0, 2).toString(), "newest");
        EXPECT_THROW(Table::open(logFile(), OpenMode::Shared), std::exception) << "reopened exclusively";
        EXPECT_EQ(QDir::currentPath(), folderBefore);
        viewer.close();
    }
}

} // namespace
