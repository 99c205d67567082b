#include "workspacehome.h"

#include "store/rows.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using wstest::WorkspaceHome;

namespace {

TEST(Rows, EveryMoveIsTheSessionsOwnPositionAndIsAnnounced)
{
    WorkspaceHome home;
    for (int n = 1; n <= 3; ++n)
        home.addObject(n);
    store::Rows &rows = home.rows();
    QSignalSpy moved(&rows, &store::Rows::positionChanged);

    rows.goTop("OBJECT");
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1) << "the service moves the session's work area";
    rows.skip("object", 2);
    EXPECT_EQ(rows.value("object", "id").toInt(), 3);
    rows.skip("object", 1);
    EXPECT_TRUE(rows.eof("object")) << "past the last row";
    rows.goTop("object");
    rows.skip("object", -1);
    EXPECT_TRUE(rows.bof("object")) << "before the first row, the first stays current";
    EXPECT_EQ(rows.value("object", "id").toInt(), 1);
    ASSERT_EQ(moved.count(), 5);
    for (const QList<QVariant> &signal : moved)
        EXPECT_EQ(signal.at(0).toString(), "object") << "aliases are announced in lower case";

    // A filter and an order are the work area's too.
    rows.setFilter("object", [](platform::dbf::Cursor &c) { return c.value("id").toInt() != 1; });
    rows.goTop("object");
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 2);
    EXPECT_EQ(home.session.area("object").count(), 2u);
}

TEST(Rows, WritingNeedsACurrentRowAndNamesTheField)
{
    WorkspaceHome home;
    home.addObject(1);
    store::Rows &rows = home.rows();
    QSignalSpy written(&rows, &store::Rows::valueChanged);

    rows.goTop("object");
    EXPECT_TRUE(rows.write("object", "TYPE", QStringLiteral("Chest of drawers")));
    EXPECT_EQ(home.stored("object", "type").toString(), "Chest of drawers");
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.at(0).at(1).toString(), "type");

    rows.goBottom("object");
    rows.skip("object");
    EXPECT_FALSE(rows.write("object", "type", QStringLiteral("lost"))) << "past the last row nothing is written";
    EXPECT_EQ(written.count(), 1);
}

TEST(Rows, KeepsWorkingWhenTheTablesAreOpenedAgain)
{
    WorkspaceHome home;
    home.addObject(7);
    store::Rows &rows = home.rows();
    home.reopen(); // every work area is a new one now
    rows.goTop("object");
    EXPECT_EQ(rows.value("object", "id").toInt(), 7);
    EXPECT_FALSE(rows.value("nosuchalias", "id").isString()) << "an alias that is not open reads as nothing";
}

} // namespace
