// The research database build over 100 appraisals of 200 objects, 200
// comparables and 200 set lines each: the three passes with their status
// texts, one appraisal's tables open at a time. The peak resident memory of
// the process is reported beside the time.

#include "researchfolder.h"

#include "research/building.h"

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace {

void BM_ResearchBuild(benchmark::State &state)
{
    static researchbench::ResearchFolder folder;
    research::BuildOutcome out;
    for (auto _ : state) {
        folder.session.closeAll();
        folder.messages.clear();
        out = research::buildResearch(folder.session);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["objects"] = double(out.objects);
    state.counters["comparables"] = double(out.comparables);
    state.counters["setlines"] = double(out.setLines);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_ResearchBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
