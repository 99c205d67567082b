#include "helpers.h"

#include "common/errors.h"
#include "datafolder.h"
#include "shell/probes.h"
#include "shell/startup.h"
#include "common/tools.h"
#include "store/opening.h"
#include "store/schema.h"
#include "oldlayout.h"
#include "upgrades/accounts.h"
#include "upgrades/allsteps.h"
#include "upgrades/steps.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using shelltest::RecordingUi;

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::clearTools();
        shell::setLayerChecks({[] { return true; }, [] { return false; }, [] { return true; }});
        shell::setProgramLookup([this](const QString &mime) {
            lookedUp << mime;
            return mime.contains("wordprocessing") ? QStringLiteral("writer.desktop") : QString();
        });
        oldSession = store::setSession(&home.session);
    }
    void TearDown() override
    {
        home.session.onTitleChanged = nullptr;
        store::setSession(oldSession);
        shell::setLayerChecks({});
        shell::setProgramLookup(nullptr);
        common::clearTools();
    }
    QString dataRoot() const { return home.path("Documents/Tavrell Software Inc/appraiser"); }
    // Sets fields of the data folder's `company` row (after a first run).
    void setCompany(const std::vector<std::pair<std::string, platform::dbf::Value>> &values)
    {
        auto company = Table::open(dataRoot() + "/sharedfiles/company.dbf", OpenMode::Exclusive);
        company->setValues(1, [&] {
            std::vector<std::pair<int, platform::dbf::Value>> v;
            for (const auto &[name, value] : values)
                v.push_back({company->fieldIndex(name), value});
            return v;
        }());
    }
    void firstRunOnly()
    {
        home.firstRun();
        home.session.closeAll();
        home.messages.clear();
    }

    testsupport::ScratchHome home;
    RecordingUi ui;
    QStringList lookedUp;
    store::Session *oldSession = nullptr;
};

TEST_F(StartUp, AnEmptyHomeGetsTheDataTreeAndOpensTheSampleInTheFixedOrder)
{
    common::registerTool("appraisal", [this] { ui.calls << "appraisal tool"; });
    ASSERT_EQ(shell::start(ui, home.session, home.places), shell::StartResult::Running);

    EXPECT_EQ(ui.calls, (QStringList{"instance", "settings", "splash 3000", "mainmenu", "toolbar", "placement",
                                     "caption", "workspace", "appraisal tool"}));
    EXPECT_TRUE(QFileInfo::exists(dataRoot() + "/sample/object.dbf")) << "the first run laid down the data tree";
    EXPECT_EQ(ui.caption, "Tavrell Ostrand Edition-The current active appraisal is Sample");
    // The report writer's output and preview are the program's own, and About shows them.
    EXPECT_EQ(home.session.var("_reportoutput").toString(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(home.session.var("_reportpreview").toString(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(home.session.isOpen("object")) << "the sample's tables are open";
    EXPECT_TRUE(home.session.isOpen("company"));
    const QStringList shown = testsupport::texts(home.messages);
    EXPECT_TRUE(shown.contains("Checking appraisal integrity......"));
    EXPECT_TRUE(shown.contains("Finished checking appraisal integrity......"));

    // The public variables every window reads.
    EXPECT_EQ(home.session.var("_catlabel").toString(), "Categories");
    EXPECT_EQ(home.session.var("_scatlabel").toString(), "Subcategories");
    EXPECT_EQ(home.session.var("_isfilterset").toInt(), 0);
    EXPECT_EQ(home.session.var("_bcget").value<QColor>(), QColor(208, 241, 249));
    EXPECT_EQ(home.session.var("_bclost").value<QColor>(), QColor(255, 255, 255));
    EXPECT_EQ(home.session.var("_p1").toString(), "");
    EXPECT_TRUE(home.session.hasVar("sw"));
    EXPECT_TRUE(home.session.var("_autocomptablename").toString().endsWith("autocomp.dbf"));
    EXPECT_EQ(home.session.var("_mydocumentsfolder").toString(), home.places.documents);

    // What the desktop offers is recorded, not reported.
    EXPECT_EQ(shell::controlProbe().missing(), QStringList{"mail"});
    EXPECT_EQ(home.session.var("_iswordinstalled").toBool(), true);
    EXPECT_EQ(home.session.var("_wordversion").toString(), "writer.desktop");
    EXPECT_EQ(home.session.var("_isexcelinstalled").toBool(), false);
    EXPECT_EQ(home.session.var("_excelversion").toInt(), 0);

    // The caption follows the title from now on.
    home.session.setTitle("Tavrell Ostrand Edition-The current active appraisal is Sample-FILTER SET");
    EXPECT_EQ(ui.caption, "Tavrell Ostrand Edition-The current active appraisal is Sample-FILTER SET");
}

TEST_F(StartUp, ADataFolderOfAnOlderInstallationIsMovedInUpgradedAndOpened)
{
    home.places.oldDataFolder = home.path("ProgramData/Tavrell Software Group/appraiser");
    upgradetest::writeOldestLayout(home.places.oldDataFolder, {1, 1, true});
    upgrades::registerUpgradeSteps();
    upgrades::setPasswordHasher([](const QString &typed) { return "hashed:" + typed; });
    home.messages.answerText(QString("s3cret"));
    home.messages.answerText(QString("s3cret"));
    common::registerTool("appraisal", [] {});

    ASSERT_EQ(shell::start(ui, home.session, home.places), shell::StartResult::Running);
    upgrades::clearSteps();
    upgrades::setPasswordHasher({});
    const QStringList shown = testsupport::texts(home.messages);
    EXPECT_EQ(home.messages.shown().front().text, "Updating SAMPLE Appraisal........");
    EXPECT_TRUE(shown.contains("Upgrade to 4.0.0 finished...."));
    EXPECT_TRUE(shown.contains("Upgrade to 6.0.2 finished...."));
    EXPECT_FALSE(shown.join(' ').contains("did not finish"));
    EXPECT_EQ(ui.caption, "Tavrell Ostrand Edition-The current active appraisal is ESTATE") << "its last appraisal";
    EXPECT_TRUE(home.session.isOpen("object"));
    home.session.closeAll();
    EXPECT_TRUE(QFileInfo::exists(home.path("ProgramData/Tavrell Software Group/appraiserold")));
    auto object = Table::open(dataRoot() + "/ESTATE/object.dbf", OpenMode::ReadOnly);
    EXPECT_GE(object->structure().indexOf("use_calc4"), 0) << "upgraded to the last step";
    EXPECT_EQ(Table::open(dataRoot() + "/sample/customer.dbf", OpenMode::ReadOnly)->value(1, "lastname").toString(),
              "SAMPLE")
        << "the sample came along and was not laid down anew";
}

TEST_F(StartUp, ASecondInstanceTouchesNothing)
{
    ui.onlyInstance = false;
    EXPECT_EQ(shell::start(ui, home.session, home.places), shell::StartResult::AnotherInstance);
    EXPECT_EQ(ui.calls, QStringList{"instance"});
    EXPECT_FALSE(QFileInfo::exists(home.path("Documents/Tavrell Software Inc"))) << "no data folder was made";
    EXPECT_TRUE(home.messages.shown().empty());
    EXPECT_TRUE(home.session.aliases().isEmpty());
}

TEST_F(StartUp, AnUnusableNetworkLocationEndsTheProgramBeforeAnyWindow)
{
    QDir().mkpath(QFileInfo(home.places.networkConfig).path());
    {
        auto network = Table::create(home.places.networkConfig, store::schema::networkTable().fields);
        network->appendBlank();
    }
    EXPECT_THROW(shell::start(ui, home.session, home.places), common::ShutdownRequested);
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList{"No network location specified for appraisals.... Use Set Network Location to setup..."});
    EXPECT_EQ(home.messages.shown()[0].timeoutMs, 5000);
    EXPECT_EQ(ui.calls, QStringList{"instance"}) << "no splash, no menu, no window";
}

TEST_F(StartUp, TheLoginOfTheModeRunsAfterTheSplashWhenTheCompanyAsksForOne)
{
    firstRunOnly();
    setCompany({{"uselog", true}});
    common::registerTool("loginsingle", [this] { ui.calls << "loginsingle"; });
    common::registerTool("login", [this] { ui.calls << "login"; });
    shell::start(ui, home.session, home.places);
    const qsizetype at = ui.calls.indexOf("loginsingle");
    ASSERT_GE(at, 0);
    EXPECT_EQ(ui.calls.at(at - 1), "splash 3000");
    EXPECT_EQ(ui.calls.at(at + 1), "mainmenu");
    EXPECT_FALSE(ui.calls.contains("login")) << "the multi-user login is not the single-user one";
}

TEST_F(StartUp, WithoutALoginToolTheLoginIsSkipped)
{
    firstRunOnly();
    setCompany({{"uselog", true}});
    shell::start(ui, home.session, home.places);
    EXPECT_TRUE(ui.calls.contains("mainmenu"));
}

TEST_F(StartUp, ACancelledLoginEndsStartUp)
{
    firstRunOnly();
    setCompany({{"uselog", true}});
    common::registerTool("loginsingle", [] { throw common::ShutdownRequested("login cancelled"); });
    EXPECT_THROW(shell::start(ui, home.session, home.places), common::ShutdownRequested);
    EXPECT_FALSE(ui.calls.contains("mainmenu"));
}

TEST_F(StartUp, MultiUserOpensTheSampleFirstWithItsOwnBarMaximised)
{
    firstRunOnly();
    setCompany({{"multi", true}, {"uselog", true}, {"lastdb", "Smith"}, {"wstate", 0}});
    common::registerTool("login", [this] { ui.calls << "login"; });
    shell::start(ui, home.session, home.places);
    EXPECT_TRUE(home.session.multi);
    EXPECT_TRUE(ui.calls.contains("login"));
    EXPECT_TRUE(ui.calls.contains("mainmenumulti"));
    EXPECT_EQ(ui.placement.state, shell::WindowState::Maximised);
    EXPECT_EQ(home.session.global, "Sample") << "the login, not `company`, picks the appraiser's appraisal";
    EXPECT_FALSE(testsupport::texts(home.messages).contains("Checking appraisal integrity......"))
        << "no integrity check in multi-user mode";
    EXPECT_FALSE(home.session.hasVar("_appraisername")) << "in multi-user mode the login sets the name";
}

TEST_F(StartUp, TheSavedPlacementComesBackClamped)
{
    firstRunOnly();
    setCompany({{"wstate", 1}, {"wleft", -8}, {"wtop", 30}, {"wwidth", 1020}, {"wheight", 700},
                {"firstname", "Ann "}, {"lastname", "Lee "}});
    shell::start(ui, home.session, home.places);
    EXPECT_EQ(ui.placement, (shell::WindowPlacement{shell::WindowState::Normal, 1, 30, 1022, 700}));
    EXPECT_EQ(home.session.var("_appraisername").toString(), "Ann Lee");
    EXPECT_EQ(home.session.var("_appraiserfname").toString(), "Ann");
}

TEST_F(StartUp, TheLastAppraisalMissingFallsBackToTheSample)
{
    firstRunOnly();
    setCompany({{"lastdb", "Gone"}});
    shell::start(ui, home.session, home.places);
    EXPECT_EQ(home.session.global.toLower(), "sample");
    const QString shown = testsupport::texts(home.messages).join("|");
    EXPECT_TRUE(shown.contains("Gone appraisal")) << "the user is told why: " << shown.toStdString();
    EXPECT_TRUE(ui.calls.contains("workspace"));
}

} // namespace
