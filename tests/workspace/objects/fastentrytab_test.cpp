// The fast data entry tab and window, offscreen in the real workspace
// window: keys go to the control that has the focus, results are read from
// the tables on disk (through the program's own open in single-user mode,
// where the tables are exclusive).

#include "dialoghelpers.h"
#include "pagefixture.h"

#include "workspace/objects/fastentry.h"
#include "workspace/objects/forms/fastentrygrid.h"
#include "workspace/objects/forms/fastentrytab.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using objtest::PageFixture;
using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using workspace::objects::forms::FastEntryGrid;
using workspace::objects::forms::FastEntryTab;
using workspace::objects::forms::FastEntryWindow;

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

FastEntryTab *fastTab(const PageFixture &f)
{
    return qobject_cast<FastEntryTab *>(f.inner()->widget(objtest::shownIndex(6)));
}

void press(FastEntryGrid *grid, const char *name)
{
    QPushButton *b = grid->button(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

FastEntryWindow *undock(const PageFixture &f)
{
    QPushButton *b = fastTab(f)->findChild<QPushButton *>(QStringLiteral("cmdUndock"));
    EXPECT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    FastEntryWindow *w = fastTab(f)->window();
    EXPECT_NE(w, nullptr);
    if (w)
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000));
    return w;
}

// The stored layout's rows (width, row height), through whichever open the session has.
std::vector<std::pair<int, int>> storedLayout(wstest::WorkspaceHome &home)
{
    std::vector<std::pair<int, int>> out;
    Table &t = home.session.area("c_props").table();
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r))
            out.emplace_back(int(t.value(r, "colwidth").toInt()), int(t.value(r, "rowheight").toInt()));
    return out;
}

// An add begun on the fast entry tab keeps the information tab off until
// that tab's Save, wherever the user goes meanwhile. The page's own New, Edit
// and Clone would bring the information tab forward into an add on a tab
// that takes no input, and nothing but the fast entry's Save would give it
// back, so they wait too, and say why.
TEST(FastEntryTab, WhileItAddsThePageCannotOpenTheInformationTabIntoAnAddOfItsOwn)
{
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "Edit" : "Add New");
        PageFixture f(false);
        f.home.addObject(1, {{"type", "Vase"}});
        f.open();
        f.showTab(6);
        FastEntryGrid *grid = fastTab(f)->grid();
        press(grid, edit ? "cmdEdit" : "cmdNew");
        ASSERT_FALSE(f.inner()->isTabEnabled(0));
        f.showTab(2); // the flex fields, where the page's bar shows again
        ASSERT_TRUE(f.page->commandBar()->isVisible());
        for (const char *held : {"cmdNew", "cmdEdit", "cmdDelete"}) {
            EXPECT_FALSE(f.button(held)->isEnabled()) << held;
            EXPECT_TRUE(f.button(held)->toolTip().contains("press Save there first")) << held;
        }
        EXPECT_FALSE(f.inner()->isTabEnabled(0)) << "leaving the tab does not end its add";
        f.showTab(6);
        press(grid, "cmdSave");
        EXPECT_TRUE(f.inner()->isTabEnabled(0));
        f.showTab(2);
        for (const char *back : {"cmdNew", "cmdEdit", "cmdDelete"}) {
            EXPECT_TRUE(f.button(back)->isEnabled()) << back;
            EXPECT_FALSE(f.button(back)->toolTip().contains("press Save there first")) << back;
        }
        f.press("cmdNew");
        EXPECT_EQ(f.inner()->currentIndex(), 0) << "the page's add stands on the information tab";
        EXPECT_TRUE(f.inner()->isTabEnabled(0) && f.inner()->currentWidget()->isEnabled());
        f.press("cmdSave");
    }
}

TEST(FastEntryTab, AddNewThenSaveTypesARowWithoutLeavingTheKeyboard)
{
    PageFixture f(false); // single-user
    f.home.add("category", {{"category", "Silver"}, {"show", true}});
    f.home.session.area("preferences").replace({{"use_cat", true}, {"use_sub", false}});
    f.open();
    f.showTab(6);
    FastEntryGrid *grid = fastTab(f)->grid();
    for (const char *off : {"cmdFirst", "cmdLast", "cmdNext", "cmdPrev", "cmdEdit", "cmdDelete", "cmdSave"})
        EXPECT_FALSE(grid->button(off)->isEnabled()) << off << " in an empty appraisal";
    EXPECT_TRUE(grid->findChild<QWidget *>(QStringLiteral("cmdGroupFastEntry"))->isVisible());
    EXPECT_FALSE(f.page->commandBar()->isVisible()) << "the tab's own bar takes the page's place";

    press(grid, "cmdNew");
    EXPECT_FALSE(f.inner()->isTabEnabled(0)) << "the information tab waits for Save";
    EXPECT_TRUE(grid->button("cmdSave")->isEnabled());
    EXPECT_FALSE(grid->button("cmdNew")->isEnabled());
    auto *list = qobject_cast<QComboBox *>(focused());
    ASSERT_NE(list, nullptr) << "the Category cell of the new row";
    QTest::keyClicks(focused(), "S");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), "Lamp");
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), "Brass");
    press(grid, "cmdSave");
    EXPECT_TRUE(f.inner()->isTabEnabled(0));
    Cursor &object = f.home.session.area("object");
    Table &t = object.table();
    ASSERT_EQ(t.recordCount(), 1u);
    EXPECT_EQ(t.value(1, "id").toInt(), 1);
    EXPECT_EQ(t.value(1, "serialno").toInt(), 1);
    EXPECT_EQ(t.value(1, "category").toString(), "Silver");
    EXPECT_EQ(t.value(1, "type").toString(), "Lamp") << "the hidden subcategory column is passed over";
    EXPECT_EQ(t.value(1, "material").toString(), "Brass") << "Save writes the cell being typed in";
    f.showTab(1);
    EXPECT_EQ(f.find<QPlainTextEdit>("Xedtautotext1")->toPlainText(), "Lamp") << "every tab shows the object";
}

TEST(FastEntryTab, SaysWhereTheListEnds)
{
    PageFixture f;
    for (int n = 1; n <= 3; ++n)
        f.home.addObject(n);
    f.open();
    f.showTab(6);
    FastEntryGrid *grid = fastTab(f)->grid();
    QItemSelectionModel *marks = grid->grid()->selectionModel();
    EXPECT_TRUE(marks->isSelected(grid->grid()->model()->index(0, 0))) << "the current object is marked on entry";
    press(grid, "cmdLast");
    press(grid, "cmdNext");
    EXPECT_EQ(f.currentId(), 3) << "Next on the last object keeps it";
    press(grid, "cmdFirst");
    press(grid, "cmdPrev");
    EXPECT_EQ(f.currentId(), 1);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"You are on the last object..."})
        << "the first Previous says nothing";
    press(grid, "cmdPrev");
    EXPECT_EQ(f.currentId(), 1);
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList({"You are on the last object...", "You are on the first object"}));
    press(grid, "cmdNext");
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_EQ(grid->grid()->currentIndex().row(), 1) << "the grid marks the object table's current row";
}

TEST(FastEntryTab, RestoreDefaultsAndClosingStoreTheDefaultLayout)
{
    PageFixture f(false);
    f.home.addObject(1);
    f.open();
    f.showTab(6);
    QTableView *view = fastTab(f)->grid()->grid();
    view->horizontalHeader()->resizeSection(3, 300);
    view->verticalHeader()->resizeSection(0, 40);
    press(fastTab(f)->grid(), "cmdRestoreFastGrid");
    EXPECT_EQ(view->columnWidth(3), 125);
    f.window.reset(); // the workspace closes
    const auto stored = storedLayout(f.home);
    ASSERT_EQ(stored.size(), 20u);
    for (const auto &[width, height] : stored) {
        EXPECT_EQ(width, 125);
        EXPECT_EQ(height, 23);
    }
}

TEST(FastEntryTab, TheWindowAndTheTabShareTheStoredLayout)
{
    PageFixture f(false);
    f.home.addObject(1);
    f.open();
    f.showTab(6);
    FastEntryWindow *window = undock(f);
    ASSERT_NE(window, nullptr);
    window->grid()->grid()->horizontalHeader()->resizeSection(4, 222);
    window->grid()->grid()->verticalHeader()->resizeSection(0, 30);
    window->close();
    EXPECT_EQ(storedLayout(f.home)[4].first, 222);
    {
        // A tab made now takes it column by column.
        FastEntryGrid probe(f.home.rows(), workspace::objects::FastEntry::Kind::Tab);
        EXPECT_EQ(probe.grid()->columnWidth(4), 222);
        EXPECT_EQ(probe.grid()->verticalHeader()->defaultSectionSize(), 30);
    }

    // Closing the workspace after the window stores the tab's layout over the window's.
    fastTab(f)->grid()->grid()->horizontalHeader()->resizeSection(5, 333);
    f.window.reset();
    EXPECT_EQ(storedLayout(f.home)[4].first, 125);
    EXPECT_EQ(storedLayout(f.home)[5].first, 333);
    f.open();
    f.showTab(6);
    window = undock(f);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->grid()->grid()->columnWidth(5), 333) << "and the next window starts with it";
    window->close();
}

TEST(FastEntryWindow, ShowsEveryValuationAndFollowsItsSize)
{
    PageFixture f;
    for (int n = 0; n < 5; ++n)
        f.home.session.area("preferences").replace(n == 0 ? std::string("use_val") : "use_val" + std::to_string(n),
                                                   false);
    f.open();
    f.showTab(6);
    FastEntryWindow *window = undock(f);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Fast Entry");
    QTableView *view = window->grid()->grid();
    for (int k = 16; k < 20; ++k) {
        EXPECT_FALSE(view->isColumnHidden(k));
        EXPECT_EQ(view->model()->headerData(k, Qt::Horizontal).toString(), QStringLiteral("Value %1").arg(k - 14));
    }
    EXPECT_TRUE(fastTab(f)->grid()->grid()->isColumnHidden(16)) << "the tab hides a valuation switched off";
    for (const char *on : {"cmdFirst", "cmdLast", "cmdNext", "cmdPrev", "cmdNew", "cmdEdit", "cmdDelete", "cmdClose"})
        EXPECT_TRUE(window->grid()->button(on)->isEnabled()) << on << ", whatever the number of objects";
    EXPECT_FALSE(window->grid()->button("cmdSave")->isEnabled());
    press(window->grid(), "cmdNext");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"You are on the last object..."});
    for (const QSize size : {QSize(900, 500), QSize(640, 420), QSize(1300, 700)}) {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(window->grid()->size(), window->size() - QSize(1, 1));
    }
    press(window->grid(), "cmdClose");
    QApplication::processEvents();
    EXPECT_EQ(fastTab(f)->window(), nullptr);
}

TEST(FastEntryWindow, InMultiUserModeNoCellTakesTypingBeforeEdit)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1, {{"type", "Clock"}});
    const QByteArray layoutBefore = testsupport::readAll(f.home.data("sharedfiles/c_props.dbf"));
    f.open();
    f.showTab(6);
    FastEntryWindow *window = undock(f);
    ASSERT_NE(window, nullptr);
    QTableView *view = window->grid()->grid();
    const QModelIndex type = view->model()->index(0, 2);
    EXPECT_FALSE(view->model()->flags(type) & Qt::ItemIsEditable) << "before Edit";
    press(window->grid(), "cmdEdit");
    EXPECT_TRUE(view->model()->flags(type) & Qt::ItemIsEditable) << "under its lock";
    EXPECT_TRUE(f.page->isEnabled() && f.inner()->isTabEnabled(0)) << "the window's edit leaves the workspace alone";
    view->setFocus();
    view->setCurrentIndex(type);
    QTest::keyClick(focused(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(focused(), ", bracket");
    window->close(); // during the edit: what was typed stays, the lock goes
    EXPECT_EQ(f.home.stored("object", "type").toString(), "Clock, bracket");
    auto other = Table::open(f.home.data("sample/object.dbf"), OpenMode::Shared);
    EXPECT_TRUE(other->lockRecord(1));
    other->unlockRecord(1);
    f.window.reset();
    EXPECT_EQ(testsupport::readAll(f.home.data("sharedfiles/c_props.dbf")), layoutBefore)
        << "in multi-user mode the layout is neither read nor written";
}

} // namespace
