#include "platform/dbf/cursor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::dbf;

namespace {

class StructureChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = Table::create(dir.path() + "/customer.dbf",
                          {FieldDef::autoInc("id"), FieldDef::character("m_d_addr", 30), FieldDef::memo("note"),
                           FieldDef::numeric("rate", 6, 2)},
                          {{"addr", "UPPER(m_d_addr)"}});
        for (int i = 1; i <= 30; ++i)
            t->append({{"m_d_addr", QString("%1 Main Street").arg(i)},
                       {"note", QString("note %1 ").arg(i).repeated(30)},
                       {"rate", Decimal(i * 100 + 25, 2)}});
        t->deleteRow(7);
    }
    void expectRowsKept()
    {
        ASSERT_EQ(t->recordCount(), 30u);
        EXPECT_TRUE(t->isDeleted(7)) << "a structure change is not a pack";
        for (uint32_t r = 1; r <= 30; ++r) {
            EXPECT_EQ(t->value(r, "id").toInt(), int64_t(r));
            EXPECT_EQ(t->value(r, "m_d_addr").toString(), QString("%1 Main Street").arg(r));
            EXPECT_EQ(t->value(r, "note").toString(), QString("note %1 ").arg(r).repeated(30));
        }
    }
    QTemporaryDir dir;
    std::shared_ptr<Table> t;
};

TEST_F(StructureChange, AddingAColumnKeepsRowsMemosTagsAndTheCounter)
{
    t->addColumn(FieldDef::logical("first_time"));
    expectRowsKept();
    EXPECT_FALSE(t->value(1, "first_time").toBool());
    Cursor c(t);
    c.setOrder("addr");
    EXPECT_TRUE(c.seek("30 MAIN"));
    EXPECT_EQ(t->append({}), 31u);
    EXPECT_EQ(t->value(31, "id").toInt(), 31) << "the autoincrement counter survives the rewrite";
}

TEST_F(StructureChange, SeveralColumnsGoInOneRewriteOrNotAtAll)
{
    t->addColumns({FieldDef::character("scopet", 50), FieldDef::memo("scope"), FieldDef::integer("biblio_ord")});
    expectRowsKept();
    const Structure &st = t->structure();
    ASSERT_EQ(st.count(), 7);
    EXPECT_EQ(st.field(4).name, "scopet");
    EXPECT_EQ(st.field(6).name, "biblio_ord");
    t->setValues(2, {{5, QString("in full")}, {6, 3}});
    EXPECT_EQ(t->value(2, "scope").toString(), "in full");

    EXPECT_THROW(t->addColumns({FieldDef::logical("fresh"), FieldDef::character("scopet", 10)}), common::TableError)
        << "a column the table has already";
    EXPECT_THROW(t->addColumns({FieldDef::logical("fresh"), FieldDef::logical("FRESH")}), common::Error)
        << "the same name twice";
    EXPECT_EQ(t->structure().indexOf("fresh"), -1) << "a refused list adds none of its columns";
    expectRowsKept();
}

TEST_F(StructureChange, ARestructureConvertsKeepsAndDropsColumnsByName)
{
    std::vector<FieldDef> fields = t->structure().fields();
    fields[3] = FieldDef::numeric("rate", 10, 2); // wider
    fields.erase(fields.begin() + 2);             // `note` goes
    fields.push_back(FieldDef::logical("fresh"));
    t->restructure(fields);
    ASSERT_EQ(t->structure().count(), 4);
    EXPECT_EQ(t->structure().indexOf("note"), -1);
    EXPECT_EQ(t->structure().field(2).width, 10);
    EXPECT_EQ(t->value(12, "rate").toDecimal(), Decimal(1225, 2));
    EXPECT_EQ(t->value(12, "m_d_addr").toString(), "12 Main Street");
    EXPECT_TRUE(t->isDeleted(7));

    std::vector<FieldDef> narrow = t->structure().fields();
    narrow[1] = FieldDef::character("m_d_addr", 4);
    EXPECT_THROW(t->restructure(narrow), ValueError) << "a value that no longer fits";
    EXPECT_EQ(t->value(12, "m_d_addr").toString(), "12 Main Street") << "and the table stays as it was";
}

TEST_F(StructureChange, WideningAColumnKeepsItsContents)
{
    t->alterColumn("m_d_addr", FieldDef::character("m_d_addr", 60));
    expectRowsKept();
    EXPECT_EQ(t->structure().field(t->fieldIndex("m_d_addr")).width, 60);
    t->setValue(1, "m_d_addr", QString(60, 'x'));
}

TEST_F(StructureChange, NarrowingRefusesValuesThatDoNotFitUnlessAskedToCut)
{
    const QByteArray before = [&] {
        QFile f(dir.path() + "/customer.dbf");
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_THROW(t->alterColumn("m_d_addr", FieldDef::character("m_d_addr", 5)), ValueError);
    QFile f(dir.path() + "/customer.dbf");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "a refused change leaves the file as it was";
    expectRowsKept();
    EXPECT_THROW(t->alterColumn("m_d_addr", FieldDef::character("addr", 5), true), common::Error)
        << "a rename that leaves a tag without its column is refused";
    expectRowsKept();
    t->setTags({});
    t->alterColumn("m_d_addr", FieldDef::character("addr", 5), true);
    EXPECT_EQ(t->value(12, "addr").toString(), "12 Ma");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot).size() == 2)
        << "no working files are left beside the table";
}

TEST_F(StructureChange, DroppingTheLastMemoColumnRemovesTheMemoFile)
{
    t->dropColumn("note");
    EXPECT_EQ(t->structure().indexOf("note"), -1);
    EXPECT_FALSE(QFile::exists(dir.path() + "/customer.fpt"));
    EXPECT_EQ(t->value(30, "m_d_addr").toString(), "30 Main Street");
    t->addColumn(FieldDef::memo("note"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/customer.fpt"));
    t->setValue(1, "note", "back again");
    EXPECT_EQ(t->value(1, "note").toString(), "back again");
}

TEST_F(StructureChange, ZapCopyAndAppendFrom)
{
    t->copyTo(dir.path() + "/copy.dbf");
    t->copyStructure(dir.path() + "/empty.dbf");
    auto copy = Table::open(dir.path() + "/copy.dbf", OpenMode::Exclusive);
    EXPECT_EQ(copy->recordCount(), 29u) << "copies take the live rows only";
    EXPECT_EQ(copy->value(7, "id").toInt(), 8);
    EXPECT_EQ(Table::open(dir.path() + "/empty.dbf", OpenMode::Exclusive)->recordCount(), 0u);

    auto other = Table::create(dir.path() + "/other.dbf",
                               {FieldDef::character("m_d_addr", 40), FieldDef::character("unused", 3), FieldDef::memo("note")});
    other->append({{"m_d_addr", "1 Elm Road"}, {"note", "from elsewhere"}});
    t->zap();
    EXPECT_EQ(t->recordCount(), 0u);
    t->appendFrom(*other);
    ASSERT_EQ(t->recordCount(), 1u);
    EXPECT_EQ(t->value(1, "m_d_addr").toString(), "1 Elm Road");
    EXPECT_EQ(t->value(1, "note").toString(), "from elsewhere");
}

} // namespace
