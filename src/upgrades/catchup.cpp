#include "upgrades/catchup.h"

namespace upgrades {

QStringList catchUp(store::Session &session, const store::Places &)
{
    session.closeAll();
    return {};
}

} // namespace upgrades
