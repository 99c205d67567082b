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

// The step that failed, for the error log: the routine (an upgrade step's
// module, "copydata") and what it was doing there, such as the table file it
// was changing; empty when the routine says it all. A handler may take the
// routine alone as a QString.
struct Step {
    QString routine;
    QString codeLine;
    operator const QString &() const { return routine; }
};
using StepHandler = std::function<StepChoice(const std::exception &failure, const Step &step)>;

// Installs the handler and returns the one it replaces.
StepHandler setStepHandler(StepHandler handler);

// Runs one step. Returns true when it succeeded, false when it failed and the
// handler chose to go on. Rethrows when there is no handler or it says stop;
// ShutdownRequested always goes through.
bool runStep(const QString &routine, const std::function<void()> &step);
// The same for one action of a routine, `codeLine` saying what it does.
bool runStep(const QString &routine, const QString &codeLine, const std::function<void()> &step);

} // namespace common
