#include "upgrades/runner.h"

#include "common/messages.h"
#include "common/steps.h"
#include "platform/os/files.h"
#include "store/opening.h"
#include "store/reindex.h"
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
bool runRow(store::Session &session, const store::Places &places, const RunnerRow &row, bool seesDeletedRows,
            QStringList &unfinished)
{
    bool ran = false;
    for (const QString &module : row.modules) {
        if (!hasStep(module))
            continue;
        StepContext context(session, places, Scope::Catalogue);
        context.seesDeletedRows = seesDeletedRows;
        ran = true;
        if (!runModule(module, context))
            unfinished << findStep(module)->label;
    }
    return ran;
}

// The installation's layouts replace those of the same name in the data
// folder, each through a new file and a rename.
void copyLayouts(store::Session &session, const store::Places &places)
{
    const QString from = platform::os::resolveCaseInsensitive(store::joinPath(places.installation, "reports"));
    const QString to = store::joinPath(session.datafolder(), "reports");
    common::runStep("runupdates", [&] {
        if (!QDir().mkpath(to))
            throw common::Error("Cannot make the folder " + to.toStdString());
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
    for (const RunnerRow &row : runnerRows()) {
        if (!anyRegistered(row))
            continue;
        const Marker &marker = *findStep(row.modules.front())->marker;
        MarkerState state = MarkerState::Present;
        // A guard that cannot be read is reported, and its row passed over.
        if (!common::runStep("runupdates", [&] { state = markerState(marker, session.datafolder()); }))
            continue;
        session.closeAll();
        if (state != MarkerState::Missing)
            continue;
        const bool ran = runRow(session, places, row, true, unfinished);
        if (ran && row.row == kLayoutRow)
            copyLayouts(session, places);
    }
    session.closeAll();
    return unfinished;
}

QStringList runRows(store::Session &session, const store::Places &places, int first, int last)
{
    session.closeAll();
    QStringList unfinished;
    for (const RunnerRow &row : runnerRows())
        if (row.row >= first && row.row <= last)
            runRow(session, places, row, false, unfinished);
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
    const QStringList unfinished = runRows(session, places, 1, 32);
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
