#include "upgrades/runner.h"

#include "common/messages.h"
#include "common/steps.h"
#include "platform/os/files.h"
#include "store/opening.h"
#include "store/reindex.h"
#include "upgrades/batch.h"
#include "upgrades/steps.h"

#include <QDir>
#include <QFileInfo>

namespace upgrades {

namespace {

constexpr int kLayoutRow = 32;

bool anyRegistered(const RunnerRow &row)
{
    for (const QString &m : row.modules)
        if (hasStep(m))
            return true;
    return false;
}

// Runs the steps of one row; returns whether any of them ran.
bool runRow(Batch &batch, const RunnerRow &row, bool seesDeletedRows, QStringList &unfinished)
{
    bool ran = false;
    bool rowFailed = false;
    for (const QString &module : row.modules) {
        if (!hasStep(module))
            continue;
        StepContext &context = batch.context(Scope::Catalogue);
        context.seesDeletedRows = seesDeletedRows;
        if (rowFailed)
            context.holdMarker();
        ran = true;
        if (!runModule(module, context)) {
            unfinished << findStep(module)->label;
            rowFailed = true;
        }
    }
    return ran;
}

// A `reports` folder the catch-up made empty, or one a layout went missing
// from, gets the installed layouts it lacks; a layout it has stays, so a
// downloaded one is never replaced at an ordinary start.
void fillLayouts(store::Session &session, const store::Places &places)
{
    const QString to = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), "reports"));
    if (!QFileInfo(to).isDir())
        return;
    const QString from = platform::os::resolveCaseInsensitive(store::joinPath(places.installation, "reports"));
    common::runStep("runupdates", [&] {
        for (const QFileInfo &f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden)) {
            const QString target = platform::os::resolveCaseInsensitive(store::joinPath(to, f.fileName()));
            if (QFileInfo::exists(target))
                continue;
            if (!platform::os::copyFileReplacing(f.absoluteFilePath(), target))
                throw common::Error("Cannot copy the report layout " + f.absoluteFilePath().toStdString());
        }
    });
}

// The installation's layouts replace those of the same name in the data
// folder, each through a new file and a rename. The folder itself is the
// marker of 6.0.0 part 2, which makes it once its changes are written.
void copyLayouts(store::Session &session, const store::Places &places)
{
    const QString from = platform::os::resolveCaseInsensitive(store::joinPath(places.installation, "reports"));
    const QString to = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), "reports"));
    if (!QFileInfo(to).isDir())
        return;
    common::runStep("runupdates", [&] {
        for (const QFileInfo &f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden)) {
            const QString target = platform::os::resolveCaseInsensitive(store::joinPath(to, f.fileName()));
            if (!platform::os::copyFileReplacing(f.absoluteFilePath(), target))
                throw common::Error("Cannot copy the report layout " + f.absoluteFilePath().toStdString());
        }
    });
}

} // namespace

const std::vector<RunnerRow> &runnerRows()
{
    static const std::vector<RunnerRow> rows = [] {
        std::vector<RunnerRow> out;
        for (const StepInfo &s : knownSteps()) {
            if (s.row == 0)
                continue;
            if (out.empty() || out.back().row != s.row)
                out.push_back({s.row, {}});
            out.back().modules << s.module;
        }
        return out;
    }();
    return rows;
}

QStringList runupdates(store::Session &session, const store::Places &places)
{
    session.closeAll();
    QStringList unfinished;
    Batch batch(session, places);
    for (const RunnerRow &row : runnerRows()) {
        if (!anyRegistered(row))
            continue;
        const Marker &marker = *findStep(row.modules.front())->marker;
        MarkerState state = MarkerState::Present;
        // A guard that cannot be read is reported, and its row passed over.
        if (!common::runStep("runupdates", [&] { state = markerState(marker, session.datafolder(), &batch); }))
            continue;
        session.closeAll();
        if (state != MarkerState::Missing)
            continue;
        const bool ran = runRow(batch, row, true, unfinished);
        if (ran && row.row == kLayoutRow)
            copyLayouts(session, places);
    }
    unfinished << batch.finish();
    fillLayouts(session, places);
    session.closeAll();
    return unfinished;
}

QStringList runRows(store::Session &session, const store::Places &places, int first, int last)
{
    session.closeAll();
    QStringList unfinished;
    Batch batch(session, places);
    for (const RunnerRow &row : runnerRows())
        if (row.row >= first && row.row <= last)
            runRow(batch, row, false, unfinished);
    unfinished << batch.finish();
    session.closeAll();
    return unfinished;
}

void reportUnfinished(const QStringList &labels)
{
    QStringList lines;
    for (const QString &label : labels)
        lines << "Upgrade to " + label;
    common::warning("Some updates did not finish",
                    "These updates did not finish:\n" + lines.join('\n')
                        + "\n\nThe error log shows what went wrong.  Fix the problem and run the updates again.");
}

void uptoall(store::Session &session, const store::Places &places)
{
    const QStringList unfinished = runRows(session, places, 1, runnerRows().back().row);
    if (unfinished.isEmpty())
        common::info("Finished", "All updates applied to all appraisals");
    else
        reportUnfinished(unfinished);
    store::reopen(session, places, false);
}

void checkData(store::Session &session, const store::Places &places)
{
    const QStringList unfinished = runRows(session, places, 1, 25);
    bool reindexed = common::runStep("reindex", [&] { store::reindex(session); });
    session.closeAll();
    if (!unfinished.isEmpty())
        reportUnfinished(unfinished);
    else if (reindexed)
        common::info("Data Check Complete", "All done checking...Try to open Tavrell");
    else
        common::warning("Data Check Complete",
                        "The appraisals could not all be re-indexed.  The error log shows what went wrong.");
}

} // namespace upgrades
