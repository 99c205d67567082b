#pragma once
// The backup tools under the names the menus, the launchers and the opening
// call: the prompts `backup` (shutdown) and `backup2` (before another
// appraisal opens), the reminder `backuptimer`, and the menu entries
// `createquickbackup`, `restorequickbackup`, `quick_restore_other_appraisal`
// and `deletebackup`.

#include "store/places.h"
#include "store/session.h"

namespace exchange::forms {

void registerBackupTools(store::Session &session, const store::Places &places);

} // namespace exchange::forms
