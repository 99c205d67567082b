#include "upgrades/forms/upgradetools.h"

#include "common/tools.h"
#include "upgrades/runner.h"

namespace upgrades::forms {

void registerUpgradeTools(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    const store::Places where = places;
    // Like the import and export tools it closes only the active window.
    common::registerTool("uptoall", [s, where] {
        common::launch(*s, {true, false, false}, [&] { uptoall(*s, where); });
    });
}

} // namespace upgrades::forms
