#include "formhelpers.h"
#include "workspacehome.h"

#include "binding/variables.h"
#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/forms/registration.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace workspace;
using wstest::WorkspaceHome;

namespace {

frame::CreationOptions noPrinter()
{
    frame::CreationOptions o;
    o.printer = [] { return QString(); };
    return o;
}

QStringList captions(QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

TEST(Workspace, CaptionAndTabsInTheirOrder)
{
    WorkspaceHome home;
    forms::AppraisalWindow window(home.rows(), noPrinter());
    EXPECT_EQ(window.objectName(), "frmAppraisal");
    EXPECT_EQ(window.windowTitle(), "Welcome Pat Quill you are working in the  sample Appraisal");
    EXPECT_EQ(captions(window.tabs()),
              QStringList({"Client Info", "Appraisal Setup", "Categories", "Objects", "Image Manager", "More Images",
                           "Cover Docs", "Attachments", "Addendums", "Quality/Stats", "Report Settings",
                           "Create Report"}));
    const QStringList pages = {"pgClient", "pgAppraisal", "pgCategories", "Object", "pgImgMgr", "pgImages",
                               "pgCover", "Page1", "pgAddendum", "pgQuality", "pgReportset", "pgPrintReport"};
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(window.tabs()->widget(i)->objectName(), pages[i]);
    EXPECT_EQ(window.tabs()->currentIndex(), 0) << "the window shows with \"Client Info\" selected";
    for (int i = 0; i < window.tabs()->count(); ++i)
        EXPECT_EQ(window.tabs()->isTabEnabled(i), i < 2) << pages[i].toStdString()
                                                         << ": a tab whose page nobody registered cannot be chosen";
    EXPECT_EQ(window.findChild<QPushButton *>("cmdCloseAppraisal")->text(), "Close Appraisal  Screen");
    auto *setup = window.findChild<QTabWidget *>("pgfAppraisalSetup");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(captions(setup), QStringList({"Appraisal Information", "Change Field Labels", "Add Other Appraisers",
                                            "Add Other Contacts"}));
}

TEST(Workspace, ItemsWhenThePreferenceSaysSo)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("p_itm_obj", true);
    forms::AppraisalWindow window(home.rows(), noPrinter());
    EXPECT_EQ(window.tabs()->tabText(3), "Items");
}

TEST(Workspace, TheSelectedTabIsMarkedBlue)
{
    WorkspaceHome home;
    forms::AppraisalWindow window(home.rows(), noPrinter());
    QTabBar *bar = window.tabs()->tabBar();
    EXPECT_EQ(bar->tabTextColor(0), QColor(0, 0, 255));
    window.tabs()->setCurrentIndex(2);
    EXPECT_EQ(bar->tabTextColor(2), QColor(0, 0, 255));
    EXPECT_EQ(bar->tabTextColor(0), QColor(Qt::black));
}

TEST(Workspace, ItsVariablesLiveAsLongAsTheWindow)
{
    WorkspaceHome home;
    home.addObject(1, {{"image1", "/pictures/a.jpg"}});
    {
        forms::AppraisalWindow window(home.rows(), noPrinter());
        for (const char *n : {"_sumqty", "_compcount", "totalvalue", "custtime", "_notdeletedobjects", "_p1",
                              "_img6large", "clabel2caption", "_category", "_adp"})
            EXPECT_TRUE(home.session.hasVar(n)) << n;
        EXPECT_TRUE(home.session.isOpen("certs"));
        EXPECT_TRUE(home.session.isOpen("objectfieldnames"));
        EXPECT_EQ(frame::count(home.session, "_notdeletedobjects"), 1);
        window.close();
    }
    for (const char *n : {"_sumqty", "_compcount", "totalvalue", "totalvalue4", "custtime", "custamtspent",
                          "dwttotalweightobjects2", "_notdeletedobj", "_notdeletedobjects", "_settitle"})
        EXPECT_FALSE(home.session.hasVar(n)) << n << " is released when the window closes";
    for (const char *n : {"_p1", "clabel2caption", "_sig", "_numberofobjects", "_countofimages"})
        EXPECT_TRUE(home.session.hasVar(n)) << n << " stays until the window is created again";
    EXPECT_EQ(frame::text(home.session, "_p1"), "/pictures/a.jpg");
}

TEST(Workspace, ClosingWritesTheFieldBeingTyped)
{
    WorkspaceHome home;
    forms::AppraisalWindow window(home.rows(), noPrinter());
    wstest::activate(&window);
    auto *city = window.findChild<QLineEdit *>("CITY1");
    ASSERT_NE(city, nullptr);
    city->setFocus();
    city->clear();
    QTest::keyClicks(city, "Salem");
    window.close();
    EXPECT_EQ(home.stored("customer", "city").toString(), "Salem");
}

TEST(Workspace, TheStoredTopIsUsedFromTwoOn)
{
    WorkspaceHome home;
    auto &company = home.session.area("company");
    for (const auto &[stored, used] : {std::pair{0, 1}, {1, 1}, {2, 2}, {240, 240}}) {
        company.replace("rtblicense", platform::dbf::Value(int64_t(stored)));
        EXPECT_EQ(frame::windowTop(home.session), used) << stored;
    }
    frame::closeWindow(home.session, 77);
    EXPECT_EQ(home.stored("company", "rtblicense").toInt(), 77) << "closing stores the window's top";
}

TEST(Workspace, SelectingTabsRunsTheirRoutines)
{
    WorkspaceHome home;
    home.addObject(1, {{"value", platform::dbf::Decimal::currency(50000)}});
    home.add("category", {{"category", "Zz Hidden"}, {"show", false}});
    forms::AppraisalWindow window(home.rows(), noPrinter());
    auto &category = home.session.area("category");
    const uint32_t all = category.count();

    window.tabs()->setCurrentIndex(3); // Objects
    EXPECT_EQ(category.count(), all - 1) << "the Objects tab offers only the categories marked to show";
    window.tabs()->setCurrentIndex(2); // Categories
    EXPECT_EQ(category.count(), all) << "\"Categories\" shows them all";

    home.addObject(2, {{"value", platform::dbf::Decimal::currency(20000)}});
    window.tabs()->setCurrentIndex(9); // Quality/Stats
    EXPECT_EQ(frame::count(home.session, "_numberofobjects"), 2) << "the figures are worked out again";
    EXPECT_EQ(frame::amount(home.session, "totalvalue"), platform::dbf::Decimal::currency(70000));
}

// A main window with its area of child windows, as the program has one.
class MainArea {
public:
    MainArea()
    {
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1200, 800);
        common::forms::setChildArea(area);
        main.show();
    }
    ~MainArea() { common::forms::setChildArea(nullptr); }
    QMainWindow main;
    QMdiArea *area;
};

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Workspace, TheToolOpensOneWindowAndBringsItBack)
{
    WorkspaceHome home;
    MainArea host;
    forms::registerWorkspace();
    ASSERT_TRUE(common::hasTool("appraisal"));
    common::runTool("appraisal");
    common::runTool("appraisal");
    EXPECT_EQ(host.main.findChildren<forms::AppraisalWindow *>().size(), 1) << "never a second workspace";
    auto *window = host.main.findChild<forms::AppraisalWindow *>("frmAppraisal");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(host.area->subWindowList().size(), 1) << "a child window of the main window";

    // "Close Appraisal  Screen" takes the window and its frame away, and
    // the tool opens a new one at once, not the one waiting for deletion.
    QTest::mouseClick(window->findChild<QPushButton *>("cmdCloseAppraisal"), Qt::LeftButton);
    common::runTool("appraisal");
    auto *again = qobject_cast<forms::AppraisalWindow *>(common::forms::childWindow("frmAppraisal"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, window);
    settle();
    EXPECT_EQ(host.area->subWindowList().size(), 1) << "no empty frame is left behind";
    common::clearTools();
}

TEST(Workspace, TheStoredTopStaysWhereItWasOverOpeningsAndClosings)
{
    WorkspaceHome home;
    MainArea host;
    forms::registerWorkspace();
    home.session.area("company").replace("rtblicense", platform::dbf::Value(int64_t(20)));
    for (int round = 0; round < 3; ++round) {
        common::runTool("appraisal");
        QWidget *window = common::forms::childWindow("frmAppraisal");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(common::forms::childFrame(window)->y(), 20) << "round " << round;
        // Maximised, then closed: what is stored is the top of its normal state.
        if (round == 1)
            common::forms::childFrame(window)->showMaximized();
        window->close();
        settle();
        EXPECT_EQ(home.stored("company", "rtblicense").toInt(), 20) << "round " << round;
    }
    common::clearTools();
}

} // namespace
