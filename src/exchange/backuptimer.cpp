#include "exchange/backuptimer.h"

#include "common/clock.h"

namespace exchange {

namespace {
std::function<bool()> &reminder()
{
    static std::function<bool()> r;
    return r;
}
constexpr int kLookMs = 30'000;
} // namespace

BackupReminder::BackupReminder(std::function<bool()> fire) : fire_(std::move(fire))
{
    due_ = common::clock().now().addMSecs(kBackupReminderMs);
    looks_.setInterval(kLookMs);
    QObject::connect(&looks_, &QTimer::timeout, this, [this] { check(); });
    looks_.start();
}

void BackupReminder::check()
{
    // The reminder's own window is modal: looks while it is up wait for it.
    if (firing_)
        return;
    const QDateTime now = common::clock().now();
    if (now < due_)
        return;
    firing_ = true;
    bool shown = true;
    try {
        shown = !fire_ || fire_();
    } catch (...) {
        firing_ = false;
        throw;
    }
    firing_ = false;
    if (!shown)
        return;
    // The period runs on from when it was due; a machine that slept through
    // several periods is reminded once.
    while (due_ <= now)
        due_ = due_.addMSecs(kBackupReminderMs);
}

void backuptimer(store::Session &session)
{
    session.gotimer = std::make_unique<BackupReminder>([] { return !reminder() || reminder()(); });
}

void setBackupReminder(std::function<bool()> r)
{
    reminder() = std::move(r);
}

} // namespace exchange
