// The objects page, offscreen: controls are found by name and pressed, the
// modal dialogs answered by name, and results read from the tables on disk.

#include "dialoghelpers.h"
#include "pagefixture.h"
#include "peerprocess.h"

#include "platform/mail/mail.h"
#include "common/tools.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using objtest::PageFixture;
using objtest::whenShown;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(text, d);
    return d.rescaled(4);
}

// A click where the box takes it: its tick and its text, not the rest of its cell.
void tick(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect target = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, target.center());
}

QString plain(QString caption)
{
    return caption.remove('&');
}

// A tool a later part of the program will register; here it only says it ran.
struct StandInTools {
    QStringList ran;
    explicit StandInTools(const QStringList &names)
    {
        for (const QString &n : names)
            common::registerTool(n, [this, n] { ran << n; });
    }
    ~StandInTools() { common::clearTools(); }
};

TEST(ObjectsPage, HoldsTheSevenTabsInTheirDisplayOrder)
{
    for (bool items : {false, true}) {
        PageFixture f;
        f.home.session.area("preferences").replace("p_itm_obj", items);
        f.open();
        QStringList captions, pages;
        for (int i = 0; i < f.inner()->count(); ++i) {
            captions << plain(f.inner()->tabText(i));
            pages << f.inner()->widget(i)->objectName();
        }
        const QString w = items ? "Item" : "Object";
        EXPECT_EQ(captions.join('|').toStdString(),
                  QStringList({w + " Information", w + " Flex Fields", w + " Images", "Set Details", "Comparables-0",
                               "Fast Data Entry/Edit", items ? "Item attachments" : "Object Attachments"})
                      .join('|')
                      .toStdString());
        EXPECT_EQ(pages, QStringList({"Page1", "Page2", "Page3", "Page5", "Page4", "Page6", "Page7"}));
        EXPECT_EQ(f.window->tabs()->tabText(3), items ? "Items" : "Objects");
        EXPECT_EQ(f.find<QLabel>("lblObjectId")->text(), items ? "Item #:" : "Object ID:");
        EXPECT_EQ(f.inner()->tabBar()->tabTextColor(0), QColor(0, 0, 255)) << "the active tab is blue";
    }
}

TEST(ObjectsPage, AnEmptyAppraisalStartsWithTheNoteAndWithoutObjectButtons)
{
    PageFixture f; // single-user: exclusive tables
    StandInTools tools({"objectsearch"});
    f.open();
    EXPECT_TRUE(f.find<QLabel>("lblNoObjects")->isVisible());
    for (const char *off : {"cmdFirst", "cmdLast", "cmdNext", "cmdPrev", "cmdEdit", "cmdDelete", "cmdBrowse",
                            "cmdBrowseCat", "cmdSave", "cmdDeletePict"})
        EXPECT_FALSE(f.button(off)->isEnabled()) << off;
    for (const char *on : {"cmdNew", "cmdSearch"})
        EXPECT_TRUE(f.button(on)->isEnabled()) << on;

    f.press("cmdNew");
    EXPECT_FALSE(f.find<QLabel>("lblNoObjects")->isVisible()) << "New hides the note";
    EXPECT_TRUE(f.button("cmdDeletePict")->isEnabled()) << "and the picture buttons work";
    EXPECT_EQ(f.home.stored("object", "id").toInt(), 1);
    EXPECT_EQ(f.home.stored("object", "serialno").toInt(), 1);
    EXPECT_EQ(f.home.stored("object", "guid").toString().size(), 38);
    EXPECT_EQ(f.home.stored("object", "app_id").toString(), "sample");
    EXPECT_EQ(f.home.stored("object", "appraiser").toString(), "Pat Quill");
    EXPECT_TRUE(f.home.stored("object", "use_calc").toBool()) << "the valuations the appraisal calculates";
    EXPECT_FALSE(f.home.stored("object", "use_calc2").toBool());
    for (const char *off : {"cmdNew", "cmdFirst", "cmdEdit", "cmdDelete", "cmdBrowse", "cmdSearch", "cmdFindById"})
        EXPECT_FALSE(f.button(off)->isEnabled()) << off << " while adding";
    EXPECT_TRUE(f.button("cmdSave")->isEnabled());
    EXPECT_FALSE(f.inner()->isTabEnabled(objtest::shownIndex(6))) << "no fast entry while adding";

    f.press("cmdSave");
    for (const char *on : {"cmdNew", "cmdFirst", "cmdEdit", "cmdDelete", "cmdBrowse", "cmdFindById"})
        EXPECT_TRUE(f.button(on)->isEnabled()) << on << " after Save";
    EXPECT_FALSE(f.button("cmdSave")->isEnabled());
    EXPECT_TRUE(f.inner()->isTabEnabled(objtest::shownIndex(6)));
}

TEST(ObjectsPage, ControlsOfLaterToolsStayDisabledUntilTheToolIsThere)
{
    PageFixture f;
    f.home.addObject(1);
    {
        f.open();
        for (const char *later : {"cmdPrint", "cmdSpell", "cmdSearch", "cmdClone", "cmdMedia", "cmdFilterSet",
                                  "cmdCopyObject"})
            EXPECT_FALSE(f.button(later)->isEnabled()) << later;
    }
    // Print's own tool is the program's (its test presses it in the main window).
    StandInTools tools({"spellmaster", "objectsearch", "cloneobject", "mci_play", "set_filter", "copyobject"});
    PageFixture g;
    g.home.addObject(1);
    g.open();
    for (const char *now : {"cmdSpell", "cmdSearch", "cmdClone", "cmdMedia", "cmdFilterSet", "cmdCopyObject"})
        EXPECT_TRUE(g.button(now)->isEnabled()) << now;
}

TEST(ObjectsPage, TheReportFormatEnablesTheBoxesItPrints)
{
    PageFixture f;
    f.home.addObject(1);
    f.open();
    auto &prefs = f.home.session.area("preferences");
    // As a format chooser does after storing `report_f`; the window's one
    // table decides, whatever format was chosen before.
    struct Step {
        const char *format;
        const char *boxes;
        bool note;
    };
    const Step steps[] = {
        {"A", "1111111111111", false}, {"E", "0000000010000", true}, {"K", "1111111111111", false},
        {"F", "0100101000001", true},  {"J", "1111111111111", false}, {"G", "0000001010111", true},
        {"H", "1000000010111", true},  {"I", "1101110110000", true}, {"D", "1111111111111", false},
        {"K", "1111111111111", false},
    };
    for (const auto &[format, boxes, note] : steps) {
        prefs.replace("report_f", QStringLiteral("Use Report Format %1").arg(format));
        f.window->reportFieldsSetup();
        std::string got;
        for (int i = 1; i <= 13; ++i)
            got += f.find<QPlainTextEdit>(QStringLiteral("Xedtautotext%1").arg(i).toLatin1())->isEnabled() ? '1' : '0';
        EXPECT_EQ(got, boxes) << "format " << format;
        EXPECT_EQ(f.find<QLabel>("Text32")->isVisible(), note) << "the note after format " << format;
    }
    prefs.replace("report_f", "Use Report Format E");
    f.showTab(2);
    f.showTab(1); // entering the tab applies the format too
    EXPECT_TRUE(f.find<QPlainTextEdit>("Xedtautotext9")->isEnabled());
    EXPECT_FALSE(f.find<QPlainTextEdit>("Xedtautotext1")->isEnabled());
    EXPECT_TRUE(f.find<QLabel>("Text32")->isVisible()) << "the note on disabled fields";
}

TEST(ObjectsPage, CalculatedValuationsFollowQuantityAndValueEach)
{
    PageFixture f;
    f.home.session.area("preferences")
        .replace({{"use_val", true}, {"use_val1", true}, {"calc_val", true}, {"calc_val1", true}});
    f.home.addObject(1, {{"quantity", 2},
                         {"val_each", money("10")},
                         {"val_each1", money("3")},
                         {"value", money("99")},
                         {"val1", money("77")}});
    f.open();
    auto *calc = f.find<QCheckBox>("chkCalcVal");
    tick(calc);
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("20")) << "ticking: quantity times each";
    EXPECT_TRUE(f.find<QLineEdit>("txtValue")->isReadOnly());
    EXPECT_TRUE(f.find<QLineEdit>("txtValEach")->isVisible());

    auto *quantity = f.find<QLineEdit>("txtQuantity");
    quantity->setFocus();
    quantity->selectAll();
    QTest::keyClicks(quantity, "5");
    f.find<QLineEdit>("txtWeight")->setFocus();
    EXPECT_EQ(f.home.stored("object", "quantity").toInt(), 5);
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("50")) << "the ticked valuation follows";
    EXPECT_EQ(f.home.stored("object", "val1").toDecimal(), money("77")) << "the other keeps its amount";

    tick(calc);
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("0")) << "unticking: 0";
    EXPECT_FALSE(f.find<QLineEdit>("txtValue")->isReadOnly());
    EXPECT_FALSE(f.find<QLineEdit>("txtValEach")->isVisible());
}

TEST(ObjectsPage, TheComparablesCaptionCountsByTheObjectsNumber)
{
    // The caption counts the comparables that carry the object's automatic
    // number, or its own number when the appraisal numbers its own objects;
    // the link by serial number does not enter the count.
    const struct {
        bool ownNumbers;
        int first, second;
        const char *guards;
    } cases[] = {
        {false, 2, 1, "by automatic number: object 1 has rows 1 and 3, object 2 row 2"},
        {true, 1, 2, "by own number: object 1 (A) has row 1, object 2 (B) rows 2 and 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guards);
        PageFixture f;
        f.home.session.area("preferences").replace("use_number", c.ownNumbers);
        f.home.addObject(1, {{"id_own", "A"}});
        f.home.addObject(2, {{"id_own", "B"}});
        f.home.add("comparable", {{"serialno", 1}, {"id", 1}, {"id_own", "A"}});
        f.home.add("comparable", {{"serialno", 1}, {"id", 2}, {"id_own", "B"}});
        f.home.add("comparable", {{"serialno", 2}, {"id", 1}, {"id_own", "B"}});
        f.home.session.area("object").goTop();
        f.open();
        EXPECT_EQ(f.inner()->tabText(objtest::shownIndex(4)), "Comparables-" + QString::number(c.first));
        EXPECT_EQ(f.home.session.var("_compcount").toLongLong(), c.first);
        f.press("cmdNext");
        EXPECT_EQ(f.inner()->tabText(objtest::shownIndex(4)), "Comparables-" + QString::number(c.second));
        f.showTab(4);
        EXPECT_EQ(f.inner()->tabText(objtest::shownIndex(4)), "Comparables-" + QString::number(c.second))
            << "entering the tab counts the same way";
    }
}

TEST(ObjectsPage, ASetsValueAndQuantityCannotBeTyped)
{
    PageFixture f;
    f.home.addObject(1, {{"use_set", true}});
    f.home.add("objectset", {{"serialno", 1}, {"quantity", 2}, {"priceeach", money("4.5")}});
    f.home.session.area("object").goTop();
    f.open();
    f.press("cmdFirst");
    EXPECT_TRUE(f.find<QLineEdit>("txtValue")->isReadOnly());
    EXPECT_TRUE(f.find<QLineEdit>("txtQuantity")->isReadOnly());
    EXPECT_TRUE(f.find<QLabel>("lblSetNote")->isVisible());
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("9")) << "the set lines' total";
    EXPECT_EQ(f.home.stored("object", "quantity").toInt(), 2);
}

TEST(ObjectsPage, NavigationSaysWhereTheListEnds)
{
    PageFixture f;
    for (int n = 1; n <= 3; ++n)
        f.home.addObject(n);
    f.open();
    f.press("cmdPrev");
    EXPECT_EQ(f.currentId(), 1);
    f.press("cmdLast");
    f.press("cmdNext");
    EXPECT_EQ(f.currentId(), 3);
    f.press("cmdFirst");
    f.press("cmdNext");
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList({"You are on the first object", "You are on the last object..."}));

    // The arrows beside the object list: down is Next, up is Previous.
    auto *arrows = f.find<QAbstractSpinBox>("Spinner1");
    arrows->stepDown();
    EXPECT_EQ(f.currentId(), 3);
    arrows->stepUp();
    EXPECT_EQ(f.currentId(), 2);
    f.press("cmdEdit");
    arrows->stepDown();
    EXPECT_EQ(f.currentId(), 2) << "while an object is edited the arrows do nothing";
}

TEST(ObjectsPage, DeleteRemovesTheObjectAndShowsTheNextOne)
{
    PageFixture f;
    for (int n = 1; n <= 3; ++n)
        f.home.addObject(n);
    f.home.add("objectset", {{"serialno", 2}, {"desc", "lid"}});
    f.home.add("comparable", {{"serialno", 2}, {"name", "auction"}});
    f.home.add("addendumimages", {{"obj_link", 2}, {"obj_link_o", "A2"}, {"obj_linksn", 2}});
    f.open();
    f.press("cmdNext");
    ASSERT_EQ(f.currentId(), 2);

    auto no = whenShown("delconfirm",
                        [](QWidget *d) { QTest::mouseClick(objtest::child<QPushButton>(d, "cmdNo"), Qt::LeftButton); });
    f.press("cmdDelete");
    EXPECT_TRUE(no->shown);
    EXPECT_EQ(f.currentId(), 2) << "\"No\" keeps the same object";

    auto yes = whenShown(
        "delconfirm", [](QWidget *d) { QTest::mouseClick(objtest::child<QPushButton>(d, "cmdYes"), Qt::LeftButton); });
    f.press("cmdDelete");
    EXPECT_TRUE(yes->shown);
    EXPECT_EQ(f.currentId(), 3) << "the next object";
    auto sets = Table::open(f.home.data("sample/objectset.dbf"), OpenMode::ReadOnly);
    auto comps = Table::open(f.home.data("sample/comparable.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(sets->isDeleted(1));
    EXPECT_TRUE(comps->isDeleted(1));
    EXPECT_TRUE(f.home.stored("addendumimages", "obj_linksn").isNull());
    EXPECT_EQ(f.home.stored("addendumimages", "obj_link_o").toString(), "");

    auto last = whenShown(
        "delconfirm", [](QWidget *d) { QTest::mouseClick(objtest::child<QPushButton>(d, "cmdYes"), Qt::LeftButton); });
    f.press("cmdDelete");
    EXPECT_TRUE(last->shown);
    EXPECT_EQ(f.currentId(), 1) << "after the last one, the first";
}

TEST(ObjectsPage, DeletingTheLastObjectLeavesEditAndDeleteOff)
{
    PageFixture f;
    f.home.addObject(1);
    f.open();
    auto yes = whenShown(
        "delconfirm", [](QWidget *d) { QTest::mouseClick(objtest::child<QPushButton>(d, "cmdYes"), Qt::LeftButton); });
    f.press("cmdDelete");
    ASSERT_TRUE(yes->shown);
    EXPECT_FALSE(f.home.session.area("object").atRow());
    EXPECT_FALSE(f.button("cmdEdit")->isEnabled());
    EXPECT_FALSE(f.button("cmdDelete")->isEnabled());
    f.showTab(4);
    f.showTab(1);
    EXPECT_FALSE(f.button("cmdEdit")->isEnabled()) << "leaving a details tab does not bring them back";
    EXPECT_FALSE(f.button("cmdDelete")->isEnabled());
    EXPECT_TRUE(f.button("cmdNew")->isEnabled());
}

TEST(ObjectsPage, LeavingADetailsTabDuringAnEditKeepsTheEdit)
{
    PageFixture f;
    f.home.addObject(1);
    f.home.addObject(2);
    f.open();
    f.press("cmdEdit");
    for (int tab : {4, 5, 7}) {
        SCOPED_TRACE(tab);
        f.showTab(tab);
        for (const char *off : {"cmdNew", "cmdEdit", "cmdDelete", "cmdBrowse", "cmdBrowseCat", "cmdEmail"})
            EXPECT_FALSE(f.button(off)->isEnabled()) << off << " on a details tab";
        f.showTab(1);
        for (const char *off : {"cmdBrowse", "cmdBrowseCat", "cmdNew", "cmdFirst", "cmdNext"})
            EXPECT_FALSE(f.button(off)->isEnabled()) << off << " stays off until Save";
        EXPECT_TRUE(f.button("cmdSave")->isEnabled());
        EXPECT_TRUE(f.button("cmdEmail")->isEnabled()) << "the edit's own buttons come back";
    }
    f.press("cmdSave");
    EXPECT_TRUE(f.button("cmdBrowse")->isEnabled());
}

TEST(ObjectsPage, TheCategoryLockGivesEveryNewObjectItsCategory)
{
    PageFixture f;
    f.home.add("category", {{"category", "Aaa First"}, {"show", true}});
    f.home.add("category", {{"category", "Zzz Locked"}, {"show", true}});
    f.home.session.area("preferences").replace({{"use_cat", true}, {"use_sub", false}});
    f.open();
    f.press("cmdNew");
    EXPECT_EQ(f.home.stored("object", "category", 1).toString(), "Aaa First") << "the first entry of the list";
    auto *list = f.find<QComboBox>("Combo1");
    list->setCurrentIndex(list->findText("Zzz Locked"));
    emit list->activated(list->currentIndex());
    auto *lock = f.find<QCheckBox>("Check2");
    ASSERT_TRUE(lock->isEnabled());
    tick(lock);
    EXPECT_FALSE(list->isEnabled()) << "a locked category cannot be chosen";
    f.press("cmdSave");
    f.press("cmdNew");
    EXPECT_EQ(f.home.stored("object", "category", 2).toString(), "Zzz Locked");
    EXPECT_TRUE(f.find<QPlainTextEdit>("Xedtautotext1")->hasFocus()) << "with the lock, the type field";
    f.press("cmdSave");
    EXPECT_EQ(f.home.stored("object", "subcat", 2).toString(), "") << "Save empties it without subcategories";
    f.press("cmdFirst");
    EXPECT_FALSE(lock->isChecked()) << "a move releases the lock";
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_TRUE(list->isEnabled());
}

TEST(ObjectsPage, TheObjectListAndFindMoveTheCurrentObject)
{
    PageFixture f;
    for (int n = 1; n <= 3; ++n)
        f.home.addObject(n, {{"type", QStringLiteral("Piece %1").arg(n)}});
    f.open();
    auto *grid = f.find<QTableView>("Grid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "Piece 3");
    grid->selectionModel()->setCurrentIndex(grid->model()->index(2, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(f.currentId(), 3);
    EXPECT_EQ(f.find<QPlainTextEdit>("Xedtautotext1")->toPlainText(), "Piece 3") << "the page shows it";

    auto found = whenShown("find1", [](QWidget *d) {
        QTest::keyClicks(objtest::child<QLineEdit>(d, "txtFindId"), "2");
        QTest::keyClick(objtest::child<QLineEdit>(d, "txtFindId"), Qt::Key_Return);
    });
    f.press("cmdFindById");
    EXPECT_TRUE(found->shown);
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1) << "the list marks it";
}

TEST(ObjectsPage, BrowseByCategoryComesBackOnTheObjectChosenThere)
{
    PageFixture f;
    f.home.add("category", {{"category", "Aaa Lamps"}, {"show", true}});
    f.home.addObject(1, {{"category", "Silver"}});
    f.home.addObject(2, {{"category", "Aaa Lamps"}});
    f.open();
    auto shown = whenShown("gridform3", [](QWidget *d) {
        auto *list = objtest::child<QListWidget>(d, "lstCategory");
        list->setCurrentRow(list->row(list->findItems("Aaa Lamps", Qt::MatchExactly).first()));
        QTest::mouseClick(objtest::child<QPushButton>(d, "cmdClose"), Qt::LeftButton);
    });
    f.press("cmdBrowseCat");
    EXPECT_TRUE(shown->shown);
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_EQ(f.home.session.area("object").order(), "id") << "the page keeps its order";
}

TEST(ObjectsPage, ADroppedPictureIsStoredAsItsPath)
{
    PageFixture f;
    f.home.addObject(1);
    f.open();
    // The information tab's picture 1; the pictures tab has an "Image1" of its own.
    auto *box = f.page->infoTab()->findChild<QWidget *>("Image1");
    ASSERT_NE(box, nullptr);
    auto drop = [&](const QStringList &files) { objtest::dropFiles(box, files); };
    drop({f.home.path("report.pdf")});
    EXPECT_EQ(f.home.stored("object", "image1").toString(), "");
    drop({f.home.path("photo.JPG"), f.home.path("second.png")});
    EXPECT_EQ(f.home.stored("object", "image1").toString(), f.home.path("photo.JPG"));
}

TEST(ObjectsPage, TheOwnNumberRelinksItsComparables)
{
    PageFixture f;
    f.home.session.area("preferences").replace("use_number", true);
    f.home.addObject(1, {{"id_own", "a12"}});
    f.home.add("comparable", {{"serialno", 1}, {"id_own", "a12"}});
    f.open();
    auto *own = f.find<QLineEdit>("txtIdOwn");
    ASSERT_TRUE(own->isVisible());
    EXPECT_FALSE(f.find<QLineEdit>("txtId")->isVisible());
    own->setFocus();
    own->selectAll();
    QTest::keyClicks(own, "A12");
    f.find<QPlainTextEdit>("Xedtautotext1")->setFocus();
    EXPECT_EQ(f.home.stored("comparable", "id_own").toString(), "a12") << "letter case alone relinks nothing";
    own->setFocus();
    own->selectAll();
    QTest::keyClicks(own, "B7");
    f.find<QPlainTextEdit>("Xedtautotext1")->setFocus();
    EXPECT_EQ(f.home.stored("object", "id_own").toString(), "B7");
    EXPECT_EQ(f.home.stored("comparable", "id_own").toString(), "B7");
}

TEST(ObjectsPage, EmailHandsTheObjectToTheMailProgram)
{
    struct Desktop : platform::mail::Desktop {
        std::vector<platform::mail::Message> messages;
        bool succeed = true;
        platform::mail::Result openLink(const QUrl &) override { return {true, {}}; }
        platform::mail::Result compose(const platform::mail::Message &m) override
        {
            messages.push_back(m);
            return {succeed, {}};
        }
        bool available() const override { return true; }
    } desktop;
    platform::mail::Desktop *previous = platform::mail::setDesktop(&desktop);
    PageFixture f;
    f.home.session.setVar("_isoutlookinstalled", true);
    f.home.addObject(1, {{"type", "Vase"}});
    f.open();
    EXPECT_EQ(f.button("cmdEmail")->toolTip(), "Click here to email this object with the mail program");
    f.press("cmdEmail");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages.front().body.startsWith("Type: Vase\n\n"));
    desktop.succeed = false;
    f.press("cmdEmail");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Email not sent........"});
    platform::mail::setDesktop(previous);
}

TEST(ObjectsPage, WithoutAMailProgramEmailWaitsForNewOrEdit)
{
    PageFixture f;
    f.home.session.setVar("_isoutlookinstalled", false);
    f.home.addObject(1);
    f.open();
    EXPECT_FALSE(f.button("cmdEmail")->isEnabled());
    EXPECT_EQ(f.button("cmdEmail")->toolTip(), "Click here to email this object with the mail program\n"
                                               "This button is disabled because no mail program is set up");
    f.press("cmdEdit");
    EXPECT_TRUE(f.button("cmdEmail")->isEnabled()) << "single-user Edit switches it on";
    EXPECT_EQ(f.button("cmdEmail")->toolTip(), "Click here to email this object with the mail program")
        << "the tip of a button that is on never says it is disabled";
}

TEST(ObjectsPage, AClosedAppraisalRefusesNew)
{
    for (bool multi : {false, true}) {
        PageFixture f;
        f.home.session.multi = multi;
        f.home.session.noadd = true;
        f.home.addObject(1);
        f.open();
        f.press("cmdNew");
        EXPECT_EQ(f.home.stored("object", "id", 1).toInt(), 1);
        auto t = Table::open(f.home.data("sample/object.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(t->recordCount(), 1u) << "nothing added";
        QStringList expected{"This appraisal is set to not allow adding of objects.  Check with your administrator."};
        if (multi) {
            f.press("cmdEdit");
            f.press("cmdDelete");
            expected << "This appraisal is set to not allow editing of objects.  Check with your administrator."
                     << "This appraisal is set to not allow deleting of objects.  Check with your administrator.";
        }
        EXPECT_EQ(testsupport::texts(f.home.messages), expected);
    }
}

TEST(MultiUser, InputsTakeTypingOnlyWhileTheEditHoldsTheLock)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1);
    f.home.addObject(2);
    f.open();
    auto *type = f.find<QPlainTextEdit>("Xedtautotext1");
    EXPECT_FALSE(type->isEnabled()) << "browsing: no input takes typing";
    EXPECT_FALSE(f.find<QLineEdit>("txtQuantity")->isEnabled());
    EXPECT_TRUE(f.find<QCheckBox>("chkIncMaker")->isEnabled()) << "the Maker Bio box is not affected";
    EXPECT_FALSE(f.button("cmdPrint")->isEnabled());
    for (const char *shown : {"cboAppraisedBy", "chkComplete", "grpFilters"})
        EXPECT_TRUE(f.page->findChild<QWidget *>(shown)->isVisible()) << shown;

    f.press("cmdEdit");
    EXPECT_TRUE(type->isEnabled());
    EXPECT_EQ(plain(f.inner()->tabText(0)), "Object Information-Edit");
    auto other = Table::open(f.home.data("sample/object.dbf"), OpenMode::Shared);
    EXPECT_FALSE(other->lockRecord(1)) << "the edit holds the object's lock";
    type->setFocus();
    QTest::keyClicks(type, "Lamp");
    f.window->tabs()->setCurrentIndex(2); // leaving the page saves
    EXPECT_EQ(f.home.stored("object", "type").toString(), "Lamp");
    EXPECT_TRUE(other->lockRecord(1)) << "and lets the lock go";
    other->unlockRecord(1);
    f.window->tabs()->setCurrentIndex(3);
    EXPECT_FALSE(type->isEnabled());
    EXPECT_EQ(plain(f.inner()->tabText(0)), "Object Information");
}

TEST(MultiUser, ASecondWorkstationsEditIsRefusedUntilItSaves)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1);
    f.open();
    objtest::PeerProcess peer(f.home.session.datafolder(), "sample", {"edit", "1"});
    ASSERT_EQ(peer.line().toStdString(), "open");
    ASSERT_EQ(peer.line().toStdString(), "ready");

    const bool navigationBefore = f.button("cmdNext")->isEnabled();
    f.press("cmdEdit");
    ASSERT_EQ(f.home.messages.shown().size(), 1u);
    EXPECT_EQ(f.home.messages.shown().front().text, "Object is being edited by another user try later....");
    EXPECT_EQ(f.home.messages.shown().front().title, "Object in Edit Mode");
    EXPECT_FALSE(f.find<QPlainTextEdit>("Xedtautotext1")->isEnabled()) << "the edit does not start";
    EXPECT_FALSE(f.button("cmdSave")->isEnabled());
    EXPECT_EQ(f.button("cmdNext")->isEnabled(), navigationBefore) << "the bar is as it was";
    EXPECT_TRUE(f.inner()->isTabEnabled(objtest::shownIndex(6)));

    peer.say("save");
    ASSERT_EQ(peer.line().toStdString(), "saved");
    f.press("cmdEdit");
    EXPECT_EQ(f.home.messages.shown().size(), 1u) << "no second refusal";
    EXPECT_TRUE(f.find<QPlainTextEdit>("Xedtautotext1")->isEnabled());
    EXPECT_EQ(plain(f.inner()->tabText(0)), "Object Information-Edit");
    f.press("cmdSave");
}

TEST(MultiUser, TheFilterOptionsReplaceTheListsFilter)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1, {{"appraiser", "Pat Quill"}, {"complete", false}});
    f.home.addObject(2, {{"appraiser", "Lee Marsh"}, {"complete", true}});
    f.open();
    QTest::mouseClick(f.find<QRadioButton>("optFilter2"), Qt::LeftButton);
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_EQ(f.find<QTableView>("Grid1")->model()->rowCount(), 1);
    QTest::mouseClick(f.find<QRadioButton>("optFilter6"), Qt::LeftButton);
    EXPECT_EQ(f.currentId(), 1);
    QTest::mouseClick(f.find<QRadioButton>("optFilter1"), Qt::LeftButton);
    EXPECT_EQ(f.find<QTableView>("Grid1")->model()->rowCount(), 2);
}

} // namespace
