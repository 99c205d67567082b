#pragma once
// The schema upgrade runner. Start-up calls `runupdates` in single-user mode;
// the steps themselves come with the upgrade tools.

#include "store/places.h"
#include "store/session.h"

namespace upgrades {

// `runupdates`: runs every upgrade step whose marker is missing; leaves no table open.
void runupdates(store::Session &session, const store::Places &places);

} // namespace upgrades
