// A table that start-up cannot read, with logins on: the program never gets
// past its login without the tables open. It says why and closes, and where
// the damage is in the appraisal to open, the next start opens the sample and
// asks for the login again.

#include "program.h"

#include "platform/dbf/table.h"
#include "shell/startup.h"
#include "store/firstrun.h"
#include "tools.h"

#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUuid>

namespace programtest {
namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

struct Case {
    const char *file;      // cut to 19 bytes, relative to the data folder
    const char *lastdb;    // the appraisal start-up opens
    const char *says;      // the message the program closes with
    bool errorForm;        // the failure reached the global handler first
    bool nextStartRuns;    // a second start gets to the login
    const char *guards;
};

class DamagedTable : public Program, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        Program::SetUp();
        // Every login window that shows is counted and cancelled.
        loginWatch_.setInterval(5);
        QObject::connect(&loginWatch_, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "Form1" && w->isVisible()) {
                    ++loginsShown;
                    QTest::mouseClick(w->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
                    return;
                }
        });
        loginWatch_.start();
    }
    // The program's own start-up, as main runs it; true when it ended.
    bool runProgram()
    {
        window_ = std::make_unique<shell::forms::MainWindow>(home.session, home.places);
        window_->setInstanceMarker("TavrellTest" + QUuid::createUuid().toString(QUuid::Id128));
        appraiser::registerProgramTools(home.session, home.places, window_.get());
        try {
            shell::startProgram(*window_, home.session, home.places);
        } catch (const common::ShutdownRequested &) {
            return true;
        }
        return false;
    }
    int loginsShown = 0;
    std::unique_ptr<shell::forms::MainWindow> window_;

private:
    QTimer loginWatch_;
};

TEST_P(DamagedTable, TheProgramClosesSayingWhyAndNeverPassesTheLogin)
{
    const Case &c = GetParam();
    SCOPED_TRACE(c.guards);
    home.firstRun();
    store::create(home.session, home.places, "Smith");
    Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive)->append({{"database", "Smith"}, {"show", true}});
    home.session.closeAll();
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        company->setValue(1, "uselog", true);
        company->setValue(1, "lastdb", QString::fromLatin1(c.lastdb));
    }
    ASSERT_TRUE(QFile::resize(home.data(c.file), 19));

    EXPECT_TRUE(runProgram()) << "the program closes";
    EXPECT_EQ(loginsShown, 0);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(window_->menuBar()->actions().isEmpty()) << "no menu to reach a closed table from";
    EXPECT_TRUE(shown().contains(QString::fromLatin1(c.says))) << shown().join('\n').toStdString();
    EXPECT_EQ(presenter.shown.size(), c.errorForm ? 1u : 0u);

    if (!c.nextStartRuns)
        return;
    window_.reset();
    home.session.closeAll();
    home.messages.clear();
    EXPECT_TRUE(runProgram()) << "the login's Cancel ends it";
    EXPECT_EQ(loginsShown, 1) << "the next start gets as far as the login";
    EXPECT_EQ(home.session.global.toLower(), "sample");
}

const Case kCases[] = {
    {"sharedfiles/exptype.dbf", "Sample",
     "Found a problem with the shared files in Tavrell. Please contact Tavrell Support for assistance", false, false,
     "a damaged shared table found by the integrity check"},
    {"Smith/object.dbf", "Smith",
     "Found a problem with the Smith appraisal and cannot open it.  Tavrell will now open the sample appraisal.\n\n"
     "Click OK and Tavrell will   shutdown.  Restart Tavrell and then use Utilities - Backup / Restore and select  "
     "Restore Quick Backup - Other Appraisal to restore the Smith appraisal from a backup.",
     false, true, "a damaged table of the appraisal to open: the sample opens next time"},
    {"sharedfiles/company.dbf", "Sample",
     "Tavrell could not finish starting and will now close.  The problem has been written to the error log.", true,
     false, "a failure outside any recovery: the error form, then the program closes"},
};
INSTANTIATE_TEST_SUITE_P(Startup, DamagedTable, ::testing::ValuesIn(kCases));

} // namespace
} // namespace programtest
