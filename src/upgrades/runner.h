#pragma once
// The three ways the upgrade steps run: the start-up runner, which runs only
// the steps whose markers a data folder lacks; "Run All Updates"; and the
// check of the Check Appraisal Data window. The steps themselves are
// registered in the step registry (steps.h).

#include "store/places.h"
#include "store/session.h"

#include <QStringList>

namespace upgrades {

// One row of the start-up runner: its steps in order (row 29 has two) and
// the marker of its first step.
struct RunnerRow {
    int row = 0;
    QStringList modules;
};
const std::vector<RunnerRow> &runnerRows();

// `runupdates`: start-up, single-user. Closes `company` (left open by
// start-up) and goes through the rows top to bottom, each tested after the
// rows above it ran: a row whose steps are not registered, or whose guard
// table is missing from the template folder, is passed over; a row whose
// marker is missing runs its steps. After row 32 ran, the installation's
// report layouts are copied into the data folder's `reports`; at the end a
// `reports` folder gets the installed layouts it lacks. The steps see
// deleted rows. Returns with every table closed and the steps that did not
// finish by their labels.
QStringList runupdates(store::Session &session, const store::Places &places);

// The steps of rows `first` to `last` in order, without looking at a marker
// (both steps of row 29; never 5.0.9), seeing only live rows. Returns the
// labels of the steps that did not finish; every table is closed.
QStringList runRows(store::Session &session, const store::Places &places, int first, int last);

// "Run All Updates" without its windows: every row, then "All updates
// applied to all appraisals" (title "Finished"), or the steps that did not
// finish, then every table reopened.
void uptoall(store::Session &session, const store::Places &places);

// The "Check Data" button without its window: rows 1 to 25, the reindex of
// every catalogued appraisal, then "All done checking...Try to open Tavrell"
// (title "Data Check Complete"), or the steps that did not finish. The caller
// ends the program.
void checkData(store::Session &session, const store::Places &places);

// The one message that names the steps that did not finish.
void reportUnfinished(const QStringList &labels);

} // namespace upgrades
