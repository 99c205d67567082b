#include "platform/dbf/cursor.h"
#include "platform/dbf/query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::dbf;

namespace {

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t = Table::create(dir.path() + "/objects.dbf",
                          {FieldDef::autoInc("id"), FieldDef::character("category", 20), FieldDef::currency("value")},
                          {{"category", "UPPER(category)"}});
        const char *cats[] = {"Silver", "Art", "Silver", "Furniture", "Art"};
        const int64_t values[] = {100, 2500, 40, 800, 75};
        for (int i = 0; i < 5; ++i)
            t->append({{"category", cats[i]}, {"value", Decimal(values[i], 0)}});
    }
    std::vector<uint32_t> walk(Cursor &c)
    {
        std::vector<uint32_t> out;
        for (c.goTop(); !c.eof(); c.skip())
            out.push_back(c.recno());
        return out;
    }
    QTemporaryDir dir;
    std::shared_ptr<Table> t;
};

TEST_F(CursorTest, EmptyTableIsBothBeforeFirstAndPastLast)
{
    auto empty = Table::create(dir.path() + "/empty.dbf", {FieldDef::character("a", 3)});
    Cursor c(empty);
    c.goTop();
    EXPECT_TRUE(c.eof());
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recno(), 1u) << "RECNO() past the end is the count plus one";
    EXPECT_EQ(c.value("a").toString(), "") << "the blank row past the end reads blank";
    EXPECT_THROW(c.replace("a", "x"), LookupError);
}

TEST_F(CursorTest, SkipsToTheEndsAndBack)
{
    Cursor c(t);
    c.goBottom();
    EXPECT_EQ(c.recno(), 5u);
    c.skip();
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(c.recno(), 6u);
    c.skip(-1);
    EXPECT_FALSE(c.eof());
    EXPECT_EQ(c.recno(), 5u);
    c.goTop();
    c.skip(-1);
    EXPECT_TRUE(c.bof());
    EXPECT_EQ(c.recno(), 1u) << "before the first row the first row stays current";
    c.skip(2);
    EXPECT_FALSE(c.bof());
    EXPECT_EQ(c.recno(), 3u);
}

TEST_F(CursorTest, DeletedAndFilteredRowsAreHiddenEverywhere)
{
    t->deleteRow(2);
    Cursor c(t);
    EXPECT_EQ(walk(c), (std::vector<uint32_t>{1, 3, 4, 5}));
    c.setOrder("category");
    EXPECT_EQ(walk(c), (std::vector<uint32_t>{5, 4, 1, 3}));
    c.setFilter([](Cursor &x) { return x.value("value").toDecimal() >= Decimal(100, 0); });
    EXPECT_EQ(walk(c), (std::vector<uint32_t>{4, 1}));
    EXPECT_EQ(c.count(), 2u);
    c.goBottom();
    EXPECT_EQ(c.recno(), 1u);
    c.clearFilter();
    c.setOrder("");
    EXPECT_EQ(c.count(), 4u);
}

TEST_F(CursorTest, LocateAndContinue)
{
    Cursor c(t);
    auto isSilver = [](Cursor &x) { return x.text("category") == "Silver"; };
    ASSERT_TRUE(c.locate(isSilver));
    EXPECT_EQ(c.recno(), 1u);
    ASSERT_TRUE(c.continueLocate());
    EXPECT_EQ(c.recno(), 3u);
    EXPECT_FALSE(c.continueLocate());
    EXPECT_TRUE(c.eof());
    EXPECT_FALSE(c.found());
}

TEST_F(CursorTest, ReplaceMovesTheRowInItsOrder)
{
    Cursor c(t);
    c.setOrder("category");
    ASSERT_TRUE(c.seek("FURN"));
    c.replace("category", "Zinc");
    c.skip();
    EXPECT_TRUE(c.eof()) << "the edited row is now last in the order";
    EXPECT_EQ(walk(c), (std::vector<uint32_t>{2, 5, 1, 3, 4}));
}

TEST_F(CursorTest, QueryGroupsSumsAndOrders)
{
    t->deleteRow(3);
    auto result = Query(t)
                      .where([](Cursor &x) { return x.value("value").toDecimal() > Decimal(50, 0); })
                      .field("category")
                      .sum("value", "total")
                      .count("objects")
                      .groupBy({"category"})
                      .orderBy("total", true)
                      .run();
    Cursor r(result);
    std::vector<std::tuple<QString, Decimal, int64_t>> rows;
    for (r.goTop(); !r.eof(); r.skip())
        rows.emplace_back(r.text("category"), r.value("total").toDecimal(), r.value("objects").toInt());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::make_tuple(QString("Art"), Decimal::currency(25750000), int64_t(2)));
    EXPECT_EQ(rows[1], std::make_tuple(QString("Furniture"), Decimal::currency(8000000), int64_t(1)));
    EXPECT_EQ(rows[2], std::make_tuple(QString("Silver"), Decimal::currency(1000000), int64_t(1)))
        << "the deleted Silver row and the one under 50 are left out";
    const QString file = result->path();
    result->close();
    EXPECT_FALSE(QFileInfo::exists(file)) << "a result set leaves no file behind";
}

TEST_F(CursorTest, QueryReadInATagsOrderKeepsThatOrderForTies)
{
    // Ordered by category alone, the two Art rows and the two Silver rows
    // tie: they come as the tag on `value` gives them, not in row order.
    t->setTags({{"category", "UPPER(category)"}, {"value", "value"}});
    auto byValue = [&](const std::string &readOrder) {
        Query q(t);
        if (!readOrder.empty())
            q.readInOrder(readOrder);
        Cursor r(q.orderBy("category").run());
        std::vector<int64_t> ids;
        for (r.goTop(); !r.eof(); r.skip())
            ids.push_back(r.value("id").toInt());
        return ids;
    };
    EXPECT_EQ(byValue(""), (std::vector<int64_t>{2, 5, 4, 1, 3}));
    EXPECT_EQ(byValue("value"), (std::vector<int64_t>{5, 2, 4, 3, 1}));
}

// A query of every column copies the rows it keeps; whether the bytes go
// across as they are (the same code page) or value by value (another), the
// result reads as the source: text, memos long and empty, nulls, numbers.
TEST_F(CursorTest, QueryOfEveryColumnReadsBackAsItsSource)
{
    const std::vector<FieldDef> fields = {FieldDef::autoInc("id"),         FieldDef::character("name", 12),
                                          FieldDef::varchar("code", 8),    FieldDef::character("note", 6).withNull(),
                                          FieldDef::memo("descriptio"),    FieldDef::memo("other").withNull(),
                                          FieldDef::currency("value")};
    struct Case {
        const char *what;
        uint8_t codePage;
        OpenMode mode;
    };
    const Case cases[] = {
        {"the same code page: the stored bytes", kCodePage1252, OpenMode::Exclusive},
        {"the same code page, opened shared", kCodePage1252, OpenMode::Shared},
        {"another code page: value by value", 0x02 /* cp850 */, OpenMode::Exclusive},
    };
    const QString names[] = {QStringLiteral("Caf\u00e9 chair"), QStringLiteral("Ewer"), QStringLiteral("Na\u00efve oil"),
                             QStringLiteral("Clock")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.path() + "/source" + QString::number(int(c.mode)) + QString::number(c.codePage) + ".dbf";
        CreateOptions options;
        options.codePage = c.codePage;
        Table::create(path, fields, {}, OpenMode::Exclusive, options)->close();
        auto source = Table::open(path, c.mode);
        for (int i = 0; i < 4; ++i)
            source->append({{"name", names[i]},
                            {"code", QString("c%1").arg(i)},
                            {"note", i == 1 ? Value() : Value(QString("n%1").arg(i))},
                            {"descriptio", QString(i * 300, QChar('a' + i))},
                            {"other", i == 2 ? Value() : Value(QString("other %1").arg(i))},
                            {"value", Decimal(100 * (4 - i), 0)}});
        source->deleteRow(3);
        auto result = Query(source).orderBy("value").run();
        ASSERT_EQ(result->recordCount(), 3u) << "the deleted row is left out";
        const int order[] = {4, 2, 1}; // ids by value, lowest first
        for (uint32_t r = 1; r <= 3; ++r) {
            const int i = order[r - 1] - 1;
            EXPECT_FALSE(result->isDeleted(r));
            EXPECT_EQ(result->value(r, "id").toInt(), i + 1);
            EXPECT_EQ(result->text(r, result->fieldIndex("name")), names[i]);
            EXPECT_EQ(result->value(r, "code").toString(), QString("c%1").arg(i));
            EXPECT_EQ(result->value(r, "note").isNull(), i == 1);
            EXPECT_EQ(result->value(r, "descriptio").toString(), QString(i * 300, QChar('a' + i)));
            EXPECT_EQ(result->value(r, "other").isNull(), i == 2);
            if (i != 2) {
                EXPECT_EQ(result->value(r, "other").toString(), QString("other %1").arg(i));
            }
            EXPECT_EQ(result->value(r, "value").toDecimal(), Decimal(100 * (4 - i), 0));
        }
        result->close();
        source->close();
    }
}

} // namespace
