// The research database as a user reaches it: the Research menu of the real
// main window, the question answered, the window worked with the mouse and
// the keys, and the appraisal the program comes back to afterwards; the copy
// read back from the target appraisal's table on disk.

#include "pagefixture.h"
#include "windowhelpers.h"

#include "binding/forms/picturebox.h"
#include "common/tools.h"
#include "platform/dbf/table.h"
#include "research/building.h"
#include "research/forms/researchtools.h"
#include "research/forms/researchwindow.h"
#include "shell/helpers/forms/helperstools.h"
#include "store/rows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
using Row = std::vector<std::pair<std::string, Value>>;

namespace {

const QStringList kResearchMenu = {"Research", "Open Object Research Database"};

using researchtest::child;

void click(QWidget &root, const char *name)
{
    auto *b = child<QPushButton>(root, name);
    ASSERT_TRUE(b && b->isEnabled() && b->isVisibleTo(&root)) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

class ResearchWindowTest : public ::testing::Test, public formtest::MainWindowHome {
protected:
    void SetUp() override
    {
        home.session.setVar("_appraisername", "Pat Quill");
        shell::helpers::forms::registerTools(home.session);
        research::forms::registerResearchTools(store::rows(home.session), home.places, &window());
    }

    void addRows(const QString &appraisal, const char *table, const std::vector<Row> &rows)
    {
        home.session.closeAll();
        auto t = Table::open(home.data(appraisal + '/' + table + ".dbf"), OpenMode::Exclusive);
        for (const Row &r : rows)
            t->append(r);
        reopen();
    }
    void include(const QStringList &names)
    {
        home.session.closeAll();
        {
            auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::Exclusive);
            for (uint32_t r = 1; r <= db->recordCount(); ++r)
                db->setValue(r, "include", names.contains(db->value(r, "database").toString().trimmed()));
        }
        reopen();
    }
    // The research window opened from the menu; `act` works it and closes it.
    void openResearch(std::function<void(QWidget &)> act)
    {
        home.messages.answer(common::Answer::Yes);
        researchtest::answer("frmObjectResearch", std::move(act));
        choose(kResearchMenu);
    }
    Cursor &research() { return home.session.area(research::kObjectArchive); }
    QTabWidget *tabs(QWidget &w) { return child<QTabWidget>(w, "pgfResearch"); }
    QStringList listed(QWidget &w, const char *grid)
    {
        QStringList out;
        auto *view = child<QTableView>(w, grid);
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 0).data().toString() + '/' + view->model()->index(r, 1).data().toString();
        return out;
    }
    void pickRow(QWidget &w, const char *grid, int row)
    {
        auto *view = child<QTableView>(w, grid);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    }
};

TEST_F(ResearchWindowTest, NoChangesNothingAndAfterTheWindowTheLastAppraisalComesBack)
{
    addAppraisal("Ann");
    include({"Ann"});
    {
        home.session.closeAll();
        auto company = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::Exclusive);
        company->setValue(1, "lastdb", "Ann");
    }
    reopen();
    home.messages.answer(common::Answer::No);
    choose(kResearchMenu);
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "Research Database");
    EXPECT_EQ(home.messages.shown()[0].text,
              "This program will build a view of all objects, comparables,\n"
              "and set details for all appraisals every created where the Include \n"
              "this appraisal in Research database is checked on the appraisal setup tab. \n\n"
              "This may take a few minutes.  Do you want to continue?");
    EXPECT_EQ(home.session.global, "sample") << "No changes nothing";
    EXPECT_TRUE(workspaceShown());

    bool shown = false;
    openResearch([&](QWidget &w) {
        shown = true;
        EXPECT_FALSE(workspaceShown()) << "the workspace is closed while the research window is up";
        EXPECT_EQ(w.windowTitle(), "Object Research Database");
        click(w, "cmdClose");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(home.session.global, "Ann") << "single-user: the last appraisal";
    EXPECT_TRUE(home.session.isOpen("object"));
    EXPECT_FALSE(home.session.isOpen(research::kObjectArchive)) << "the research tables went with the window";
    EXPECT_TRUE(workspaceShown());

    testsupport::setMultiUser(home, true);
    reopen();
    openResearch([&](QWidget &w) { click(w, "cmdClose"); });
    EXPECT_EQ(home.session.global, "Sample") << "multi-user: the sample";
    testsupport::setMultiUser(home, false);
}

TEST_F(ResearchWindowTest, AnEmptyResearchDatabaseOnlySaysWhereItIs)
{
    include({});
    openResearch([&](QWidget &w) {
        EXPECT_EQ(tabs(w)->tabText(3), "Comparables-0");
        EXPECT_EQ(child<QLineEdit>(w, "txtNoOfObjects")->text(), "0");
        home.messages.clear();
        click(w, "cmdNext");
        click(w, "cmdPrevious");
        click(w, "cmdFirst");
        click(w, "cmdLast");
        EXPECT_EQ(shown(), (QStringList{"You are on the last object...", "You are on the first object"}));
    });
}

TEST_F(ResearchWindowTest, EachObjectShowsItsOwnPicturesSetLinesAndNumberOrder)
{
    addAppraisal("Ann");
    QDir().mkpath(home.path("Pictures"));
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files << home.path(QStringLiteral("Pictures/p%1.png").arg(i));
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        if (i != 4)
            ASSERT_TRUE(image.save(files.back())); // the fourth is missing
    }
    Row first = {{"id", 1}, {"serialno", 1}, {"type", "Tea set"}, {"use_set", true}};
    for (int i = 1; i <= 6; ++i)
        first.emplace_back("image" + std::to_string(i), files[i - 1]);
    std::vector<Row> objects = {first};
    std::vector<Row> lines = {{{"serialno", 1}, {"desc", "Cup"}, {"quantity", 2}, {"priceeach", Decimal::currency(100000)},
                               {"settitle", "Tea service"}}};
    for (int n = 10; n <= 19; ++n) {
        objects.push_back({{"id", n}, {"serialno", n}, {"type", "Other"}});
        lines.push_back({{"serialno", n}, {"desc", "Other line"}, {"quantity", 5}, {"priceeach", Decimal::currency(10000)}});
    }
    addRows("Ann", "object", objects);
    addRows("Ann", "objectset", lines);
    include({"Ann"});
    openResearch([&](QWidget &w) {
        EXPECT_EQ(child<QLineEdit>(w, "txtNoOfObjects")->text(), "11");
        EXPECT_EQ(tabs(w)->tabText(4), "Set Details - Yes");
        tabs(w)->setCurrentIndex(2);
        for (int i = 1; i <= 6; ++i) {
            auto *box = w.findChild<images::forms::PictureBox *>(QStringLiteral("imgPicture%1").arg(i));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->hasPicture(), i != 4) << "picture " << i;
        }
        // Tab 5: only object 1's lines, though serial 1 begins 10 to 19 too.
        tabs(w)->setCurrentIndex(4);
        EXPECT_FALSE(child<QWidget>(w, "grpCommands")->isVisible());
        EXPECT_EQ(child<QTableView>(w, "grdSetDetails")->model()->rowCount(), 1);
        EXPECT_EQ(child<QLineEdit>(w, "txtSumQty")->text(), "2");
        EXPECT_EQ(child<QLineEdit>(w, "txtSumPrice")->text(), "20.00");
        EXPECT_EQ(child<QLineEdit>(w, "txtSetTitle")->text(), "Tea service");
        tabs(w)->setCurrentIndex(0);
        EXPECT_TRUE(child<QWidget>(w, "grpCommands")->isVisible());
        // A new number moves the object to its place in the list.
        EXPECT_EQ(listed(w, "grdObjects").first(), "Ann/1");
        auto *id = child<QLineEdit>(w, "txtId");
        id->setFocus();
        id->selectAll();
        QTest::keyClicks(id, "15");
        child<QLineEdit>(w, "txtIdOwn")->setFocus();
        EXPECT_EQ(listed(w, "grdObjects").mid(5, 2), (QStringList{"Ann/15", "Ann/15"}));
        EXPECT_EQ(research().value("id").toInt(), 15);
        EXPECT_EQ(research().text("type").trimmed(), "Tea set") << "still the current object";
    });
}

TEST_F(ResearchWindowTest, HistoryListsTheObjectWhereverItWasAppraised)
{
    const char *guid = "{11111111-2222-3333-4444-555555555555}";
    for (const char *name : {"Cy", "Ann", "Bob"}) {
        addAppraisal(name);
        addRows(name, "object", {{{"id", 1}, {"serialno", 1}, {"guid", guid}, {"type", QString(name) + " chair"}},
                                 {{"id", 2}, {"serialno", 2}, {"type", QString(name) + " stool"}}});
    }
    include({"Ann", "Bob", "Cy"});
    openResearch([&](QWidget &w) {
        pickRow(w, "grdObjects", 4); // Cy's chair
        ASSERT_EQ(research().text("type").trimmed(), "Cy chair");
        tabs(w)->setCurrentIndex(5);
        EXPECT_EQ(listed(w, "gridobjhist"), (QStringList{"Ann/Ann chair", "Bob/Bob chair", "Cy/Cy chair"}));
        EXPECT_EQ(research().text("type").trimmed(), "Ann chair") << "the first by name";
        pickRow(w, "gridobjhist", 1);
        tabs(w)->setCurrentIndex(0);
        EXPECT_EQ(research().text("type").trimmed(), "Bob chair") << "the chosen one stays";
        EXPECT_EQ(child<QTableView>(w, "grdObjects")->model()->rowCount(), 6);
        click(w, "cmdNext"); // Bob stool: no identifier
        tabs(w)->setCurrentIndex(5);
        EXPECT_EQ(listed(w, "gridobjhist"), QStringList{"Bob/Bob stool"});
        tabs(w)->setCurrentIndex(0);
    });
}

TEST_F(ResearchWindowTest, ACopyTakesWhatWasTypedAndARebuildForgetsIt)
{
    addAppraisal("Ann");
    addAppraisal("Target");
    addRows("Ann", "object", {{{"id", 1}, {"serialno", 1}, {"descriptio", "Walnut desk"}}});
    include({"Ann"});
    openResearch([&](QWidget &w) {
        auto *desc = child<QPlainTextEdit>(w, "txtdescriptio");
        desc->setFocus();
        desc->selectAll();
        QTest::keyClicks(desc, "Walnut desk, restored");
        formtest::whenShown("copytoappraisal", [&](QWidget &c) {
            auto *go = child<QPushButton>(c, "cmdContinue");
            EXPECT_FALSE(go->isEnabled()) << "nothing chosen yet";
            auto *list = child<QComboBox>(c, "cboAppraisal");
            list->setCurrentIndex(list->findText("Target"));
            ASSERT_TRUE(go->isEnabled());
            QTest::mouseClick(go, Qt::LeftButton);
        });
        click(w, "cmdCopy");
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(shown().back(), "Object copied to Target Appraisal");
        EXPECT_EQ(research().text("descriptio"), "Walnut desk, restored") << "the research row is as typed";
    });
    {
        auto target = Table::open(home.data("Target/object.dbf"), OpenMode::ReadOnly);
        ASSERT_EQ(target->recordCount(), 1u);
        EXPECT_EQ(target->value(1, "descriptio").toString(), "Walnut desk, restored");
    }
    auto ann = Table::open(home.data("Ann/object.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(ann->value(1, "descriptio").toString(), "Walnut desk") << "the appraisal itself is untouched";
    ann->close();
    openResearch([&](QWidget &w) {
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtdescriptio")->toPlainText(), "Walnut desk") << "gone after a rebuild";
    });
}

TEST_F(ResearchWindowTest, ACopyThatFailsIsReportedAndTheCopyWindowStays)
{
    addAppraisal("Ann");
    addAppraisal("Target");
    addAppraisal("Gone");
    addRows("Ann", "object", {{{"id", 1}, {"serialno", 1}, {"descriptio", "Walnut desk"}}});
    include({"Ann"});
    home.session.closeAll();
    ASSERT_TRUE(QDir(home.data("Gone")).removeRecursively()); // listed in the catalogue, its folder gone
    reopen();
    openResearch([&](QWidget &w) {
        formtest::whenShown("copytoappraisal", [&](QWidget &c) {
            auto *list = child<QComboBox>(c, "cboAppraisal");
            list->setCurrentIndex(list->findText("Gone"));
            home.messages.clear();
            click(c, "cmdContinue");
            EXPECT_TRUE(c.isVisible()) << "the window stays for another choice";
            EXPECT_FALSE(shown().contains("Object copied to Gone Appraisal"));
            ASSERT_EQ(failures.size(), 1u) << "the failure goes to the error handler";
            EXPECT_TRUE(failures[0].message.contains("Gone")) << failures[0].message.toStdString();
            list->setCurrentIndex(list->findText("Target"));
            click(c, "cmdContinue");
        });
        click(w, "cmdCopy");
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(shown().back(), "Object copied to Target Appraisal");
    });
    auto target = Table::open(home.data("Target/object.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(target->recordCount(), 1u);
    EXPECT_FALSE(QDir(home.data("Gone")).exists()) << "no folder made for the failed copy";
}

TEST_F(ResearchWindowTest, TheZoomAndTheLinksOfAnObjectWithoutPictures)
{
    addAppraisal("Ann");
    addRows("Ann", "object", {{{"id", 1}, {"serialno", 1}, {"maker", "Herter"}}});
    include({"Ann"});
    openResearch([&](QWidget &w) {
        tabs(w)->setCurrentIndex(2);
        formtest::whenShown("imagelinks_archive", [&](QWidget &l) {
            for (int i = 1; i <= 6; ++i)
                EXPECT_TRUE(child<QLineEdit>(l, QStringLiteral("txtImage%1").arg(i).toLatin1().constData())->text().isEmpty());
            formtest::key(Qt::Key_Escape);
        });
        click(w, "cmdViewLinks");
        QApplication::setActiveWindow(&w);
        tabs(w)->setCurrentIndex(0);
        formtest::whenShown("editobjectarchivefield", [&](QWidget &z) {
            for (int i = 1; i <= 3; ++i)
                EXPECT_FALSE(child<images::forms::PictureBox>(z, QStringLiteral("Image%1").arg(i).toLatin1().constData())
                                 ->hasPicture());
            auto *box = child<QPlainTextEdit>(z, "edtField");
            EXPECT_EQ(box->toPlainText(), "Herter");
            EXPECT_FALSE(box->isReadOnly());
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(box, " Brothers");
            // The word selected and offered to the list: the description's, though the maker is shown.
            for (int i = 0; i < 8; ++i)
                QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
            home.messages.clear();
            QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
            EXPECT_EQ(shown(), QStringList{"Selected text added"});
            click(z, "cmdClose");
        });
        auto *maker = child<QPlainTextEdit>(w, "txtmaker");
        QTest::mouseDClick(maker->viewport(), Qt::LeftButton);
        QApplication::setActiveWindow(&w);
        EXPECT_EQ(research().text("maker"), "Herter Brothers");
        EXPECT_EQ(maker->toPlainText(), "Herter Brothers");
    });
    home.session.closeAll();
    auto phrases = Table::open(home.data("sharedfiles/stdtext.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(phrases->recordCount(), 1u);
    EXPECT_EQ(phrases->value(1, "ctxtcode").toString().trimmed(), "DES");
    EXPECT_EQ(phrases->value(1, "ctxttext").toString().trimmed(), "Brothers");
}

TEST_F(ResearchWindowTest, APictureDroppedOnAComparableGoesIntoTheResearchCopyOnly)
{
    addAppraisal("Ann");
    addRows("Ann", "object", {{{"id", 1}, {"serialno", 1}}});
    addRows("Ann", "comparable", {{{"serialno", 1}, {"name", "Auction"}}});
    include({"Ann"});
    QDir().mkpath(home.path("Pictures"));
    const QString picture = home.path("Pictures/Comp.PNG");
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString text = home.path("Pictures/notes.txt");
    QFile(text).open(QIODevice::WriteOnly);
    openResearch([&](QWidget &w) {
        EXPECT_EQ(tabs(w)->tabText(3), "Comparables-1");
        // No picture yet: the message, not the viewer.
        tabs(w)->setCurrentIndex(3);
        auto *box = child<images::forms::PictureBox>(w, "imgComparable");
        home.messages.clear();
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(home.messages.shown().size(), 1u);
        EXPECT_EQ(home.messages.shown()[0].title, "No image to view");
        objtest::dropFiles(box, {text});
        EXPECT_TRUE(home.session.area(research::kCompArchive).text("image").trimmed().isEmpty()) << "not a picture";
        objtest::dropFiles(box, {picture});
        EXPECT_EQ(home.session.area(research::kCompArchive).text("image").trimmed(), picture);
        EXPECT_TRUE(box->hasPicture());
        EXPECT_EQ(child<QLineEdit>(w, "txtCompImage")->text(), picture);
        tabs(w)->setCurrentIndex(0);
    });
    auto comps = Table::open(home.data("Ann/comparable.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(comps->value(1, "image").toString().trimmed().isEmpty()) << "the appraisal's comparable is untouched";
}

TEST_F(ResearchWindowTest, TheZoomOnlyShowsInMultiUserMode)
{
    addAppraisal("Ann");
    addRows("Ann", "object", {{{"id", 1}, {"serialno", 1}, {"maker", "Herter"}}});
    include({"Ann"});
    home.session.multi = true;
    openResearch([&](QWidget &w) {
        formtest::whenShown("editobjectarchivefield", [&](QWidget &z) {
            EXPECT_TRUE(child<QPlainTextEdit>(z, "edtField")->isReadOnly());
            formtest::key(Qt::Key_Escape);
        });
        QTest::mouseDClick(child<QPlainTextEdit>(w, "txtmaker")->viewport(), Qt::LeftButton);
        QApplication::setActiveWindow(&w);
    });
    home.session.multi = false;
}

TEST_F(ResearchWindowTest, TheWordSearchAndTheBrowseListOpenByNameWhileTheResearchDatabaseIsOpen)
{
    addAppraisal("Ann");
    addRows("Ann", "object",
            {{{"id", 1}, {"serialno", 1}, {"type", "Teapot"}, {"descriptio", "Coin silver teapot"}},
             {{"id", 2}, {"serialno", 2}, {"type", "Chair"}, {"descriptio", "Oak side chair"}}});
    include({"Ann"});
    openResearch([&](QWidget &w) {
        bool searched = false;
        formtest::whenShown("searcharchive", [&](QWidget &s) {
            searched = true;
            EXPECT_EQ(s.windowTitle(), "Search for Objects by word or phrase");
            auto *text = child<QLineEdit>(s, "txtSearch");
            EXPECT_EQ(text->maxLength(), 50);
            home.messages.clear();
            QTest::keyClicks(text, "origin only");
            QTest::keyClick(text, Qt::Key_Return);
            EXPECT_EQ(shown(), QStringList{"No Matches Found........"});
            EXPECT_FALSE(child<QWidget>(s, "fraResults")->isVisible());
            text->clear();
            QTest::keyClicks(text, "SILVER");
            QTest::keyClick(text, Qt::Key_Return);
            EXPECT_TRUE(child<QWidget>(s, "fraResults")->isVisible());
            auto *list = child<QTableView>(s, "grdResults");
            ASSERT_EQ(list->model()->rowCount(), 1);
            EXPECT_EQ(list->model()->index(0, 0).data().toString().trimmed(), "Ann");
            EXPECT_EQ(child<QLineEdit>(s, "txtType")->text(), "Teapot");
            EXPECT_EQ(child<QLineEdit>(s, "txtDescription")->text(), "Coin silver teapot");
            formtest::key(Qt::Key_Escape);
        });
        common::runTool("searcharchive");
        EXPECT_TRUE(searched);
        EXPECT_EQ(home.session.var("_sn").toString(), "Ann1") << "the chosen match's research key";
        EXPECT_EQ(research().recno(), 1u) << "the research table on its first row";

        QApplication::setActiveWindow(&w);
        common::runTool("gridform1a");
        QPointer<QWidget> browse;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == "gridform1a" && t->isVisible())
                browse = t;
        ASSERT_NE(browse, nullptr) << "modeless: open beside the research window";
        auto *grid = child<QTableView>(*browse, "grdObjects");
        ASSERT_EQ(grid->model()->columnCount(), 25);
        EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), "Type");
        EXPECT_EQ(grid->model()->headerData(24, Qt::Horizontal).toString(), "Flex8");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        QTest::keyClick(browse, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!browse || !browse->isVisible()) << "Escape closes it";
        click(w, "cmdClose");
    });
}

} // namespace
