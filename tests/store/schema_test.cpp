#include "store/schema.h"

#include "common/errors.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace store::schema {
namespace {

using platform::dbf::FieldDef;
using platform::dbf::Structure;
using platform::dbf::Table;
namespace Type = platform::dbf::Type;

std::vector<const TableDef *> everyTable()
{
    std::vector<const TableDef *> all;
    for (const auto *list : {&sharedTables(), &appraisalTables()})
        for (const TableDef &t : *list)
            all.push_back(&t);
    all.push_back(&networkTable());
    return all;
}

// The engine compares names without regard to case, so it would take a
// "colName" without complaint; the file names and aliases the program builds
// are lower case, and so are the columns other code names.
TEST(Schema, EveryDefinitionIsAValidLowerCaseStructure)
{
    for (const TableDef *t : everyTable()) {
        SCOPED_TRACE(t->name.toStdString());
        EXPECT_EQ(t->name, t->name.toLower());
        EXPECT_FALSE(t->fields.empty());
        EXPECT_NO_THROW(Structure(t->fields, t->name.toStdString()));
        for (const FieldDef &f : t->fields)
            EXPECT_EQ(f.name, QString::fromStdString(f.name).toLower().toStdString());
        for (const auto &tag : t->tags)
            EXPECT_EQ(tag.name, QString::fromStdString(tag.name).toLower().toStdString());
    }
}

// Creating the table builds every tag, which compiles its expression against
// the columns and evaluates it on a blank row: a tag on a column the table
// lacks, or an expression the engine cannot read, fails here. A row is then
// appended so each tag holds a key computed from real bytes.
TEST(Schema, EveryTagBuildsOnATableMadeFromItsDefinition)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TableDef *t : everyTable()) {
        SCOPED_TRACE(t->name.toStdString());
        const QString path = QDir(dir.path()).filePath(t->name + ".dbf");
        std::shared_ptr<Table> table;
        ASSERT_NO_THROW(table = Table::create(path, t->fields, t->tags));
        // Code that copies a table takes its .fpt along exactly when hasMemo() says so.
        EXPECT_EQ(QFile::exists(table->memoPath()), t->hasMemo());
        ASSERT_NO_THROW(table->appendBlank());
        for (const auto &tag : t->tags) {
            SCOPED_TRACE(tag.name);
            platform::dbf::Tag *built = nullptr;
            ASSERT_NO_THROW(built = &table->requireTag(tag.name));
            EXPECT_EQ(built->size(), 1u);
            EXPECT_EQ(built->first(), 1u);
        }
        table->close();
    }
}

TEST(Schema, TableNamesAreUniqueAndFoundWithoutRegardToCase)
{
    QSet<QString> seen;
    for (const TableDef *t : everyTable()) {
        SCOPED_TRACE(t->name.toStdString());
        EXPECT_FALSE(seen.contains(t->name)) << "defined twice";
        seen.insert(t->name);
        EXPECT_EQ(find(t->name), t);
        EXPECT_EQ(find(t->name.toUpper()), t);
        EXPECT_EQ(&require(t->name.toUpper()), t);
    }
    // Tables that belong to other components or to single operations are not
    // part of the schema; asking for one is a fault the caller hears about.
    for (const char *name : {"autocomp", "words1", "verify", "temp", "objectarchive", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(find(name), nullptr);
        EXPECT_THROW(require(name), common::Error);
    }
}

// A new appraisal folder is filled with exactly these tables from the
// template folder; one missing here would never be copied, packed or backed up.
TEST(Schema, AnAppraisalHoldsExactlyTheThirteenTables)
{
    const QStringList expected = {"object",          "objectset",      "comparable", "attachobj", "attach",
                                  "appraisalimages", "addendumimages", "customer",   "contacts",  "preferences",
                                  "labels",          "glossary",       "maker"};
    QStringList names;
    for (const TableDef &t : appraisalTables()) {
        names << t.name;
        EXPECT_EQ(t.location, Location::Appraisal) << t.name.toStdString();
    }
    EXPECT_EQ(names, expected);
    for (const TableDef &t : sharedTables())
        EXPECT_EQ(t.location, Location::Shared) << t.name.toStdString();
    EXPECT_EQ(networkTable().location, Location::Network);
}

// The column the integrity check would add from one dictionary row, by its
// rule: C and V with field_len, N with field_len and field_dec, I counting up by
// itself when field_step is above 0, the other codes with the width their
// type fixes.
FieldDef columnFromRow(const MasterRow &r)
{
    const std::string n = r.field.toStdString();
    switch (r.type) {
    case Type::Character: return FieldDef::character(n, r.len);
    case Type::Varchar: return FieldDef::varchar(n, r.len);
    case Type::Numeric: return FieldDef::numeric(n, r.len, r.dec);
    case Type::Float: return FieldDef::floating(n, r.len, r.dec);
    case Type::Integer: return r.step > 0 ? FieldDef::autoInc(n, 1, uint8_t(r.step)) : FieldDef::integer(n);
    case Type::Memo: return FieldDef::memo(n);
    case Type::General: return FieldDef::general(n);
    case Type::Logical: return FieldDef::logical(n);
    case Type::Date: return FieldDef::date(n);
    case Type::DateTime: return FieldDef::dateTime(n);
    case Type::Currency: return FieldDef::currency(n);
    case Type::Double: return FieldDef::doubleField(n);
    }
    ADD_FAILURE() << "no rule for type " << r.type << " of " << n;
    return {};
}

TEST(Schema, MasterStructureDescribesEveryColumnOnce)
{
    const std::vector<MasterRow> rows = masterStructureRows();
    std::map<std::pair<QString, QString>, const MasterRow *> byColumn;
    for (const MasterRow &r : rows) {
        const bool fresh = byColumn.emplace(std::make_pair(r.table, r.field), &r).second;
        EXPECT_TRUE(fresh) << r.table.toStdString() << "." << r.field.toStdString() << " listed twice";
    }

    size_t columns = 0;
    for (const auto *list : {&sharedTables(), &appraisalTables()})
        for (const TableDef &t : *list)
            for (const FieldDef &f : t.fields) {
                ++columns;
                const QString field = QString::fromStdString(f.name);
                SCOPED_TRACE((t.name + "." + field).toStdString());
                auto it = byColumn.find({t.name, field});
                ASSERT_NE(it, byColumn.end());
                const MasterRow &r = *it->second;
                EXPECT_EQ(r.shared, t.location == Location::Shared);
                // The repair must be able to make the very column the table has.
                const FieldDef made = columnFromRow(r);
                EXPECT_EQ(made.type, f.type);
                EXPECT_EQ(made.width, f.width);
                EXPECT_EQ(made.decimals, f.decimals);
                EXPECT_EQ(made.autoincrement, f.autoincrement);
                if (f.autoincrement) {
                    EXPECT_EQ(made.step, f.step);
                }
            }
    EXPECT_EQ(rows.size(), columns);
}

// The rows are written into `master_structure` itself, so every table name,
// column name and width must fit the dictionary's own columns.
TEST(Schema, MasterStructureRowsFitTheirOwnTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TableDef &def = require("master_structure");
    auto table = Table::create(QDir(dir.path()).filePath("master_structure.dbf"), def.fields, def.tags);
    for (const MasterRow &r : masterStructureRows()) {
        SCOPED_TRACE((r.table + "." + r.field).toStdString());
        ASSERT_NO_THROW(table->append({{"table_name", r.table},
                                       {"shared", r.shared},
                                       {"field_name", r.field},
                                       {"field_type", QString(QChar(r.type))},
                                       {"field_len", r.len},
                                       {"field_dec", r.dec},
                                       {"field_step", r.step}}));
    }
    EXPECT_EQ(table->recordCount(), uint32_t(masterStructureRows().size()));
}

} // namespace
} // namespace store::schema
