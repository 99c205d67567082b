#include "appraisals.h"

#include "common/errors.h"
#include "store/copying.h"
#include "store/maintenance.h"
#include "store/opening.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace store;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::CatalogueHome;

namespace {

const CatalogueRow *findRow(const std::vector<CatalogueRow> &rows, const QString &name)
{
    for (const CatalogueRow &r : rows)
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

class AppraisalMaintenance : public ::testing::Test, public CatalogueHome {
protected:
    void SetUp() override
    {
        addAppraisal("Smith", "Smith estate");
        addAppraisal("Adams", "Adams house", false);
    }
};

TEST_F(AppraisalMaintenance, NavigationWrapsAndTheSampleRowKeepsItsNameAndShowFlag)
{
    Maintenance m(home.session);
    auto where = [&] { return m.currentRow().name; };
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(where(), "Adams") << "every row, hidden ones too, by name";
    struct Step {
        void (Maintenance::*move)();
        const char *name;
        bool boxes;
        const char *guards;
    } steps[] = {
        {&Maintenance::prev, "Smith", true, "Prev on the first row shows the last"},
        {&Maintenance::next, "Adams", true, "Next on the last row shows the first"},
        {&Maintenance::next, "SAMPLE", false, "the sample's description and show boxes are disabled"},
        {&Maintenance::next, "Smith", true, "and enabled again on the next row"},
    };
    for (const Step &s : steps) {
        (m.*s.move)();
        EXPECT_EQ(where(), s.name) << s.guards;
        EXPECT_EQ(m.descriptionEnabled(), s.boxes) << s.guards;
        EXPECT_EQ(m.showEnabled(), s.boxes) << s.guards;
    }
    m.pickInGrid(1);
    EXPECT_EQ(where(), "SAMPLE");
    EXPECT_TRUE(m.descriptionEnabled()) << "moving with the grid does not change the enabling";

    m.beginEdit();
    m.next();
    m.prev();
    EXPECT_EQ(where(), "SAMPLE") << "Edit holds the row until Save";
    m.save();
    m.next();
    EXPECT_EQ(where(), "Smith");
}

TEST_F(AppraisalMaintenance, ValuesGoToTheCatalogueAsTheyAreSet)
{
    {
        Maintenance m(home.session);
        m.setDescription(0, "Adams town house");
        m.setShow(0, true);
        m.setNoadd(1, true); // the sample's row: closed to adding
        m.setInclude(1, true);
        m.setInclude(2, true);
        m.setNoadd(2, true);
        EXPECT_EQ(m.row(0).descript, "Adams town house") << "the boxes and the grid read the table";
    }
    EXPECT_FALSE(home.session.noadd) << "the open appraisal's noadd counts from its next opening";
    const auto rows = catalogue();
    const CatalogueRow *adams = findRow(rows, "Adams");
    EXPECT_EQ(adams->descript, "Adams town house");
    EXPECT_TRUE(adams->show);
    EXPECT_TRUE(findRow(rows, "SAMPLE")->noadd);
    EXPECT_TRUE(findRow(rows, "SAMPLE")->include);
    EXPECT_TRUE(findRow(rows, "Smith")->noadd);
    reopen();
    EXPECT_TRUE(home.session.noadd) << "the sample is closed to adding once opened again";
}

class CopyToNew : public ::testing::Test, public CatalogueHome {
protected:
    void SetUp() override
    {
        addAppraisal("Jones", "Jones estate");
        {
            auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
            objects->append({{"id", 1}, {"app_id", "Jones"}, {"descriptio", "A vase"}});
            objects->append({{"id", 2}, {"app_id", "Jones"}, {"descriptio", "A clock"}});
            auto sets = Table::open(home.data("Jones/objectset.dbf"), OpenMode::Exclusive);
            sets->append({{"id", 1}, {"app_id", "Jones"}});
            auto customer = Table::open(home.data("Jones/customer.dbf"), OpenMode::Exclusive);
            customer->append({{"customerid", "Jones"}, {"lastname", "Jones"}});
        }
        QDir().mkpath(home.data("Jones/backup/quick1"));
        QFile(home.data("Jones/backup/quick1/object.dbf")).open(QIODevice::WriteOnly);
        home.session.global = "Jones";
        reopen();
    }
};

TEST_F(CopyToNew, TheCopyHasTheFilesANewNameAndIsOpen)
{
    {
        CopyAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.oldAppraisalName(), "Jones");
        EXPECT_EQ(dialog.copy("Smith", "Copy of Jones", false), CopyAppraisal::Outcome::Copied);
    }
    EXPECT_EQ(home.session.global, "Smith");
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is Smith");
    EXPECT_EQ(shown(), QStringList({"Appraisal copied, please wait...", "Opening Smith appraisal, please wait...."}));
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/Smith"));
    home.session.closeAll();

    QStringList copied = QDir(home.data("Smith")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList original = QDir(home.data("Jones")).entryList(QDir::Files);
    copied.sort();
    original.sort();
    EXPECT_EQ(copied, original) << "the files only: no quick backups";
    {
        auto objects = Table::open(home.data("Smith/object.dbf"), OpenMode::ReadOnly);
        ASSERT_EQ(objects->recordCount(), 2u);
        EXPECT_EQ(objects->value(1, "app_id").toString().trimmed(), "Smith");
        EXPECT_EQ(objects->value(2, "descriptio").toString(), "A clock");
        auto sets = Table::open(home.data("Smith/objectset.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(sets->value(1, "app_id").toString().trimmed(), "Jones") << "only the objects are renamed";
        auto customer = Table::open(home.data("Smith/customer.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(customer->value(1, "customerid").toString().trimmed(), "Smith");
        auto prefs = Table::open(home.data("Smith/preferences.dbf"), OpenMode::ReadOnly);
        EXPECT_FALSE(prefs->value(1, "show_prof").toBool());
        auto original = Table::open(home.data("Jones/object.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(original->value(1, "app_id").toString().trimmed(), "Jones") << "the copied appraisal is unchanged";
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(company->value(1, "lastdb").toString().trimmed(), "Smith");
    }
    const CatalogueRow *row = findRow(catalogue(), "Smith");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->descript, "Copy of Jones");
    EXPECT_FALSE(row->show);
    EXPECT_FALSE(row->noadd);
    EXPECT_FALSE(row->include) << "not gathered for research until asked";
    EXPECT_TRUE(row->lastopen.empty());
}

TEST_F(CopyToNew, ARefusedNameCopiesNothing)
{
    struct Case {
        const char *typed;
        QStringList messages;
        const char *guards;
    } cases[] = {
        {"", {"Appraisal must have a name, try again..."}, "no name"},
        {"jones", {"Appraisal already exists, try another name..."}, "the appraisal's own name in another case"},
        {"default", {"The name default belongs to one of Tavrell's own folders, try another name..."},
         "a folder of the data tree"},
    };
    for (const Case &c : cases) {
        home.messages.clear();
        CopyAppraisal dialog(home.session, home.places);
        EXPECT_EQ(dialog.copy(c.typed, {}, true), CopyAppraisal::Outcome::NoName) << c.guards;
        EXPECT_EQ(shown(), c.messages) << c.guards;
    }
    EXPECT_EQ(home.session.global, "Jones");
    EXPECT_EQ(catalogue().size(), 2u);
}

TEST_F(CopyToNew, AnAppraisalAnotherUserHasOpenIsNotCopied)
{
    testsupport::setMultiUser(home, true);
    reopen();
    auto theirs = Table::open(home.data("Jones/object.dbf"), OpenMode::Shared);
    {
        CopyAppraisal dialog(home.session, home.places);
        EXPECT_EQ(shown(), QStringList({"All users must be logged out of this appraisal to copy it"}));
        EXPECT_EQ(dialog.copy("Smith", {}, true), CopyAppraisal::Outcome::InUse);
    }
    const auto &last = home.messages.shown().back();
    EXPECT_EQ(last.title, "Cannot Proceed");
    EXPECT_EQ(last.text, "Other users have this appraisal open so cannot proceed.\nHave them log off and try again.");
    EXPECT_EQ(home.session.global, "Jones");
    EXPECT_TRUE(home.session.isOpen("object")) << "the open appraisal stays open";
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    EXPECT_EQ(findRow(catalogue(), "Smith"), nullptr);
}

TEST_F(CopyToNew, ACopyThatFailsLeavesNoFolderAndNoRow)
{
    {
        CopyAppraisal dialog(home.session, home.places);
        EXPECT_THROW(dialog.copy("Tanaka", QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac"), true), common::Error);
    }
    EXPECT_FALSE(QFileInfo::exists(home.data("Tanaka")));
    EXPECT_EQ(home.session.global, "Jones");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/Jones"));
    EXPECT_EQ(findRow(catalogue(), "Tanaka"), nullptr);
}

TEST_F(CopyToNew, CancelKeepsNothing)
{
    {
        CopyAppraisal dialog(home.session, home.places);
        dialog.checkName("Smith");
        dialog.cancel();
    }
    EXPECT_EQ(shown(), QStringList({"Appraisal not created, please wait..."}));
    EXPECT_EQ(home.session.global, "Jones");
    EXPECT_TRUE(home.session.isOpen("object"));
    EXPECT_EQ(catalogue().size(), 2u);
}

} // namespace
