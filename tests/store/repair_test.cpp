#include "appraisals.h"

#include "common/errors.h"
#include "store/opening.h"
#include "store/repair.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace store;
using platform::dbf::DateTime;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::CatalogueHome;

namespace {

const CatalogueRow *findRow(const std::vector<CatalogueRow> &rows, const QString &name)
{
    for (const CatalogueRow &r : rows)
        if (r.name == name)
            return &r;
    return nullptr;
}

QStringList names(const std::vector<CatalogueRow> &rows)
{
    QStringList out;
    for (const CatalogueRow &r : rows)
        out << r.name;
    return out;
}

class Repair : public ::testing::Test, public CatalogueHome {
protected:
    void objectTableIn(const QString &folder)
    {
        QDir().mkpath(home.data(folder));
        Table::create(home.data(folder + "/object.dbf"), schema::require("object").fields)->close();
    }
};

TEST_F(Repair, TheCatalogueIsRebuiltFromTheFoldersKeepingWhatItKnew)
{
    addAppraisal("Smith", "Smith estate", false, QDateTime(QDate(2024, 2, 1), QTime(8, 0)));
    home.session.closeAll();
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->setValue(2, "noadd", true);
        db->setValue(2, "include", true);
        db->append({{"database", "Vanished"}, {"descript", "folder gone"}});
    }
    for (const char *f : {"Archive2019", "archive", "Viewer1", "VIEWER", "transfer", ".hidden", "Locked"})
        objectTableIn(f);
    QDir().mkpath(home.data("NoTables"));
    ::chmod(QFile::encodeName(home.data("Locked")).constData(), 0555);
    Table::create(home.data("sharedfiles/dirtemp.dbf"), {FieldDef::character("filename", 50)})->close();
    reopen();

    home.messages.answer(common::Answer::Yes);
    EXPECT_TRUE(fixdatabase(home.session, home.places));
    ::chmod(QFile::encodeName(home.data("Locked")).constData(), 0755);
    const auto &asked = home.messages.shown().front();
    EXPECT_EQ(asked.kind, common::Kind::Information);
    EXPECT_EQ(asked.title, "Fix Open Existing Appraisal File");
    EXPECT_EQ(asked.text, "This program may be used to rebuild the list of appraisals \nif the list of appraisals is "
                          "blank when trying to open an existing appraisal \n\nClick Yes to continue or No to cancel.");
    EXPECT_EQ(home.messages.shown().back().title, "Appraisal List Updated");
    EXPECT_EQ(home.messages.shown().back().text, "All done, click OK to continue!");
    EXPECT_TRUE(home.session.isOpen("object")) << "the tables are open again";
    EXPECT_FALSE(QFileInfo::exists(home.data("sharedfiles/dirtemp.dbf")));

    const auto rows = catalogue();
    EXPECT_EQ(names(rows), QStringList({"ARCHIVE2019", "LOCKED", "SAMPLE", "SMITH", "VIEWER1"}))
        << "every folder with an object table, but the tree's own and the hidden ones";
    const CatalogueRow *smith = findRow(rows, "SMITH");
    EXPECT_EQ(smith->descript, "Smith estate");
    EXPECT_TRUE(smith->show) << "a hidden appraisal is listed again: the list was wrong";
    EXPECT_TRUE(smith->noadd);
    EXPECT_TRUE(smith->include);
    EXPECT_EQ(smith->lastopen, DateTime::fromQDateTime(QDateTime(QDate(2024, 2, 1), QTime(8, 0))));
    EXPECT_EQ(findRow(rows, "SAMPLE")->descript, "Sample Appraisal");
    const CatalogueRow *found = findRow(rows, "ARCHIVE2019");
    EXPECT_TRUE(found->show) << "a folder new to the catalogue is shown";
    EXPECT_TRUE(found->descript.isEmpty());
}

TEST_F(Repair, AnsweringNoChangesNothing)
{
    addAppraisal("Smith", "Smith estate");
    objectTableIn("Archive2019");
    const QByteArray before = testsupport::readAll(home.data("sharedfiles/database.dbf"));
    home.messages.answer(common::Answer::No);
    EXPECT_FALSE(fixdatabase(home.session, home.places));
    EXPECT_EQ(home.messages.shown().size(), 1u);
    home.session.closeAll();
    EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/database.dbf")), before);
}

class MemoRepair : public Repair {
protected:
    void SetUp() override
    {
        addAppraisal("Jones");
        {
            auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
            objects->append({{"id", 1}, {"id_own", "A1"}, {"descriptio", "A vase"}});
            objects->append({{"id", 2}, {"id_own", "B2"}, {"descriptio", "A clock"}});
            objects->append({{"id", 3}, {"id_own", "C3"}, {"descriptio", "Gone"}});
            objects->deleteRow(3);
        }
        home.session.global = "Jones";
        reopen();
        work = home.path("work");
    }
    std::vector<QString> ownIds()
    {
        home.session.closeAll();
        auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::ReadOnly);
        std::vector<QString> out;
        for (uint32_t r = 1; r <= objects->recordCount(); ++r)
            out.push_back(objects->value(r, "id_own").toString().trimmed());
        return out;
    }
    QString work;
};

TEST_F(MemoRepair, APackThatSucceedsSaysOnlyFinished)
{
    checkforcorrupt(home.session, home.places, work);
    EXPECT_EQ(shown(), QStringList({"Finished...Click OK to continue"}));
    EXPECT_TRUE(home.session.isOpen("object"));
    EXPECT_EQ(ownIds(), (std::vector<QString>{"A1", "B2"})) << "the deleted row is gone";
}

TEST_F(MemoRepair, AMissingOrDamagedMemoFileIsRebuiltKeepingTheRows)
{
    // The salvage goes into the appraisal's own repair folder, one per repair
    // of the day, never into the system's temporary folder.
    const QString day = clock.now().date().toString("yyyy-MM-dd");
    struct Case {
        std::function<void(const QString &fpt)> damage;
        QString folder;
        const char *guards;
    } cases[] = {
        {[](const QString &fpt) { QFile::remove(fpt); }, "Jones/repair/" + day, "the memo file is missing"},
        {[](const QString &fpt) { QFile::resize(fpt, 10); }, "Jones/repair/" + day + "-2",
         "the memo file's header is cut short"},
    };
    for (const Case &c : cases) {
        home.session.closeAll();
        c.damage(home.data("Jones/object.fpt"));
        home.messages.clear();
        checkforcorrupt(home.session, home.places);
        EXPECT_EQ(shown(),
                  QStringList({"Tavrell detected a problem with this appraisal and will attempt to fix the problem now.",
                               "Tavrell has repaired the problem with your appraisal.  Please check your objects "
                               "carefully to make sure the data is correct.",
                               "Finished...Click OK to continue"}))
            << c.guards;
        EXPECT_TRUE(home.session.isOpen("object")) << c.guards;
        EXPECT_EQ(ownIds(), (std::vector<QString>{"A1", "B2"})) << c.guards;
        auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
        EXPECT_NO_THROW(objects->value(1, "descriptio")) << c.guards << ": the memos read again";
        EXPECT_NO_THROW(objects->setValue(1, "descriptio", "A vase again")) << c.guards;
        objects->close();
        EXPECT_TRUE(QFileInfo::exists(home.data(c.folder + "/temp.dbf"))) << c.guards << ": the rows stay in the scratch table";
        EXPECT_TRUE(QFileInfo::exists(home.data(c.folder + "/salvage.dbf"))) << c.guards << ": beside the damaged files' copy";
        reopen();
    }
}

TEST_F(MemoRepair, APackThatFailsIsReportedAsAFailure)
{
    testsupport::setMultiUser(home, true);
    reopen();
    auto theirs = Table::open(home.data("Jones/object.dbf"), OpenMode::Shared);
    checkforcorrupt(home.session, home.places, work);
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "Repair Failed");
    EXPECT_TRUE(home.messages.shown()[0].text.startsWith("Tavrell could not check the Jones appraisal, so it was not "
                                                         "repaired:"));
    EXPECT_FALSE(shown().contains("Did not find any problems detected in this appriasal.  Click OK to continue."));
    EXPECT_TRUE(home.session.isOpen("object"));
    theirs->close();
}

class Verify : public Repair {
protected:
    void SetUp() override
    {
        addAppraisal("Jones");
        home.session.closeAll();
        auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
        objects->append({{"id", 1}, {"id_own", "A1"}, {"descriptio", "A vase"}, {"weight", "12.50"}});
        objects->dropColumn("id_own");
        objects->dropColumn("weight");
        objects->alterColumn("coded", FieldDef::character("coded", 25));
        objects->close();
        home.session.global = "Jones";
    }
};

TEST_F(Verify, MissingColumnsAreAddedAndOthersLeftAlone)
{
    verify_appraisal_integrity(home.session);
    EXPECT_EQ(shown(), QStringList({"Verifying Jones Appraisal... One moment...",
                                    "Finished verifying Jones Appraisal... All looks good"}))
        << shown().join(" | ").toStdString();
    EXPECT_TRUE(home.session.aliases().isEmpty()) << "every table is left closed";
    auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
    const auto &st = objects->structure();
    ASSERT_GE(st.indexOf("id_own"), 0);
    EXPECT_EQ(st.field(st.indexOf("id_own")).type, 'C');
    EXPECT_EQ(st.field(st.indexOf("id_own")).width, 20);
    ASSERT_GE(st.indexOf("weight"), 0);
    EXPECT_EQ(st.field(st.indexOf("weight")).type, 'N');
    EXPECT_EQ(st.field(st.indexOf("weight")).width, 10);
    EXPECT_EQ(st.field(st.indexOf("weight")).decimals, 2);
    EXPECT_EQ(st.field(st.indexOf("coded")).width, 25) << "a column that differs from the dictionary is not changed";
    ASSERT_EQ(objects->recordCount(), 1u);
    EXPECT_EQ(objects->value(1, "descriptio").toString(), "A vase") << "rows and memos are intact";
    EXPECT_EQ(objects->value(1, "id").toInt(), 1);
}

TEST_F(Verify, AnUnknownTypeLetterAddsNothingAndNoDictionaryDoesNothing)
{
    {
        auto ms = Table::open(home.data("sharedfiles/master_structure.dbf"), OpenMode::Exclusive);
        ms->append({{"table_name", "object"}, {"field_name", "oddity"}, {"field_type", "X"}, {"field_len", 4}});
    }
    verify_appraisal_integrity(home.session);
    EXPECT_EQ(Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive)->structure().indexOf("oddity"), -1);

    home.messages.clear();
    QFile::remove(home.data("sharedfiles/master_structure.dbf"));
    verify_appraisal_integrity(home.session);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(Verify, CheckverifySkipsOnceAfterTheUpgradeAndInMultiUserMode)
{
    auto company = [&](const char *field, bool value) {
        auto t = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        t->setValue(1, field, value);
    };
    struct Case {
        bool firstTime;
        bool multi;
        bool verifies;
        const char *guards;
    } cases[] = {
        {true, false, false, "the first check after the upgrade is skipped"},
        {false, true, false, "multi-user mode never verifies"},
        {false, false, true, "otherwise the structures are verified"},
    };
    for (const Case &c : cases) {
        company("first_time", c.firstTime);
        company("multi", c.multi);
        home.messages.clear();
        checkverify(home.session);
        EXPECT_EQ(!shown().isEmpty(), c.verifies) << c.guards;
        EXPECT_FALSE(home.session.isOpen("company")) << c.guards;
        EXPECT_FALSE(Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly)->value(1, "first_time").toBool())
            << c.guards;
    }
    EXPECT_GE(Table::open(home.data("Jones/object.dbf"), OpenMode::ReadOnly)->structure().indexOf("id_own"), 0);
}

TEST_F(Repair, CleanupDropsRowsWhoseFolderIsGone)
{
    addAppraisal("Smith");
    home.session.closeAll();
    {
        auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
        db->append({{"database", "Vanished"}});
        db->append({{"database", ""}});
    }
    reopen();
    cleandb1(home.session);
    const auto rows = catalogue();
    EXPECT_EQ(names(rows), QStringList({"SAMPLE", "Smith"}));
    EXPECT_EQ(Table::open(home.data("sharedfiles/database.dbf"), OpenMode::ReadOnly)->recordCount(), 2u)
        << "packed at once";
}

} // namespace
