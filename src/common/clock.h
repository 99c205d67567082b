#pragma once
// Time comes from here, never from QDateTime::currentDateTime() directly, so a
// test can fix the moment and move it on without sleeping.

#include <QDateTime>

namespace common {

class Clock {
public:
    virtual ~Clock();
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime &start);
    QDateTime now() const override;
    void set(const QDateTime &moment);
    void advance(qint64 ms);

private:
    QDateTime now_;
};

// The current clock: the system clock unless another has been installed.
Clock &clock();

// Installs a clock (nullptr goes back to the system clock) and returns the one
// it replaces, or nullptr when that was the system clock. Does not take ownership.
Clock *setClock(Clock *clock);

} // namespace common
