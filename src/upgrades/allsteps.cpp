#include "upgrades/allsteps.h"

#include "upgrades/stepkit.h"

namespace upgrades {

void registerUpgradeSteps()
{
    registerSteps400();
    registerStep401();
    registerSteps41();
    registerSteps43();
    registerSteps50();
    registerSteps51();
    registerSteps60();
}

} // namespace upgrades
