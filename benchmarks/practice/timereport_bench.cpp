// The report selections over large books: one appraisal's year out of
// 100,000 time entries over 500 appraisals (the Time Entry Report's
// `cur_time`), and a purchase-date range out of 100,000 expenses (the
// Expense Report's `qury031d`).

#include "practice/expensebook.h"
#include "practice/timebook.h"
#include "store/schema.h"

#include <QCoreApplication>

#include "verdict.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Table;

constexpr int kRows = 100000;

std::shared_ptr<Table> &timeBook()
{
    static std::shared_ptr<Table> t = [] {
        auto table = Table::createTemporary(store::schema::require("time").fields, store::schema::require("time").tags);
        const Date start(2020, 1, 1);
        for (int i = 0; i < kRows; ++i)
            table->append({{"app_id", QStringLiteral("Estate%1").arg(i % 500)},
                           {"date", Date(start.julianDay() + (i * 7) % 1826)},
                           {"desc", "Research at the auction records"},
                           {"hours", Decimal(125, 2)},
                           {"rate", Decimal(8500, 2)},
                           {"billable", i % 3 != 0}});
        return table;
    }();
    return t;
}

// A book of `rows` expenses; books of two sizes show the selection grows
// with the book and no faster.
std::shared_ptr<Table> &expenses(int rows)
{
    static std::map<int, std::shared_ptr<Table>> books;
    std::shared_ptr<Table> &t = books[rows];
    if (!t) {
        t = Table::createTemporary(store::schema::require("expense").fields, store::schema::require("expense").tags);
        const Date start(2020, 1, 1);
        for (int i = 0; i < rows; ++i)
            t->append({{"app_id", QStringLiteral("Estate%1").arg(i % 500)},
                       {"categoryid", QStringLiteral("CAT%1").arg(i % 12)},
                       {"expenstype", "MILEAGE"},
                       {"purposeexp", "Travel to the client's house"},
                       {"amtspent", Decimal(123450, 4)},
                       {"datepurch", Date(start.julianDay() + (i * 11) % 1826)}});
    }
    return t;
}

void BM_TimeReportSelection(benchmark::State &state)
{
    auto &time = timeBook();
    for (auto _ : state) {
        auto found = practice::selectTimeEntries(time, QStringLiteral("estate42"), {QDate(2023, 1, 1), QDate(2023, 12, 31), true});
        benchmark::DoNotOptimize(found->recordCount());
        found->close();
    }
}
BENCHMARK(BM_TimeReportSelection)->Unit(benchmark::kMillisecond);

// A year of five: about 20,000 of the 100,000 expenses are selected; a month
// about 1,700; a year of 50,000 expenses about 10,000.
void BM_ExpenseReportSelection(benchmark::State &state)
{
    auto &book = expenses(int(state.range(1)));
    const QDate from(2023, 1, 1);
    const QDate to = state.range(0) == 12 ? QDate(2023, 12, 31) : QDate(2023, 1, 31);
    for (auto _ : state) {
        auto found = practice::selectExpenses(book, {from, to});
        state.counters["selected"] = double(found->recordCount());
        found->close();
    }
}
BENCHMARK(BM_ExpenseReportSelection)
    ->Args({12, kRows})
    ->Args({1, kRows})
    ->Args({12, kRows / 2})
    ->ArgNames({"months", "rows"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!benchverdict::initializeInterleaved(argc, argv, 5))
        return 1;
    benchverdict::Collector collector;
    ::benchmark::RunSpecifiedBenchmarks(&collector);
    const double year = collector.seconds("BM_ExpenseReportSelection/months:12/rows:100000");
    const double half = collector.seconds("BM_ExpenseReportSelection/months:12/rows:50000");
    if (year > 0)
        benchverdict::atMost("expense report selection, a year (about 20,000 of 100,000 expenses)", year * 1e3, 200, " ms");
    if (year > 0 && half > 0)
        benchverdict::atMost("expense report selection, time per expense at 100,000 / at 50,000", (year / 100000) / (half / 50000),
                             1.1);
    ::benchmark::Shutdown();
    return 0;
}
