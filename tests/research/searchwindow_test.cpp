// The object search as a user reaches it: the real main window with the
// workspace, the objects page's Search button, the window worked with the
// keys sent to whatever has the focus and the mouse, and the result read from
// where the objects page stands afterwards and from the search log.

#include "windowhelpers.h"

#include "common/tools.h"
#include "research/forms/researchtools.h"
#include "research/searchlog.h"
#include "shell/helpers/forms/helperstools.h"
#include "store/rows.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/forms/objectspage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using platform::dbf::Cursor;
using platform::dbf::Date;

namespace {

using researchtest::child;

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A click where a check box takes it.
void tick(QCheckBox *box)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void press(QWidget &root, const char *name)
{
    auto *b = child<QPushButton>(root, name);
    ASSERT_TRUE(b && b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Picks an entry of the drop-down list that has the focus as a user does
// with the keys: Alt+Down opens it, the arrows go to the entry, Enter takes it.
void typeChoice(const QString &entry)
{
    auto *box = qobject_cast<QComboBox *>(formtest::focused());
    ASSERT_NE(box, nullptr) << "the focus is not in a list";
    const int at = box->findText(entry);
    ASSERT_GE(at, 0) << entry.toStdString() << " is not listed";
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < at; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(box->currentText(), entry);
}

QString today()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy"))
        format.replace(QRegularExpression("y+"), "yyyy");
    return QLocale().toString(QDate(2024, 3, 7), format);
}

class ObjectSearch : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        Cursor &object = home.session.area("object");
        for (object.goTop(); !object.eof(); object.skip())
            object.deleteRow();
        struct Made {
            int id;
            const char *maker, *descriptio;
        };
        for (const Made &m : {Made{1, "Tiffany", "Oak table"}, Made{2, "Gorham", "Silver tray"},
                              Made{3, "Tiffany", "Lamp"}, Made{4, "Tiffany", "Vase"}, Made{5, "Tiffany", "Box"}})
            object.append({{"id", m.id}, {"serialno", 100 + m.id}, {"app_id", "sample"}, {"maker", m.maker},
                           {"descriptio", m.descriptio}});
        object.goTop();
        home.session.setVar("_appraisername", "Pat Quill");
        shell::helpers::forms::registerTools(home.session);
        research::forms::registerResearchTools(store::rows(home.session), home.places, &window());
        workspace::objects::forms::registerObjectsPage();
        // The workspace again, now with the objects page and its Search button's tool.
        window().closeWindows(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window().openWorkspace();
        home.messages.clear();
    }

    workspace::forms::AppraisalWindow *workspaceWindow()
    {
        for (QWidget *w : QApplication::allWidgets())
            if (w->objectName() == "frmAppraisal")
                return qobject_cast<workspace::forms::AppraisalWindow *>(w);
        return nullptr;
    }

    // The Search button of the objects page, pressed; `act` works the window.
    void search(std::function<void(QWidget &)> act)
    {
        auto *ws = workspaceWindow();
        ASSERT_NE(ws, nullptr);
        QWidget *page = ws->page("Object");
        ASSERT_NE(page, nullptr);
        ws->tabs()->setCurrentWidget(page);
        researchtest::answer("objectsearch", std::move(act));
        auto *b = page->findChild<QPushButton *>("cmdSearch");
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << common::hasTool("objectsearch") << " visible " << b->isVisible();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    int currentSerial() { return int(home.session.area("object").value("serialno").toInt()); }
    platform::dbf::Table &log() { return home.session.area(research::kSearchLog).table(); }
};

TEST_F(ObjectSearch, OpensOnAllTextFieldsAndEachFieldSetsItsRowUp)
{
    bool ran = false;
    search([&](QWidget &w) {
        ran = true;
        auto *field = child<QComboBox>(w, "Combo1");
        auto *op = child<QComboBox>(w, "Combo5");
        auto *value = child<QLineEdit>(w, "Text1");
        auto *check1 = child<QCheckBox>(w, "Check1");
        EXPECT_EQ(field->currentText(), "All Text Fields");
        EXPECT_EQ(items(op), QStringList{"Contains"});
        EXPECT_FALSE(check1->isEnabled()) << "All Text Fields stands alone";
        EXPECT_EQ(formtest::focused(), field);

        typeChoice("Maker");
        EXPECT_TRUE(check1->isEnabled());
        EXPECT_EQ(formtest::focused(), op) << "a picked field moves on to its operator";

        field->setFocus();
        typeChoice("Value Date");
        EXPECT_EQ(value->text(), today());
        EXPECT_EQ(items(op), (QStringList{"=", "<>", ">", "<"}));
        EXPECT_EQ(op->currentText(), "=");
        auto *calendar = child<QPushButton>(w, "cmdCalendar");
        EXPECT_TRUE(calendar->isVisibleTo(&w));
        // The calendar closed with Escape keeps the date.
        formtest::whenShown("frmCal", [](QWidget &) { formtest::key(Qt::Key_Escape); });
        QTest::mouseClick(calendar, Qt::LeftButton);
        EXPECT_EQ(value->text(), today());
        // The search window is the active one again once the calendar has gone.
        QApplication::setActiveWindow(&w);

        field->setFocus();
        typeChoice("All Text Fields");
        EXPECT_FALSE(check1->isEnabled()) << "picking All Text Fields again takes the second row away";
        EXPECT_FALSE(calendar->isVisibleTo(&w));
        EXPECT_TRUE(value->text().isEmpty());
        press(w, "cmdClose");
    });
    EXPECT_TRUE(ran);
}

TEST_F(ObjectSearch, ACaptionBeforeAllTextFieldsIsWhereRowOneStarts)
{
    home.session.area("labels").goTop();
    home.session.area("labels").replace("maker", "Age");
    search([&](QWidget &w) {
        EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "Age");
        EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isEnabled());
        press(w, "cmdClose");
    });
}

TEST_F(ObjectSearch, AllTextFieldsGoesFromEveryListWhileASecondRowIsInUse)
{
    search([&](QWidget &w) {
        auto *field = child<QComboBox>(w, "Combo1");
        typeChoice("Maker");
        auto lists = {child<QComboBox>(w, "Combo1"), child<QComboBox>(w, "Combo4"), child<QComboBox>(w, "Combo7"),
                      child<QComboBox>(w, "Combo2")};
        auto listed = [&] {
            int n = 0;
            for (QComboBox *c : lists)
                n += items(c).contains("All Text Fields");
            return n;
        };
        EXPECT_EQ(listed(), 4);
        tick(child<QCheckBox>(w, "Check1"));
        EXPECT_EQ(listed(), 0) << "row 2 in use";
        EXPECT_EQ(child<QComboBox>(w, "Combo4")->currentText(), items(child<QComboBox>(w, "Combo4")).first());
        EXPECT_EQ(formtest::focused(), child<QComboBox>(w, "Combo8"));
        tick(child<QCheckBox>(w, "Check2"));
        tick(child<QCheckBox>(w, "Check2"));
        EXPECT_EQ(listed(), 0) << "ticking row 3 leaves row 2 in use";
        tick(child<QCheckBox>(w, "Check1"));
        EXPECT_EQ(listed(), 4) << "row 1 alone again";
        EXPECT_EQ(field->currentText(), "Maker");
        press(w, "cmdClose");
    });
}

TEST_F(ObjectSearch, TickingRowThreeOfFourSearchesWithTwo)
{
    search([&](QWidget &w) {
        typeChoice("Maker");
        formtest::key(Qt::Key_Tab);
        QTest::keyClicks(formtest::focused(), "tiffany");
        tick(child<QCheckBox>(w, "Check1"));
        tick(child<QCheckBox>(w, "Check2"));
        tick(child<QCheckBox>(w, "Check3"));
        EXPECT_FALSE(child<QCheckBox>(w, "Check3")->isChecked());
        tick(child<QCheckBox>(w, "Check2"));
        EXPECT_TRUE(child<QCheckBox>(w, "Check3")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(w, "Check3")->isEnabled());
        EXPECT_FALSE(child<QComboBox>(w, "Combo2")->isEnabled());
        // Row 2: OR, and a description holding "tray".
        auto *join = child<QComboBox>(w, "Combo3");
        join->setFocus();
        typeChoice("OR");
        EXPECT_EQ(formtest::focused(), child<QComboBox>(w, "Combo4"));
        typeChoice("Description");
        formtest::key(Qt::Key_Tab);
        QTest::keyClicks(formtest::focused(), "tray");
        press(w, "cmdSearch");
        EXPECT_EQ(w.windowTitle(), "Search Results");
        EXPECT_EQ(child<QTableView>(w, "Grid1")->model()->rowCount(), 5);
        press(w, "cmdClose");
    });
    const uint32_t last = log().recordCount();
    ASSERT_GT(last, 0u);
    EXPECT_EQ(log().value(last, "query").toString().trimmed(), "Query 2");
    EXPECT_EQ(log().value(last, "subquery").toString().trimmed(), "Subcase 1");
    EXPECT_EQ(log().value(last, "sql").toString().count(" OR "), 1);
    EXPECT_EQ(log().value(last, "var3").toString(), "C");
}

TEST_F(ObjectSearch, NothingFoundSaysSoForThreeSecondsAndStartsOver)
{
    search([&](QWidget &w) {
        typeChoice("Maker");
        formtest::key(Qt::Key_Tab);
        QTest::keyClicks(formtest::focused(), "nobody");
        press(w, "cmdSearch");
        ASSERT_EQ(home.messages.shown().size(), 1u);
        const common::Message &m = home.messages.shown().front();
        EXPECT_EQ(m.title, "No Search Results");
        EXPECT_EQ(m.text, "No results match the search, please try again");
        EXPECT_EQ(m.timeoutMs, 3000);
        EXPECT_EQ(m.kind, common::Kind::Warning);
        EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "All Text Fields") << "every criterion reset";
        EXPECT_TRUE(child<QLineEdit>(w, "Text1")->text().isEmpty());
        EXPECT_FALSE(child<QPushButton>(w, "cmdSQL")->isVisibleTo(&w));
        EXPECT_FALSE(child<QWidget>(w, "pnlResults")->isVisibleTo(&w));
        EXPECT_EQ(formtest::focused(), child<QComboBox>(w, "Combo1"));
        press(w, "cmdClose");
    });
    EXPECT_EQ(currentSerial(), 101) << "nothing handed back: the first object";
}

TEST_F(ObjectSearch, TheResultUnderTheListPointerIsHandedBack)
{
    home.session.area("object").goBottom();
    search([&](QWidget &w) {
        const int compact = w.height();
        EXPECT_GE(compact, 130);
        typeChoice("Maker");
        formtest::key(Qt::Key_Tab);
        QTest::keyClicks(formtest::focused(), "  TIFFANY ");
        press(w, "cmdSearch");
        EXPECT_GE(w.height(), 725);
        EXPECT_TRUE(child<QPushButton>(w, "cmdSQL")->isVisibleTo(&w));
        auto *grid = child<QTableView>(w, "Grid1");
        ASSERT_EQ(grid->model()->rowCount(), 4);
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtdescriptio")->toPlainText(), "Oak table");
        const QRect third = grid->visualRect(grid->model()->index(2, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtdescriptio")->toPlainText(), "Vase");
        EXPECT_EQ(child<QLineEdit>(w, "txtId")->text(), "4");
        // The statement, read-only, over the search window.
        formtest::whenShown("objectarchive_sql", [](QWidget &s) {
            auto *text = s.findChild<QPlainTextEdit *>("Edit1");
            EXPECT_TRUE(text->isReadOnly());
            EXPECT_TRUE(text->toPlainText().contains("AT(\"TIFFANY\", UPPER(maker)) > 0"));
            formtest::key(Qt::Key_Escape);
        });
        press(w, "cmdSQL");
        QApplication::setActiveWindow(&w);
        // A result without a picture: the message, never the viewer.
        QTest::mouseClick(child<QWidget>(w, "Image1"), Qt::LeftButton);
        ASSERT_FALSE(home.messages.shown().empty());
        EXPECT_EQ(home.messages.shown().back().title, "No image to view");
        EXPECT_EQ(home.messages.shown().back().text,
                  "Sorry Pat Quill, There is no image to preview.  Add an image first.");
        formtest::key(Qt::Key_Escape);
    });
    EXPECT_EQ(currentSerial(), 104) << "the third result";
    EXPECT_FALSE(home.session.hasVar("_sn")) << "the page releases it";
}

TEST_F(ObjectSearch, StartOverThenCloseHandsBackNothing)
{
    home.session.area("object").goBottom();
    search([&](QWidget &w) {
        press(w, "cmdSearch"); // All Text Fields with nothing typed finds nothing
        ASSERT_EQ(home.messages.shown().size(), 1u);
        typeChoice("Maker");
        formtest::key(Qt::Key_Tab);
        QTest::keyClicks(formtest::focused(), "tiffany");
        press(w, "cmdSearch");
        const int expanded = w.height();
        press(w, "Command1");
        EXPECT_LT(w.height(), expanded);
        EXPECT_EQ(w.windowTitle(), "Search for Objects in the Object Database");
        EXPECT_EQ(child<QTableView>(w, "Grid1")->model()->rowCount(), 0);
        press(w, "cmdClose");
    });
    EXPECT_EQ(currentSerial(), 101);
    EXPECT_EQ(log().recordCount(), 2u) << "both searches logged, the one that found nothing too";
}

} // namespace
