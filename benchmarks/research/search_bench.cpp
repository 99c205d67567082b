// The criteria search over the research database the build benchmark
// gathers (20,000 objects of 100 appraisals, and 10,000 of 50 to show the
// cost grows with the objects and no faster): "All Text Fields" on one word,
// and four criteria of three kinds joined by AND and OR. Each runs as the
// Search button runs it: the condition, the query into the result table,
// the statement text and the two writes of the search log. Target: under
// 200 ms at 20,000 objects, and the time per object at 20,000 at most 1.1
// times that at 10,000; the verdicts are printed at the end.

#include "researchfolder.h"

#include "research/building.h"
#include "research/searching.h"

#include "verdict.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace research;

struct ResearchTable : researchbench::ResearchFolder {
    explicit ResearchTable(int appraisals) : ResearchFolder(appraisals) { buildResearch(session); }
};

// One folder at a time: the other's session and files are let go first.
ResearchTable &table(int appraisals)
{
    static std::unique_ptr<ResearchTable> t;
    static int built = 0;
    if (built != appraisals) {
        t.reset();
        t = std::make_unique<ResearchTable>(appraisals);
        built = appraisals;
    }
    return *t;
}

Criterion text(const char *field, const char *value)
{
    return {field, "Contains", Term::ofText(value)};
}

void run(benchmark::State &state, const Search &search)
{
    ResearchTable &t = table(int(state.range(0)));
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

// The argument is the number of appraisals, of 200 objects each.
BENCHMARK(BM_AllTextFields)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCriteria)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchverdict::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const char *name : {"BM_AllTextFields", "BM_FourCriteria"}) {
        const double small = collector.seconds(std::string(name) + "/50");
        const double large = collector.seconds(std::string(name) + "/100");
        if (large > 0)
            benchverdict::atMost(std::string(name) + ", 20,000 objects", large * 1e3, 200, " ms");
        if (small > 0 && large > 0)
            benchverdict::atMost(std::string(name) + ", time per object at 20,000 / at 10,000", (large / 20000) / (small / 10000),
                                 1.1);
    }
    benchmark::Shutdown();
    return 0;
}
