#pragma once
// The users' tools, by the names the menus and start-up call: `login` and
// `loginsingle` (start-up, when `company.uselog` is set), `usersetup`
// ("Setup User Logins"), `appraiserinfo` ("Setup Appraisers"), `stats`
// ("Veririzev Statistics Report") and the seven administrator gates
// `admincheckcompany`, `admincheckappmaint`, `admincheckclone`,
// `admincheckreindex`, `admincheckrepair`, `admincheckrebuild` and
// `admincheckcreate`.

#include "store/places.h"
#include "store/session.h"

namespace shell::users::forms {

void registerTools(store::Session &session, const store::Places &places);

} // namespace shell::users::forms
