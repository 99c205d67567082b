#include "platform/dbf/cursor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace platform::dbf;

namespace {

struct OrderCase {
    const char *guards;
    std::vector<FieldDef> fields;
    std::string expression;
    std::vector<std::vector<std::pair<std::string, Value>>> rows;
    std::vector<uint32_t> expectedOrder; // row numbers in tag order
};

std::vector<uint32_t> orderOf(const std::shared_ptr<Table> &t, const std::string &tag)
{
    Cursor c(t);
    c.setOrder(tag);
    std::vector<uint32_t> out;
    for (c.goTop(); !c.eof(); c.skip())
        out.push_back(c.recno());
    return out;
}

TEST(TagOrder, FollowsTheBytesOfTheKeyWithTiesInRowOrder)
{
    const FieldDef name = FieldDef::character("name", 10);
    const std::vector<OrderCase> cases = {
        {"upper case sorts before lower case, blanks first", {name}, "name",
         {{{"name", "apple"}}, {{"name", "Banana"}}, {{"name", " zed"}}, {{"name", "Apple"}}, {{"name", ""}}},
         {5, 3, 4, 2, 1}},
        {"UPPER() folds case, ties stay in row order", {name}, "UPPER(name)",
         {{{"name", "apple"}}, {{"name", "Banana"}}, {{"name", "APPLE"}}, {{"name", "Apple"}}},
         {1, 3, 4, 2}},
        {"UPPER() puts letters beyond ASCII in capitals too", {name}, "UPPER(name)",
         {{{"name", QString::fromUtf8("\xc3\xa9lan")}}, {{"name", "Zed"}}, {{"name", QString::fromUtf8("\xc3\x89" "clair")}},
          {{"name", "eagle"}}},
         {4, 2, 3, 1}},
        {"STR() right-aligns so numbers sort by value", {FieldDef::integer("n")}, "STR(n, 5)",
         {{{"n", 10}}, {{"n", 5}}, {{"n", 100}}, {{"n", 7}}},
         {2, 4, 1, 3}},
        {"a numeric tag orders negatives first", {FieldDef::numeric("n", 8, 2)}, "n",
         {{{"n", Decimal(150, 2)}}, {{"n", Decimal(-250, 2)}}, {{"n", Decimal(0, 2)}}, {{"n", Decimal(-1, 2)}}},
         {2, 4, 3, 1}},
        {"DTOS() orders by date, the empty date first", {FieldDef::date("d")}, "DTOS(d)",
         {{{"d", Date(2020, 5, 1)}}, {{"d", Date(1999, 12, 31)}}, {{"d", Date()}}, {{"d", Date(2020, 1, 9)}}},
         {3, 2, 4, 1}},
        {"a date tag orders the same way", {FieldDef::date("d")}, "d",
         {{{"d", Date(2020, 5, 1)}}, {{"d", Date(1999, 12, 31)}}, {{"d", Date()}}},
         {3, 2, 1}},
        {"concatenation keeps the padding of the first column",
         {FieldDef::character("category", 6), FieldDef::character("subcat", 6)}, "category + subcat",
         {{{"category", "Art"}, {"subcat", "Zinc"}}, {{"category", "Artist"}, {"subcat", "A"}}, {{"category", "Art"}, {"subcat", "Oil"}}},
         {3, 1, 2}},
        {"a column followed by a number in ten places", {FieldDef::character("own_id", 4), FieldDef::integer("serialno")},
         "own_id + STR(serialno, 10)",
         {{{"own_id", "A1"}, {"serialno", 12}}, {{"own_id", "A1"}, {"serialno", 3}}, {{"own_id", "A"}, {"serialno", 99}}},
         {3, 2, 1}},
    };
    for (const OrderCase &c : cases) {
        QTemporaryDir dir;
        auto t = Table::create(dir.path() + "/t.dbf", c.fields, {{"k", c.expression}});
        for (const auto &row : c.rows)
            t->append(row);
        EXPECT_EQ(orderOf(t, "k"), c.expectedOrder) << c.guards;
        // The same order must come back when the tag is built from the file.
        t->close();
        auto reopened = Table::open(dir.path() + "/t.dbf", OpenMode::Exclusive, {{"k", c.expression}});
        EXPECT_EQ(orderOf(reopened, "k"), c.expectedOrder) << c.guards << " (reopened)";
    }
}

TEST(TagOrder, FollowsEditsAppendsAndDeletes)
{
    QTemporaryDir dir;
    auto t = Table::create(dir.path() + "/t.dbf", {FieldDef::character("name", 10)}, {{"name", "UPPER(name)"}});
    for (const char *n : {"delta", "alpha", "charlie"})
        t->append({{"name", n}});
    t->setValue(1, "name", "bravo");
    t->append({{"name", "Aardvark"}});
    EXPECT_EQ(orderOf(t, "name"), (std::vector<uint32_t>{4, 2, 1, 3}));
    t->deleteRow(2);
    EXPECT_EQ(orderOf(t, "name"), (std::vector<uint32_t>{4, 1, 3}));
    t->recall(2);
    EXPECT_EQ(orderOf(t, "name"), (std::vector<uint32_t>{4, 2, 1, 3}));
}

struct SeekCase {
    const char *guards;
    Value key;
    bool exact;
    bool found;
    uint32_t recno; // when found
};

// Thousands of rows in a tag whose keys agree over their first 24 bytes
// and more, edited, appended and deleted at random: the order kept in memory
// through every write, whatever blocks it was split into, is the one a fresh
// sort of the keys gives, and a seek finds the first of equal keys.
TEST(TagOrder, StaysTheSortedOrderThroughThousandsOfRandomWrites)
{
    QTemporaryDir dir;
    auto t = Table::create(dir.path() + "/t.dbf", {FieldDef::character("name", 40)}, {{"k", "name"}});
    std::mt19937 rng(42);
    // Keys of three lengths of agreement: a shared 30-byte start makes every
    // comparison read past the head, some keys share 10 bytes, some nothing.
    auto key = [&] {
        static const char *starts[] = {"SAME-START-FOR-THIRTY-CHARS-AB", "SHORT-PFX-", ""};
        return QString::fromLatin1(starts[rng() % 3]) + QString::number(rng() % 700);
    };
    auto check = [&](const char *when) {
        std::vector<std::pair<QString, uint32_t>> expected;
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            if (!t->isDeleted(r))
                expected.emplace_back(t->value(r, "name").toString(), r);
        std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
            return a.first.toLatin1() < b.first.toLatin1();
        });
        std::vector<uint32_t> want;
        for (const auto &e : expected)
            want.push_back(e.second);
        EXPECT_EQ(orderOf(t, "k"), want) << when;
        Cursor c(t);
        c.setOrder("k");
        for (int i = 0; i < 20 && !expected.empty(); ++i) {
            const auto &e = expected[rng() % expected.size()];
            ASSERT_TRUE(c.seek(e.first, true)) << when;
            EXPECT_EQ(c.text("name"), e.first) << when;
            EXPECT_TRUE(c.recno() == e.second || t->value(c.recno(), "name").toString() == e.first);
            c.skip(-1);
            EXPECT_TRUE(c.bof() || t->value(c.recno(), "name").toString().toLatin1() < e.first.toLatin1())
                << when << ": the seek lands on the first of equal keys";
        }
    };
    for (int i = 0; i < 3000; ++i)
        t->append({{"name", key()}});
    check("after the appends");
    for (int i = 0; i < 3000; ++i) {
        const uint32_t r = 1 + rng() % t->recordCount();
        switch (rng() % 4) {
        case 0: t->deleteRow(r); break;
        case 1: t->recall(r); break;
        case 2: t->append({{"name", key()}}); break;
        default: t->setValue(r, "name", key()); break;
        }
    }
    check("after random writes");
    t->setTags(t->tagDefs());
    check("after a fresh build");
}

TEST(Seek, FindsExactAndPartialKeys)
{
    QTemporaryDir dir;
    auto t = Table::create(dir.path() + "/t.dbf", {FieldDef::character("name", 12), FieldDef::integer("id")},
                           {{"name", "UPPER(name)"}, {"id", "id"}});
    const char *names[] = {"Chest", "Chair", "Chair", "Clock", "Armoire"};
    for (int i = 0; i < 5; ++i)
        t->append({{"name", names[i]}, {"id", 10 * (i + 1)}});
    t->deleteRow(2); // the first "Chair" is gone; the seek must land on the live one
    const std::vector<SeekCase> cases = {
        {"a full key", "CHAIR", false, true, 3},
        {"a prefix finds the first key that starts with it", "CH", false, true, 3},
        {"a prefix is not an exact match", "CH", true, false, 0},
        {"an exact key ignores the padding", "CLOCK", true, true, 4},
        {"a missing key goes past the last row", "DESK", false, false, 0},
        {"a key before every other one is not found either", "AA", false, false, 0},
        {"an empty prefix matches the first row", "", false, true, 5},
    };
    Cursor c(t);
    c.setOrder("name");
    for (const SeekCase &s : cases) {
        EXPECT_EQ(c.seek(s.key, s.exact), s.found) << s.guards;
        EXPECT_EQ(c.found(), s.found) << s.guards;
        if (s.found)
            EXPECT_EQ(c.recno(), s.recno) << s.guards;
        else
            EXPECT_TRUE(c.eof()) << s.guards;
    }
    c.setOrder("id");
    EXPECT_TRUE(c.seek(40));
    EXPECT_EQ(c.value("name").toString(), "Clock");
    EXPECT_FALSE(c.seek(41));
    EXPECT_THROW(Cursor(t).seek("x"), LookupError) << "seeking without an order is an error";
}

TEST(Tags, CandidateTagRefusesADuplicateLiveKey)
{
    QTemporaryDir dir;
    TagDef unique{"pk", "pk", true};
    auto t = Table::create(dir.path() + "/t.dbf", {FieldDef::integer("pk")}, {unique});
    t->append({{"pk", 1}});
    t->append({{"pk", 2}});
    EXPECT_THROW(t->append({{"pk", 1}}), ValueError);
    EXPECT_EQ(t->recordCount(), 2u) << "the refused row was not written";
    EXPECT_THROW(t->setValue(2, "pk", 1), ValueError);
    EXPECT_EQ(t->value(2, "pk").toInt(), 2);
    t->deleteRow(1);
    EXPECT_NO_THROW(t->setValue(2, "pk", 1)) << "a deleted row's key is free";
    EXPECT_THROW(t->recall(1), ValueError) << "recalling would duplicate the key";
}

TEST(Tags, BadDefinitionsAreRefusedWithTheTablesName)
{
    QTemporaryDir dir;
    auto t = Table::create(dir.path() + "/t.dbf", {FieldDef::character("name", 5)});
    EXPECT_THROW(t->setTags({{"k", "UPPER(nosuch)"}}), common::Error);
    EXPECT_THROW(t->setTags({{"k", "UPPER(name"}}), common::Error);
    EXPECT_THROW(t->setTags({{"k", "SYSTEM(name)"}}), common::Error) << "only the fixed function list";
    EXPECT_THROW(t->setTags({{"k", "name"}, {"K", "name"}}), common::TableError);
}

} // namespace
