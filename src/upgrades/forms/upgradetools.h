#pragma once
// The upgrade tools by the names the menus call: "Run All Updates" (`uptoall`).

#include "store/places.h"
#include "store/session.h"

namespace upgrades::forms {

void registerUpgradeTools(store::Session &session, const store::Places &places);

} // namespace upgrades::forms
