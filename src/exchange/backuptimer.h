#pragma once
// The backup reminder: every two hours it offers a quick backup of the open
// appraisal. The reminder window itself belongs to the backup tools; until it
// is there, a tick goes to the handler installed with setBackupReminder.

#include "store/session.h"

#include <functional>

namespace exchange {

constexpr int kBackupReminderMs = 7'200'000;

// `backuptimer`: makes `gotimer` in the session (the caller starts it only
// when none exists yet).
void backuptimer(store::Session &session);

// What a tick does; the backup tools install the reminder window here.
void setBackupReminder(std::function<void()> reminder);

} // namespace exchange
