// The flex fields, set details and comparables tabs and the zoom editor,
// offscreen in the real workspace window: keys go to the control that has
// the focus, and results are read from the tables on disk.

#include "dialoghelpers.h"
#include "pagefixture.h"

#include "common/tools.h"
#include "images/forms/pickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using objtest::PageFixture;
using wstest::money;
using objtest::whenShown;
using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Keys to whatever has the focus, as a user's keyboard sends them.
void keys(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
{
    QTest::keyClick(focused(), k, mods);
}

template <typename T> T *in(QWidget *tab, const char *name)
{
    T *w = tab->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QWidget *tabPage(const PageFixture &f, int tab)
{
    return f.inner()->widget(objtest::shownIndex(tab));
}

std::vector<QWidget *> zoomWindows()
{
    std::vector<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("editobjectfield") && w->isVisible())
            out.push_back(w);
    return out;
}

void closeZoomWindows()
{
    for (QWidget *w : zoomWindows())
        w->close();
    QApplication::processEvents();
}

QString tabTextOf(const PageFixture &f, int tab)
{
    return f.inner()->tabText(objtest::shownIndex(tab)).remove('&');
}

// A click where a check box takes it: its tick and its text.
void tick(QCheckBox *box)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString() << " is disabled";
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect target = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, target.center());
}

void click(QWidget *w)
{
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " is disabled";
    QTest::mouseClick(w, Qt::LeftButton);
}

// ---------------------------------------------------------------- flex fields

TEST(FlexFields, CaptionsFollowTheLabelsAndTurnBoldWithText)
{
    PageFixture f;
    f.home.session.area("labels").replace({{"flex1", "  Notes  "}, {"flex2", ""}, {"flex3", " \t "}});
    f.home.addObject(1, {{"flex4", "  \r\n\t "}, {"flex5", "Signed"}});
    f.open();
    f.showTab(2);
    QWidget *tab = tabPage(f, 2);
    struct Case {
        const char *caption;
        const char *text;
        bool bold;
        const char *why;
    };
    const Case cases[] = {
        {"Text1", "Notes:", false, "a label with blanks around it, trimmed, with a colon"},
        {"Text2", "Flex Field 2:", false, "an empty label: the built-in caption"},
        {"Text3", "Flex Field 3:", false, "a label of blanks counts as empty"},
        {"Text4", "Flex Field 4:", false, "a field of blanks and line breaks only is regular"},
        {"Text9", "Flex Field 5:", true, "a field with text is bold"},
    };
    for (const Case &c : cases) {
        QLabel *label = in<QLabel>(tab, c.caption);
        EXPECT_EQ(label->text(), c.text) << c.why;
        EXPECT_EQ(label->font().bold(), c.bold) << c.why;
    }

    // The first character typed, then the box left: bold; emptied and left: regular.
    auto *box = in<QPlainTextEdit>(tab, "Edit2");
    box->setFocus(Qt::MouseFocusReason);
    keys("x");
    EXPECT_FALSE(in<QLabel>(tab, "Text2")->font().bold()) << "not while typing";
    key(Qt::Key_Tab);
    EXPECT_NE(focused(), box) << "Tab moves on, it types no tab";
    EXPECT_EQ(f.home.stored("object", "flex2").toString(), "x");
    EXPECT_TRUE(in<QLabel>(tab, "Text2")->font().bold());
    box->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_Backspace);
    key(Qt::Key_Tab);
    EXPECT_EQ(f.home.stored("object", "flex2").toString(), "");
    EXPECT_FALSE(in<QLabel>(tab, "Text2")->font().bold());

    // A long text is stored whole.
    const QString longText(6000, QLatin1Char('a'));
    box->setFocus(Qt::MouseFocusReason);
    box->setPlainText(longText);
    key(Qt::Key_Tab);
    EXPECT_EQ(f.home.stored("object", "flex2").toString(), longText);
}

TEST(FlexFields, ShowTheNumberInUseAndTheType)
{
    for (bool own : {false, true}) {
        PageFixture f;
        f.home.session.area("preferences").replace({{"use_number", own}, {"p_itm_obj", own}});
        f.home.session.area("labels").replace("type", "Kind");
        f.home.addObject(7, {{"type", "Lamp"}});
        f.home.add("comparable", {{"serialno", 7}, {"id_own", "A7"}});
        f.open();
        f.showTab(2);
        QWidget *tab = tabPage(f, 2);
        EXPECT_EQ(in<QLabel>(tab, "Text10")->text(), own ? "Item #:" : "Object ID:");
        EXPECT_EQ(in<QLineEdit>(tab, "Text5")->isVisible(), !own);
        EXPECT_EQ(in<QLineEdit>(tab, "Text20")->isVisible(), own);
        EXPECT_EQ(in<QLabel>(tab, "Text14")->text(), "Kind:");
        EXPECT_EQ(in<QPlainTextEdit>(tab, "txtFlexType")->toPlainText(), "Lamp");
        EXPECT_EQ(tabTextOf(f, 2), own ? "Item Flex Fields" : "Object Flex Fields");
        if (!own)
            continue;
        auto *number = in<QLineEdit>(tab, "Text20");
        EXPECT_EQ(number->maxLength(), 20);
        number->setFocus(Qt::MouseFocusReason);
        number->selectAll();
        keys("B9");
        in<QPlainTextEdit>(tab, "Edit1")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.home.stored("object", "id_own").toString(), "B9");
        EXPECT_EQ(f.home.stored("comparable", "id_own").toString(), "B9") << "its comparables follow";
    }
}

TEST(FlexFields, InMultiUserModeWaitForEdit)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1);
    f.open();
    f.showTab(2);
    QWidget *tab = tabPage(f, 2);
    for (const char *box : {"Edit1", "Edit8", "txtFlexType"})
        EXPECT_FALSE(in<QPlainTextEdit>(tab, box)->isEnabled()) << box << " before Edit";
    f.showTab(1);
    f.press("cmdEdit");
    f.showTab(2);
    EXPECT_TRUE(in<QPlainTextEdit>(tab, "Edit1")->isEnabled()) << "Edit holds the lock";
    in<QPlainTextEdit>(tab, "Edit1")->setFocus(Qt::MouseFocusReason);
    keys("under lock");
    f.showTab(1);
    f.press("cmdSave");
    EXPECT_EQ(f.home.stored("object", "flex1").toString(), "under lock");
    f.showTab(2);
    EXPECT_FALSE(in<QPlainTextEdit>(tab, "Edit1")->isEnabled()) << "Save ends it";
}

// ---------------------------------------------------------------- the zoom editor

TEST(ZoomEditor, OpensFromEveryDescriptiveBox)
{
    PageFixture f;
    f.home.addObject(1, {{"descriptio", "A bowl"}, {"flex3", "third"}, {"type", "Bowl"}});
    f.open();
    struct Opener {
        int tab;
        const char *box;
        const char *shows;
    };
    const Opener openers[] = {
        {1, "Xedtautotext9", "A bowl"}, {1, "Xedtautotext1", "Bowl"}, {2, "Edit3", "third"},
        {2, "txtFlexType", "Bowl"},     {5, "txtSetType", "Bowl"},    {4, "txtCompType", "Bowl"},
    };
    for (const Opener &o : openers) {
        SCOPED_TRACE(o.box);
        f.showTab(o.tab);
        auto *box = in<QPlainTextEdit>(tabPage(f, o.tab), o.box);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        const auto windows = zoomWindows();
        ASSERT_EQ(windows.size(), 1u);
        auto *zoom = in<QPlainTextEdit>(windows.front(), "edtField");
        EXPECT_EQ(zoom->toPlainText(), o.shows);
        QTest::mouseDClick(zoom->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(zoomWindows().size(), 1u) << "a double click inside the editor opens nothing";
        closeZoomWindows();
    }
    f.showTab(1);
}

TEST(ZoomEditor, KeepsWritingTheObjectItOpenedOn)
{
    PageFixture f;
    for (int n = 1; n <= 5; ++n)
        f.home.addObject(n, {{"descriptio", QStringLiteral("object %1").arg(n)}});
    f.open();
    f.press("cmdNext");
    f.press("cmdNext");
    ASSERT_EQ(f.currentId(), 3);
    QTest::mouseDClick(f.find<QPlainTextEdit>("Xedtautotext9")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(zoomWindows().size(), 1u);
    QWidget *zoom = zoomWindows().front();
    f.press("cmdLast");
    ASSERT_EQ(f.currentId(), 5);
    EXPECT_EQ(in<QPlainTextEdit>(zoom, "edtField")->toPlainText(), "object 3") << "it shows what it edits";

    QApplication::setActiveWindow(zoom);
    ASSERT_TRUE(QTest::qWaitForWindowActive(zoom, 5000));
    in<QPlainTextEdit>(zoom, "edtField")->setFocus(Qt::MouseFocusReason);
    key(Qt::Key_End, Qt::ControlModifier);
    keys(", typed later");
    click(in<QPushButton>(zoom, "cmdSave"));
    EXPECT_TRUE(zoomWindows().empty()) << "Save & Close closes it";
    EXPECT_EQ(f.home.stored("object", "descriptio", 3).toString(), "object 3, typed later");
    EXPECT_EQ(f.home.stored("object", "descriptio", 5).toString(), "object 5");
    EXPECT_EQ(f.find<QPlainTextEdit>("Xedtautotext9")->toPlainText(), "object 5") << "the page still shows object 5";
}

TEST(ZoomEditor, ShowsThePicturesOrTheirNotices)
{
    PageFixture f;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = f.home.path("front.png");
    ASSERT_TRUE(picture.save(file));
    f.home.addObject(1, {{"image1", file}, {"image1c", "Front view"}, {"image2", f.home.path("moved.png")}});
    f.open();
    QTest::mouseDClick(f.find<QPlainTextEdit>("Xedtautotext1")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(zoomWindows().size(), 1u);
    QWidget *zoom = zoomWindows().front();
    EXPECT_TRUE(in<QWidget>(zoom, "Image1")->isVisible());
    EXPECT_EQ(in<QWidget>(zoom, "Image1")->toolTip(), "Front view");
    EXPECT_FALSE(in<QLabel>(zoom, "lblMissing1")->isVisible());
    EXPECT_FALSE(in<QWidget>(zoom, "Image2")->isVisible()) << "a moved file shows the notice instead";
    EXPECT_TRUE(in<QLabel>(zoom, "lblMissing2")->isVisible());
    EXPECT_TRUE(in<QWidget>(zoom, "Image3")->isVisible()) << "an empty slot is an empty box";
    EXPECT_FALSE(in<QLabel>(zoom, "lblMissing3")->isVisible());
    EXPECT_EQ(f.home.session.var("_p2").toString(), f.home.path("moved.png"));
    closeZoomWindows();

    // A click opens the picture viewer on that picture; an empty slot opens it empty.
    QTest::mouseDClick(f.find<QPlainTextEdit>("Xedtautotext1")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    zoom = zoomWindows().front();
    for (const char *slot : {"Image1", "Image3"}) {
        click(in<QWidget>(zoom, slot));
        int viewers = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("showpict") && w->isVisible()) {
                ++viewers;
                w->close();
            }
        EXPECT_EQ(viewers, 1) << slot;
    }
    closeZoomWindows();
}

TEST(ZoomEditor, InMultiUserModeTypesOnlyAfterEdit)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1, {{"title", "Old"}});
    f.open();
    f.press("cmdEdit");
    QTest::mouseDClick(f.find<QPlainTextEdit>("Xedtautotext7")->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(zoomWindows().size(), 1u);
    QWidget *zoom = zoomWindows().front();
    auto *box = in<QPlainTextEdit>(zoom, "edtField");
    EXPECT_FALSE(box->isEnabled()) << "nothing can be typed before Edit";
    EXPECT_TRUE(in<QLabel>(zoom, "lblEdit")->isVisible());
    QApplication::setActiveWindow(zoom);
    ASSERT_TRUE(QTest::qWaitForWindowActive(zoom, 5000));
    click(in<QPushButton>(zoom, "cmdEdit"));
    EXPECT_EQ(focused(), box);
    key(Qt::Key_End, Qt::ControlModifier);
    keys(" master");
    key(Qt::Key_Escape); // presses Save & Close
    EXPECT_TRUE(zoomWindows().empty());
    EXPECT_EQ(f.home.stored("object", "title").toString(), "Old master");
    f.press("cmdSave");
}

// ---------------------------------------------------------------- set details

TEST(SetDetailsTab, TicksAddsItemsAndRollsUp)
{
    PageFixture f;
    f.home.addObject(1, {{"value", money("80")}, {"quantity", 1}, {"val1", money("5")}});
    f.open();
    f.showTab(5);
    QWidget *tab = tabPage(f, 5);
    EXPECT_FALSE(in<QPushButton>(tab, "cmdAddNewSet")->isEnabled()) << "not a set yet";
    EXPECT_FALSE(in<QLineEdit>(tab, "txtSetTitle")->isEnabled());
    tick(in<QCheckBox>(tab, "Check1"));
    EXPECT_TRUE(f.home.stored("object", "use_set").toBool());
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("0")) << "ticking: value 0 at once";
    EXPECT_EQ(f.home.stored("object", "quantity").toInt(), 1) << "the quantity waits for the roll-up";
    EXPECT_EQ(focused(), in<QLineEdit>(tab, "txtSetTitle"));
    keys("Tea service");

    for (const auto &[desc, each, quantity] : {std::tuple{"Cup", "12.50", "4"}, std::tuple{"Teapot", "1,200", "1"}}) {
        click(in<QPushButton>(tab, "cmdAddNewSet"));
        EXPECT_TRUE(in<QPushButton>(tab, "cmdSaveSet")->isVisible());
        EXPECT_FALSE(in<QPushButton>(tab, "cmdAddNewSet")->isVisible());
        keys(desc);
        key(Qt::Key_Tab);
        keys(each);
        key(Qt::Key_Tab);
        keys(quantity);
        key(Qt::Key_Tab);
        click(in<QPushButton>(tab, "cmdSaveSet"));
    }
    auto sets = Table::open(f.home.data("sample/objectset.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(sets->recordCount(), 2u);
    EXPECT_EQ(sets->value(1, "desc").toString(), "Cup");
    EXPECT_EQ(sets->value(1, "priceeach").toDecimal(), money("12.5"));
    EXPECT_EQ(sets->value(2, "quantity").toInt(), 1);
    EXPECT_EQ(sets->value(2, "settitle").toString(), "Tea service") << "every item carries the title";
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("1250"));
    EXPECT_EQ(f.home.stored("object", "quantity").toInt(), 5);
    EXPECT_EQ(f.home.stored("object", "val1").toDecimal(), money("5"));
    EXPECT_EQ(in<QLineEdit>(tab, "txtTotalValue")->text(), "1,250.00");
    EXPECT_EQ(in<QLineEdit>(tab, "txtTotalQty")->text(), "5");
    auto *grid = in<QTableView>(tab, "grdSet");
    EXPECT_EQ(grid->model()->index(0, 3).data().toString(), "50.00") << "the extended value";

    // Past the masks: a fifth digit of quantity is not taken.
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 2));
    grid->edit(grid->currentIndex());
    key(Qt::Key_A, Qt::ControlModifier);
    keys("12345");
    key(Qt::Key_Tab);
    EXPECT_EQ(sets->value(1, "quantity").toInt(), 1234);
    EXPECT_EQ(f.home.stored("object", "quantity").toInt(), 1235) << "a quantity cell left rolls up";

    f.showTab(1);
    EXPECT_TRUE(f.find<QLineEdit>("txtValue")->isReadOnly()) << "a set's value comes from its items";
    EXPECT_TRUE(f.find<QLabel>("lblSetNote")->isVisible());
}

TEST(SetDetailsTab, TheTitleTypedOnTheSecondItemIsShownOnReturn)
{
    PageFixture f;
    f.home.addObject(1, {{"use_set", true}});
    f.home.addObject(2);
    f.home.add("objectset", {{"serialno", 1}, {"desc", "Chair"}, {"settitle", "Pair"}});
    f.home.add("objectset", {{"serialno", 1}, {"desc", "Chair"}, {"settitle", "Pair"}});
    f.open();
    f.showTab(5);
    QWidget *tab = tabPage(f, 5);
    auto *grid = in<QTableView>(tab, "grdSet");
    auto *title = in<QLineEdit>(tab, "txtSetTitle");
    EXPECT_EQ(title->text(), "Pair");
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentIndex(grid->model()->index(1, 3));
    ASSERT_EQ(f.home.session.area("objectset").recno(), 2u);
    title->setFocus(Qt::MouseFocusReason);
    title->selectAll();
    keys("Pair of side chairs");
    key(Qt::Key_Tab);
    f.showTab(1);
    f.press("cmdNext");
    f.press("cmdFirst");
    f.showTab(5);
    EXPECT_EQ(title->text(), "Pair of side chairs");
}

TEST(SetDetailsTab, UntickingAsksBeforeItDeletesTheItems)
{
    PageFixture f;
    f.home.addObject(1, {{"use_set", true}, {"value", money("9")}, {"quantity", 3}});
    f.home.add("objectset", {{"serialno", 1}, {"quantity", 3}, {"priceeach", money("3")}});
    f.open();
    f.showTab(5);
    QWidget *tab = tabPage(f, 5);
    auto *check = in<QCheckBox>(tab, "Check1");
    f.home.messages.answer(common::Answer::No);
    tick(check);
    EXPECT_TRUE(check->isChecked()) << "No keeps the tick";
    EXPECT_EQ(in<QTableView>(tab, "grdSet")->model()->rowCount(), 1);
    EXPECT_EQ(f.home.messages.shown().back().title, "Change from a set to a non-set warning");
    f.home.messages.answer(common::Answer::Yes);
    tick(check);
    EXPECT_FALSE(f.home.stored("object", "use_set").toBool());
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("0"));
    EXPECT_EQ(f.home.stored("object", "quantity").toInt(), 0);
    EXPECT_EQ(in<QTableView>(tab, "grdSet")->model()->rowCount(), 0);
    EXPECT_EQ(in<QTableView>(tab, "grdSet")->model()->columnCount(), 4) << "the grid keeps its columns";
    EXPECT_FALSE(in<QPushButton>(tab, "cmdAddNewSet")->isEnabled());
    f.showTab(1);
    EXPECT_FALSE(f.find<QLineEdit>("txtQuantity")->isReadOnly());
}

TEST(SetDetailsTab, BrowsingInMultiUserModeShowsButNeverWrites)
{
    PageFixture f;
    f.home.session.multi = true;
    f.home.addObject(1, {{"use_set", true}, {"value", money("1")}, {"quantity", 1}});
    f.home.add("objectset", {{"serialno", 1}, {"quantity", 2}, {"priceeach", money("10")}});
    f.open();
    f.showTab(5);
    QWidget *tab = tabPage(f, 5);
    EXPECT_EQ(in<QLineEdit>(tab, "txtTotalValue")->text(), "20.00");
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("1")) << "no write without the edit's lock";
    EXPECT_FALSE(in<QCheckBox>(tab, "Check1")->isEnabled());
    f.showTab(1);
    f.press("cmdEdit");
    f.showTab(5);
    EXPECT_EQ(f.home.stored("object", "value").toDecimal(), money("20")) << "under the lock the roll-up writes";
    f.showTab(1);
    f.press("cmdSave");
}

// ---------------------------------------------------------------- comparables

TEST(ComparablesTab, AddsEditsAndCountsTheObjectsComparables)
{
    PageFixture f;
    f.home.addObject(1);
    f.home.addObject(2);
    f.home.add("comparable", {{"serialno", 2}, {"name", "theirs"}, {"order", 9}});
    f.home.session.area("object").goTop();
    f.open();
    f.showTab(4);
    QWidget *tab = tabPage(f, 4);
    EXPECT_EQ(tabTextOf(f, 4), "Comparables-0");
    for (const char *off : {"cmdEditComp", "cmddelcomp", "cmdCopyComparable", "cmdsavecomp"})
        EXPECT_FALSE(in<QPushButton>(tab, off)->isEnabled()) << off;
    EXPECT_FALSE(in<QPushButton>(tab, "cmdLibrary")->isEnabled()) << "the library is not there yet";
    EXPECT_FALSE(in<QLineEdit>(tab, "txtCompName")->isEnabled()) << "no comparable, no fields";

    click(in<QPushButton>(tab, "cmdnewcomp"));
    EXPECT_EQ(focused(), in<QLineEdit>(tab, "txtCompName"));
    EXPECT_TRUE(in<QPushButton>(tab, "cmdsavecomp")->isEnabled());
    EXPECT_FALSE(in<QPushButton>(tab, "cmdnewcomp")->isEnabled());
    auto *list = in<QTableView>(tab, "gridComp");
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "No Name Assigned");
    keys("Auction lot 12");
    key(Qt::Key_Tab);
    objtest::dropFiles(in<QWidget>(tab, "imgComp"), {f.home.path("notes.txt")});
    objtest::dropFiles(in<QWidget>(tab, "imgComp"), {f.home.path("scan.TIF")});
    click(in<QPushButton>(tab, "cmdsavecomp"));
    EXPECT_EQ(tabTextOf(f, 4), "Comparables-1");
    EXPECT_EQ(f.home.stored("comparable", "name", 2).toString(), "Auction lot 12");
    EXPECT_EQ(f.home.stored("comparable", "order", 2).toInt(), 1);
    EXPECT_EQ(f.home.stored("comparable", "serialno", 2).toInt(), 1);
    EXPECT_EQ(f.home.stored("comparable", "image", 2).toString(), f.home.path("scan.TIF")) << "TIF taken, text ignored";
    EXPECT_TRUE(in<QLabel>(tab, "lblCompMissing")->isVisible()) << "a stored path whose file is missing";
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Auction lot 12");
    EXPECT_EQ(list->model()->rowCount(), 1) << "only this object's";

    // Add Picture takes the picker's choice; Delete Picture empties it.
    f.home.session.area("comparable").go(2);
    click(in<QPushButton>(tab, "cmdEditComp"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString chosen = f.home.path("lot12.png");
    ASSERT_TRUE(picture.save(chosen));
    const auto before = images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &) { return chosen; });
    click(in<QPushButton>(tab, "cmdaddcomppic"));
    images::forms::setPictureChooser(before);
    EXPECT_EQ(f.home.stored("comparable", "image", 2).toString(), chosen);
    EXPECT_FALSE(in<QLabel>(tab, "lblCompMissing")->isVisible()) << "the file is there";
    // Without a picture, a click explains.
    click(in<QPushButton>(tab, "cmdDeleteCompPic"));
    EXPECT_EQ(f.home.stored("comparable", "image", 2).toString(), "");
    click(in<QWidget>(tab, "imgComp"));
    EXPECT_EQ(f.home.messages.shown().back().text,
              "Sorry Pat Quill, There is no image to preview.  Add an image first.");
    click(in<QPushButton>(tab, "cmdsavecomp"));

    auto yes = whenShown("delconfirmcomparable", [](QWidget *d) {
        QTest::mouseClick(objtest::child<QPushButton>(d, "cmdYes"), Qt::LeftButton);
    });
    click(in<QPushButton>(tab, "cmddelcomp"));
    EXPECT_TRUE(yes->shown);
    EXPECT_EQ(tabTextOf(f, 4), "Comparables-0");
    auto t = Table::open(f.home.data("sample/comparable.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(t->isDeleted(2));
    EXPECT_FALSE(t->isDeleted(1)) << "another object's comparable stays";
}

TEST(ComparablesTab, CopiesToTheObjectHighlightedInTheList)
{
    PageFixture f;
    f.home.addObject(1, {{"type", "Bowl"}});
    f.home.addObject(2, {{"type", "Vase"}});
    f.home.add("comparable", {{"serialno", 1}, {"id", 1}, {"name", "Lot 7"}, {"order", 4}, {"print", false}, {"image", "/p/x.jpg"}});
    f.home.session.area("object").goTop();
    f.open();
    f.showTab(4);
    QWidget *tab = tabPage(f, 4);
    EXPECT_EQ(tabTextOf(f, 4), "Comparables-1");
    for (int target : {1, 2}) {
        SCOPED_TRACE(target);
        auto copied = whenShown("objectlist3", [target](QWidget *d) {
            auto *list = objtest::child<QTableView>(d, "grdObjects");
            list->setCurrentIndex(list->model()->index(target - 1, 0));
            QTest::mouseClick(objtest::child<QPushButton>(d, "cmdCopy"), Qt::LeftButton);
        });
        click(in<QPushButton>(tab, "cmdCopyComparable"));
        EXPECT_TRUE(copied->shown);
        EXPECT_FALSE(copied->forced);
        EXPECT_EQ(f.currentId(), target) << "the workspace shows the object highlighted last";
    }
    auto t = Table::open(f.home.data("sample/comparable.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(t->recordCount(), 3u);
    EXPECT_EQ(t->value(2, "serialno").toInt(), 1) << "a second comparable of the same object";
    EXPECT_EQ(t->value(2, "order").toInt(), 5);
    EXPECT_EQ(t->value(3, "serialno").toInt(), 2);
    EXPECT_EQ(t->value(3, "order").toInt(), 1);
    EXPECT_EQ(t->value(3, "image").toString(), "/p/x.jpg");
    EXPECT_FALSE(t->value(3, "print").toBool());
    EXPECT_EQ(tabTextOf(f, 4), "Comparables-1") << "object 2 has its copy";
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList({"Copy complete.....", "Copy complete....."}));
}

} // namespace
