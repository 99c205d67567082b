// The catalogue's dialogs: found by object name, pressed with QTest, proved by
// what they write to the tables. Nothing sleeps: a modal dialog a tool opens
// is answered by whenShown(), which looks for it with a deadline.

#include "appraisals.h"

#include "shell/launcher.h"
#include "common/tools.h"
#include "store/forms/appraisaldialogs.h"
#include "store/forms/catalogtools.h"
#include "store/forms/maintenancewindows.h"
#include "store/opening.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace store;
using namespace store::forms;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

template <typename T>
T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(QWidget &w, const char *name)
{
    if (auto *b = child<QPushButton>(w, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

// Acts on the top-level window named `name` once it shows (a modal dialog a
// tool runs); fails the test and closes whatever is modal when it does not
// show before the deadline.
void whenShown(const QString &name, std::function<void(QWidget &)> act)
{
    auto *timer = new QTimer;
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*w);
                return;
            }
        }
        if (deadline->hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << name.toStdString() << " did not show";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    timer->start();
}

class RecordingHost : public shell::Host {
public:
    QStringList calls;
    void closeWindows(bool onlyActive) override { calls << (onlyActive ? "close active" : "close all"); }
    void openToolbar() override { calls << "toolbar"; }
    void openWorkspace() override { calls << "workspace"; }
    void setCaption(const QString &caption) override { calls << caption; }
};

class CatalogueForms : public ::testing::Test, public testsupport::CatalogueHome {};

TEST_F(CatalogueForms, CreateCleansTheTypedNameAndMakesTheAppraisal)
{
    CreateAppraisalDialog d(home.session, home.places);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Create a new appraisal");
    EXPECT_EQ(child<QListWidget>(d, "List1")->count(), 1) << "the catalogue for reference";
    auto *name = child<QLineEdit>(d, "txtDatabase3");
    EXPECT_EQ(name->maxLength(), 30);
    QTest::keyClicks(name, "sample");
    emit name->editingFinished();
    EXPECT_TRUE(name->text().isEmpty()) << "a refused name leaves the box empty";
    click(d, "Command1");
    EXPECT_TRUE(d.isVisible()) << "nothing to create yet";
    EXPECT_TRUE(child<QPushButton>(d, "Command1")->isEnabled());
    EXPECT_EQ(shown(), QStringList({"Appraisal name Sample is reserved for the sample appraisal",
                                    "Appraisal must have a name, try again..."}));

    QTest::keyClicks(name, "My Sale: 2024/05");
    emit name->editingFinished();
    EXPECT_EQ(name->text(), "MySale202405");
    QTest::keyClicks(child<QLineEdit>(d, "txtDescript4"), "Spring sale");
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(home.session.global, "MySale202405");
    EXPECT_TRUE(QFileInfo::exists(home.data("MySale202405/object.dbf")));
    const auto rows = catalogue();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].descript, "Spring sale");
}

TEST_F(CatalogueForms, EscapeOnTheCreateDialogCreatesNothing)
{
    CreateAppraisalDialog d(home.session, home.places);
    d.show();
    QTest::keyClicks(child<QLineEdit>(d, "txtDatabase3"), "Smith");
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(shown().contains("Appraisal not created, please wait..."));
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    EXPECT_TRUE(home.session.isOpen("object"));
}

TEST_F(CatalogueForms, TheOpenDialogListsShownRowsAndOpensFromTheRecentList)
{
    addAppraisal("Smith", "Smith estate", true, QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
    addAppraisal("Hidden", "", false);
    OpenAppraisalDialog d(home.session, home.places);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto *drop = child<QComboBox>(d, "cboV1");
    ASSERT_EQ(drop->count(), 2);
    EXPECT_EQ(drop->itemText(0), "SAMPLE");
    EXPECT_EQ(drop->model()->columnCount(), 2) << "short name and description";
    EXPECT_EQ(drop->model()->index(1, 1).data().toString(), "Smith estate");
    EXPECT_EQ(drop->maxVisibleItems(), 15);
    auto *recent = child<QListWidget>(d, "List1");
    ASSERT_EQ(recent->count(), 2);
    EXPECT_EQ(recent->item(0)->text(), "Smith") << "latest first";
    QListWidgetItem *smith = recent->item(0);
    // A double click is a click and then the double click.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {}, recent->visualItemRect(smith).center());
    EXPECT_EQ(home.session.global, "Smith") << "a click picks";
    EXPECT_EQ(drop->currentText(), "Smith") << "and the drop-down shows the same appraisal";
    EXPECT_TRUE(d.isVisible());
    QTest::mouseDClick(recent->viewport(), Qt::LeftButton, {}, recent->visualItemRect(smith).center());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(home.session.global, "Smith");
    EXPECT_TRUE(QFileInfo(home.session.area("object").table().path()).path().endsWith("/Smith"));
}

TEST_F(CatalogueForms, MultiUserOpenDialogHasNoRecentList)
{
    testsupport::setMultiUser(home, true);
    reopen();
    OpenAppraisalDialog d(home.session, home.places);
    EXPECT_EQ(d.findChild<QListWidget *>("List1"), nullptr);
}

TEST_F(CatalogueForms, DeleteIsEnabledOnceARowIsPicked)
{
    addAppraisal("Smith");
    addAppraisal("Hidden", "", false);
    DeleteAppraisalDialog d(home.session, home.places);
    d.show();
    auto *drop = child<QComboBox>(d, "Combo1");
    EXPECT_EQ(drop->count(), 3) << "hidden rows are listed too";
    EXPECT_FALSE(child<QPushButton>(d, "Command1")->isEnabled());
    drop->setCurrentIndex(drop->findText("Smith"));
    EXPECT_TRUE(child<QPushButton>(d, "Command1")->isEnabled());
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(QFileInfo::exists(home.data("Smith")));
    EXPECT_EQ(home.session.global, "SAMPLE");
}

TEST_F(CatalogueForms, MaintenanceNavigatesEditsAndWritesAsItGoes)
{
    addAppraisal("Smith", "Smith estate");
    addAppraisal("Adams", "Adams house", false);
    AppraisalMaintenanceWindow w(home.session);
    w.show();
    auto *name = child<QLineEdit>(w, "Text2");
    auto *description = child<QLineEdit>(w, "Text1");
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->text(), "Adams");
    click(w, "Command1");
    EXPECT_EQ(name->text(), "SAMPLE");
    EXPECT_FALSE(description->isEnabled()) << "the sample's description is kept";
    EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isEnabled());
    QTest::mouseClick(child<QCheckBox>(w, "Check2"), Qt::LeftButton);
    click(w, "Command1");
    EXPECT_EQ(name->text(), "Smith");
    click(w, "Command3");
    for (const char *b : {"Command1", "Command2", "Command3", "Command5"})
        EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b << " while editing";
    EXPECT_TRUE(child<QPushButton>(w, "Command4")->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible()) << "Escape waits for Save while editing";
    description->selectAll();
    QTest::keyClicks(description, "Smith family estate");
    click(w, "Command4");
    EXPECT_TRUE(child<QPushButton>(w, "Command5")->isEnabled());

    auto *grid = child<QTableView>(w, "Grid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), "Include in Research");
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "Smith family estate") << "the grid follows the boxes";
    grid->model()->setData(grid->model()->index(2, 3), Qt::Checked, Qt::CheckStateRole);
    click(w, "Command2");
    EXPECT_EQ(name->text(), "SAMPLE");
    click(w, "Command5");
    EXPECT_FALSE(w.isVisible());

    const auto rows = catalogue();
    auto row = [&](const QString &n) {
        for (const CatalogueRow &r : rows)
            if (r.name == n)
                return r;
        return CatalogueRow();
    };
    EXPECT_EQ(row("Smith").descript, "Smith family estate");
    EXPECT_TRUE(row("Smith").include);
    EXPECT_TRUE(row("SAMPLE").noadd);
    EXPECT_EQ(row("SAMPLE").descript, "Sample Appraisal");
}

TEST_F(CatalogueForms, CopyMakesTheNewAppraisalFromTheOpenOne)
{
    CopyAppraisalDialog d(home.session, home.places);
    d.show();
    EXPECT_TRUE(child<QCheckBox>(d, "Check1")->isChecked());
    QTest::keyClicks(child<QLineEdit>(d, "txtDatabase3"), "Sample Copy");
    emit child<QLineEdit>(d, "txtDatabase3")->editingFinished();
    EXPECT_EQ(child<QLineEdit>(d, "txtDatabase3")->text(), "SampleCopy");
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(home.session.global, "SampleCopy");
    EXPECT_TRUE(QFileInfo::exists(home.data("SampleCopy/customer.dbf")));
}

TEST_F(CatalogueForms, TheToolsRunTheirDialogsThroughTheLauncher)
{
    common::clearTools();
    registerCatalogueTools(home.session, home.places);
    // The backup tools' offer, reached through the registry.
    common::registerTool("backup2", [] {
        common::ask("Create quick backup for appraisal sample", "Do you want to backup the current appraisal?");
    });
    for (const char *tool : {"appraisal_open", "appraisal_create", "appraisal_delete", "appraisalmaint",
                             "copytonewappraisal", "fixcorrupt", "frmRepairCurrentAppraisal", "fixdatabase", "command",
                             "reindexcurrentappraisal-run"})
        EXPECT_TRUE(common::hasTool(tool)) << tool;

    RecordingHost host;
    shell::Host *previous = shell::setHost(&host);
    const QString caption = "Tavrell Ostrand Edition-The current active appraisal is sample";
    struct Case {
        const char *tool;
        const char *window;
        const char *closeWith;
        bool asksBackup;
        QStringList calls;
    } cases[] = {
        {"appraisal_open", "frm_open_appraisal", "Command2", true, {"close all", caption, "toolbar", "workspace"}},
        {"appraisal_create", "frmCreateAppraisal", "Command2", true, {"close all", caption, "toolbar", "workspace"}},
        {"appraisal_delete", "frmDeleteAppraisal", "Command2", false, {"close all", caption, "toolbar", "workspace"}},
        {"copytonewappraisal", "frmCopyAppraisalToNew", "Command2", false, {"close all", "toolbar", "workspace"}},
        {"fixcorrupt", "frmRepairCurrentAppraisal", "Command2", false, {"close all", "toolbar", "workspace"}},
        {"appraisalmaint", "frmAppraisalMaintenance", "Command5", false, {}},
    };
    for (const Case &c : cases) {
        host.calls.clear();
        home.messages.clear();
        if (c.asksBackup)
            home.messages.answer(common::Answer::No);
        whenShown(c.window, [&](QWidget &w) { click(w, c.closeWith); });
        common::runTool(c.tool);
        EXPECT_EQ(host.calls, c.calls) << c.tool << ": " << host.calls.join(", ").toStdString();
        EXPECT_EQ(home.messages.unanswered(), 0u) << c.tool;
        if (c.asksBackup) {
            ASSERT_FALSE(home.messages.shown().empty()) << c.tool;
            EXPECT_EQ(home.messages.shown()[0].title, "Create quick backup for appraisal sample") << c.tool;
        }
        EXPECT_EQ(home.session.global, "sample") << c.tool;
        EXPECT_TRUE(home.session.isOpen("object")) << c.tool;
    }
    // "Reindex Current Appraisal": the windows go, the tables are reindexed
    // and opened again, "Re-index complete", and the windows come back.
    host.calls.clear();
    home.messages.clear();
    common::runTool("reindexcurrentappraisal-run");
    EXPECT_EQ(host.calls, QStringList({"close all", caption, "toolbar", "workspace"}));
    EXPECT_EQ(shown(), QStringList({"Re-index complete"}));
    EXPECT_EQ(home.messages.shown().back().title, "Complete");
    EXPECT_TRUE(home.session.isOpen("object"));

    shell::setHost(previous);
    shell::setQuickBackupOffer(nullptr);
    common::clearTools();
}

} // namespace
