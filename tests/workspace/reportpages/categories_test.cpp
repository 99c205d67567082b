// The "Categories" tab, offscreen: the two switches with their questions,
// the lists' buttons and in-place edits, results read from disk.

#include "reportfixture.h"

#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "workspace/objects/forms/objectinfotab.h"
#include "workspace/reportpages/forms/categoriestab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using common::Answer;
using reporttest::ReportFixture;
using workspace::reportpages::Side;

namespace {

QStringList liveNames(const ReportFixture &f, const char *table)
{
    auto t = platform::dbf::Table::open(f.home.data(QStringLiteral("sharedfiles/%1.dbf").arg(table)),
                                        platform::dbf::OpenMode::ReadOnly);
    QStringList names;
    for (uint32_t r : objtools::liveRows(*t))
        names << t->value(r, "category").toString().trimmed();
    return names;
}

TEST(Categories, TheSwitchesAskBeforeTheyClearTheObjects)
{
    struct Case {
        const char *what;
        const char *control;
        bool filter;
        Answer answer;
        // afterwards, on disk
        bool useCat, useSub, useSumm, printSub;
        const char *category2, *subcat2; // object 2's fields
    };
    const Case cases[] = {
        {"categories off, Yes: both fields of every object go, subcategories off, no second question",
         "chkUseCategories", false, Answer::Yes, false, false, false, false, "", ""},
        {"categories off, No: objects untouched, categories back on with their totals", "chkUseCategories", false,
         Answer::No, true, true, true, false, "Art", "French"},
        {"categories off under a filter, Yes: every object of the appraisal still loses them", "chkUseCategories", true,
         Answer::Yes, false, false, false, false, "", ""},
        {"subcategories off, Yes: every subcategory goes, its totals off", "chkUseSubcategories", false, Answer::Yes,
         true, false, true, false, "Art", ""},
        {"subcategories off, No: still in use, its totals on", "chkUseSubcategories", false, Answer::No, true, true, true,
         true, "Art", "French"},
        {"subcategories off under a filter, Yes: every object loses it", "chkUseSubcategories", true, Answer::Yes, true,
         false, true, false, "Art", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReportFixture f;
        f.home.session.area("preferences").replace(
            {{"use_cat", true}, {"use_sub", true}, {"use_summ", true}, {"print_sub", false}});
        f.home.addObject(1, {{"category", "Silver"}, {"subcat", "English"}});
        f.home.addObject(2, {{"category", "Art"}, {"subcat", "French"}});
        if (c.filter)
            f.home.session.area("object").setFilter([](platform::dbf::Cursor &o) { return o.value("id").toInt() == 1; });
        f.openTab("pgCategories");
        f.home.messages.answer(c.answer);
        f.click(QString::fromLatin1(c.control));
        EXPECT_EQ(f.home.messages.unanswered(), 0u);
        EXPECT_EQ(f.home.messages.shown().size(), 1u) << "one question";
        EXPECT_EQ(f.pref("use_cat"), c.useCat);
        EXPECT_EQ(f.pref("use_sub"), c.useSub);
        EXPECT_EQ(f.pref("use_summ"), c.useSumm);
        EXPECT_EQ(f.pref("print_sub"), c.printSub);
        EXPECT_EQ(f.home.stored("object", "category", 2).toString().trimmed(), c.category2);
        EXPECT_EQ(f.home.stored("object", "subcat", 2).toString().trimmed(), c.subcat2);
        EXPECT_EQ(f.control<QWidget>("chkUseSubcategories")->isEnabled(), c.useCat);
        // The objects page and "Create Report" follow at once.
        f.showPage("Object");
        EXPECT_EQ(f.page->findChild<QComboBox *>("Combo2")->isVisibleTo(f.page), c.useSub);
        f.showPage("pgPrintReport");
        EXPECT_EQ(f.control<QWidget>("Check25")->isEnabled(), c.useSub);
    }
}

TEST(Categories, SwitchingOnAsksNothingAndSetsTheTotals)
{
    ReportFixture f;
    f.home.session.area("preferences").replace(
        {{"use_cat", false}, {"use_sub", false}, {"use_summ", false}, {"print_sub", true}});
    f.openTab("pgCategories");
    EXPECT_FALSE(f.control<QWidget>("chkUseSubcategories")->isEnabled());
    f.click("chkUseCategories");
    EXPECT_TRUE(f.pref("use_summ"));
    EXPECT_FALSE(f.pref("print_sub"));
    f.click("chkUseSubcategories");
    EXPECT_TRUE(f.pref("use_sub"));
    EXPECT_TRUE(f.pref("print_sub"));
    EXPECT_TRUE(f.home.messages.shown().empty());
}

TEST(Categories, AddSaveAndDeleteKeepTheObjectsAsTheyAre)
{
    ReportFixture f;
    f.home.addObject(1, {{"category", "Silver"}});
    f.openTab("pgCategories");
    const QStringList before = liveNames(f, "category");
    ASSERT_TRUE(before.contains("Silver"));

    // An add saved without typing leaves an entry without a name, shown.
    f.click("cmdAddCategory");
    EXPECT_FALSE(f.control<QWidget>("cmdAddCategory")->isVisible());
    EXPECT_FALSE(f.control<QWidget>("cmdDeleteCategory")->isEnabled());
    EXPECT_TRUE(f.control<QWidget>("cmdSelectAllSub")->isEnabled()) << "the other side is unaffected";
    f.click("cmdSaveCategory");
    EXPECT_EQ(liveNames(f, "category").size(), before.size() + 1);
    EXPECT_TRUE(liveNames(f, "category").contains(""));
    EXPECT_TRUE(f.control<QWidget>("cmdAddCategory")->isVisible());

    // A name typed in the new entry's cell; leaving the tab ends the add as Save does.
    f.click("cmdAddCategory");
    QTest::keyClicks(QApplication::focusWidget(), "Pewter");
    f.showPage("pgQuality");
    EXPECT_TRUE(liveNames(f, "category").contains("Pewter"));
    f.showPage("pgCategories");
    EXPECT_TRUE(f.control<QWidget>("cmdAddCategory")->isVisible());

    // Deleting: No keeps it, Yes removes it and the object keeps the name.
    auto *grid = f.control<QTableView>("grdCategory");
    auto *model = grid->model();
    int silver = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == "Silver")
            silver = r;
    ASSERT_GE(silver, 0);
    grid->selectRow(silver);
    QString named;
    objtest::whenShown("delconfirmcategory", [&named](QWidget *d) {
        named = d->findChild<QLineEdit *>("txtName")->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    f.click("cmdDeleteCategory");
    EXPECT_EQ(named, "Silver");
    EXPECT_TRUE(liveNames(f, "category").contains("Silver"));
    grid->selectRow(silver);
    objtest::whenShown("delconfirmcategory", [](QWidget *d) { QTest::mouseClick(d->findChild<QWidget *>("cmdYes"), Qt::LeftButton); });
    f.click("cmdDeleteCategory");
    EXPECT_FALSE(liveNames(f, "category").contains("Silver"));
    EXPECT_EQ(f.home.stored("object", "category").toString().trimmed(), "Silver");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Category Deleted......."});
}

TEST(Categories, ShowFlagsAreTickedInPlaceOrAllAtOnce)
{
    ReportFixture f;
    f.openTab("pgCategories");
    auto shown = [&f] {
        auto t = platform::dbf::Table::open(f.home.data("sharedfiles/scategory.dbf"), platform::dbf::OpenMode::ReadOnly);
        int n = 0;
        for (uint32_t r : objtools::liveRows(*t))
            n += t->value(r, "show").toBool() ? 1 : 0;
        return n;
    };
    const int all = int(liveNames(f, "scategory").size());
    f.click("cmdUnselectAllSub");
    EXPECT_EQ(shown(), 0);
    auto *grid = f.control<QTableView>("grdSubcategory");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(shown(), 1);
    f.click("cmdSelectAllSub");
    EXPECT_EQ(shown(), all);
}

TEST(Categories, CaptionsFollowTheAppraisalsWords)
{
    ReportFixture f;
    f.home.session.area("labels").replace({{"cat", "Room"}, {"scat", ""}});
    f.openTab("pgCategories");
    EXPECT_EQ(f.control<QAbstractButton>("cmdAddCategory")->text(), "Add New Room");
    EXPECT_EQ(f.control<QAbstractButton>("cmdDeleteSubcategory")->text(), "Delete Subcategory");
    EXPECT_EQ(f.control<QAbstractButton>("chkUseCategories")->text(), "Check this box if you wish to use Room on this appraisal");
    EXPECT_EQ(f.control<QTableView>("grdCategory")->model()->headerData(0, Qt::Horizontal).toString(), "Room");
}

} // namespace
