#pragma once
// One pass of a runner over a data folder. Every step of an old folder adds
// columns to the same few tables, and a structure change rewrites the whole
// table (the engine's rewrite, which syncs the new files before it replaces
// the old): so the pass gathers each table's new columns, type changes and
// starting values and writes them in one rewrite, when a step next needs the
// table's rows or when the pass ends. The runner's marker test between steps
// counts a column that waits as present.
//
// A step's marker waits until the changes it gathered are written, so a
// step whose changes could not be written is not marked and runs again at
// the next start (StepContext::markLast).

#include "upgrades/pattern.h"

#include <deque>
#include <memory>
#include <set>

namespace upgrades {

class Batch {
public:
    Batch(store::Session &session, const store::Places &places);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

    // A context of this pass for one step; it lives as long as the batch, so
    // a marker that waits can still use it.
    StepContext &context(Scope scope);

    // Whether the table at `path` will have column `name` once what waits
    // is written (of `type`, when given).
    bool waitingColumn(const QString &path, const QString &name, char type = 0) const;

    // Gathers the columns of `columns` that the table at `path` lacks (on
    // disk or among those gathered already), with their starting values.
    void addColumns(StepContext &context, const QString &path, const Columns &columns);
    // Gathers a change of a column's type or width to `wanted` where the table
    // has the column with another; `wholeNumbers` rounds fractions first.
    void conform(StepContext &context, const QString &path, const platform::dbf::FieldDef &wanted, bool wholeNumbers);

    // Writes what waits for the table at `path` (nothing waits: true). A
    // failure is reported through the step handler; every step that had
    // changes waiting for the table is then not finished.
    bool write(const QString &path);

    // Whether changes of step `module` wait to be written.
    bool waitsFor(const QString &module) const;
    // Makes `action` once the changes of the context's step are written.
    void holdMarker(StepContext &context, const QString &what, const std::function<void()> &action);

    // Writes every table that waits, then makes the markers that waited.
    // Returns the labels of the steps that did not finish here, each also
    // said in its "did not finish" status.
    QStringList finish();

private:
    struct Waiting;
    struct Held {
        StepContext *context;
        QString what;
        std::function<void()> action;
    };
    Waiting &waiting(const QString &path);
    static QString key(const QString &path);

    store::Session &session_;
    const store::Places &places_;
    std::deque<StepContext> contexts_;
    std::vector<std::unique_ptr<Waiting>> waiting_; // in the order first gathered
    std::set<QString> failedModules_;
    std::vector<Held> held_;
};

} // namespace upgrades
