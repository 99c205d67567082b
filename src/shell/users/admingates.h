#pragma once
// The administrator gates: tools of the multi-user Administration menu run
// only for an appraiser who logged in as administrator (`_useradmin`).

#include "store/session.h"

#include <QString>

#include <vector>

namespace shell::users {

struct AdminGate {
    const char *name; // the gate's tool name, as the menus call it
    const char *tool; // the tool it runs when allowed
};

// The seven gates and what each runs.
const std::vector<AdminGate> &adminGates();

// True for a logged-in administrator. Otherwise "You must be logged in as
// administrator to use this feature" (title "Administrator Required", stop
// icon, closing itself after 6 seconds) and false. A flag that was never set
// counts as false.
bool admincheck(store::Session &session);

// Registers every gate as a tool. The tool a gate runs is looked up when the
// gate runs, so the order of registration does not matter; a gate whose tool
// no part of the program registered yet is not available (its menu entry is
// disabled) until that tool is.
void registerAdminGates(store::Session &session);

} // namespace shell::users
