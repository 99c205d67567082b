#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::dbf;

namespace {

std::vector<FieldDef> everyType()
{
    return {FieldDef::autoInc("id"),
            FieldDef::character("name", 20),
            FieldDef::varchar("code", 10),
            FieldDef::memo("notes"),
            FieldDef::general("blob"),
            FieldDef::logical("done"),
            FieldDef::date("born"),
            FieldDef::dateTime("stamp"),
            FieldDef::integer("qty"),
            FieldDef::numeric("hours", 8, 2),
            FieldDef::currency("value"),
            FieldDef::doubleField("ratio"),
            FieldDef::memo("image").withNull()};
}

class TableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + '/' + name; }
};

TEST_F(TableTest, EveryTypeRoundTripsThroughTheFile)
{
    const QString longMemo = QString("Provenance: ").repeated(200) + QString::fromUtf8("caf\u00e9 \u20ac");
    {
        auto t = Table::create(path("obj.dbf"), everyType());
        uint32_t r = t->append({{"name", "Chair"},
                                {"code", "AB"},
                                {"notes", longMemo},
                                {"blob", QByteArray("\x00\x01\x02", 3)},
                                {"done", true},
                                {"born", Date(1901, 2, 3)},
                                {"stamp", DateTime(Date(2026, 12, 27).julianDay(), 3723004)},
                                {"qty", -42},
                                {"hours", Decimal(1234, 2)},
                                {"value", Decimal::currency(123456789)},
                                {"ratio", 0.25},
                                {"image", Value()}});
        EXPECT_EQ(r, 1u);
        t->appendBlank();
    }
    auto t = Table::open(path("OBJ.DBF"), OpenMode::Exclusive);
    ASSERT_EQ(t->recordCount(), 2u);
    EXPECT_EQ(t->value(1, "id").toInt(), 1);
    EXPECT_EQ(t->value(2, "id").toInt(), 2);
    EXPECT_EQ(t->value(1, "name").toString(), "Chair");
    EXPECT_EQ(t->value(1, "code").toString(), "AB");
    EXPECT_EQ(t->value(1, "notes").toString(), longMemo);
    EXPECT_EQ(t->value(1, "blob").toBytes(), QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(t->value(1, "done").toBool());
    EXPECT_EQ(t->value(1, "born").toDate(), Date(1901, 2, 3));
    EXPECT_EQ(t->value(1, "stamp").toDateTime().msecs(), 3723004);
    EXPECT_EQ(t->value(1, "qty").toInt(), -42);
    EXPECT_EQ(t->value(1, "hours").toDecimal(), Decimal(1234, 2));
    EXPECT_EQ(t->value(1, "value").toDecimal(), Decimal::currency(123456789));
    EXPECT_DOUBLE_EQ(t->value(1, "ratio").toDouble(), 0.25);
    EXPECT_TRUE(t->value(1, "image").isNull());
    EXPECT_FALSE(t->value(2, "image").isNull());
    EXPECT_TRUE(t->value(2, "born").toDate().empty());
}

TEST_F(TableTest, PackRemovesDeletedRowsAndShrinksBothFiles)
{
    auto t = Table::create(path("p.dbf"), {FieldDef::character("k", 10), FieldDef::memo("m")}, {{"k", "k"}});
    for (int i = 0; i < 50; ++i)
        t->append({{"k", QString::number(i)}, {"m", QString("memo %1 ").arg(i).repeated(20)}});
    for (uint32_t r = 1; r <= 50; r += 2)
        t->deleteRow(r);
    const qint64 dbfBefore = QFileInfo(path("p.dbf")).size(), fptBefore = QFileInfo(path("p.fpt")).size();
    t->pack();
    EXPECT_EQ(t->recordCount(), 25u);
    for (uint32_t r = 1; r <= 25; ++r) {
        int i = int(2 * r - 1);
        EXPECT_EQ(t->value(r, "k").toString(), QString::number(i));
        EXPECT_EQ(t->value(r, "m").toString(), QString("memo %1 ").arg(i).repeated(20));
    }
    EXPECT_LT(QFileInfo(path("p.dbf")).size(), dbfBefore);
    EXPECT_LT(QFileInfo(path("p.fpt")).size(), fptBefore);
    Cursor c(t);
    c.setOrder("k");
    EXPECT_TRUE(c.seek("49"));
    EXPECT_EQ(c.recno(), 25u);
}

TEST_F(TableTest, InterruptedPackLeavesTheTableAsItWas)
{
    auto t = Table::create(path("p.dbf"), {FieldDef::character("k", 10), FieldDef::memo("m")});
    for (int i = 0; i < 10; ++i)
        t->append({{"k", QString::number(i)}, {"m", QString("memo %1").arg(i)}});
    t->deleteRow(3);
    QFile dbf(path("p.dbf")), fpt(path("p.fpt"));
    ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fpt.open(QIODevice::ReadOnly));
    const QByteArray dbfBytes = dbf.readAll(), fptBytes = fpt.readAll();
    dbf.close();
    fpt.close();
    for (int failAt : {1, 2}) {
        int renames = 0;
        platform::os::setRenameHook([&](const QString &, const QString &) { return ++renames != failAt; });
        EXPECT_THROW(t->pack(), common::TableError) << "failing rename " << failAt;
        platform::os::setRenameHook(nullptr);
        ASSERT_TRUE(dbf.open(QIODevice::ReadOnly));
        ASSERT_TRUE(fpt.open(QIODevice::ReadOnly));
        EXPECT_EQ(dbf.readAll(), dbfBytes);
        EXPECT_EQ(fpt.readAll(), fptBytes);
        dbf.close();
        fpt.close();
        EXPECT_EQ(t->recordCount(), 10u);
        EXPECT_EQ(t->value(10, "m").toString(), "memo 9");
    }
    t->pack();
    EXPECT_EQ(t->recordCount(), 9u);
}

} // namespace
