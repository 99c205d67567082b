#include "datafolder.h"
#include "modal.h"
#include "recorders.h"

#include "common/clock.h"
#include "shell/helpers/forms/aboutwindow.h"
#include "shell/helpers/forms/calendarwindow.h"
#include "shell/helpers/forms/editmenu.h"
#include "shell/helpers/forms/helperstools.h"
#include "shell/helpers/forms/logwindow.h"
#include "shell/helpers/forms/webviewer.h"
#include "common/tools.h"
#include "store/opening.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace shell::helpers;
using namespace shell::helpers::forms;
using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget &w, const char *button)
{
    QPushButton *b = child<QPushButton>(w, button);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

class ClockScope {
public:
    explicit ClockScope(const QDate &today) : clock_(QDateTime(today, QTime(9, 0))), old_(common::setClock(&clock_)) {}
    ~ClockScope() { common::setClock(old_); }

private:
    common::FixedClock clock_;
    common::Clock *old_;
};

TEST(CalendarWindow, OpensOnTodayAndMovesByItsArrows)
{
    ClockScope today(QDate(2024, 1, 31));
    CalendarWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Pick a date - ESC cancels");
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "2024");
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "1-Jan");
    // January 2024 starts on a Monday: button 2 shows day 1, button 32 day 31.
    EXPECT_EQ(child<QPushButton>(w, "b1")->text(), " ");
    EXPECT_EQ(child<QPushButton>(w, "b2")->text(), " 1");
    EXPECT_EQ(child<QPushButton>(w, "b32")->text(), "31");
    EXPECT_EQ(w.calendar().focusButton(), 32);

    click(w, "MoSelP");
    EXPECT_EQ(w.calendar().focusdate(), QDate(2024, 2, 29)) << "31 January, one month on: the 29th of a leap year";
    EXPECT_EQ(child<QComboBox>(w, "Combo1")->currentText(), "2-Feb");
    click(w, "YrSelP");
    EXPECT_EQ(w.calendar().focusdate(), QDate(2025, 2, 28));
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "2025");

    click(w, "b1"); // February 2025 starts on a Saturday: button 1 is blank
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.selecteddate().isValid());
    click(w, "b10");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.selecteddate(), QDate(2025, 2, 4));
}

TEST(CalendarWindow, TheYearBoxIsReadWhenItIsLeft)
{
    ClockScope today(QDate(2024, 5, 31));
    CalendarWindow w;
    w.show();
    QLineEdit *year = child<QLineEdit>(w, "Text1");
    year->setText("1799");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(year, &out);
    EXPECT_EQ(w.calendar().focusdate(), QDate(2024, 5, 31)) << "a year before 1800 is refused";
    year->setText("2031");
    QApplication::sendEvent(year, &out);
    EXPECT_EQ(w.calendar().focusdate(), QDate(2031, 5, 31));
}

TEST(CalendarWindow, TheToolLeavesThePickedDateOrNone)
{
    ClockScope today(QDate(2024, 3, 7));
    store::Session session;
    common::clearTools();
    registerTools(session);
    ASSERT_TRUE(common::hasTool("cal"));

    auto picked = testsupport::answerModal([](QWidget *w) {
        // Enter at once returns today.
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
    });
    common::runTool("cal");
    EXPECT_TRUE(*picked);
    EXPECT_EQ(session.var("_caldate").toDate(), QDate(2024, 3, 7));

    auto cancelled = testsupport::answerModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    common::runTool("cal");
    EXPECT_TRUE(*cancelled);
    EXPECT_FALSE(session.hasVar("_caldate")) << "Escape returns the empty date";
    common::clearTools();
}

class EditMenuForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto company = Table::createTemporary({FieldDef::character("search_web", 10)});
        company->append({{"search_web", "Google"}});
        session.adopt(company, "company").goTop();
        settings.set("web/google", "www.google.example");
        settings.set("web/ebay", "www.ebay.example");
    }
    QAction *action(QMenu &menu, const char *name)
    {
        for (QAction *a : menu.actions())
            if (a->objectName() == name)
                return a;
        ADD_FAILURE() << name;
        return nullptr;
    }
    store::Session session;
    testsupport::Settings settings;
    testsupport::RecordingOpener browser;
};

TEST_F(EditMenuForms, TheMenuSearchesTheSelectionOfItsOwnControl)
{
    QLineEdit first("Tea & pot, Meissen");
    first.setSelection(0, 5);
    std::unique_ptr<QMenu> menu(buildEditMenu(session, &first));
    EXPECT_EQ(session.var("sw").toString(), "Tea &");
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, QStringList({"-", "&Undo\tCTRL+Z", "&Redo\tCTRL+R", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                                  "Cle&ar", "&Paste\tCtrl+V", "&Select All\tCTRL+A", "Search Web", "Search Ebay"}));
    EXPECT_TRUE(action(*menu, "mnuCut")->isEnabled());
    EXPECT_FALSE(action(*menu, "mnuUndo")->isEnabled()) << "nothing to undo yet";
    EXPECT_EQ(action(*menu, "mnuCut")->statusTip(), "Removes the selection and places it onto the Clipboard");

    action(*menu, "mnuSearchWeb")->trigger();
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.back(), "https://www.google.example/search?&q=Tea%20%26");

    QLineEdit second("nothing selected here");
    std::unique_ptr<QMenu> other(buildEditMenu(session, &second));
    EXPECT_EQ(session.var("sw").toString(), "") << "never text left from an earlier control";
    EXPECT_FALSE(action(*other, "mnuCopy")->isEnabled());
    EXPECT_TRUE(action(*other, "mnuSearchWeb")->isEnabled()) << "the searches are always offered";
    action(*other, "mnuSearchEbay")->trigger();
    EXPECT_EQ(browser.opened.back(), "https://www.ebay.example/search/search.dll?query=");
}

TEST_F(EditMenuForms, TheEditEntriesActOnTheControl)
{
    QTextEdit edit;
    edit.setPlainText("Chippendale chair");
    QTextCursor c = edit.textCursor();
    c.setPosition(0);
    c.setPosition(12, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
    std::unique_ptr<QMenu> menu(buildEditMenu(session, &edit));
    EXPECT_EQ(session.var("sw").toString(), "Chippendale ");
    action(*menu, "mnuClear")->trigger();
    EXPECT_EQ(edit.toPlainText(), "chair");
    std::unique_ptr<QMenu> again(buildEditMenu(session, &edit));
    EXPECT_TRUE(action(*again, "mnuUndo")->isEnabled());
    action(*again, "mnuSelectAll")->trigger();
    EXPECT_EQ(edit.textCursor().selectedText(), "chair");

    QLineEdit readOnly("fixed");
    readOnly.setReadOnly(true);
    readOnly.selectAll();
    std::unique_ptr<QMenu> ro(buildEditMenu(session, &readOnly));
    EXPECT_FALSE(action(*ro, "mnuCut")->isEnabled());
    EXPECT_TRUE(action(*ro, "mnuCopy")->isEnabled());
}

TEST_F(EditMenuForms, EveryTextBoxOfTheApplicationGetsTheMenu)
{
    installEditMenus(session);
    QLineEdit box("Limoges");
    box.show();
    box.selectAll();
    QString shown;
    auto answered = testsupport::answerModal(
        [&shown](QWidget *popup) {
            shown = popup->objectName();
            popup->close();
        },
        true);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &event);
    EXPECT_TRUE(*answered);
    EXPECT_EQ(shown, "edtshort");
    EXPECT_EQ(session.var("sw").toString(), "Limoges");
}

class LogForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.session.global = "sample";
        store::use(home.session, home.places);
        home.session.closeAll();
        auto log = Table::open(home.data("sharedfiles/sql_log.dbf"), platform::dbf::OpenMode::Exclusive);
        log->append({{"query", "Query 1"}, {"subquery", "All Text"}});
        log->append({{"query", "Query 2"}});
    }
    testsupport::ScratchHome home;
    testsupport::Settings settings;
};

TEST_F(LogForms, TheSearchLogCanBeClearedAndTheUpdateLogPrinted)
{
    settings.set("support/email", "support@tavrell.example");
    {
        LogWindow w(home.session, LogViewer::Log::Search);
        EXPECT_EQ(w.objectName(), "frmSearchLog");
        EXPECT_EQ(w.windowTitle(), "View Search Log");
        EXPECT_EQ(w.findChild<QPushButton *>("cmdPrint"), nullptr) << "the search log has no print button";
        EXPECT_EQ(child<QPushButton>(w, "cmdEmail")->toolTip(),
                  "Email the log to support@tavrell.example with the mail program.");
        QTableView *grid = child<QTableView>(w, "grdSearchLog");
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), "Veririzev");
        click(w, "cmdClear");
        EXPECT_EQ(grid->model()->rowCount(), 0);
        click(w, "cmdClose");
        EXPECT_FALSE(home.session.isOpen("sql_log")) << "closed with the window";
    }
    LogWindow u(home.session, LogViewer::Log::Update);
    EXPECT_EQ(u.objectName(), "frmUpdateLog");
    EXPECT_EQ(u.windowTitle(), "View Update Log");
    EXPECT_EQ(u.findChild<QPushButton *>("cmdClear"), nullptr) << "the update log has no clear button";
    EXPECT_EQ(child<QPushButton>(u, "cmdPrint")->toolTip(), "Print the log");
}

class AboutForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.session.global = "sample";
        store::use(home.session, home.places);
        home.messages.clear();
    }
    testsupport::ScratchHome home;
    testsupport::Settings settings;
};

TEST_F(AboutForms, ShowsWhatItGatheredAndTheMultiUserLabelOnlyInThatMode)
{
    settings.set("maker/facebook", "https://facebook.example/tavrell");
    testsupport::RecordingOpener browser;
    for (bool multi : {false, true}) {
        home.session.area("company").replace("multi", multi);
        AboutWindow w(home.session);
        EXPECT_EQ(child<QLabel>(w, "lblProduct")->text(), "Tavrell Ostrand Edition");
        EXPECT_EQ(child<QLabel>(w, "lblMultiUser")->isHidden(), !multi);
        EXPECT_EQ(child<QLineEdit>(w, "txtWord")->text(), "No");
        EXPECT_EQ(child<QLineEdit>(w, "txtWordVersion")->text(), "0");
        EXPECT_EQ(child<QLineEdit>(w, "txtVersion")->text(), programVersion());
        EXPECT_FALSE(child<QPushButton>(w, "cmdTwitter")->isEnabled()) << "no page set";
        click(w, "cmdFacebook");
    }
    EXPECT_EQ(browser.opened, std::vector<QByteArray>(2, "https://facebook.example/tavrell"));
    EXPECT_FALSE(home.session.hasVar("app_version")) << "released when the window closed";
}

TEST_F(AboutForms, DiagnosticsIsATool)
{
    common::clearTools();
    registerTools(home.session);
    for (const char *tool : {"updatelog", "sqllog", "about", "diags", "cal", "tavrweb", "webviewer", "help"})
        EXPECT_TRUE(common::hasTool(tool)) << tool;
    QString title;
    auto answered = testsupport::answerModal([&title](QWidget *w) {
        title = w->windowTitle();
        if (auto *close = w->findChild<QPushButton *>("cmdClose"))
            QTest::mouseClick(close, Qt::LeftButton);
    });
    common::runTool("diags");
    EXPECT_TRUE(*answered);
    EXPECT_EQ(title, "Diagnostics");
    common::clearTools();
}

TEST(WebViewerForm, OpensTheMakersSiteAndTheTypedAddresses)
{
    testsupport::Settings settings;
    settings.set("maker/website", "www.tavrell.example");
    testsupport::RecordingOpener browser;
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);
    store::Session session;
    {
        WebViewer w(session);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_EQ(w.windowTitle(), "Tavrell Web Browser");
        ASSERT_EQ(browser.opened.size(), 1u) << "the home page opens with the window";
        QComboBox *address = child<QComboBox>(w, "cboURL");
        // Typed as a user types: into whatever has the focus once the box is clicked.
        QTest::mouseClick(address->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "www.silver.example/marks");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(browser.opened.back(), "https://www.silver.example/marks");
        EXPECT_TRUE(child<QLabel>(w, "_web")->text().contains("https://www.silver.example/marks"));
        address->setEditText("file:///etc/passwd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(browser.opened.size(), 2u) << "only web and mail addresses are opened: " << QByteArrayList(browser.opened.begin(), browser.opened.end()).join(" ").toStdString();
        click(w, "cmdBack");
        EXPECT_EQ(browser.opened.back(), "https://www.tavrell.example");
        EXPECT_TRUE(child<QPushButton>(w, "cmdForward")->isEnabled());
    }
    common::setMessages(previous);
}

} // namespace
