#pragma once
// What both report benchmarks measure a report against: the pictures it
// printed decoded again with nothing else to do, and the resolution they are
// printed at.

#include "platform/report/pictures.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <vector>

namespace reportbench {

// TAVRELL_BENCH_PPI when it is set to a number, else `standard`.
inline double picturePpi(double standard)
{
    bool ok = false;
    const double ppi = qEnvironmentVariable("TAVRELL_BENCH_PPI").toDouble(&ok);
    return ok && ppi > 0 ? ppi : standard;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Decodes `requests` again, all of them spread over every worker thread at
// once, each dropped when decoded: no report can take its pictures faster.
inline double decodeFloor(std::vector<platform::report::PictureCache::Request> requests)
{
    QElapsedTimer t;
    t.start();
    QtConcurrent::blockingMap(requests, [](platform::report::PictureCache::Request &r) {
        platform::report::PictureCache alone(0);
        benchmark::DoNotOptimize(alone.get(r.path, r.frame, r.scaling));
    });
    return t.nsecsElapsed() / 1e9;
}

} // namespace reportbench
