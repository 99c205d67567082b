// The report tabs and the More Images tab as a user reaches them: the
// program's main window opens the workspace on the sample appraisal, a click
// on a tab shows it, clicks and keys go where the user puts them, and what
// the tabs wrote is read from the tables on disk.

#include "mainwindowhome.h"

#include "binding/forms/picturebox.h"
#include "images/forms/pickers.h"
#include "platform/dbf/table.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/reporttabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using workspace::forms::AppraisalWindow;

// The pages are known before the main window opens the workspace.
struct Pages {
    Pages()
    {
        workspace::objects::forms::registerObjectsPage();
        workspace::reportpages::forms::registerAddendumsTab();
        workspace::reportpages::forms::registerReportTabs();
    }
};

class InProgram : public ::testing::Test, private Pages, public formtest::MainWindowHome {
protected:
    // The workspace the main window opened, brought to the front as the user works in it.
    AppraisalWindow *workspaceWindow()
    {
        auto *w = window().findChild<AppraisalWindow *>(QStringLiteral("frmAppraisal"));
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->resize(1400, 900);
        QApplication::setActiveWindow(w->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window(), 5000));
        return w;
    }
    // A click on the tab's caption, as the user picks a tab.
    static void clickTab(QTabWidget *tabs, const QString &caption)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&') == caption) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                ASSERT_EQ(tabs->currentIndex(), i) << caption.toStdString();
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
    static void click(QWidget *root, const char *name)
    {
        auto *b = root->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // What the open table's file holds (single-user: the program has it to itself).
    platform::dbf::Value stored(const char *table, const char *field, uint32_t row = 1)
    {
        return home.session.area(QString::fromLatin1(table)).table().value(row, field);
    }
};

TEST_F(InProgram, FormatKFromCreateReportAndATitleTypedOnReportSettings)
{
    ASSERT_TRUE(workspaceShown());
    AppraisalWindow *w = workspaceWindow();
    ASSERT_NE(w, nullptr);
    clickTab(w->tabs(), "Create Report");
    QWidget *create = w->tabs()->currentWidget();
    click(create, "Option11");
    EXPECT_FALSE(create->findChild<QWidget *>("Check7")->isEnabled());
    EXPECT_EQ(stored("preferences", "report_f").toString().trimmed(), "Use Report Format K");
    EXPECT_FALSE(stored("preferences", "print_com").toBool());

    clickTab(w->tabs(), "Report Settings");
    QWidget *settings = w->tabs()->currentWidget();
    auto *title = settings->findChild<QLineEdit *>("rep_title");
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(title, Qt::LeftButton);
    ASSERT_EQ(formtest::focused(), title);
    formtest::key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(formtest::focused(), "Schedule of Fine Art");
    formtest::key(Qt::Key_Tab);
    EXPECT_EQ(stored("preferences", "rep_title").toString().trimmed(), "Schedule of Fine Art");
    clickTab(settings->findChild<QTabWidget *>("pgfReportSettings"), "Report Settings Page 2 of 2");
    EXPECT_TRUE(settings->findChild<QAbstractButton *>("Option11")->isChecked()) << "the same format on both tabs";
    EXPECT_TRUE(failures.empty());
}

TEST_F(InProgram, APictureAddedAndCaptionedOnMoreImages)
{
    AppraisalWindow *w = workspaceWindow();
    ASSERT_NE(w, nullptr);
    clickTab(w->tabs(), "More Images");
    QWidget *more = w->tabs()->currentWidget();
    const QString added = home.path("view.png");
    QImage(40, 20, QImage::Format_RGB32).save(added, "PNG");
    images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &) { return added; });
    click(more, "cmdAdd");
    images::forms::setPictureChooser({});
    ASSERT_NE(formtest::focused(), nullptr);
    EXPECT_EQ(formtest::focused()->objectName(), "edtCaption");
    QTest::keyClicks(formtest::focused(), "South window");
    click(more, "cmdSave");
    EXPECT_EQ(more->findChild<images::forms::PictureBox *>("imgPicture")->file(), added);
    const uint32_t last = home.session.area("appraisalimages").table().recordCount();
    EXPECT_EQ(stored("appraisalimages", "image_loc", last).toString(), added);
    EXPECT_EQ(stored("appraisalimages", "caption", last).toString(), "South window");
    EXPECT_TRUE(stored("appraisalimages", "obj_link", last).isNull());
    EXPECT_TRUE(failures.empty());
}

} // namespace
