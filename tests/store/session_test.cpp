#include "store/session.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace store {
namespace {

// Code builds paths as datafolder() + name, so a missing or doubled separator
// would point every file at the wrong place.
TEST(Session, DatafolderAlwaysEndsInOneNativeSeparator)
{
    struct Case {
        const char *path;
        const char *expected;   // in '/' form; compared in native form
    };
    const Case cases[] = {
        {"/home/appraiser/data", "/home/appraiser/data/"},
        {"/home/appraiser/data/", "/home/appraiser/data/"},
        {"data", "data/"},
        {"/", "/"},
        {"", ""},   // not yet set
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Session session;
        session.setDatafolder(QString::fromUtf8(c.path));
        EXPECT_EQ(session.datafolder(), QDir::toNativeSeparators(QString::fromUtf8(c.expected)));
    }
}

TEST(Session, VariableNamesIgnoreLetterCase)
{
    Session session;
    EXPECT_FALSE(session.hasVar("cReportTitle"));
    EXPECT_FALSE(session.var("cReportTitle").isValid());

    session.setVar("cReportTitle", QStringLiteral("Estate of"));
    EXPECT_TRUE(session.hasVar("CREPORTTITLE"));
    EXPECT_EQ(session.var("creporttitle").toString(), QStringLiteral("Estate of"));

    // Setting it under another spelling changes the one variable.
    session.setVar("CREPORTTITLE", QStringLiteral("Insurance"));
    EXPECT_EQ(session.var("cReportTitle").toString(), QStringLiteral("Insurance"));
}

TEST(Session, OpenTablesAreFoundByAliasWithoutRegardToCase)
{
    QTemporaryDir dir;
    platform::dbf::Table::create(dir.path() + "/company.dbf", {platform::dbf::FieldDef::character("orgname", 40)})
        ->append({{"orgname", "Firm"}});
    Session session;
    session.open(dir.path() + "/company.dbf", platform::dbf::OpenMode::Exclusive);
    EXPECT_TRUE(session.isOpen("COMPANY"));
    EXPECT_EQ(session.area("Company").text("orgname"), "Firm");
    // A second open under the same alias replaces the first, which must let go
    // of the file, or the exclusive reopen would be refused.
    session.open(dir.path() + "/company.dbf", platform::dbf::OpenMode::Exclusive);
    EXPECT_EQ(session.aliases(), QStringList{"company"});
    EXPECT_THROW(session.open(dir.path() + "/company.dbf", platform::dbf::OpenMode::Exclusive, {}, "other"),
                 platform::dbf::LockError)
        << "another alias does not get a table that is open exclusively";
    EXPECT_FALSE(session.isOpen("other"));
    session.closeAll();
    EXPECT_FALSE(session.isOpen("company"));
    EXPECT_THROW(session.area("company"), common::Error);
}

TEST(Session, InstalledSessionIsTheProcessWideOne)
{
    Session own;
    own.global = QStringLiteral("smith");
    Session *previous = setSession(&own);
    EXPECT_EQ(&session(), &own);
    EXPECT_EQ(session().global, QStringLiteral("smith"));
    setSession(previous);
    EXPECT_NE(&session(), &own);
}

} // namespace
} // namespace store
