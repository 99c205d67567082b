#pragma once
// The upgrade steps by module name (`upto400` ... `upto602`). Every step the
// program knows is listed here with its version label, its place among the
// start-up runner's rows and its marker; a step's body is registered by the
// code that implements it. A row whose step has no body yet is passed over
// by every runner, so a data folder is never told it was upgraded by a step
// that does not exist.

#include "store/places.h"
#include "store/session.h"
#include "upgrades/markers.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace upgrades {

// Where a step does its appraisal-folder work.
enum class Scope {
    Catalogue,        // every catalogued appraisal folder that holds an object table
    CurrentAppraisal, // only the folder of `global`
    None,             // no appraisal folder
};

class Batch;

// What a step runs over. Made by a runner for each step it runs.
class StepContext {
public:
    StepContext(store::Session &session, const store::Places &places, Scope scope);

    store::Session &session;
    const store::Places &places;
    Scope scope;
    // The schema catch-up after a restore runs the steps with its own differences.
    bool catchUp = false;
    // At start-up the steps run before deleted rows are hidden and see them.
    bool seesDeletedRows = false;
    // The runner's pass over the data folder, which writes each table's
    // changes once (batch.h); none: every change is written at once.
    Batch *batch = nullptr;
    // The step's module name, set by runModule().
    QString module;

    QString datafolder() const { return session.datafolder(); }
    QString templateFolder() const;
    QString sharedFolder() const;
    QString installation() const { return places.installation; }

    // Runs one action of the step (a table changed, a file copied). A failure
    // goes to the step handler (the error form, which logs it); when the user
    // goes on the step goes on with its next action and is reported as not
    // finished. Returns whether the action succeeded.
    bool attempt(const QString &what, const std::function<void()> &action);
    bool failed() const { return failed_; }
    void setFailed() { failed_ = true; }

    // The step's marker, made last: only when nothing before it failed, so a
    // step that did not finish is found again at the next start. In a batch
    // it waits until the step's gathered changes are written.
    void markLast(const QString &what, const std::function<void()> &action);
    // A row of two steps shares one marker, made by the second: when the
    // first did not finish, the second does its work but leaves the marker.
    void holdMarker() { holdMarker_ = true; }
    bool markerHeld() const { return holdMarker_; }

    // The appraisal folders of the scope, in catalogue order: each catalogued
    // name trimmed, refused when it cannot name an appraisal folder, passed
    // over without a message when its folder holds no object table. The
    // catalogue is read first and closed, so `work` may open any table.
    void forEachAppraisal(const std::function<void(const QString &folder)> &work);
    // The same with the appraisal's short name: the trimmed catalogue name,
    // or `global` for the current appraisal.
    void forEachAppraisal(const std::function<void(const QString &folder, const QString &name)> &work);

private:
    bool failed_ = false;
    bool holdMarker_ = false;
};

using StepBody = std::function<void(StepContext &)>;

struct StepInfo {
    QString module;
    QString label;                // "4.0.0", "4.0.0 Part 2", "6.0.1 - Part 2"
    int row = 0;                  // the start-up runner's row; 0: no runner row (5.0.9)
    std::optional<Marker> marker; // the first step of its row carries the row's marker
    QString finished() const { return "Upgrade to " + label + " finished...."; }
    QString notFinished() const { return "Upgrade to " + label + " did not finish...."; }
};

// Every step in version order.
const std::vector<StepInfo> &knownSteps();
// nullptr for a module name the program does not know.
const StepInfo *findStep(const QString &module);

// Registers the body of a known step (an unknown module is a fault).
void registerStep(const QString &module, StepBody body);
bool hasStep(const QString &module);
// For tests: forget every body.
void clearSteps();

// Runs one registered step the way every step ends: tables closed before and
// after, then the closing status for 1 second (or the given texts and time).
// Returns whether it finished. An unregistered module runs nothing and
// returns true.
bool runModule(const QString &module, StepContext &context);
bool runModule(const QString &module, StepContext &context, const QString &finished, const QString &notFinished,
               int statusMs);

} // namespace upgrades
