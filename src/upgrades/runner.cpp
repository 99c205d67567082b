#include "upgrades/runner.h"

namespace upgrades {

void runupdates(store::Session &session, const store::Places &)
{
    // No step is registered yet: the installation's templates already have the
    // current layout. Leaves no table open, as the steps will.
    session.closeAll();
}

} // namespace upgrades
