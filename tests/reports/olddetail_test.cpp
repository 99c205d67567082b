// The report routines the command window runs by name: the comparables of
// the older object layout listed for printing, and the values summed from
// the other valuations.

#include "workspacehome.h"

#include "reports/olddetail.h"

#include <gtest/gtest.h>

namespace {

using platform::dbf::Date;
using platform::dbf::Decimal;

TEST(ComparableSelect, ListsTheGroupsMarkedForPrintingInTheAppraisalsNumberOrder)
{
    for (bool ownNumbers : {false, true}) {
        SCOPED_TRACE(ownNumbers ? "own numbers" : "automatic numbers");
        wstest::WorkspaceHome home;
        home.session.area("preferences").replace("use_number", ownNumbers);
        home.addObject(1, {{"id_own", "B"},
                           {"cosource1", "Auction A"},
                           {"codate1", Date(2020, 5, 1)},
                           {"covaluet1", "Fair Market Value"},
                           {"covalue1", Decimal::currency(1000000)},
                           {"coimage1", "/p/a.jpg"},
                           {"p_co1", true},
                           {"cosource2", "not marked"},
                           {"cosource3", "Dealer C"},
                           {"p_co3", true}});
        home.addObject(2, {{"id_own", "A"}, {"cosource2", "Gallery B"}, {"p_co2", true}});
        const uint32_t gone = home.addObject(3, {{"cosource1", "of a deleted object"}, {"p_co1", true}});
        home.session.area("object").go(gone);
        home.session.area("object").deleteRow();

        EXPECT_EQ(reports::comparableselect(home.session), 3u);
        platform::dbf::Cursor &list = home.session.area("comparable1");
        QStringList sources;
        for (list.goTop(); !list.eof(); list.skip())
            sources << list.text("source").trimmed();
        EXPECT_EQ(sources, ownNumbers ? QStringList({"Gallery B", "Auction A", "Dealer C"})
                                      : QStringList({"Auction A", "Dealer C", "Gallery B"}));
        list.goTop();
        EXPECT_EQ(list.recno(), ownNumbers ? 3u : 1u) << "on its first row";
        list.locate([](platform::dbf::Cursor &c) { return c.text("source").trimmed() == "Auction A"; });
        EXPECT_EQ(list.value("date").toDate(), Date(2020, 5, 1));
        EXPECT_EQ(list.text("valtype").trimmed(), "Fair Market Value");
        EXPECT_EQ(list.value("value").toDecimal(), Decimal::currency(1000000));
        EXPECT_EQ(list.text("image").trimmed(), "/p/a.jpg");
        EXPECT_EQ(list.text("id_own").trimmed(), "B");
        EXPECT_EQ(reports::comparableselect(home.session), 3u) << "made again, not added to";
    }
}

TEST(AlternativeValues, TheValueIsTheSumOfTheOtherValuesOnlyWhenTheAppraisalValuesByThem)
{
    for (bool useAlt : {false, true}) {
        SCOPED_TRACE(useAlt ? "use_alt on" : "use_alt off");
        wstest::WorkspaceHome home;
        home.session.area("preferences").replace("use_alt", useAlt);
        home.addObject(1, {{"value", Decimal::currency(10000)},
                           {"other_val1", Decimal::currency(20000)},
                           {"other_val4", Decimal::currency(5000)}});
        home.addObject(2, {{"value", Decimal::currency(30000)}, {"other_val2", Decimal::currency(30000)}});
        EXPECT_EQ(reports::useAlternativeValues(home.session), useAlt ? 1 : 0) << "the second already agrees";
        EXPECT_EQ(home.stored("object", "value", 1).toDecimal(), Decimal::currency(useAlt ? 25000 : 10000));
        EXPECT_EQ(home.stored("object", "value", 2).toDecimal(), Decimal::currency(30000));
    }
}

} // namespace
