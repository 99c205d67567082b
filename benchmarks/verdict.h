#pragma once
// The line every benchmark ends a figure with: what was measured, its value,
// its target and whether the target was met, so a reader sees it at a glance.
// A figure that is a ratio names both sides with their wall times.
//
//   shared scan / exclusive scan, 0.2 ms a read: 1.04 (target: at most 1.20) met

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace benchverdict {

inline void atMost(const std::string &what, double value, double target, const char *unit = "")
{
    std::printf("%s: %.3g%s (target: at most %.3g%s) %s\n", what.c_str(), value, unit, target, unit,
                value <= target ? "met" : "missed");
    std::fflush(stdout);
}

// The console's report, with every run's time and counters kept by
// benchmark (function and arguments: "BM_Scan", "BM_Seek/100000"), so the
// verdicts printed after the run are medians over the repetitions, however
// they were interleaved.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            std::string key = r.run_name.function_name;
            if (!r.run_name.args.empty())
                key += "/" + r.run_name.args;
            seconds_[key].push_back(r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit));
            for (const auto &[name, counter] : r.counters)
                counters_[key + ":" + name].push_back(counter.value);
        }
    }
    // The median time per iteration in seconds; 0 when the benchmark did not run.
    double seconds(const std::string &key) const { return median(seconds_, key); }
    double counter(const std::string &key, const std::string &name) const { return median(counters_, key + ":" + name); }
    size_t runs(const std::string &key) const
    {
        auto it = seconds_.find(key);
        return it == seconds_.end() ? 0 : it->second.size();
    }

private:
    static double median(const std::map<std::string, std::vector<double>> &m, const std::string &key)
    {
        auto it = m.find(key);
        if (it == m.end() || it->second.empty())
            return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> seconds_, counters_;
};

// Ours against a peer (or a floor) measured in the same run, both by the
// clock on the wall: the two figures, then the ratio that is the verdict.
//
//   append with three memos, exclusive, a row: 7.02 us against 3.99 us for its
//   four writes alone (median of 3 and 3 runs): 1.76 (target: at most 1.6) missed
inline void againstAtMost(const std::string &what, double ours, const std::string &other, double theirs,
                          const char *unit, const std::string &basis, double target)
{
    std::printf("%s: %.3g %s against %.3g %s for %s (%s): %.3g (target: at most %.3g) %s\n", what.c_str(), ours, unit,
                theirs, unit, other.c_str(), basis.c_str(), ours / theirs, target, ours / theirs <= target ? "met" : "missed");
    std::fflush(stdout);
}

// The same over the median wall times of two benchmarks of the run: printed when both ran.
inline void ratioAtMost(const Collector &c, const std::string &what, const std::string &ours, const std::string &theirs,
                        double target)
{
    const double a = c.seconds(ours), b = c.seconds(theirs);
    if (a <= 0 || b <= 0)
        return;
    const bool small = b < 1;
    againstAtMost(what, small ? a * 1e3 : a, theirs, small ? b * 1e3 : b, small ? "ms" : "s",
                  "median of " + std::to_string(c.runs(ours)) + " and " + std::to_string(c.runs(theirs)) + " runs",
                  target);
}

// Interleaved repetitions unless the command line says how to repeat: drift
// of a loaded machine then weighs on every benchmark alike, not on whichever
// ran while it lasted. `repetitions` is the default count.
inline std::vector<char *> interleavedByDefault(int argc, char **argv, int repetitions)
{
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::string repeat;
    repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char *> args(argv, argv + argc);
    bool said = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        said = said || a.rfind("--benchmark_enable_random_interleaving", 0) == 0
               || a.rfind("--benchmark_repetitions", 0) == 0;
    }
    if (!said) {
        args.insert(args.begin() + 1, repeat.data());
        args.insert(args.begin() + 1, interleave.data());
    }
    args.push_back(nullptr);
    return args;
}

// Initializes the library with the arguments above, so runs of a figure's
// two sides (two sizes, ours and a peer) are interleaved and the ratio
// between them is not the drift of a loaded machine from one side's runs to
// the other's. False on an argument the library does not know.
inline bool initializeInterleaved(int argc, char **argv, int repetitions)
{
    static std::vector<char *> args;
    args = interleavedByDefault(argc, argv, repetitions);
    int n = int(args.size()) - 1;
    benchmark::Initialize(&n, args.data());
    return !benchmark::ReportUnrecognizedArguments(n, args.data());
}

} // namespace benchverdict
