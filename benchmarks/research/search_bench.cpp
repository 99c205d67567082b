// The criteria search over the research database the build benchmark
// gathers (20,000 objects of 100 appraisals): "All Text Fields" on one word,
// and four criteria of three kinds joined by AND and OR. Each runs as the
// Search button runs it: the condition, the query into the result table,
// the statement text and the two writes of the search log.

#include "researchfolder.h"

#include "research/building.h"
#include "research/searching.h"

#include <benchmark/benchmark.h>

namespace {

using namespace research;

struct ResearchTable : researchbench::ResearchFolder {
    ResearchTable() { buildResearch(session); }
};

ResearchTable &table()
{
    static ResearchTable t;
    return t;
}

Criterion text(const char *field, const char *value)
{
    return {field, "Contains", Term::ofText(value)};
}

void run(benchmark::State &state, const Search &search)
{
    ResearchTable &t = table();
    CriteriaSearch engine(t.session, Searched::Research);
    uint32_t found = 0;
    for (auto _ : state)
        found = engine.run(search, {'C', 'N', 'D'});
    state.counters["found"] = found;
    state.counters["objects"] = double(t.session.area(kObjectArchive).table().recordCount());
}

void BM_AllTextFields(benchmark::State &state)
{
    // A word in one object of 200 per appraisal, so every field of nearly every object is read.
    run(state, {{text("all", "Lot 17 ")}, {}});
}

void BM_FourCriteria(benchmark::State &state)
{
    Search s;
    s.criteria = {text("maker", "tiffany"),
                  {"value", ">", Term::ofAmount(platform::dbf::Decimal(500, 0))},
                  {"acq_date", "<", Term::ofDate(platform::dbf::Date(2005, 1, 1))},
                  text("descriptio", "number 19")};
    s.joins = {Join::And, Join::Or, Join::And};
    run(state, s);
}

} // namespace

BENCHMARK(BM_AllTextFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCriteria)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
