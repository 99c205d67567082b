#include "common/clock.h"

#include <atomic>

namespace common {

namespace {
std::atomic<Clock *> current{nullptr};
}

Clock::~Clock() = default;

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

FixedClock::FixedClock(const QDateTime &start) : now_(start) {}

QDateTime FixedClock::now() const
{
    return now_;
}

void FixedClock::set(const QDateTime &moment)
{
    now_ = moment;
}

void FixedClock::advance(qint64 ms)
{
    now_ = now_.addMSecs(ms);
}

Clock &clock()
{
    static SystemClock system;
    Clock *installed = current.load();
    return installed ? *installed : system;
}

Clock *setClock(Clock *clock)
{
    return current.exchange(clock);
}

} // namespace common
