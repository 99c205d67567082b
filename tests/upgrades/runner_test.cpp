// The three runners over stand-in steps: which steps run, in which order,
// what they say, and what a second start does.

#include "upgradehome.h"

#include "common/errors.h"
#include "store/opening.h"
#include "upgrades/runner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace upgrades;
using upgradetest::UpgradeHome;

namespace {

QStringList modulesOfRows(int first, int last, const QStringList &except = {})
{
    QStringList out;
    for (const RunnerRow &row : runnerRows())
        if (row.row >= first && row.row <= last && !except.contains(QString::number(row.row)))
            out << row.modules;
    return out;
}

QStringList finishedTexts(const QStringList &modules)
{
    QStringList out;
    for (const QString &m : modules)
        out << findStep(m)->finished();
    return out;
}

TEST(Runner, TheRowsAreTheStepsInVersionOrder)
{
    ASSERT_EQ(runnerRows().size(), 33u);
    EXPECT_EQ(runnerRows()[28].modules, QStringList({"upto600", "upto600-2"}));
    EXPECT_EQ(runnerRows()[31].modules, QStringList{"upto602"});
    EXPECT_EQ(runnerRows().back().modules, QStringList{"upto602-2"}) << "the password widths, after 6.0.2";
    for (const RunnerRow &row : runnerRows())
        EXPECT_FALSE(row.modules.contains("upto509")) << "5.0.9 has no runner row";
}

TEST(Runner, AnOldestFolderGetsEveryStepOnceThenTheLayouts)
{
    UpgradeHome h;
    h.makeOldest();
    h.registerStandIns();
    h.home.session.global = "sample";
    store::openShared(h.home.session, "company", platform::dbf::OpenMode::Shared); // left open by start-up
    EXPECT_TRUE(runupdates(h.home.session, h.home.places).isEmpty());

    const QStringList all = modulesOfRows(1, 33);
    EXPECT_EQ(h.ran, all);
    EXPECT_EQ(h.shown(), finishedTexts(all)) << "each step's closing message, nothing else";
    EXPECT_TRUE(h.home.session.aliases().isEmpty());
    for (const QFileInfo &layout : QDir(h.home.places.installation + "/reports").entryInfoList(QDir::Files))
        EXPECT_EQ(testsupport::readAll(h.data("reports/") + layout.fileName()),
                  testsupport::readAll(layout.absoluteFilePath()))
            << layout.fileName().toStdString();
    EXPECT_TRUE(h.failures.isEmpty());

    h.ran.clear();
    h.home.messages.clear();
    runupdates(h.home.session, h.home.places);
    EXPECT_TRUE(h.ran.isEmpty()) << "a second start runs nothing";
    EXPECT_TRUE(h.shown().isEmpty()) << "and shows nothing";
}

TEST(Runner, GuardsAndFolderMarkersDecideRowByRow)
{
    struct Case {
        const char *what;
        std::function<void(UpgradeHome &)> arrange;
        QStringList ran;
    };
    const Case cases[] = {
        {"the current layout runs nothing", [](UpgradeHome &) {}, {}},
        {"no reports folder runs row 29 alone",
         [](UpgradeHome &h) { QDir(h.data("reports")).removeRecursively(); },
         {"upto600", "upto600-2"}},
        {"no template company passes over its eight rows",
         [](UpgradeHome &h) {
             h.makeOldest();
             QFile::remove(h.data("default/company.dbf"));
         },
         modulesOfRows(1, 33, {"1", "8", "10", "19", "21", "24", "26", "30"})},
    };
    for (const Case &c : cases) {
        UpgradeHome h;
        h.makeCurrent();
        c.arrange(h);
        h.registerStandIns();
        runupdates(h.home.session, h.home.places);
        EXPECT_EQ(h.ran, c.ran) << c.what;
        EXPECT_TRUE(h.failures.isEmpty()) << c.what;
    }
}

TEST(Runner, AReportsFolderGetsTheInstalledLayoutsItLacksAndKeepsItsOwn)
{
    UpgradeHome h;
    h.makeCurrent();
    h.registerStandIns();
    const QStringList installed = QDir(h.home.places.installation + "/reports").entryList(QDir::Files);
    ASSERT_FALSE(installed.isEmpty());
    QDir(h.data("reports")).removeRecursively();
    QDir().mkpath(h.data("reports")); // as the catch-up leaves it
    runupdates(h.home.session, h.home.places);
    EXPECT_TRUE(h.ran.isEmpty());
    EXPECT_TRUE(h.shown().isEmpty());
    for (const QString &name : installed)
        EXPECT_EQ(testsupport::readAll(h.data("reports/") + name),
                  testsupport::readAll(h.home.places.installation + "/reports/" + name))
            << name.toStdString();

    QFile downloaded(h.data("reports/") + installed.front());
    ASSERT_TRUE(downloaded.open(QIODevice::WriteOnly | QIODevice::Truncate));
    downloaded.write("a downloaded layout");
    downloaded.close();
    runupdates(h.home.session, h.home.places);
    EXPECT_EQ(testsupport::readAll(h.data("reports/") + installed.front()), "a downloaded layout");
}

TEST(Runner, AStepThatFailedRunsAgainAtTheNextStart)
{
    UpgradeHome h;
    h.makeCurrent();
    h.makeOldest();
    h.registerStandIns();
    h.failing << "upto437";
    const QStringList unfinished = runupdates(h.home.session, h.home.places);
    EXPECT_EQ(unfinished, QStringList{"4.3.7"});
    EXPECT_TRUE(h.shown().contains("Upgrade to 4.3.7 did not finish...."));
    EXPECT_FALSE(h.shown().contains("Upgrade to 4.3.7 finished...."));
    EXPECT_EQ(h.ran, modulesOfRows(1, 33)) << "the rows below it still ran";
    EXPECT_EQ(markerState(*findStep("upto437")->marker, h.home.session.datafolder()), MarkerState::Missing);

    h.ran.clear();
    h.home.messages.clear();
    EXPECT_TRUE(runupdates(h.home.session, h.home.places).isEmpty());
    EXPECT_EQ(h.ran, QStringList{"upto437"});
    EXPECT_EQ(h.shown(), QStringList{"Upgrade to 4.3.7 finished...."});
}

TEST(Runner, AnUnregisteredStepsRowIsPassedOver)
{
    UpgradeHome h;
    h.makeOldest();
    registerStep("upto401", [&](StepContext &) { h.ran << "upto401"; });
    runupdates(h.home.session, h.home.places);
    EXPECT_EQ(h.ran, QStringList{"upto401"});
    EXPECT_EQ(h.shown(), QStringList{"Upgrade to 4.0.1 finished...."});
    EXPECT_FALSE(QDir(h.data("reports")).exists()) << "row 32 did not run: no layout copy";
}

TEST(Runner, RunAllUpdatesRunsEveryRowWithoutLookingAtMarkers)
{
    UpgradeHome h;
    h.makeCurrent();
    h.registerStandIns();
    uptoall(h.home.session, h.home.places);
    const QStringList all = modulesOfRows(1, 33);
    EXPECT_EQ(h.ran, all);
    EXPECT_FALSE(h.ran.contains("upto509"));
    QStringList expected = finishedTexts(all);
    expected << "All updates applied to all appraisals";
    EXPECT_EQ(h.shown(), expected);
    EXPECT_EQ(h.home.messages.shown().back().title, "Finished");
    EXPECT_TRUE(h.home.session.isOpen("object")) << "everything reopened";

    h.ran.clear();
    h.home.messages.clear();
    h.failing << "upto500" << "upto602";
    uptoall(h.home.session, h.home.places);
    EXPECT_EQ(h.ran, all);
    EXPECT_FALSE(h.shown().contains("All updates applied to all appraisals"));
    const common::Message &last = h.home.messages.shown().back();
    EXPECT_EQ(last.title, "Some updates did not finish");
    EXPECT_TRUE(last.text.contains("Upgrade to 5.0.0\nUpgrade to 6.0.2")) << last.text.toStdString();
}

TEST(Runner, CheckDataRunsTheOlderStepsAndReindexes)
{
    UpgradeHome h;
    h.makeCurrent();
    h.registerStandIns();
    {
        auto object = platform::dbf::Table::open(h.data("sample/object.dbf"), platform::dbf::OpenMode::Exclusive);
        object->appendBlank();
        object->deleteRow(object->recordCount());
    }
    checkData(h.home.session, h.home.places);
    EXPECT_EQ(h.ran, modulesOfRows(1, 25));
    EXPECT_TRUE(h.shown().contains("All appraisals re-indexed"));
    EXPECT_EQ(h.shown().back(), "All done checking...Try to open Tavrell");
    EXPECT_EQ(h.home.messages.shown().back().title, "Data Check Complete");
    auto object = platform::dbf::Table::open(h.data("sample/object.dbf"), platform::dbf::OpenMode::ReadOnly);
    for (uint32_t r = 1; r <= object->recordCount(); ++r)
        EXPECT_FALSE(object->isDeleted(r)) << "the reindex packed the objects";
    EXPECT_TRUE(h.home.session.aliases().isEmpty());

    h.ran.clear();
    h.home.messages.clear();
    h.failing << "upto400-3";
    checkData(h.home.session, h.home.places);
    EXPECT_NE(h.shown().back(), "All done checking...Try to open Tavrell");
    EXPECT_TRUE(h.shown().back().contains("Upgrade to 4.0.0 Part 3"));
}

} // namespace
