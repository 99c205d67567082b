#pragma once
// The peak memory of what a benchmark runs, without the test data it built
// first: the kernel's high-water mark of this process's resident memory is
// set back to what is resident now just before the run, and read after it.

#include <QFile>

namespace benchmemory {

// Sets the peak back to the memory resident now (Linux: clear_refs 5).
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key(field);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The memory resident now, in MB (VmRSS).
inline double residentMb() { return statusMb("VmRSS:"); }
// The peak resident memory since the last resetPeak(), in MB (VmHWM).
inline double peakMb() { return statusMb("VmHWM:"); }

} // namespace benchmemory
