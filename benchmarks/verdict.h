#pragma once
// The line every benchmark ends a figure with: what was measured, its value,
// its target and whether the target was met, so a reader sees it at a glance.
//
//   shared scan / exclusive scan, 0.2 ms a read: 1.04 (target: at most 1.20) met

#include <cstdio>
#include <string>

namespace benchverdict {

inline void atMost(const std::string &what, double value, double target, const char *unit = "")
{
    std::printf("%s: %.3g%s (target: at most %.3g%s) %s\n", what.c_str(), value, unit, target, unit,
                value <= target ? "met" : "missed");
    std::fflush(stdout);
}

} // namespace benchverdict
