#include "workspacehome.h"

#include "objtools/browsecolumns.h"
#include "objtools/finding.h"

#include <gtest/gtest.h>

using platform::dbf::Decimal;
using wstest::WorkspaceHome;

namespace {

struct Objects {
    WorkspaceHome home;
    Objects()
    {
        home.addObject(1, {{"id_own", "B7"}, {"sort_key", "walnut"}, {"category", "Furniture"}});
        home.addObject(2, {{"id_own", "A12"}, {"sort_key", "silver"}, {"category", "Silver"}});
        home.addObject(3, {{"id_own", "a12x"}, {"sort_key", "oak"}, {"category", "Furniture"}});
    }
    platform::dbf::Cursor &object() { return home.session.area("object"); }
};

TEST(FindById, LooksTheTextUpAmongTheKeysOfTheListsOrder)
{
    struct Case {
        const char *order;
        const char *text;
        int found; // id, 0: not found
        const char *guards;
    };
    const Case cases[] = {
        {"id_own", "A12", 2, "the own number typed in capitals"},
        {"id_own", "a12", 0, "the key is in capitals, so a lower-case letter never matches"},
        {"id_own", "A1", 0, "the whole key, not its beginning"},
        {"id_own", "A12X", 3, "a key written in lower case is found in capitals"},
        {"sort_key", "oak", 3, "the sort key as typed"},
        {"category", "Furniture", 1, "the first row of the category"},
        {"id", "2", 2, "an order by number reads the text as a number"},
        {"id", "two", 0, "text that is no number finds nothing"},
        {"", "3", 3, "row order compares the automatic number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " + c.text);
        Objects o;
        o.object().setOrder(c.order);
        o.object().goBottom();
        const bool found = objtools::findObjectById(o.home.session, QString::fromLatin1(c.text));
        EXPECT_EQ(found, c.found != 0) << c.guards;
        if (c.found) {
            EXPECT_EQ(o.object().value("id").toInt(), c.found) << c.guards;
        }
    }
}

TEST(FindById, NotFoundSaysSoAndStandsOnTheFirstObject)
{
    Objects o;
    o.object().setOrder("id_own");
    o.object().goBottom();
    EXPECT_FALSE(objtools::findObjectById(o.home.session, "ZZ9"));
    EXPECT_EQ(testsupport::texts(o.home.messages), QStringList{"Object not found with an ID of ZZ9 try again..."});
    EXPECT_EQ(o.home.messages.shown().front().timeoutMs, 2000);
    EXPECT_EQ(o.object().text("id_own").trimmed(), "A12") << "the first of the list in its order";
}

TEST(FindById, AnObjectTheFilterHidesIsNotFound)
{
    Objects o;
    o.object().setOrder("id_own");
    o.object().setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() != 2; });
    EXPECT_FALSE(objtools::findObjectById(o.home.session, "A12"));
}

TEST(BrowseColumns, TakeTheAppraisalsCaptionsAsTheirGridSays)
{
    WorkspaceHome home;
    home.session.area("labels").replace(
        {{"cat", "Room"}, {"scat", "Area"}, {"desc", "Notes"}, {"origin", "From"}, {"flex1", ""}, {"flex2", "Finish"}});
    const auto objects = objtools::browseColumns(home.session, objtools::BrowseGrid::Objects);
    const auto byCategory = objtools::browseColumns(home.session, objtools::BrowseGrid::ByCategory);
    ASSERT_EQ(objects.size(), 25u);
    ASSERT_EQ(byCategory.size(), 25u);
    QStringList a, b;
    for (size_t i = 0; i < 25; ++i) {
        a << objects[i].header;
        b << byCategory[i].header;
    }
    auto joined = [](const QStringList &l) { return l.join('|').toStdString(); };
    EXPECT_EQ(joined(a.mid(0, 8)), "Id|Room|Area|Notes|Value|Type|From|Material");
    EXPECT_EQ(joined(a.mid(17, 3)), "Flex 1|Finish|Flex 3") << "an empty caption is the standard one";
    EXPECT_EQ(joined(b.mid(0, 8)), "Id|Room|Area|Description|Value|Type|Origin|Material")
        << "the category grid takes only the category captions";
    EXPECT_EQ(joined(b.mid(17, 2)), "Flex1|Flex2");
    EXPECT_EQ(objects[3].chars, 40);
    EXPECT_EQ(byCategory[3].chars, 25);
    EXPECT_EQ(objtools::byCategoryTitle(home.session), "Browse Objects by Room");
    EXPECT_EQ(objtools::byCategoryListCaption(home.session), "Room Click to View");

    for (const auto &c : objects)
        EXPECT_FALSE(c.editable) << "\"Browse Objects\" changes nothing";
    for (size_t i = 0; i < 25; ++i)
        EXPECT_EQ(byCategory[i].editable, i != 0 && i != 3 && i != 5) << byCategory[i].header.toStdString();
    home.session.multi = true;
    home.session.noadd = true;
    for (const auto &c : objtools::browseColumns(home.session, objtools::BrowseGrid::ByCategory))
        EXPECT_FALSE(c.editable) << "closed to editing in multi-user mode";
}

TEST(BrowseColumns, IdIsTheOwnNumberWithOwnNumbering)
{
    WorkspaceHome home;
    EXPECT_EQ(objtools::browseColumns(home.session, objtools::BrowseGrid::Objects).front().field, "id");
    home.session.area("preferences").replace("use_number", true);
    EXPECT_EQ(objtools::browseColumns(home.session, objtools::BrowseGrid::Objects).front().field, "id_own");
}

TEST(MoneyText, HasADollarSignSeparatorsAndTwoDecimals)
{
    EXPECT_EQ(objtools::moneyText(Decimal::currency(12345678950)), "$1,234,567.90");
    EXPECT_EQ(objtools::moneyText(Decimal::currency(0)), "$0.00");
    EXPECT_EQ(objtools::moneyText(Decimal::currency(-25000)), "-$2.50");
}

} // namespace
