#pragma once
// The backup reminder `gotimer`: every two hours after it was armed it offers
// a quick backup of the open appraisal. Its time is the program's clock, read
// at each look, so a test moves a fixed clock on instead of waiting; the
// looks themselves come from a timer every half minute.

#include "store/session.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace exchange {

constexpr int kBackupReminderMs = 7'200'000;

class BackupReminder : public QObject {
public:
    // `fire` shows the reminder window; it returns false when the window
    // cannot be shown now (another window is modal), and is asked again at
    // the next look.
    explicit BackupReminder(std::function<bool()> fire);

    // Looks at the clock: once a period has passed since arming (or since the
    // last reminder) the window is shown; the period runs on whatever the answer.
    void check();
    const QDateTime &due() const { return due_; }

private:
    std::function<bool()> fire_;
    QTimer looks_;
    QDateTime due_;
    bool firing_ = false;
};

// `backuptimer`: makes a new reminder into `gotimer` (the caller starts it
// only when none exists yet).
void backuptimer(store::Session &session);

// What a reminder shows; the backup tools install the reminder window here.
void setBackupReminder(std::function<bool()> reminder);

} // namespace exchange
