#pragma once
// The tools the shell itself provides, by the names the menus, the toolbar
// and other subsystems call: `shutdown`, `shutdown2`, `errorlog` (the error
// log viewer) and `register_msmapi` ("Register Controls"); with the places,
// also `network` ("Setup Location of Appraisals").

#include "store/places.h"
#include "store/session.h"

namespace shell::forms {

void registerShellTools(store::Session &session);
void registerShellTools(store::Session &session, const store::Places &places);

} // namespace shell::forms
