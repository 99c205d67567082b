// The expense book: entries and codes typed into their windows from the
// menus, amounts the currency column cannot hold refused, lists that never
// write a code they lost, and the report by category over a date range.

#include "practicehome.h"

#include "platform/report/forms/previewwindow.h"
#include "practice/expensebook.h"
#include "practice/forms/boxes.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace practicetest;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

TEST(ExpenseBook, TypedAmountsAreTakenOnlyWhenTheCurrencyColumnHoldsThem)
{
    const std::pair<const char *, const char *> accepted[] = {
        {"1,234.50", "1234.5000"}, {"$12.5", "12.5000"}, {"", "0.0000"}, {"-3", "-3.0000"},
        {"922,337,203,685,477.58", "922337203685477.5800"}};
    for (const auto &[typed, stored] : accepted) {
        const auto amount = practice::parseAmount(typed);
        ASSERT_TRUE(amount.has_value()) << typed;
        EXPECT_EQ(amount->toString(4), stored) << typed;
    }
    for (const char *refused : {"922,337,203,685,477.59", "9,999,999,999,999,999.99", "1.234", "12a", "1.2.3"})
        EXPECT_FALSE(practice::parseAmount(refused).has_value()) << refused << " would wrap or is no amount";
}

TEST(ExpenseBook, EachExpenseHasItsOwnNumberAndItsBoxesKeepTheirLimits)
{
    PracticeHome home;
    home.window();
    withWindow("expcat", [&] { home.entry("Setup", "Setup Expense Categories")->trigger(); }, [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Expense Category Maintenance");
        press(w, "cmdAdd");
        EXPECT_EQ(child<QPushButton>(w, "cmdEdit")->text(), "Save");
        type(child<QLineEdit>(w, "txtCategoryid"), "TRAVELANDLODGING"); // 16 characters
        press(w, "cmdEdit");
        press(w, "cmdClose");
    });
    withWindow("expense", [&] { home.entry("File", "Expense Entry")->trigger(); }, [&](QWidget *w) {
        for (const char *amount : {"12.50", "99999999999999999"}) {
            press(w, "cmdAdd");
            child<practice::forms::PickList>(w, "cboCategory")->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), "T");
            type(child<QLineEdit>(w, "txtAmount"), amount);
            press(w, "cmdEdit");
        }
        EXPECT_EQ(child<QLineEdit>(w, "txtAmount")->text(), "$0.00") << "the amount that would wrap is refused";
        press(w, "cmdClose");
    });
    auto cats = Table::open(home.data("sharedfiles/expcat.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(cats->value(1, "categoryid").toString(), "TRAVELANDLODGIN");
    auto expense = Table::open(home.data("sharedfiles/expense.dbf"), OpenMode::ReadOnly);
    ASSERT_EQ(expense->recordCount(), 2u);
    EXPECT_NE(expense->value(1, "expenseid").toInt(), expense->value(2, "expenseid").toInt());
    EXPECT_GT(expense->value(1, "expenseid").toInt(), 0);
    EXPECT_EQ(expense->value(1, "categoryid").toString().trimmed(), "TRAVELANDLODGIN");
    EXPECT_EQ(expense->value(1, "amtspent").toDecimal(), money("12.50"));
    EXPECT_EQ(expense->value(2, "amtspent").toDecimal(), money("0"));
    const QStringList shown = testsupport::texts(home.messages);
    EXPECT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_EQ(home.messages.shown().front().title, "Amount not accepted");
}

TEST(ExpenseBook, ACodeTheListsLostIsShownAsStoredAndNeverWrittenBack)
{
    PracticeHome home;
    home.session.area("expcat").append({{"categoryid", "MEALS"}, {"desc", "Meals"}});
    home.session.area("expense").append({{"categoryid", "TRAVEL"}, {"expenstype", "AIR"}, {"app_id", "Gone"},
                                         {"amtspent", money("99999999.99")}, {"datepurch", Date(2024, 5, 1)}});
    home.session.area("expense").append({{"categoryid", "MEALS"}, {"amtspent", money("10")}});
    home.reopen();
    const QByteArray before = testsupport::readAll(home.data("sharedfiles/expense.dbf"));
    home.window();
    withWindow("expense", [&] { home.entry("File", "Expense Entry")->trigger(); }, [&](QWidget *w) {
        EXPECT_EQ(child<practice::forms::PickList>(w, "cboCategory")->currentText(), "TRAVEL");
        EXPECT_EQ(child<practice::forms::PickList>(w, "cboType")->currentText(), "AIR");
        EXPECT_EQ(child<practice::forms::PickList>(w, "cboAppraisal")->currentText(), "Gone");
        press(w, "cmdNext");
        EXPECT_EQ(child<practice::forms::PickList>(w, "cboCategory")->currentText(), "MEALS");
        home.messages.clear();
        press(w, "cmdNext");
        EXPECT_EQ(testsupport::texts(home.messages), QStringList{"You are on the last expense..."});
        press(w, "cmdFirst");
        auto answered = shelltest::whenShown("expgrid", [&](QWidget *g) {
            auto *grid = child<QTableView>(g, "grdExpense");
            const QModelIndex amount = grid->model()->index(0, 6);
            EXPECT_EQ(grid->model()->data(amount).toString(), "$99,999,999.99");
            EXPECT_GE(grid->columnWidth(6), grid->fontMetrics().horizontalAdvance("$99,999,999.99")) << "never cut";
            EXPECT_NE(g->findChild<QWidget *>("splGrid"), nullptr);
            press(g, "cmdClose");
        });
        press(w, "cmdBrowse");
        EXPECT_TRUE(*answered);
        press(w, "cmdClose");
    });
    EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/expense.dbf")), before) << "opening and browsing wrote nothing";
}

TEST(ExpenseBook, TheReportListsTheRangesExpensesByCategoryWithTheirTotals)
{
    PracticeHome home;
    home.session.area("expcat").append({{"categoryid", "MEALS"}, {"desc", "Meals with clients"}});
    const std::tuple<const char *, int, const char *> rows[] = {
        {"MEALS", 1, "10.00"}, {"TRAVEL", 15, "250.00"}, {"MEALS", 31, "5.25"}, {"MEALS", 32, "1000.00"}};
    for (const auto &[cat, day, amount] : rows)
        home.session.area("expense").append({{"categoryid", cat}, {"app_id", day % 2 ? "sample" : "Other"},
                                             {"datepurch", Date(QDate(2024, 5, 1).addDays(day - 1).toJulianDay())},
                                             {"amtspent", money(amount)}});
    home.reopen();
    auto expense = home.session.area("expense").tablePtr();
    EXPECT_EQ(practice::selectExpenses(expense, {QDate(2024, 5, 1), QDate(2024, 5, 31)})->recordCount(), 3u)
        << "both ends included, every appraisal";
    EXPECT_EQ(practice::selectExpenses(expense, {QDate(), QDate(2024, 5, 14)})->recordCount(), 1u);
    EXPECT_EQ(practice::selectExpenses(expense, {QDate(2024, 6, 1), QDate(2024, 5, 1)})->recordCount(), 0u);

    home.messages.clear();
    EXPECT_FALSE(practice::expenseReport(home.session, {QDate(2025, 1, 1), QDate(2025, 1, 2)}));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"No expense items found in this date range...Try again..."});

    std::vector<platform::report::Page> pages;
    platform::report::ListenerOptions options;
    options.showPreview = [&](platform::report::forms::PreviewWindow &w) { pages = w.pages(); };
    ASSERT_TRUE(practice::expenseReport(home.session, {QDate(2024, 5, 1), QDate(2024, 5, 31)}, options));
    QStringList texts;
    for (const auto &page : pages)
        for (const auto &op : page.ops)
            if (op.kind == platform::report::DrawOp::Text)
                texts << op.text;
    EXPECT_TRUE(texts.contains("Category: MEALS - Meals with clients")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("$15.25")) << "the MEALS total";
    EXPECT_TRUE(texts.contains("$265.25")) << "every expense of the range";
    EXPECT_FALSE(home.session.isOpen("qury031d"));
}

} // namespace
