#pragma once
// Every upgrade step of the program, registered in the step registry under
// its module name (steps.h), for the three runners and the catch-up.

namespace upgrades {

// Registers the bodies of every known step; calling it again replaces them.
void registerUpgradeSteps();

} // namespace upgrades
