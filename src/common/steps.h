#pragma once
// Routines made of several steps (the first-run copy, the upgrade steps) let
// the user go on with the next step after one failed. A failed step goes to
// the installed handler, which reports it (the error form) and says whether to
// go on; without a handler the failure propagates.

#include <QString>

#include <exception>
#include <functional>

namespace common {

enum class StepChoice { Continue, Stop };

// `routine` names the routine and step for the error log.
using StepHandler = std::function<StepChoice(const std::exception &failure, const QString &routine)>;

// Installs the handler and returns the one it replaces.
StepHandler setStepHandler(StepHandler handler);

// Runs one step. Returns true when it succeeded, false when it failed and the
// handler chose to go on. Rethrows when there is no handler or it says stop;
// ShutdownRequested always goes through.
bool runStep(const QString &routine, const std::function<void()> &step);

} // namespace common
