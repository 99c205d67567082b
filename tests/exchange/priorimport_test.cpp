// The import of a prior version's appraisal folder: old objects with the
// serial numbers they can keep and new ones where theirs are taken, their
// set lines and pictures following them, the client data replaced, only
// their pictures relinked, the old folder only read, and imports that are
// refused changing nothing.

#include "exchangehome.h"

#include "exchange/priorimport.h"
#include "platform/dbf/table.h"
#include "store/opening.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <set>

using namespace exchange;
using exchangetest::entriesOf;
using exchangetest::treeOf;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {


class PriorImports : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        addAppraisal("Current");
        home.session.closeAll();
        home.session.global = "Current";
        reopen();
        Table &objects = home.session.area("object").table();
        for (int i = 1; i <= 5; ++i)
            objects.append({{"id", i}, {"serialno", i}, {"descriptio", QString("current %1").arg(i)},
                            {"image1", QString("/pictures/current%1.jpg").arg(i)}});
        makeOldFolder();
        home.messages.clear();
    }
    QString old() const { return home.path("old version"); }
    // An older layout: fewer columns, other widths, a column this version dropped.
    void makeOldFolder()
    {
        QDir().mkpath(old());
        {
            auto t = Table::create(old() + "/object.dbf",
                                   {FieldDef::numeric("id", 5), FieldDef::numeric("serialno", 5), FieldDef::memo("descriptio"),
                                    FieldDef::character("category", 60), FieldDef::numeric("quantity", 5),
                                    FieldDef::currency("value"), FieldDef::memo("image1"), FieldDef::memo("image4"),
                                    FieldDef::character("oldcol", 10), FieldDef::character("app_id", 20)});
            for (int i = 1; i <= 3; ++i)
                t->append({{"id", i}, {"serialno", i}, {"descriptio", QString("old %1").arg(i)},
                           {"category", QString(60, 'c')}, {"quantity", 2}, {"value", platform::dbf::Decimal(100 * i, 0)},
                           {"image1", QString("c:\\old pictures\\p%1.jpg").arg(i)}, {"image4", "c:\\old\\four.jpg"},
                           {"oldcol", "gone"}, {"app_id", "oldname"}});
        }
        {
            auto t = Table::create(old() + "/objectset.dbf",
                                   {FieldDef::numeric("serialno", 5), FieldDef::character("desc", 254)});
            t->append({{"serialno", 2}, {"desc", "a part of old 2"}});
        }
        {
            auto t = Table::create(old() + "/appraisalimages.dbf",
                                   {FieldDef::memo("image_loc"), FieldDef::memo("caption"),
                                    FieldDef::numeric("obj_link", 5), FieldDef::numeric("obj_linksn", 5)});
            t->append({{"image_loc", "c:\\old\\room.jpg"}, {"caption", "old room"}, {"obj_link", 3}, {"obj_linksn", 3}});
        }
        {
            auto t = Table::create(old() + "/customer.dbf",
                                   {FieldDef::character("customerid", 30), FieldDef::character("lastname", 60)});
            t->append({{"customerid", "oldname"}, {"lastname", "Prior"}});
        }
    }
    // Each live object as "serialno: descriptio".
    QStringList objects(const char *what = "descriptio")
    {
        QStringList out;
        Table &t = home.session.area("object").table();
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            if (!t.isDeleted(r))
                out << QString::number(t.value(r, "serialno").toInt()) + ": " + t.value(r, what).toString();
        return out;
    }
    ImportPriorVersion::Outcome importOld(const QString &pictures)
    {
        ImportPriorVersion i(home.session, home.places);
        EXPECT_TRUE(i.chooseFolder(old()));
        i.pickPictureFolder = [pictures] { return pictures; };
        return i.import();
    }
};

TEST_F(PriorImports, OldObjectsJoinWithSerialNumbersOfTheirOwnAndTheirSetLinesAndPicturesFollow)
{
    const QMap<QString, QByteArray> oldBefore = treeOf(old());
    EXPECT_EQ(importOld(home.path("new pictures")), ImportPriorVersion::Outcome::Imported);
    EXPECT_EQ(treeOf(old()), oldBefore) << "the old folder only read";

    const QStringList all = objects();
    std::set<QString> serials;
    for (const QString &o : all)
        serials.insert(o.section(':', 0, 0));
    EXPECT_EQ(serials.size(), size_t(all.size())) << "every serial number unique: " << all.join(", ").toStdString();
    EXPECT_EQ(all.size(), 8);
    EXPECT_TRUE(all.contains("6: old 1") && all.contains("7: old 2") && all.contains("8: old 3"))
        << all.join(", ").toStdString();

    platform::dbf::Cursor &sets = home.session.area("objectset");
    sets.goTop();
    ASSERT_TRUE(sets.atRow());
    EXPECT_EQ(sets.value("serialno").toInt(), 7) << "the set line under its own object";
    EXPECT_EQ(sets.text("desc"), "a part of old 2");
    platform::dbf::Cursor &pictures = home.session.area("appraisalimages");
    bool linked = false;
    for (pictures.goTop(); !pictures.eof(); pictures.skip())
        linked = linked || (pictures.text("caption") == "old room" && pictures.value("obj_linksn").toInt() == 8
                            && pictures.text("app_id").trimmed() == "Current");
    EXPECT_TRUE(linked) << "the picture follows its object and belongs to this appraisal";

    const QStringList images = objects("image1");
    EXPECT_TRUE(images.contains("1: /pictures/current1.jpg")) << "an object that was there keeps its picture";
    EXPECT_TRUE(images.contains("6: " + QDir::toNativeSeparators(home.path("new pictures/p1.jpg"))));
    EXPECT_TRUE(objects("image4").contains("6: c:\\old\\four.jpg")) << "pictures 4 to 6 keep their paths";
    EXPECT_TRUE(objects("category").contains("6: " + QString(30, 'c'))) << "a wider old column is cut to today's";
    EXPECT_TRUE(objects("app_id").contains("6: Current"));

    platform::dbf::Cursor &customer = home.session.area("customer");
    customer.goTop();
    EXPECT_EQ(customer.text("lastname").trimmed(), "Prior") << "the client data replaced";
    EXPECT_EQ(customer.text("customerid").trimmed(), "Current");
    EXPECT_EQ(home.session.area("customer").count(), 1u);
    EXPECT_EQ(entriesOf(home.data("Current/backup")).size(), 1) << "a quick backup first";
    EXPECT_TRUE(testsupport::texts(home.messages).contains("Re-index complete"));
}

TEST_F(PriorImports, ACancelledPictureFolderRelinksNothing)
{
    EXPECT_EQ(importOld({}), ImportPriorVersion::Outcome::Imported);
    EXPECT_TRUE(objects("image1").contains("6: c:\\old pictures\\p1.jpg"));
    EXPECT_FALSE(testsupport::texts(home.messages).contains("Pictures relinked to the objects..."));
}

TEST_F(PriorImports, ARefusedImportChangesNothing)
{
    ImportPriorVersion i(home.session, home.places);
    EXPECT_FALSE(i.chooseFolder(home.path("")));
    EXPECT_EQ(testsupport::texts(home.messages).back(),
              " Cannot find a previous version appraisal in this folder.....try again");
    EXPECT_EQ(i.folder(), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_FALSE(i.canImport());

    home.session.closeAll();
    const QMap<QString, QByteArray> before = treeOf(home.data("Current"));
    reopen();
    home.session.noadd = true;
    EXPECT_EQ(importOld(home.path("new pictures")), ImportPriorVersion::Outcome::Locked);
    EXPECT_EQ(home.messages.shown().back().title, "Adding Objects Not Allowed");
    home.session.noadd = false;
    {
        exchangetest::TableHolder other(home.data("Current/object.dbf"));
        if (other.holding()) {
            home.messages.clear();
            EXPECT_EQ(importOld(home.path("new pictures")), ImportPriorVersion::Outcome::InUse);
            EXPECT_EQ(home.messages.shown().back().title, "Cannot Proceed");
        }
    }
    home.session.closeAll();
    EXPECT_EQ(treeOf(home.data("Current")), before) << "no table and no backup changed";
}

} // namespace
