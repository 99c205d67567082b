// A Visual FoxPro table python-dbf wrote (fixtures/make_vfp_nulls.py), whose
// null bits are numbered by column position, not as Visual FoxPro numbers
// them: every null reads as null and every value as itself, also after the
// table is written to and packed.

#include "platform/dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::dbf;

namespace {

struct Expected {
    const char *name;
    Value qty, born, price, amount;
};

std::vector<Expected> fixtureRows()
{
    const Value null;
    return {
        {"Values", int64_t(5), Date(2024, 2, 29), Decimal::currency(125000), Decimal(325, 2)},
        {"All null", null, null, null, null},
        {"Qty null", null, Date(2000, 1, 1), Decimal::currency(10000), Decimal(0, 2)},
        {"Last null", int64_t(0), Date(1999, 12, 31), Decimal::currency(0), null},
    };
}

void expectRows(Table &t, const std::vector<Expected> &rows, const std::string &when)
{
    std::vector<uint32_t> live;
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r))
            live.push_back(r);
    ASSERT_EQ(live.size(), rows.size()) << when;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(when + ": " + rows[i].name);
        const std::pair<const char *, const Value &> cells[] = {
            {"qty", rows[i].qty}, {"born", rows[i].born}, {"price", rows[i].price}, {"amount", rows[i].amount}};
        for (const auto &[column, want] : cells) {
            const Value got = t.value(live[i], column);
            EXPECT_EQ(got.isNull(), want.isNull()) << column;
            EXPECT_TRUE(got.isNull() || got == want) << column << ": " << got.toString().toStdString();
        }
    }
}

TEST(VfpNulls, NullsPythonDbfWroteReadAsNullsBeforeAndAfterAPack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("vfp_null.dbf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_DBF_FIXTURES "/vfp_null.dbf"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::vector<Expected> rows = fixtureRows();
    {
        auto t = Table::open(file, OpenMode::ReadOnly);
        expectRows(*t, rows, "as written");
    }
    {
        // A value written and a null set go in under the file's own numbering.
        auto t = Table::open(file, OpenMode::Exclusive);
        t->setValue(1, "amount", Value());
        t->setValue(3, "qty", int64_t(7));
        rows[0].amount = Value();
        rows[2].qty = int64_t(7);
        expectRows(*t, rows, "written to");
        t->deleteRow(2);
        t->pack();
        rows.erase(rows.begin() + 1);
        expectRows(*t, rows, "packed");
    }
    auto t = Table::open(file, OpenMode::ReadOnly);
    expectRows(*t, rows, "opened again");
}

} // namespace
