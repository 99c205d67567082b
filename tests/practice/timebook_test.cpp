// The time book: the hours a stopwatch measurement makes, the Time Entry
// window reached from the File menu (its moves, a new entry's values, the
// rate that follows the appraisal picked, amounts shown whole), the timed
// entry the workspace's Timer button leads to, and the time report.

#include "practicehome.h"

#include "common/tools.h"
#include "platform/report/forms/previewwindow.h"
#include "practice/forms/boxes.h"
#include "practice/timebook.h"
#include "workspace/frame/forms/registration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace practicetest;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

// The time book's hours and rates have two decimals.
Decimal dec(const char *text, int scale = 2)
{
    return money(text, scale);
}

QString hoursText(const Decimal &d)
{
    return QString::fromStdString(d.toString(1));
}

TEST(TimeBook, EveryStartedHalfHourOfTheStopwatchCountsInFull)
{
    const std::pair<qint64, const char *> cases[] = {{0, "0.0"},    {5, "0.5"},    {1799, "0.5"}, {1800, "0.5"},
                                                     {1801, "1.0"}, {3600, "1.0"}, {3601, "1.5"}, {5400, "1.5"},
                                                     {6300, "2.0"}, {9910, "3.0"}};
    for (const auto &[seconds, hours] : cases)
        EXPECT_EQ(hoursText(practice::timedHours(seconds)), hours) << seconds << " seconds";
}

TEST(TimeBook, TheStopwatchSumsItsRunsOnTheProgramClock)
{
    PracticeHome home;
    practice::Stopwatch watch;
    watch.startStop();
    home.clock.advance(125000);
    watch.startStop();
    EXPECT_TRUE(watch.entryOffered());
    home.clock.advance(60000); // stopped: not counted
    watch.startStop();
    EXPECT_FALSE(watch.entryOffered());
    home.clock.advance(10400);
    EXPECT_EQ(watch.display(), "0:02:15");
    watch.reset();
    EXPECT_EQ(watch.state(), practice::Stopwatch::State::Running) << "reset while running counts on";
    home.clock.advance(3000);
    EXPECT_EQ(watch.display(), "0:00:03");
    EXPECT_FALSE(watch.entryOffered());
    watch.startStop();
    watch.reset();
    EXPECT_EQ(watch.state(), practice::Stopwatch::State::Ready);
    EXPECT_EQ(watch.display(), "0:00:00");
}

// A few entries of the sample, plus one of another appraisal.
void fillTime(PracticeHome &home)
{
    home.session.area("time").append({{"app_id", "sample"}, {"date", Date(2024, 1, 10)}, {"desc", "Inspection"},
                                      {"hours", dec("1.15")}, {"rate", dec("85")}, {"billable", true}});
    home.session.area("time").append({{"app_id", "sample"}, {"date", Date(2024, 2, 1)}, {"desc", "Research"},
                                      {"hours", dec("2")}, {"rate", dec("85")}, {"billable", true}});
    home.session.area("time").append({{"app_id", "sample"}, {"date", Date(2024, 2, 9)}, {"desc", "Typing"},
                                      {"hours", dec("1")}, {"rate", dec("85")}, {"billable", true}});
    home.reopen();
}

QString shown(QWidget *w, const char *name)
{
    return child<QLineEdit>(w, name)->text();
}

void openTime(PracticeHome &home, const std::function<void(QWidget *)> &act)
{
    withWindow("time", [&] { home.entry("File", "Time Entry")->trigger(); }, act);
}

TEST(TimeBook, NextAndPreviousPassThroughTheEndAndTheBeginning)
{
    PracticeHome home;
    home.window();
    openTime(home, [&](QWidget *w) {
        for (const char *box : {"txtId", "txtHours", "txtRate", "txtExtended"})
            EXPECT_EQ(shown(w, box), "") << box << ": an empty table opens at the end, every box empty";
        EXPECT_FALSE(child<QPushButton>(w, "cmdDelete")->isEnabled()) << "nothing to delete";
        press(w, "cmdClose");
    });
    fillTime(home);
    openTime(home, [&](QWidget *w) {
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "Inspection");
        press(w, "cmdLast");
        press(w, "cmdNext");
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "") << "past the last: every box empty";
        EXPECT_EQ(shown(w, "txtHours"), "");
        EXPECT_FALSE(child<QPushButton>(w, "cmdDelete")->isEnabled());
        press(w, "cmdNext");
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "Inspection") << "and on to the first";
        press(w, "cmdPrev");
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "Inspection") << "the first stays";
        press(w, "cmdPrev");
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "Typing") << "then the last";
        EXPECT_EQ(shown(w, "txtExtended"), "$85.00");
        press(w, "cmdFirst");
        EXPECT_EQ(shown(w, "txtExtended"), "$97.75") << "1.15 hours at 85.00, exactly";
        press(w, "cmdClose");
        EXPECT_FALSE(w->isVisible()) << "Close closes";
    });
}

TEST(TimeBook, ANewEntryTakesTheOpenAppraisalAndARateThatFollowsThePickUntilOneIsTyped)
{
    PracticeHome home;
    home.session.area("customer").replace("rate", dec("85", 4));
    home.addAppraisal("B", {{{"customerid", "B"}, {"rate", dec("120", 4)}}});
    home.reopen();
    home.window();
    openTime(home, [&](QWidget *w) {
        press(w, "cmdAdd");
        for (const char *off : {"cmdFirst", "cmdAdd", "cmdEdit", "cmdDelete", "cmdBrowse", "cmdClose"})
            EXPECT_FALSE(child<QPushButton>(w, off)->isEnabled()) << off << " while editing";
        auto *list = child<practice::forms::PickList>(w, "cboAppraisal");
        EXPECT_EQ(QApplication::focusWidget(), list) << "the list takes the focus";
        EXPECT_EQ(list->currentText().toLower(), "sample");
        EXPECT_EQ(shown(w, "txtRate"), "85.00");
        EXPECT_EQ(shown(w, "txtExtended"), "$0.00");
        EXPECT_TRUE(child<QCheckBox>(w, "chkBillable")->isChecked());
        QTest::keyClicks(QApplication::focusWidget(), "B");
        EXPECT_EQ(list->currentText(), "B");
        EXPECT_EQ(shown(w, "txtRate"), "120.00") << "the rate follows the appraisal picked";
        type(child<QLineEdit>(w, "txtRate"), "90");
        list->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "s");
        QTest::keyClicks(QApplication::focusWidget(), "B");
        EXPECT_EQ(shown(w, "txtRate"), "90.00") << "a typed rate stays";
        type(child<QLineEdit>(w, "txtHours"), "2");
        EXPECT_EQ(shown(w, "txtExtended"), "$180.00");
        press(w, "cmdSave");
        EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(w, "cmdAdd"));
        press(w, "cmdClose");
    });
    auto time = Table::open(home.data("sharedfiles/time.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(time->recordCount(), 1u);
    EXPECT_EQ(time->value(1, "app_id").toString().trimmed(), "B");
    EXPECT_EQ(time->value(1, "date").toDate().toQDate(), home.clock.now().date());
    EXPECT_TRUE(time->value(1, "billable").toBool());
    EXPECT_EQ(time->value(1, "rate").toDecimal(), dec("90"));
    EXPECT_EQ(time->value(1, "hours").toDecimal(), dec("2"));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Entry Saved........."});
}

TEST(TimeBook, LargeAmountsShowWholeAndDeletingShowsTheNextEntry)
{
    PracticeHome home;
    home.session.area("time").append({{"app_id", "sample"}, {"desc", "Big"}, {"hours", dec("9999.99")},
                                      {"rate", dec("9999.99")}, {"billable", true}});
    home.session.area("time").append({{"app_id", "sample"}, {"desc", "Copied rate"}, {"hours", dec("1")},
                                      {"rate", dec("123456.50")}});
    home.reopen();
    home.window();
    openTime(home, [&](QWidget *w) {
        auto *extended = child<QLineEdit>(w, "txtExtended");
        EXPECT_EQ(extended->text(), "$99,999,800.00");
        EXPECT_GE(extended->width(), extended->fontMetrics().horizontalAdvance(extended->text())) << "never cut";
        press(w, "cmdNext");
        auto *rate = child<QLineEdit>(w, "txtRate");
        EXPECT_EQ(rate->text(), "123,456.50") << "a copied rate beyond what can be typed shows whole";
        EXPECT_GE(rate->width(), rate->fontMetrics().horizontalAdvance(rate->text()));
        press(w, "cmdFirst");
        bool asked = false;
        auto answered = shelltest::whenShown("delconfirm1", [&](QWidget *d) {
            asked = d->windowTitle() == "Delete Time Entry Confirmation";
            press(d, "cmdYes");
        });
        press(w, "cmdDelete");
        EXPECT_TRUE(*answered && asked);
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "Copied rate") << "the next entry";
        press(w, "cmdClose");
    });
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Time Entry Deleted...."});
    auto time = Table::open(home.data("sharedfiles/time.dbf"), OpenMode::ReadOnly);
    EXPECT_TRUE(time->isDeleted(1));
    EXPECT_EQ(time->value(2, "rate").toDecimal(), dec("123456.50")) << "opening and moving wrote nothing";
}

TEST(TimeBook, TheListEditsInPlaceAndShowsTheRowItLeftCurrent)
{
    PracticeHome home;
    fillTime(home);
    home.window();
    openTime(home, [&](QWidget *w) {
        auto answered = shelltest::whenShown("gridtime", [&](QWidget *g) {
            auto *grid = child<QTableView>(g, "grdTime");
            QStringList headers;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                headers << grid->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(headers, QStringList({"Entry ID", "Apprraisal ID", "Desc", "Date", "Hours", "Rate"}));
            EXPECT_EQ(grid->model()->data(grid->model()->index(0, 5)).toString(), "$85.00");
            grid->setCurrentIndex(grid->model()->index(2, 2));
            grid->model()->setData(grid->model()->index(2, 2), "Typing the report", Qt::EditRole);
            QTest::keyClick(g, Qt::Key_Escape);
        });
        press(w, "cmdBrowse");
        EXPECT_TRUE(*answered);
        EXPECT_EQ(child<QPlainTextEdit>(w, "edtDesc")->toPlainText(), "Typing the report");
        press(w, "cmdClose");
    });
}

// The workspace, with its Timer button, over the open appraisal.
QWidget *openWorkspace(PracticeHome &home)
{
    workspace::forms::registerWorkspace(&home.window());
    home.window().openWorkspace();
    QWidget *workspace = nullptr;
    shelltest::waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (QWidget *found = w->findChild<QWidget *>("frmAppraisal"))
                workspace = found;
        return workspace != nullptr;
    });
    return workspace;
}

TEST(TimeBook, TheTimerMakesTimedEntriesForTheOpenAppraisalEvenWhenItIsHidden)
{
    PracticeHome home;
    home.session.area("database").replace("show", false);
    home.session.area("customer").replace("rate", dec("85", 4));
    home.reopen();
    QWidget *workspace = openWorkspace(home);
    ASSERT_NE(workspace, nullptr);
    press(workspace, "vmdTimer");
    QWidget *timer = nullptr;
    ASSERT_TRUE(shelltest::waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "timer" && w->isVisible())
                timer = w;
        return timer != nullptr;
    }));
    EXPECT_FALSE(child<QPushButton>(timer, "cmdEntry")->isVisible()) << "ready: no entry yet";
    press(timer, "cmdStartStop");
    EXPECT_EQ(child<QPushButton>(timer, "cmdStartStop")->text(), "&Stop");
    home.clock.advance(125000);
    press(timer, "cmdStartStop");
    press(timer, "cmdStartStop");
    home.clock.advance(10000);
    press(timer, "cmdStartStop");
    EXPECT_EQ(child<QLabel>(timer, "lblStopwatch")->text(), "0:02:15");
    ASSERT_TRUE(child<QPushButton>(timer, "cmdEntry")->isVisible());
    home.messages.clear();

    withWindow("time_from_timer", [&] { press(timer, "cmdEntry"); }, [&](QWidget *w) {
        EXPECT_EQ(child<QPushButton>(w, "cmdPrev")->text(), "Prev");
        EXPECT_EQ(child<practice::forms::PickList>(w, "cboAppraisal")->currentText(), "sample")
            << "the hidden open appraisal shows as stored";
        EXPECT_EQ(shown(w, "txtHours"), "0.50");
        EXPECT_EQ(shown(w, "txtExtended"), "$42.50");
        type(child<QPlainTextEdit>(w, "edtDesc"), "Photographing the silver");
        press(w, "cmdSave");
        press(w, "cmdAdd");
        EXPECT_EQ(shown(w, "txtHours"), "0.00") << "the measurement is used up by Save";
        press(w, "cmdSave");
        w->close();
    });
    EXPECT_EQ(home.messages.shown().front().title, "New Time Entry") << "before the window shows";
    EXPECT_EQ(home.messages.shown().front().text, "New Time entry created.  Please enter Description and save");
    withWindow("time_from_timer", [&] { press(timer, "cmdEntry"); }, [&](QWidget *w) { w->close(); });
    EXPECT_FALSE(home.session.hasVar("_duration")) << "released when the window closes";
    EXPECT_TRUE(child<QPushButton>(timer, "cmdEntry")->isVisible()) << "still stopped with its time";
    timer->close();

    auto time = Table::open(home.data("sharedfiles/time.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(time->recordCount(), 3u);
    const std::tuple<const char *, const char *> expected[] = {
        {"Photographing the silver", "0.50"}, {"", "0.00"}, {"", "0.50"}};
    for (uint32_t r = 1; r <= 3; ++r) {
        EXPECT_EQ(time->value(r, "desc").toString().trimmed(), std::get<0>(expected[r - 1])) << r;
        EXPECT_EQ(QString::fromStdString(time->value(r, "hours").toDecimal().toString(2)), std::get<1>(expected[r - 1])) << r;
        EXPECT_EQ(time->value(r, "app_id").toString().trimmed(), "sample") << r;
    }
    auto db = Table::open(home.data("sharedfiles/database.dbf"), OpenMode::ReadOnly);
    EXPECT_FALSE(db->value(1, "show").toBool()) << "the catalogue is not written";
}

TEST(TimeBook, TheReportTakesTheOpenAppraisalsEntriesOfTheRange)
{
    PracticeHome home;
    auto time = home.session.area("time").tablePtr();
    const std::tuple<const char *, int, bool> rows[] = {
        {" sample ", 10, true}, {"SAMPLE", 20, true}, {"Sampler", 15, true}, {"sample", 25, false}, {"other", 15, true}};
    for (const auto &[app, day, billable] : rows)
        time->append({{"app_id", app}, {"date", Date(2024, 5, day)}, {"hours", dec("1")}, {"rate", dec("85")},
                      {"billable", billable}});
    struct Case {
        const char *guards;
        QDate start, end;
        bool nonBillable;
        int found;
    };
    const Case cases[] = {
        {"both ends included, other appraisals never", QDate(2024, 5, 10), QDate(2024, 5, 20), false, 2},
        {"non-billable only when ticked", QDate(2024, 5, 1), QDate(2024, 5, 31), true, 3},
        {"an empty start opens that side", QDate(), QDate(2024, 5, 15), false, 1},
        {"an empty end too", QDate(2024, 5, 11), QDate(), true, 2},
        {"a start after the end finds nothing", QDate(2024, 5, 20), QDate(2024, 5, 10), true, 0},
    };
    for (const Case &c : cases) {
        auto found = practice::selectTimeEntries(time, "Sample", {c.start, c.end, c.nonBillable});
        EXPECT_EQ(int(found->recordCount()), c.found) << c.guards;
    }

    home.messages.clear();
    EXPECT_FALSE(practice::timeReport(home.session, {QDate(2024, 6, 1), QDate(2024, 6, 30)}));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"No time entries found in this date range...Try again..."});
    EXPECT_EQ(home.messages.shown().front().timeoutMs, 3000);

    std::vector<platform::report::Page> pages;
    platform::report::ListenerOptions options;
    options.showPreview = [&](platform::report::forms::PreviewWindow &w) { pages = w.pages(); };
    ASSERT_TRUE(practice::timeReport(home.session, {QDate(2024, 5, 1), QDate(2024, 5, 31), true}, options));
    QStringList texts;
    for (const auto &page : pages)
        for (const auto &op : page.ops)
            if (op.kind == platform::report::DrawOp::Text)
                texts << op.text;
    EXPECT_TRUE(texts.contains("$255.00")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("3.00"));
    EXPECT_TRUE(texts.contains("Page 1"));
    EXPECT_FALSE(home.session.isOpen("cur_time")) << "closed after the report";
}

} // namespace

namespace {

TEST(TimeBook, TheReportDialogHoldsItsDatesWhileOpenAndClosesAfterContinue)
{
    PracticeHome home;
    fillTime(home);
    QDate calendarAnswer; // none: the calendar closed with Escape
    common::registerTool("cal", [&] {
        if (calendarAnswer.isValid())
            home.session.setVar("_caldate", calendarAnswer);
    });
    home.window();
    bool previewed = false;
    auto preview = shelltest::whenShown("frmReportPreview", [&](QWidget *p) {
        previewed = qobject_cast<platform::report::forms::PreviewWindow *>(p)->pageCount() == 1;
        p->close();
    }, 10000);
    withWindow("selecttimereport", [&] { home.entry("Reports", "Time Entry Report")->trigger(); }, [&](QWidget *w) {
        EXPECT_EQ(home.session.var("bdate").toDate(), home.clock.now().date()) << "today at opening";
        EXPECT_EQ(home.session.var("edate").toDate(), home.clock.now().date());
        EXPECT_FALSE(home.session.var("cincnonbill").toBool());
        const QString shownEnd = child<QLineEdit>(w, "txtEnd")->text();
        press(w, "cmdEndCal");
        EXPECT_EQ(child<QLineEdit>(w, "txtEnd")->text(), shownEnd) << "Escape in the calendar keeps the date";
        calendarAnswer = QDate(2024, 1, 1);
        press(w, "cmdStartCal");
        EXPECT_EQ(home.session.var("bdate").toDate(), QDate(2024, 1, 1));
        press(w, "cmdContinue");
        EXPECT_FALSE(w->isVisible()) << "the dialog closes after the report";
    });
    EXPECT_TRUE(*preview && previewed);
    EXPECT_FALSE(home.session.hasVar("bdate"));
    EXPECT_FALSE(home.session.hasVar("edate"));
}

} // namespace
