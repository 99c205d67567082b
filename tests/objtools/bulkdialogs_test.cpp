// The bulk object tools as a user reaches them: the filter from the objects
// page's command bar, renumbering, the Replace Fields Wizard and the text
// search, each dialog answered by name and the results read from disk.

#include "dialoghelpers.h"
#include "pagefixture.h"

#include "binding/fields.h"
#include "common/clock.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/forms/filterdialog.h"
#include "objtools/forms/objecttools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QTableView>

using objtest::PageFixture;
using objtest::child;
using objtest::whenShown;

namespace {

// A click where the box takes it.
void tick(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect target = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, target.center());
}

void click(QWidget *root, const char *name)
{
    auto *b = child<QPushButton>(root, name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Picks an entry of a drop-down list with the keyboard, as a user would.
void choose(QComboBox *box, const QString &entry)
{
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, entry);
    ASSERT_EQ(box->currentText(), entry);
}

std::vector<int> shownIds(store::Session &session)
{
    std::vector<int> ids;
    auto &object = session.area("object");
    for (uint32_t r : objtools::visibleRows(object))
        ids.push_back(int(object.table().value(r, "id").toInt()));
    return ids;
}

struct Bulk : PageFixture {
    explicit Bulk(const std::vector<std::pair<int, wstest::Row>> &objects)
    {
        for (const auto &[n, more] : objects)
            home.addObject(n, more);
        home.session.area("object").goTop();
        objtools::forms::registerObjectTools(home.rows(), nullptr);
        open();
    }
    ~Bulk() { common::clearTools(); }
};

TEST(FilterFromTheObjectsPage, SetsTheFilterMarksTheTitlesAndReleasesIt)
{
    Bulk f({{1, {{"type", "Silver tray"}}},
            {2, {{"type", "Brass lamp"}}},
            {3, {{"type", "silver plate basket"}}},
            {4, {{"type", "Sterling silver cup"}}}});
    f.press("cmdLast");
    auto shown = whenShown("set_filter", [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Set Filter");
        tick(child<QCheckBox>(d, "chkAll_type"));
        QWidget *entry = QApplication::focusWidget();
        ASSERT_EQ(entry, child<QWidget>(d, "txt_type")) << "unticking puts the focus in the entry";
        QTest::keyClicks(entry, "sil");
        choose(child<QComboBox>(d, "cboOrder"), "Type");
        click(d, "cmdSetFilter2");
    });
    f.press("cmdFilterSet");
    ASSERT_TRUE(shown->shown);
    EXPECT_EQ(shownIds(f.home.session), (std::vector<int>{1, 3})) << "by type, capitals first";
    EXPECT_EQ(f.currentId(), 1);
    EXPECT_TRUE(f.window->windowTitle().endsWith(" Appraisal-FILTER SET"));
    EXPECT_TRUE(f.home.session.title().endsWith("-FILTER SET"));
    EXPECT_FALSE(f.button("cmdFilterSet")->isVisible());
    EXPECT_TRUE(f.button("cmdFilterRel")->isVisible());
    EXPECT_TRUE(f.find<QLabel>("lblFilterSet")->isVisible());

    f.home.messages.clear();
    f.press("cmdFilterRel");
    EXPECT_EQ(shownIds(f.home.session), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(testsupport::texts(f.home.messages).value(0), "Filter is released.....");
    EXPECT_FALSE(f.window->windowTitle().contains("FILTER SET"));
    EXPECT_EQ(f.home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is sample");
    EXPECT_TRUE(f.button("cmdFilterSet")->isVisible());
    EXPECT_FALSE(f.button("cmdFilterRel")->isVisible());
}

TEST(FilterFromTheObjectsPage, CloseLeavesEverythingButTheCurrentObject)
{
    Bulk f({{1, {{"type", "Silver tray"}}}, {2, {{"type", "Brass lamp"}}}});
    f.press("cmdLast");
    const QString caption = f.window->windowTitle();
    auto shown = whenShown("set_filter", [](QWidget *d) {
        tick(child<QCheckBox>(d, "chkAll_type"));
        QTest::keyClicks(QApplication::focusWidget(), "brass");
        choose(child<QComboBox>(d, "cboOrder"), "Type");
        click(d, "cmdClose");
    });
    f.press("cmdFilterSet");
    ASSERT_TRUE(shown->shown);
    EXPECT_EQ(f.home.session.var("_isfilterset").toInt(), 0);
    EXPECT_EQ(shownIds(f.home.session), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.home.session.area("object").order(), "id");
    EXPECT_EQ(f.currentId(), 1) << "the first object all the same";
    EXPECT_TRUE(f.button("cmdFilterSet")->isVisible());
    EXPECT_FALSE(f.button("cmdFilterRel")->isVisible());
    EXPECT_EQ(f.window->windowTitle(), caption);
}

TEST(FilterFromTheObjectsPage, ReleasingRestoresTheOwnNumberOrder)
{
    PageFixture f;
    f.home.session.area("preferences").replace({{"use_number", true}, {"use_sort", false}});
    f.home.addObject(1, {{"id_own", "C"}, {"type", "a"}});
    f.home.addObject(2, {{"id_own", "A"}, {"type", "c"}});
    f.home.addObject(3, {{"id_own", "B"}, {"type", "b"}});
    f.home.reopen();
    objtools::forms::registerObjectTools(f.home.rows(), nullptr);
    f.open();
    auto shown = whenShown("set_filter", [](QWidget *d) {
        choose(child<QComboBox>(d, "cboOrder"), "Type");
        click(d, "cmdSetFilter2");
    });
    f.press("cmdFilterSet");
    ASSERT_TRUE(shown->shown);
    EXPECT_EQ(shownIds(f.home.session), (std::vector<int>{1, 3, 2}));
    f.press("cmdFilterRel");
    EXPECT_EQ(f.home.session.area("object").order(), "id_own");
    EXPECT_EQ(shownIds(f.home.session), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(f.currentId(), 2);
    common::clearTools();
}

TEST(WorkspaceButtons, CopyIsSingleUserAndEachTimerPressOpensAnother)
{
    int timers = 0;
    common::registerTool("copyobject", [] {});
    common::registerTool("timer", [&timers] { ++timers; });
    for (bool multi : {false, true}) {
        PageFixture f;
        f.home.addObject(1);
        f.home.session.multi = multi;
        f.open();
        EXPECT_EQ(f.button("cmdCopyObject")->isEnabled(), !multi) << (multi ? "multi-user" : "single-user");
        auto *timer = f.window->findChild<QPushButton *>("vmdTimer");
        QTest::mouseClick(timer, Qt::LeftButton);
        QTest::mouseClick(timer, Qt::LeftButton);
    }
    EXPECT_EQ(timers, 4);
    common::clearTools();
    PageFixture none;
    none.home.addObject(1);
    none.open();
    EXPECT_FALSE(none.button("cmdCopyObject")->isEnabled()) << "until the copy tool is there";
    EXPECT_FALSE(none.window->findChild<QPushButton *>("vmdTimer")->isEnabled()) << "until the time book is there";
}

TEST(RenumberWindow, OkRenumbersAndCloseDoesNot)
{
    Bulk f({{5, {{"category", "B"}}}, {9, {{"category", "A"}}}});
    f.home.session.area("preferences").replace({{"use_sub", false}, {"use_sort", false}});
    for (const char *button : {"cmdClose", "cmdOK"}) {
        auto shown = whenShown("renumber", [button](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), "Renumber Objects");
            click(d, button);
        });
        common::runTool("renumber");
        ASSERT_TRUE(shown->shown) << button;
    }
    EXPECT_EQ(f.home.stored("object", "id", 1).toInt(), 2);
    EXPECT_EQ(f.home.stored("object", "id", 2).toInt(), 1);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"All done renumbering..."});
}

TEST(ReplaceWizard, ReplacesAValueAfterTheQuestionsAndRefusesWithoutAField)
{
    Bulk f({{1, {{"maker", "unknown"}}}, {2, {{"maker", "Unknown"}}}});
    f.home.messages.answer(common::Answer::Yes); // "Replace confirmation"
    f.home.messages.answer(common::Answer::No);  // "Replace another?"
    bool replaced = false;
    auto wizard = whenShown(
        "replace_fields_wizard",
        [&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), "Replace Fields Wizard");
            auto dialog = whenShown("replace_field_with_value", [&](QWidget *d) {
                click(d, "cmdGo"); // no field chosen
                EXPECT_EQ(f.home.messages.shown().back().title, "No field chosen");
                choose(child<QComboBox>(d, "cboFieldList"), "Maker");
                EXPECT_TRUE(child<QPlainTextEdit>(d, "edtValue")->hasFocus());
                QTest::keyClicks(child<QPlainTextEdit>(d, "edtValue"), "Gorham Manufacturing Co.");
                click(d, "cmdGo");
                replaced = true;
            });
            click(w, "cmdReplaceFieldWithValue");
            EXPECT_TRUE(dialog->shown);
            click(w, "Command1");
        },
        15000);
    common::runTool("replace_fields_wizard");
    ASSERT_TRUE(wizard->shown);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(f.home.messages.unanswered(), 0u);
    for (uint32_t r = 1; r <= 2; ++r)
        EXPECT_EQ(f.home.stored("object", "maker", r).toString(), "Gorham Manufacturing Co.");
    QStringList titles;
    for (const common::Message &m : f.home.messages.shown())
        titles << m.title;
    EXPECT_EQ(titles, QStringList({"No field chosen", "Replace confirmation", "", "Replace another?"}));
    EXPECT_EQ(f.home.messages.shown()[1].text,
              "The Maker will be replaced with the value you entered.  Do you want to continue?");
}

TEST(ReplaceWizard, SwapAndFindReplaceAskTheirQuestions)
{
    Bulk f({{1, {{"title", "Tray"}, {"subject", "Hunt scene"}, {"descriptio", "Soaked oak"}}}});
    for (common::Answer a : {common::Answer::Yes, common::Answer::No, common::Answer::Yes, common::Answer::No})
        f.home.messages.answer(a);
    auto wizard = whenShown(
        "replace_fields_wizard",
        [&](QWidget *w) {
            auto swap = whenShown("swap_field_values", [&](QWidget *d) {
                EXPECT_EQ(d->windowTitle(), "Swap  Object Field Values ");
                QTest::keyClick(d, Qt::Key_Escape);
                EXPECT_TRUE(d->isVisible()) << "Escape does not close it";
                choose(child<QComboBox>(d, "cboOldField"), "Title");
                choose(child<QComboBox>(d, "cboNewField"), "Subject");
                click(d, "cmdSwap");
            });
            click(w, "cmdSwapFieldValues");
            EXPECT_TRUE(swap->shown);
            auto find = whenShown("find_replace_field_value", [&](QWidget *d) {
                QTest::keyClicks(child<QLineEdit>(d, "txtFind"), "oak");
                QTest::keyClicks(child<QLineEdit>(d, "txtReplace"), "Oak");
                click(d, "cmdGo");
            });
            click(w, "Command2");
            EXPECT_TRUE(find->shown);
            click(w, "Command1");
        },
        15000);
    common::runTool("replace_fields_wizard");
    ASSERT_TRUE(wizard->shown);
    EXPECT_EQ(f.home.stored("object", "title").toString(), "Hunt scene");
    EXPECT_EQ(f.home.stored("object", "subject").toString(), "Tray");
    EXPECT_EQ(f.home.stored("object", "descriptio").toString(), "SOaked Oak");
    QStringList texts = testsupport::texts(f.home.messages);
    EXPECT_EQ(texts, QStringList({"The Title value will be swapped with the value in Subject.  Do you want to continue?",
                                  "Swap of values complete....", "Do you want to swap another field value?",
                                  "oak will be replaced with the value you entered.  Do you want to continue?",
                                  " All done....Do you want to replace another field value?"}));
}

TEST(SearchWindow, HandsBackTheSelectedHit)
{
    Bulk f({{1, {{"type", "Chair"}, {"descriptio", "Windsor armchair"}}},
            {2, {{"type", "Settee"}, {"flex2", "windsor STYLE"}}},
            {3, {{"type", "Table"}}}});
    const struct {
        const char *phrase;
        int pick; // row of the hit list, -1: none
        qlonglong sn;
    } cases[] = {{"windsor", 1, 2}, {"windsor", -1, 1}, {"no such words", -1, 0}, {nullptr, -1, 0}};
    for (const auto &c : cases) {
        f.press("cmdLast");
        auto shown = whenShown("search", [&](QWidget *d) {
            if (c.phrase) {
                QTest::keyClicks(child<QLineEdit>(d, "txtSearch"), c.phrase);
                click(d, "cmdSearch");
            }
            if (c.pick >= 0) {
                auto *hits = child<QTableView>(d, "grdResults");
                EXPECT_EQ(hits->model()->rowCount(), 2);
                hits->selectRow(c.pick);
                EXPECT_EQ(child<QPlainTextEdit>(d, "txtType")->toPlainText(), "Settee");
            }
            click(d, "cmdClose");
        });
        common::runTool("search");
        ASSERT_TRUE(shown->shown);
        EXPECT_EQ(f.home.session.var("_sn").toLongLong(), c.sn) << (c.phrase ? c.phrase : "no search");
        EXPECT_EQ(f.currentId(), 1) << "the first object current";
    }
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"No Matches Found........"});
}

TEST(FiltersetDialog, TodayFillsTheRangeAndHiddenRowsAddNoTest)
{
    Bulk f({{1, {{"acq_date", platform::dbf::Date(2025, 3, 14)}, {"category", "Silver"}}},
            {2, {{"acq_date", platform::dbf::Date(2025, 3, 13)}, {"category", "Silver"}}},
            {3, {{"category", "Glass"}}}});
    f.home.session.area("preferences").replace("use_sub", false);
    common::FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(10, 0)));
    common::Clock *before = common::setClock(&clock);
    {
        objtools::forms::FiltersetDialog d(f.home.rows());
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_FALSE(child<QComboBox>(&d, "cboSubcategory")->isVisibleTo(&d)) << "no subcategories in use";
        EXPECT_FALSE(child<QComboBox>(&d, "cboAppraiser")->isVisibleTo(&d)) << "single-user mode";
        tick(child<QCheckBox>(&d, "chkDates"));
        auto *from = child<QLineEdit>(&d, "txtFromDate");
        EXPECT_TRUE(from->hasFocus());
        EXPECT_EQ(from->text(), QLocale().toString(QDate(2025, 3, 14), workspace::binding::shortDateFormat()));
        EXPECT_EQ(child<QLineEdit>(&d, "txtThroughDate")->text(), from->text());
        tick(child<QCheckBox>(&d, "chkCategory"));
        choose(child<QComboBox>(&d, "cboCategory"), "Silver");
        click(&d, "cmdSetFilter");
    }
    common::setClock(before);
    EXPECT_EQ(shownIds(f.home.session), std::vector<int>{1}) << "acquired today, in Silver";
    EXPECT_EQ(f.home.session.var("_isfilterset").toInt(), 0) << "the caller marks the page";
}

} // namespace
