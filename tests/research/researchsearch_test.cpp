// The research search window over a research table made for the test: the
// captions of each match's own appraisal, the flex field window, and the
// hand-back of the match under the list pointer when two objects share a key.

#include "windowhelpers.h"

#include "common/tools.h"
#include "research/forms/researchtools.h"
#include "research/searching.h"
#include "store/rows.h"
#include "store/schema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using platform::dbf::Cursor;
using platform::dbf::Table;

namespace {

using researchtest::answer;
using researchtest::child;

class ResearchSearch : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        const auto &def = store::schema::require("researchstruct");
        auto research = Table::createTemporary(def.fields, {{"appandid", "UPPER(ALLTRIM(app_id)) + STR(id, 10)"}});
        struct Made {
            const char *app;
            int id, serial;
            const char *typeCaption, *flex1Caption, *type, *flex1;
        };
        // Two keys alike: "Smith1" + 23 and "Smith" + 123.
        for (const Made &m : {Made{"Smith1", 1, 23, "Kind", "Period", "Chair", "Regency"},
                              Made{"Smith", 2, 123, "Type", "Flex Field 1", "Table", "Victorian"},
                              Made{"Jones", 3, 5, "Type", "Flex Field 1", "Lamp", ""}})
            research->append({{"app_id", m.app},
                              {"id", m.id},
                              {"serialno", m.serial},
                              {"cappserial", QString(m.app) + QString::number(m.serial)},
                              {"nlabtype", m.typeCaption},
                              {"nlabflex1", m.flex1Caption},
                              {"type", m.type},
                              {"flex1", m.flex1},
                              {"maker", "Duncan Phyfe"},
                              {"nvalue1", "Fair Market Value"}});
        // The research window runs with every appraisal table closed.
        home.session.closeAll();
        home.session.adopt(research, "objectarchive").setOrder("appandid");
        home.session.setVar("_appraisername", "Pat Quill");
        research::forms::registerResearchTools(store::rows(home.session), home.places);
    }
    void TearDown() override { common::clearTools(); }

    // Maker contains "phyfe": the first two matches in app_id order are Jones and Smith.
    void searchMaker(QWidget &w)
    {
        auto *field = child<QComboBox>(w, "Combo1");
        field->setCurrentIndex(field->findText("Maker"));
        emit field->activated(field->currentIndex());
        QTest::keyClicks(child<QLineEdit>(w, "Text1"), "phyfe");
        QTest::mouseClick(child<QPushButton>(w, "cmdSearch"), Qt::LeftButton);
    }
    void pick(QWidget &w, int row)
    {
        auto *grid = child<QTableView>(w, "Grid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }
};

TEST_F(ResearchSearch, EachMatchShowsItsOwnAppraisalsCaptions)
{
    answer("objectarchivesearch", [&](QWidget &w) {
        EXPECT_EQ(w.windowTitle(), "Search for Objects in the Research Database");
        ASSERT_NE(child<QPushButton>(w, "cmdShowFlex"), nullptr);
        searchMaker(w);
        auto *grid = child<QTableView>(w, "Grid1");
        ASSERT_EQ(grid->model()->rowCount(), 3);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Jones");
        pick(w, 2); // Smith1
        EXPECT_EQ(child<QLabel>(w, "lbltype")->text(), "Kind");
        EXPECT_EQ(child<QPlainTextEdit>(w, "txttype")->toPlainText(), "Chair");
        EXPECT_EQ(child<QLabel>(w, "lblvalue")->text(), "Fair Market Value");
        pick(w, 1); // Smith
        EXPECT_EQ(child<QLabel>(w, "lbltype")->text(), "Type");
        EXPECT_EQ(child<QPlainTextEdit>(w, "txttype")->toPlainText(), "Table");
    });
    common::runTool("objectarchivesearch");
}

TEST_F(ResearchSearch, FlexFieldsShowTheMatchsCaptionsAndOpenTheZoomReadOnly)
{
    QString zoomed;
    bool readOnly = false;
    common::registerTool("editobjectarchivefield", [&] {
        zoomed = home.session.var("_fieldtoedit").toString();
        readOnly = home.session.var("_fieldreadonly").toBool();
    });
    answer("objectarchivesearch", [&](QWidget &w) {
        searchMaker(w);
        pick(w, 2); // Smith1, whose flex field 1 is "Period"
        answer("results_flex", [&](QWidget &f) {
            EXPECT_EQ(f.windowTitle(), "Search Results Flex Fields");
            EXPECT_EQ(child<QLabel>(f, "lblFlex1")->text(), "Period");
            EXPECT_EQ(child<QLabel>(f, "lblFlex2")->text(), "Flex Field 2") << "no caption: the built-in one";
            auto *box = child<QPlainTextEdit>(f, "txtFlex1");
            EXPECT_EQ(box->toPlainText(), "Regency");
            EXPECT_TRUE(box->isReadOnly());
            QTest::mouseDClick(box->viewport(), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(w, "cmdShowFlex"), Qt::LeftButton);
        QApplication::setActiveWindow(&w);
    });
    common::runTool("objectarchivesearch");
    EXPECT_EQ(zoomed, "results.flex1");
    EXPECT_TRUE(readOnly) << "a result is a copy: the zoom only shows it";
}

TEST_F(ResearchSearch, TheMatchIsHandedBackByItsAppraisalAndSerialThoughItsKeyIsShared)
{
    answer("objectarchivesearch", [&](QWidget &w) {
        searchMaker(w);
        pick(w, 1); // Smith 123, listed after Jones and before Smith1
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    common::runTool("objectarchivesearch");
    EXPECT_EQ(home.session.var("_sn").toString().trimmed(), "Smith123");
    Cursor &research = home.session.area("objectarchive");
    ASSERT_TRUE(research::locateHandedBack(home.session, research));
    EXPECT_EQ(research.text("app_id").trimmed(), "Smith");
    EXPECT_EQ(research.value("serialno").toInt(), 123);
    EXPECT_FALSE(home.session.hasVar("_sn"));

    // Closed without a search: an empty key, and the first research object.
    answer("objectarchivesearch", [](QWidget &w) { QTest::keyClick(&w, Qt::Key_Escape); });
    common::runTool("objectarchivesearch");
    EXPECT_EQ(home.session.var("_sn").toString(), "");
    EXPECT_FALSE(research::locateHandedBack(home.session, research));
    EXPECT_EQ(research.text("app_id").trimmed(), "Jones");
}

TEST_F(ResearchSearch, AMatchsPictureOpensInItsViewerWhichAClickCloses)
{
    const QString picture = home.path("Pictures/chair.png");
    QDir().mkpath(home.path("Pictures"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    Cursor &research = home.session.area("objectarchive");
    research.goTop();
    research.replace("image1", picture); // Jones, the first match
    answer("objectarchivesearch", [&](QWidget &w) {
        searchMaker(w);
        QTest::mouseClick(child<QWidget>(w, "Image1"), Qt::LeftButton);
        QWidget *viewer = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == "showpict_research" && t->isVisible())
                viewer = t;
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), "Show Picture-Click anywhere to close");
        EXPECT_GE(viewer->minimumWidth(), 500);
        EXPECT_GE(viewer->minimumHeight(), 350);
        QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(viewer->width() / 2, viewer->height() - 5));
        EXPECT_FALSE(viewer->isVisible()) << "a click anywhere closes it";
        EXPECT_TRUE(home.messages.shown().empty());
    });
    common::runTool("objectarchivesearch");
}

} // namespace
