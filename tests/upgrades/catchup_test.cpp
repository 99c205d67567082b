// The schema catch-up after a restore, over stand-in steps: its sixteen steps
// in order, each in its scope with its own status, and every table closed.

#include "upgradehome.h"

#include "platform/dbf/table.h"
#include "store/opening.h"
#include "upgrades/catchup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace upgrades;
using upgradetest::UpgradeHome;

namespace {

TEST(CatchUp, SixteenStepsInOrderEachInItsScope)
{
    UpgradeHome h;
    QDir().mkpath(h.data("Other"));
    for (const char *ext : {"dbf", "fpt"})
        QFile::copy(h.data(QString("sample/object.") + ext), h.data(QString("Other/object.") + ext));
    {
        auto db = platform::dbf::Table::open(h.data("sharedfiles/database.dbf"), platform::dbf::OpenMode::Exclusive);
        db->append({{"database", "Other"}, {"show", true}});
    }
    QStringList visits;
    for (const StepInfo &s : knownSteps()) {
        if (s.module == "upto511")
            continue; // not registered: passed over without its status
        const QString module = s.module;
        registerStep(module, [&, module](StepContext &context) {
            EXPECT_TRUE(context.catchUp);
            EXPECT_FALSE(context.seesDeletedRows);
            QStringList folders;
            context.forEachAppraisal([&](const QString &f) { folders << QDir(f).dirName(); });
            visits << module + ":" + folders.join('+');
        });
    }
    h.home.session.global = "sample";
    EXPECT_TRUE(catchUp(h.home.session, h.home.places).isEmpty());
    EXPECT_EQ(visits, QStringList({"upto500:sample", "upto501:", "upto506:sample", "upto508:sample", "upto509:sample",
                                   "upto512:", "upto513:", "upto515:sample+Other", "upto516:", "upto517:sample+Other",
                                   "upto518:sample+Other", "upto600:sample+Other", "upto600-2:sample+Other",
                                   "upto601:sample+Other", "upto602:sample+Other"}))
        << "6.0.1 part 2 and the older steps are not run";
    const QStringList shown = h.shown();
    ASSERT_GE(shown.size(), 17);
    EXPECT_EQ(shown.front(), "Checking to see if any updates need to be applied... ");
    EXPECT_EQ(shown[1], "Verification of 5.0.0 finished....");
    EXPECT_FALSE(shown.contains("Verification of 5.1.1 finished...."));
    EXPECT_TRUE(shown.contains("Verification of 6.0.0 part 2 finished...."));
    EXPECT_EQ(shown.back(), "Verification complete....opening appraisal");
    for (const common::Message &m : h.home.messages.shown())
        if (m.text == "Verification of 5.1.8 finished...." || m.text == "Verification of 6.0.0 finished....")
            EXPECT_EQ(m.timeoutMs, 500) << m.text.toStdString();
        else if (m.text.startsWith("Verification of"))
            EXPECT_EQ(m.timeoutMs, 1000) << m.text.toStdString();
    EXPECT_TRUE(h.home.session.aliases().isEmpty());
}

TEST(CatchUp, AnOlderSetGetsTheTablesAndColumnsItLacks)
{
    UpgradeHome h;
    for (const char *ext : {"dbf", "fpt"})
        QFile::remove(h.data(QString("sample/maker.") + ext));
    {
        auto prefs = platform::dbf::Table::open(h.data("sample/preferences.dbf"), platform::dbf::OpenMode::Exclusive);
        prefs->dropColumn("indx_ord");
    }
    h.home.session.global = "sample";
    catchUp(h.home.session, h.home.places);
    EXPECT_TRUE(QFile::exists(h.data("sample/maker.dbf"))) << "from the template folder";
    auto prefs = platform::dbf::Table::open(h.data("sample/preferences.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_GE(prefs->structure().indexOf("indx_ord"), 0) << "from the data dictionary";
    EXPECT_TRUE(h.failures.isEmpty());
}

} // namespace
