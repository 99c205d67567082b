#include "exchange/backuptimer.h"

#include <QTimer>

namespace exchange {

namespace {
std::function<void()> &reminder()
{
    static std::function<void()> r;
    return r;
}
} // namespace

void backuptimer(store::Session &session)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(kBackupReminderMs);
    QObject::connect(timer.get(), &QTimer::timeout, [] {
        if (reminder())
            reminder()();
    });
    timer->start();
    session.gotimer = std::move(timer);
}

void setBackupReminder(std::function<void()> r)
{
    reminder() = std::move(r);
}

} // namespace exchange
