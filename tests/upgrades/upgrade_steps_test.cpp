// The real upgrade steps over a data folder of the oldest layout: every step
// once, in order, with its message; every table then in the schema's layout
// with the starting values the steps give; a second start and "Run All
// Updates" changing nothing; the catch-up of a current appraisal changing
// nothing.

#include "oldlayout.h"

#include "common/steps.h"
#include "datafolder.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/location.h"
#include "store/schema.h"
#include "upgrades/accounts.h"
#include "upgrades/allsteps.h"
#include "upgrades/catchup.h"
#include "upgrades/runner.h"
#include "upgrades/steps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <map>

#include <gtest/gtest.h>

using namespace upgrades;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

QString fakeHash(const QString &typed)
{
    return "hashed:" + typed.trimmed();
}

bool isFakeHash(const QString &stored)
{
    return stored.trimmed().startsWith("hashed:");
}

// The contents of every table file under a folder, by relative path.
std::map<QString, QByteArray> tableFiles(const QString &root)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(root, {"*.dbf", "*.fpt", "*.cdx", "*.DBF", "*.FPT", "*.CDX"}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out[QDir(root).relativeFilePath(path)] = testsupport::readAll(path);
    }
    return out;
}

QStringList changedFiles(const std::map<QString, QByteArray> &before, const std::map<QString, QByteArray> &after)
{
    QStringList out;
    for (const auto &[path, bytes] : after) {
        const auto it = before.find(path);
        if (it == before.end())
            out << path + " (new)";
        else if (it->second != bytes)
            out << path;
    }
    for (const auto &[path, bytes] : before)
        if (!after.count(path))
            out << path + " (gone)";
    return out;
}

class OldestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::choosedatafolder(home.session, home.places);
        upgradetest::writeOldestLayout(QDir::cleanPath(home.session.datafolder()));
        home.session.global = "ESTATE";
        registerUpgradeSteps();
        setPasswordHasher(fakeHash, isFakeHash);
        previous_ = common::setStepHandler([this](const std::exception &e, const QString &routine) {
            failures << routine + ": " + e.what();
            return common::StepChoice::Continue;
        });
    }
    void TearDown() override
    {
        common::setStepHandler(previous_);
        setPasswordHasher({});
        clearSteps();
        home.session.closeAll();
    }

    // The start-up runner, answering the administrator's password twice.
    void start()
    {
        home.messages.answerText(QString("s3cret"));
        home.messages.answerText(QString("s3cret"));
        EXPECT_TRUE(runupdates(home.session, home.places).isEmpty());
    }

    QStringList stepMessages() const
    {
        QStringList out;
        for (const QString &t : testsupport::texts(home.messages))
            if (t.startsWith("Upgrade to"))
                out << t;
        return out;
    }

    std::shared_ptr<Table> table(const QString &relative)
    {
        return Table::open(home.data(relative), OpenMode::ReadOnly);
    }
    Value first(const QString &relative, const std::string &column) { return table(relative)->value(1, column); }

    testsupport::ScratchHome home;
    QStringList failures;
    common::StepHandler previous_;
};

TEST_F(OldestFolder, EveryStepRunsOnceInOrderAndEveryTableTakesTheSchemasLayout)
{
    const auto noobj = tableFiles(home.data("NOOBJ"));
    start();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    QStringList expected;
    for (const RunnerRow &row : runnerRows())
        for (const QString &m : row.modules)
            // 6.0.0 part 2 adds the office checks to the template `company`,
            // which is 6.0.1's marker: an old folder gets 6.0.1's other
            // columns from 6.0.1 part 2.
            if (m != "upto601")
                expected << findStep(m)->finished();
    EXPECT_EQ(stepMessages(), expected);
    EXPECT_EQ(home.messages.unanswered(), 0u) << "the password was asked once";

    for (const QString &table : QDir(home.data("default")).entryList({"*.dbf"}, QDir::Files)) {
        const QString name = QFileInfo(table).completeBaseName();
        if (store::schema::find(name))
            EXPECT_EQ(upgradetest::schemaDifferences(home.data("default/" + table), name), QStringList())
                << "default/" << table.toStdString();
    }
    for (const store::schema::TableDef &def : store::schema::sharedTables()) {
        EXPECT_TRUE(QFile::exists(home.data("default/" + def.name + ".dbf"))) << def.name.toStdString();
        if (def.name == "updlog" || def.name == "importlog")
            continue; // the logs appear with their first row
        ASSERT_TRUE(QFile::exists(home.data("sharedfiles/" + def.name + ".dbf"))) << def.name.toStdString();
        EXPECT_EQ(upgradetest::schemaDifferences(home.data("sharedfiles/" + def.name + ".dbf"), def.name),
                  QStringList())
            << "sharedfiles/" << def.name.toStdString();
    }
    for (const QString &appraisal : upgradetest::oldestAppraisals())
        for (const store::schema::TableDef &def : store::schema::appraisalTables()) {
            ASSERT_TRUE(QFile::exists(home.data(appraisal + '/' + def.name + ".dbf")))
                << appraisal.toStdString() << '/' << def.name.toStdString();
            EXPECT_EQ(upgradetest::schemaDifferences(home.data(appraisal + '/' + def.name + ".dbf"), def.name),
                      QStringList())
                << appraisal.toStdString() << '/' << def.name.toStdString();
        }
    auto archive = table("archive/objectarchive.dbf");
    for (const QString &column : upgradetest::archiveAdditions())
        EXPECT_GE(archive->structure().indexOf(column), 0) << column.toStdString();

    EXPECT_EQ(changedFiles(noobj, tableFiles(home.data("NOOBJ"))), QStringList())
        << "a folder without objects is passed over";
    EXPECT_FALSE(QFile::exists(home.data("GONE"))) << "a catalogue row without a folder makes none";
    EXPECT_TRUE(QFile::exists(home.data("sharedfiles/samplereportj.pdf")));
    EXPECT_TRUE(QFile::exists(home.data("reports")));
}

TEST_F(OldestFolder, TheStepsGiveTheirStartingValuesAndMoveTheOldComparables)
{
    start();
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    struct Case {
        const char *what;
        QString table;
        std::string column;
        Value expected;
    };
    const Case cases[] = {
        {"the backup reminder", "sharedfiles/company.dbf", "backuprem", true},
        {"the template's too", "default/company.dbf", "backuprem", true},
        {"the transmittal's contents title", "ESTATE/preferences.dbf", "ti_uspap", "Transmittal Report Section"},
        {"the artist/maker title", "SMITH/preferences.dbf", "ti_maker", "Artist/Maker Report Section"},
        {"the main window maximised", "sharedfiles/company.dbf", "wstate", 2},
        {"the appraisal uses categories", "SMITH/preferences.dbf", "use_cat", true},
        {"the certification title", "SMITH/preferences.dbf", "cert_titl", "Certification"},
        {"the certification section", "ESTATE/preferences.dbf", "ti_cert", "Certification"},
        {"the value summary", "ESTATE/preferences.dbf", "ti_valsum", "Value Summary"},
        {"3.00 gives 3", "SMITH/object.dbf", "quantity", 3},
        {"research inclusion", "sharedfiles/database.dbf", "include", true},
        {"the new font width keeps the name", "SMITH/preferences.dbf", "rep_font", "Arial"},
        {"the over-size prompt where new", "sharedfiles/company.dbf", "img_prmpt", true},
        {"the office checks added by 6.0.0 part 2", "default/company.dbf", "is_out", true},
        {"the appraisal's name in its set rows", "ESTATE/objectset.dbf", "app_id", "ESTATE"},
        {"the error log keeps its texts", "sharedfiles/errorlog.dbf", "program",
         "an older program name of forty-odd characters"},
        {"an old clear password is hashed at once", "sharedfiles/login.dbf", "password", "hashed:secret"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::dbf::compare(first(c.table, c.column), c.expected), 0)
            << c.what << ": " << first(c.table, c.column).toString().toStdString();

    auto smithObjects = table("SMITH/object.dbf");
    EXPECT_EQ(smithObjects->value(2, "quantity").toInt(), 3) << "2.50 rounds to the nearest whole number";
    EXPECT_EQ(smithObjects->value(1, "idesc").toString().size(), 200);
    EXPECT_EQ(smithObjects->value(1, "idesc").toString(), smithObjects->value(1, "descriptio").toString().left(200));
    EXPECT_EQ(table("sharedfiles/login.dbf")->structure().field(table("sharedfiles/login.dbf")->fieldIndex("password")).width,
              128);

    // The section order: 1 to 8, or 2 to 8 beside an order already there.
    for (const auto &[appraisal, firstOrder] : {std::pair{"SMITH", 1}, std::pair{"ESTATE", 5}}) {
        auto customer = table(QString(appraisal) + "/customer.dbf");
        int expected = 1;
        for (const char *c : {"biblio_ord", "resour_ord", "add1_ord", "add2_ord", "priv_ord", "limit_ord",
                              "profil_ord", "addimg_ord"}) {
            EXPECT_EQ(customer->value(1, c).toInt(), expected == 1 ? firstOrder : expected) << appraisal << ' ' << c;
            ++expected;
        }
    }

    // The comparables in blocks of group: both first ones, then the second
    // and third of object 1; object 2's second has no source, object 3 is deleted.
    auto comparables = table("ESTATE/comparable.dbf");
    ASSERT_EQ(comparables->recordCount(), 4u);
    const QStringList descs = {"Sale 1.1", "Sale 2.1", "Sale 1.2", "Sale 1.3"};
    for (uint32_t r = 1; r <= 4; ++r) {
        EXPECT_EQ(comparables->value(r, "desc").toString(), descs[int(r) - 1]);
        EXPECT_EQ(comparables->value(r, "pk").toInt(), int64_t(r));
        EXPECT_EQ(comparables->value(r, "name").toString(), "Comparable");
        EXPECT_TRUE(comparables->value(r, "print").toBool());
        EXPECT_EQ(comparables->value(r, "app_id").toString(), "ESTATE");
    }
    EXPECT_EQ(comparables->value(2, "serialno").toInt(), 2);
    EXPECT_EQ(comparables->value(3, "valuetype").toString(), "Fair Market Value");
    EXPECT_EQ(table("SMITH/comparable.dbf")->recordCount(), 0u);
    EXPECT_EQ(table("ESTATE/object.dbf")->value(1, "mcosource2").toString(), "Sale 1.2");

    // One administrator, with the password typed twice, in both account tables.
    for (const char *folder : {"sharedfiles", "default"}) {
        auto accounts = table(QString(folder) + "/appraiserinfo.dbf");
        int admins = 0;
        for (uint32_t r = 1; r <= accounts->recordCount(); ++r)
            if (accounts->value(r, "username").toString().trimmed() == "admin") {
                ++admins;
                EXPECT_TRUE(accounts->value(r, "admin").toBool());
                EXPECT_EQ(accounts->value(r, "name").toString(), "Administrator");
                EXPECT_EQ(accounts->value(r, "password").toString(), "hashed:s3cret");
            }
        EXPECT_EQ(admins, 1) << folder;
    }
    EXPECT_EQ(table("sharedfiles/appraiserinfo.dbf")->value(1, "name").toString(), "Jane Appraiser");

    // The caption library's "Default" set: blank captions shared, the key words in the template.
    for (const char *folder : {"sharedfiles", "default"}) {
        auto sets = table(QString(folder) + "/field_labels_parent.dbf");
        ASSERT_EQ(sets->recordCount(), 1u);
        EXPECT_EQ(sets->value(1, "name").toString(), "Default");
        auto captions = table(QString(folder) + "/field_labels_child.dbf");
        ASSERT_EQ(captions->recordCount(), 23u);
        EXPECT_EQ(captions->value(23, "old_name").toString(), "Flex 8");
        EXPECT_EQ(captions->value(1, "fk").toInt(), 1);
        EXPECT_EQ(captions->value(3, "new_name").toString(), QString(folder) == "default" ? "Type" : "");
    }

    // Certification documents become transmittals; a type that only begins
    // with the word is another document.
    struct Doc {
        const char *type;
        const char *after;
    };
    const Doc docs[] = {{"CERTIFICATION ", "Transmittal"},
                        {"Certifications", "Certifications"},
                        {"Certification of value", "Certification of value"},
                        {" certification", "Transmittal"},
                        {"Transmittal", "Transmittal"}};
    auto library = table("sharedfiles/template.dbf");
    for (uint32_t r = 1; r <= 5; ++r)
        EXPECT_EQ(library->value(r, "type").toString().trimmed(), docs[r - 1].after) << docs[r - 1].type;

    // The glossaries lose the rows marked deleted.
    EXPECT_EQ(table("ESTATE/glossary.dbf")->recordCount(), 1u);
    EXPECT_EQ(table("sharedfiles/glossarylib.dbf")->recordCount(), 1u);
}

// The upgrade leaves no password in clear anywhere in the account tables'
// files: not in a live row, not in a deleted one, not in bytes an older
// program left past the last row.
TEST_F(OldestFolder, EveryClearPasswordIsHashedAndGoneFromTheFiles)
{
    // A hash that does not hold the password's text, so the bytes can be searched.
    setPasswordHasher(
        [](const QString &typed) {
            return "hashed:" + QCryptographicHash::hash(typed.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex();
        },
        isFakeHash);
    {
        auto login = Table::open(home.data("sharedfiles/login.dbf"), OpenMode::Exclusive);
        login->deleteRow(login->append({{"userid", "gone"}, {"password", "hunter2"}, {"name", "Left"}}));
    }
    {
        QFile f(platform::os::resolveCaseInsensitive(home.data("sharedfiles/login.dbf")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("oldsecret9"); // past the counted rows, where a cut-off append leaves its bytes
    }
    // A quick backup made before the upgrade, with the account tables an
    // older layout kept in the appraisal's folder.
    const QString backup = "ESTATE/backup/Backup Created 20190304-36000";
    QDir().mkpath(home.data(backup));
    for (const QFileInfo &f :
         QDir(home.data("sharedfiles")).entryInfoList({"login.*", "appraiserinfo.*"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), home.data(backup + "/" + f.fileName())));
    start();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    auto login = table("sharedfiles/login.dbf");
    EXPECT_EQ(login->value(1, "password").toString().trimmed(),
              "hashed:" + QCryptographicHash::hash("secret", QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(login->isDeleted(2)) << "the deleted account stays deleted";
    EXPECT_TRUE(isFakeHash(login->value(2, "password").toString()));

    QStringList files;
    for (const QString &folder : {QString("sharedfiles"), QString("default"), backup})
        for (const QString &name : QDir(home.data(folder)).entryList({"login.*", "appraiserinfo.*"}, QDir::Files))
            files << home.data(folder + "/" + name);
    ASSERT_GE(files.size(), 5) << files.join(", ").toStdString();
    EXPECT_TRUE(isFakeHash(table(backup + "/login.dbf")->value(1, "password").toString())) << "the backup's account too";
    for (const QString &path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        for (const char *clear : {"secret", "hunter2", "oldsecret9", "s3cret"})
            EXPECT_FALSE(bytes.contains(clear)) << path.toStdString() << " holds " << clear;
    }
}

TEST_F(OldestFolder, ASecondStartAndRunAllUpdatesChangeNothingTheUserSet)
{
    start();
    ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    home.messages.clear();
    const auto afterFirst = tableFiles(home.data(""));
    EXPECT_TRUE(runupdates(home.session, home.places).isEmpty());
    EXPECT_TRUE(testsupport::texts(home.messages).isEmpty()) << testsupport::texts(home.messages).join('\n').toStdString();
    EXPECT_EQ(changedFiles(afterFirst, tableFiles(home.data(""))), QStringList()) << "a second start runs no step";

    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        company->setValues(1, {{company->fieldIndex("img_prmpt"), false}, {company->fieldIndex("reportprev"), true}});
        auto library = Table::open(home.data("sharedfiles/template.dbf"), OpenMode::Exclusive);
        library->append({{"type", "Certification"}, {"descriptio", "Written since"}});
    }
    const auto before = tableFiles(home.data(""));
    uptoall(home.session, home.places);
    home.session.closeAll();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_TRUE(testsupport::texts(home.messages).contains("All updates applied to all appraisals"));
    EXPECT_EQ(changedFiles(before, tableFiles(home.data(""))), QStringList()) << "every table file byte for byte";
    EXPECT_FALSE(first("sharedfiles/company.dbf", "img_prmpt").toBool());
    EXPECT_TRUE(first("sharedfiles/company.dbf", "reportprev").toBool());
    auto library = table("sharedfiles/template.dbf");
    EXPECT_EQ(library->value(library->recordCount(), "type").toString().trimmed(), "Certification");

    home.messages.clear();
    const auto beforeCatchUp = tableFiles(home.data(""));
    home.session.global = "ESTATE";
    EXPECT_TRUE(catchUp(home.session, home.places).isEmpty());
    EXPECT_EQ(changedFiles(beforeCatchUp, tableFiles(home.data(""))), QStringList())
        << "the catch-up of a current appraisal changes no table file";
}

} // namespace

namespace {

// The administrator's password, typed twice: a blank one or two that differ
// are asked again; Cancel leaves the account to choose it at its first log-in.
TEST(AdministratorPassword, IsTypedTwiceUntilBothAgree)
{
    struct Case {
        const char *what;
        std::vector<std::optional<QString>> typed;
        QString stored;
        QStringList said; // the status and information texts, in order
    };
    const Case cases[] = {
        {"the same twice", {"s3cret", " s3cret "}, "hashed:s3cret", {}},
        {"blank first", {"  ", "s3cret", "s3cret"}, "hashed:s3cret", {"The password cannot be blank....try again"}},
        {"two that differ", {"one", "two", "two", "two"}, "hashed:two", {"The passwords do not match....try again"}},
        {"cancelled", {"one", std::nullopt}, "",
         {"The Administrator account has no password yet.  It chooses its password the first time it logs in."}},
    };
    for (const Case &c : cases) {
        testsupport::ScratchHome home;
        setPasswordHasher(fakeHash);
        for (const std::optional<QString> &t : c.typed)
            home.messages.answerText(t);
        EXPECT_EQ(askAdministratorPassword(), c.stored) << c.what;
        QStringList said;
        for (const common::Message &m : home.messages.shown())
            if (m.kind != common::Kind::Question)
                said << m.text;
        EXPECT_EQ(said, c.said) << c.what;
        EXPECT_EQ(home.messages.unanswered(), 0u) << c.what;
        setPasswordHasher({});
    }
}

// A current data folder, as first run lays it down, with the real steps.
class CurrentFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.session.closeAll();
        home.messages.clear();
        home.session.global = "sample";
        registerUpgradeSteps();
        previous_ = common::setStepHandler([this](const std::exception &e, const QString &routine) {
            failures << routine + ": " + e.what();
            return common::StepChoice::Continue;
        });
    }
    void TearDown() override
    {
        common::setStepHandler(previous_);
        clearSteps();
        home.session.closeAll();
    }
    testsupport::ScratchHome home;
    QStringList failures;
    common::StepHandler previous_;
};

TEST_F(CurrentFolder, NoRunnerChangesATableFileOfACurrentFolder)
{
    struct Case {
        const char *what;
        std::function<void(testsupport::ScratchHome &)> run;
    };
    const Case cases[] = {
        {"the start-up runner", [](testsupport::ScratchHome &h) { EXPECT_TRUE(runupdates(h.session, h.places).isEmpty()); }},
        {"the catch-up", [](testsupport::ScratchHome &h) { EXPECT_TRUE(catchUp(h.session, h.places).isEmpty()); }},
        {"Run All Updates", [](testsupport::ScratchHome &h) { uptoall(h.session, h.places); }},
    };
    for (const Case &c : cases) {
        const auto before = tableFiles(home.data(""));
        home.messages.clear();
        c.run(home);
        home.session.closeAll();
        EXPECT_EQ(changedFiles(before, tableFiles(home.data(""))), QStringList()) << c.what;
        EXPECT_TRUE(failures.isEmpty()) << c.what << ": " << failures.join('\n').toStdString();
    }
    home.messages.clear();
    runupdates(home.session, home.places);
    EXPECT_TRUE(testsupport::texts(home.messages).isEmpty()) << "a current folder runs no step";
}

TEST_F(CurrentFolder, TheCatchUpOfASetOlderThan509LeavesTheIndexTitleEmpty)
{
    {
        auto prefs = Table::open(home.data("sample/preferences.dbf"), OpenMode::Exclusive);
        for (const char *c : {"p_index", "ti_index", "use_valsum", "ti_valsum", "indx_ord"})
            prefs->dropColumn(c);
    }
    EXPECT_TRUE(catchUp(home.session, home.places).isEmpty());
    auto prefs = Table::open(home.data("sample/preferences.dbf"), OpenMode::ReadOnly);
    ASSERT_GE(prefs->structure().indexOf("ti_index"), 0);
    EXPECT_EQ(prefs->value(1, "ti_index").toString(), "") << "5.0.9 added it empty, so 5.1.1 wrote no title";
    EXPECT_EQ(prefs->value(1, "ti_valsum").toString(), "Value Summary");
    EXPECT_GE(prefs->structure().indexOf("indx_ord"), 0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

TEST_F(CurrentFolder, MultiUserModeMakesAMissingNetworkConfigurationWithThisFolder)
{
    {
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        company->setValue(1, "multi", true);
    }
    ASSERT_FALSE(QFile::exists(home.places.networkConfig));
    EXPECT_TRUE(runRows(home.session, home.places, 18, 18).isEmpty()) << "5.0.0";
    ASSERT_TRUE(QFile::exists(home.places.networkConfig));
    auto network = Table::open(home.places.networkConfig, OpenMode::ReadOnly);
    ASSERT_EQ(network->recordCount(), 1u);
    EXPECT_EQ(QDir::cleanPath(network->value(1, "location").toString()), QDir::cleanPath(home.data("")));
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
}

} // namespace

namespace {

TEST_F(OldestFolder, StepsWhoseChangesCouldNotBeWrittenRunAgainAtTheNextStart)
{
    // Another user has one appraisal's objects open, so they cannot be changed.
    auto holder = Table::open(home.data("SMITH/object.dbf"), OpenMode::Shared);
    home.messages.answerText(QString("s3cret"));
    home.messages.answerText(QString("s3cret"));
    const QStringList unfinished = runupdates(home.session, home.places);
    EXPECT_FALSE(failures.isEmpty());
    for (const char *label : {"4.0.0", "4.0.0 Part 4", "4.3.7", "5.1.7", "6.0.0 part 2"}) {
        EXPECT_TRUE(unfinished.contains(label)) << label;
        EXPECT_TRUE(testsupport::texts(home.messages).contains("Upgrade to " + QString(label) + " did not finish...."))
            << label;
    }
    EXPECT_FALSE(unfinished.contains("4.1.2")) << "a step that changes no appraisal finished";
    EXPECT_EQ(markerState(*findStep("upto437")->marker, home.session.datafolder()), MarkerState::Missing);
    EXPECT_EQ(markerState(*findStep("upto412")->marker, home.session.datafolder()), MarkerState::Present);

    failures.clear();
    home.messages.clear();
    holder.reset();
    EXPECT_TRUE(runupdates(home.session, home.places).isEmpty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    EXPECT_TRUE(stepMessages().contains("Upgrade to 4.3.7 finished...."));
    EXPECT_FALSE(stepMessages().contains("Upgrade to 4.1.2 finished....")) << "a marked step does not run again";
    for (const QString &appraisal : upgradetest::oldestAppraisals())
        EXPECT_EQ(upgradetest::schemaDifferences(home.data(appraisal + "/object.dbf"), "object"), QStringList())
            << appraisal.toStdString();
    EXPECT_EQ(table("SMITH/object.dbf")->value(2, "quantity").toInt(), 3);
}

} // namespace
