// dBase III tables with .dbt memo files, as dBase, Clipper and python-dbf
// write them: read value for value, damage refused with a typed error, and
// never written in a form a dBase program would not read.
#include "files.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::dbf;

namespace {

// The fixture, made by fixtures/make_dbase3.py: four rows, the second one's
// memo four blocks long, the third one's empty.
class DbaseMemo : public ::testing::Test {
public:
    void SetUp() override
    {
        for (const char *name : {"clients.dbf", "clients.dbt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TV_DBF_FIXTURES "/") + name, dir.filePath(name))) << name;
        for (const char *name : {"clients.dbf", "clients.dbt"})
            QFile(dir.filePath(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QString dbf() const { return dir.filePath("clients.dbf"); }
    QString dbt() const { return dir.filePath("clients.dbt"); }
    QTemporaryDir dir;
};

QString longMemo()
{
    QStringList lines;
    for (int i = 1; i < 40; ++i)
        lines << QStringLiteral("Line %1 of a long memo that runs past one block.").arg(i);
    return lines.join(' ');
}

TEST_F(DbaseMemo, EveryRowReadsAsPythonDbfWroteIt)
{
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::Exclusive}) {
        auto t = Table::open(dbf(), mode);
        EXPECT_EQ(QFileInfo(t->memoPath()).fileName(), "clients.dbt");
        ASSERT_EQ(t->recordCount(), 4u);
        const QString names[] = {"Ann Client", "Bob Buyer", "Cy Empty", "Dee Café"};
        const QString notes[] = {"Short note", longMemo(), "", "Crème brûlée set, €120"};
        for (uint32_t r = 1; r <= 4; ++r) {
            EXPECT_EQ(t->value(r, "name").toString(), names[r - 1]) << r;
            EXPECT_EQ(t->value(r, "notes").toString(), notes[r - 1]) << r;
        }
        EXPECT_EQ(t->value(1, "since").toDate(), Date::fromDtos("20200501"));
    }
}

TEST_F(DbaseMemo, ADamagedMemoFileIsATypedErrorNamingIt)
{
    struct Case {
        const char *guards;
        std::function<void(const DbaseMemo &)> damage;
        bool atOpen;     // refused when the table opens, not when the memo is read
        const char *why; // a part of the reason
    };
    const Case cases[] = {
        {"the memo file is gone", [](const DbaseMemo &d) { QFile::remove(d.dbt()); }, true, "missing"},
        {"the memo file is shorter than its header",
         [](const DbaseMemo &d) { dbftest::writeFile(d.dbt(), dbftest::readFile(d.dbt()).left(100)); }, true, "short"},
        {"the file is cut inside a memo, before its end mark",
         [](const DbaseMemo &d) { dbftest::writeFile(d.dbt(), dbftest::readFile(d.dbt()).left(1500)); }, false,
         "no end mark"},
        {"a row points past the end of the memo file",
         [](const DbaseMemo &d) {
             QByteArray b = dbftest::readFile(d.dbf());
             b.replace(161 + 49 + 21, 10, "    999999"); // row 2's memo pointer
             dbftest::writeFile(d.dbf(), b);
         },
         false, "past the end"},
    };
    for (const Case &c : cases) {
        for (const char *name : {"clients.dbf", "clients.dbt"})
            QFile::remove(dir.filePath(name));
        SetUp();
        c.damage(*this);
        try {
            auto t = Table::open(dbf(), OpenMode::ReadOnly);
            EXPECT_FALSE(c.atOpen) << c.guards << ": opened";
            EXPECT_EQ(t->value(1, "name").toString(), "Ann Client") << c.guards << ": the rows still read";
            t->value(2, "notes");
            ADD_FAILURE() << c.guards << ": read";
        } catch (const MemoError &e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.guards << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("clients.dbt"), std::string::npos) << c.guards << ": " << e.what();
        }
    }
}

// A memo this engine wrote would go where no dBase program looks for it, so
// memos and rewrites are refused, and the files stay as they were; the other
// columns are written as ever.
TEST_F(DbaseMemo, MemosAreNotWrittenAndTheFilesKeepTheirForm)
{
    const QByteArray memoBefore = dbftest::readFile(dbt());
    auto t = Table::open(dbf(), OpenMode::Exclusive);
    t->setValue(1, "name", QString("Ann Changed"));
    EXPECT_THROW(t->setValue(1, "notes", QString("New note")), MemoError);
    t->deleteRow(3);
    EXPECT_THROW(t->pack(), MemoError);
    EXPECT_THROW(t->addColumn(FieldDef::character("extra", 5)), MemoError);
    EXPECT_EQ(t->value(1, "notes").toString(), "Short note");
    t->close();
    EXPECT_EQ(dbftest::readFile(dbt()), memoBefore);
    EXPECT_FALSE(QFile::exists(dir.filePath("clients.fpt")));
    auto again = Table::open(dbf(), OpenMode::ReadOnly);
    EXPECT_EQ(again->value(1, "name").toString(), "Ann Changed");
    EXPECT_EQ(again->recordCount(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(dbftest::readFile(dbf())[0]), 0x83) << "still a dBase III table";
}

} // namespace
