// The object tools' dialogs, offscreen: each is answered by name, and what it
// did is read from the tables on disk.

#include "dialoghelpers.h"
#include "workspacehome.h"

#include "objtools/forms/areamodel.h"
#include "objtools/forms/browsegrids.h"
#include "objtools/forms/delconfirm.h"
#include "objtools/forms/findbyid.h"
#include "objtools/forms/maintenancegrids.h"
#include "objtools/forms/objecttools.h"
#include "common/tools.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using objtest::child;
using objtest::whenShown;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;

namespace {

void click(QWidget *dialog, const char *button)
{
    auto *b = child<QPushButton>(dialog, button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void pickRow(QWidget *dialog, const char *grid, int row)
{
    auto *view = child<QTableView>(dialog, grid);
    ASSERT_NE(view, nullptr);
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList column(QTableView *view, int c)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, c).data().toString();
    return out;
}

int liveObjects(WorkspaceHome &home)
{
    auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
    int n = 0;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        n += t->isDeleted(r) ? 0 : 1;
    return n;
}

TEST(DeleteConfirmation, AsksOnceAndDeletesOnYes)
{
    WorkspaceHome home;
    home.addObject(1);
    home.addObject(2);
    home.session.area("object").goTop();

    QString caption, question;
    auto no = whenShown("delconfirm", [&](QWidget *d) {
        caption = d->windowTitle();
        question = child<QLabel>(d, "lblQuestion")->text();
        click(d, "cmdNo");
    });
    objtools::forms::delconfirm(home.rows());
    EXPECT_TRUE(no->shown);
    EXPECT_EQ(caption, "Delete Object Confirmation");
    EXPECT_EQ(question, "Pat Quill Are you sure you want to delete this object?");
    EXPECT_EQ(liveObjects(home), 2) << "\"No\" changes nothing";
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1) << "and leaves the same object current";

    auto escape = whenShown("delconfirm", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
    objtools::forms::delconfirm(home.rows());
    EXPECT_TRUE(escape->shown);
    EXPECT_FALSE(escape->forced);
    EXPECT_EQ(liveObjects(home), 2) << "Escape is \"No\"";

    auto yes = whenShown("delconfirm", [](QWidget *d) { click(d, "cmdYes"); });
    objtools::forms::delconfirm(home.rows());
    EXPECT_FALSE(yes->forced);
    EXPECT_EQ(liveObjects(home), 1);
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 2);
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Object Deleted"});
}

TEST(DeleteConfirmation, TheOtherKindsAreCaptionedAfterTheirRow)
{
    WorkspaceHome home;
    home.add("comparable", {{"serialno", 1}, {"name", "auction"}});
    home.add("attachobj", {{"serialno", 1}, {"desc", "receipt"}});
    const std::pair<const char *, const char *> kinds[] = {
        {"delconfirmcomparable", "Delete Comparable Confirmation"},
        {"delconfirmattachobj", "Delete Attachment Confirmation"},
    };
    QStringList questions;
    for (const auto &[name, caption] : kinds) {
        QString seen;
        auto answered = whenShown(name, [&](QWidget *d) {
            seen = d->windowTitle();
            questions << child<QLabel>(d, "lblQuestion")->text();
            click(d, "cmdYes");
        });
        if (QString(name) == "delconfirmcomparable")
            objtools::forms::delconfirmcomparable(home.rows());
        else
            objtools::forms::delconfirmattachobj(home.rows());
        EXPECT_TRUE(answered->shown) << name;
        EXPECT_EQ(seen, caption);
    }
    EXPECT_EQ(questions, QStringList({"Pat Quill Are you sure you want to delete this comparable?",
                                      "Are you sure you want to delete this attachment?"}));
    for (const char *table : {"comparable", "attachobj"})
        EXPECT_TRUE(
            Table::open(home.data(QStringLiteral("sample/%1.dbf").arg(table)), OpenMode::ReadOnly)->isDeleted(1))
            << table;
    EXPECT_EQ(testsupport::texts(home.messages), QStringList({"Comparable Deleted", "Attachment Deleted"}));
}

TEST(BrowseObjects, IsReadOnlyAndLeavesThePickedObjectCurrent)
{
    WorkspaceHome home;
    home.addObject(3, {{"type", "Chest"}, {"category", "Furniture"}});
    home.addObject(1, {{"type", "Teapot"}, {"category", "Silver"}});
    home.addObject(2, {{"type", "Vase"}, {"category", "Ceramics"}});
    auto &object = home.session.area("object");
    object.setOrder("id");
    object.goTop();

    QStringList before, afterId, afterCategory;
    bool editable = true;
    auto shown = whenShown("gridform1", [&](QWidget *d) {
        auto *view = child<QTableView>(d, "grdObjects");
        before = column(view, 0);
        editable = view->model()->flags(view->model()->index(0, 6)) & Qt::ItemIsEditable;
        QHeaderView *header = view->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 4, header->height() / 2));
        afterCategory = column(view, 0);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 4, header->height() / 2));
        afterId = column(view, 0);
        pickRow(d, "grdObjects", 2);
        click(d, "cmdClose");
    });
    objtools::forms::gridform1(home.rows());
    ASSERT_TRUE(shown->shown);
    EXPECT_FALSE(shown->forced);
    EXPECT_EQ(before, QStringList({"1", "2", "3"})) << "the list's order";
    EXPECT_EQ(afterCategory, QStringList({"2", "3", "1"})) << "the category header orders by category";
    EXPECT_EQ(afterId, QStringList({"1", "2", "3"}));
    EXPECT_FALSE(editable);
    EXPECT_EQ(object.value("id").toInt(), 3) << "the row picked in the grid is the current object";
    EXPECT_EQ(object.order(), "id") << "the list keeps its own order";
}

TEST(BrowseByCategory, ShowsOneCategoryAndStoresWhatIsTypedAtOnce)
{
    WorkspaceHome home;
    for (const char *c : {"Test Furniture", "Test Silver"})
        home.add("category", {{"category", c}, {"show", true}});
    home.addObject(1, {{"category", "Test Furniture"}});
    home.addObject(2, {{"category", "Test Silver"}});
    home.addObject(3, {{"category", "Test Furniture"}});
    home.session.area("labels").replace("cat", "Room");

    QString title;
    QStringList furniture;
    auto shown = whenShown("gridform3", [&](QWidget *d) {
        title = d->windowTitle();
        auto *list = child<QListWidget>(d, "lstCategory");
        auto *view = child<QTableView>(d, "grdObjects");
        const auto items = list->findItems("Test Furniture", Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        list->setCurrentRow(list->row(items.first()));
        furniture = column(view, 0);
        pickRow(d, "grdObjects", 1);
        // Typing into the Origin column (the 7th) writes the object at once.
        const QModelIndex origin = view->model()->index(1, 6);
        view->setCurrentIndex(origin);
        view->edit(origin);
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, "Boston");
        QTest::keyClick(editor, Qt::Key_Return);
        click(d, "cmdClose");
    });
    objtools::forms::gridform3(home.rows());
    ASSERT_TRUE(shown->shown);
    EXPECT_EQ(title, "Browse Objects by Room");
    EXPECT_EQ(furniture, QStringList({"1", "3"}));
    EXPECT_EQ(home.stored("object", "origin", 3).toString(), "Boston");
    EXPECT_EQ(home.session.var("_catrecno").toLongLong(), 3);

    // A category without objects: an empty grid, and 0 for the caller.
    home.add("category", {{"category", "Aaa Empty"}, {"show", true}});
    auto empty = whenShown("gridform3", [&](QWidget *d) {
        auto *list = child<QListWidget>(d, "lstCategory");
        const auto items = list->findItems("Aaa Empty", Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty());
        list->setCurrentRow(list->row(items.first()));
        EXPECT_EQ(child<QTableView>(d, "grdObjects")->model()->rowCount(), 0);
        click(d, "cmdClose");
    });
    objtools::forms::gridform3(home.rows());
    EXPECT_TRUE(empty->shown);
    EXPECT_EQ(home.session.var("_catrecno").toLongLong(), 0);
}

TEST(FindDialog, FindsOrStaysOpenOnTheFirstObject)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("use_number", true);
    home.addObject(1, {{"id_own", "B7"}});
    home.addObject(2, {{"id_own", "A12"}});
    auto &object = home.session.area("object");
    object.setOrder("id_own");
    object.goBottom();

    bool stayed = false;
    QString boxAfterMiss;
    auto shown = whenShown("find1", [&](QWidget *d) {
        auto *box = child<QLineEdit>(d, "txtFindId");
        EXPECT_EQ(box->maxLength(), 25);
        QTest::keyClicks(box, "a12");
        QTest::keyClick(box, Qt::Key_Return);
        stayed = d->isVisible();
        boxAfterMiss = box->text();
        QTest::keyClicks(box, "A12");
        QTest::keyClick(box, Qt::Key_Return);
    });
    objtools::forms::find1(home.rows());
    EXPECT_FALSE(shown->forced) << "a find that succeeds closes the dialog";
    EXPECT_TRUE(stayed) << "a miss keeps it open";
    EXPECT_EQ(boxAfterMiss, "");
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Object not found with an ID of a12 try again..."});
    EXPECT_EQ(object.text("id_own").trimmed(), "A12");

    auto closed = whenShown("find1", [&](QWidget *d) {
        QTest::keyClicks(child<QLineEdit>(d, "txtFindId"), "Q1");
        click(d, "cmdFind");
        click(d, "cmdClose");
    });
    object.goBottom();
    objtools::forms::find1(home.rows());
    EXPECT_EQ(object.text("id_own").trimmed(), "A12") << "after a miss the first object stays current on Close";
}

TEST(MaintenanceGrids, DeleteTheCurrentRowWithoutAQuestion)
{
    WorkspaceHome home;
    home.addObject(1, {{"use_set", true}, {"quantity", 5}});
    home.add("objectset", {{"serialno", 1}, {"desc", "cup"}, {"quantity", 2}});
    home.add("objectset", {{"serialno", 1}, {"desc", "saucer"}, {"quantity", 3}});

    QStringList headers;
    QString caption, caution;
    auto shown = whenShown("edit_set", [&](QWidget *d) {
        caption = d->windowTitle();
        caution = child<QLabel>(d, "lblCaution")->text();
        auto *view = child<QTableView>(d, "grdRows");
        for (int c = 0; c < view->model()->columnCount(); ++c)
            headers << view->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(view->currentIndex().row(), 0) << "the grid starts at the first row";
        click(d, "cmdDelete");
        EXPECT_TRUE(child<QPushButton>(d, "cmdClose")->hasFocus());
        EXPECT_EQ(view->model()->rowCount(), 1);
        click(d, "cmdClose");
    });
    objtools::forms::edit_set(home.rows());
    ASSERT_TRUE(shown->shown);
    EXPECT_EQ(caption, "Delete Set Details");
    EXPECT_EQ(caution, "Please use caution, you are editing the data directly");
    EXPECT_EQ(headers.mid(0, 3), QStringList({"serialno", "id", "own_id"})) << "every column, by its name";
    auto t = Table::open(home.data("sample/objectset.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(t->isDeleted(1));
    EXPECT_FALSE(t->isDeleted(2));
    EXPECT_TRUE(home.messages.shown().empty()) << "no question, no message";
    EXPECT_EQ(home.stored("object", "quantity").toInt(), 5) << "the object's totals are not touched";
}

TEST(MaintenanceGrids, TheComparablesGridEditsItsSevenColumns)
{
    WorkspaceHome home;
    home.add("comparable", {{"serialno", 4}, {"id", 4}, {"name", "auction"}, {"desc", "first"}});
    QStringList headers;
    std::vector<bool> editable;
    auto shown = whenShown("edit_comparables", [&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Edit Comparables");
        auto *view = child<QTableView>(d, "grdRows");
        auto *model = view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            headers << model->headerData(c, Qt::Horizontal).toString();
            editable.push_back(model->flags(model->index(0, c)) & Qt::ItemIsEditable);
        }
        model->setData(model->index(0, 4), "private sale");
        click(d, "cmdClose");
    });
    objtools::forms::edit_comparables(home.rows());
    ASSERT_TRUE(shown->shown);
    EXPECT_EQ(headers, QStringList({"Primary Key", "Object ID", "Own Object ID", "Serial No.", "Name", "Description",
                                    "Value Type"}));
    EXPECT_EQ(editable, std::vector<bool>({false, true, true, false, true, true, true}));
    EXPECT_EQ(home.stored("comparable", "name").toString(), "private sale") << "written at once";
}

TEST(ObjectTools, AreRegisteredByTheNamesTheMenusCall)
{
    WorkspaceHome home;
    common::clearTools();
    objtools::forms::registerObjectTools(home.rows());
    for (const char *tool : {"edit_set", "edit_comparables", "browseguid"})
        EXPECT_TRUE(common::hasTool(tool)) << tool;
    home.addObject(7, {{"guid", "{00000000-0000-0000-0000-000000000007}"}});
    QStringList guids;
    auto shown = whenShown("browseguid", [&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), "Press ESC key to close");
        guids = column(child<QTableView>(d, "grdGuid"), 1);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    common::runTool("browseguid");
    EXPECT_FALSE(shown->forced) << "Escape closes it";
    EXPECT_EQ(guids, QStringList{"{00000000-0000-0000-0000-000000000007}"});
    common::clearTools();
}

} // namespace
