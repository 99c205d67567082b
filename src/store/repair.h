#pragma once
// The repair tools of the data store: the catalogue rebuilt from the folders
// of the data root, the memo repair of the open appraisal's object table, the
// structure verification against the data dictionary `master_structure`, and
// the catalogue clean-up.

#include "store/places.h"
#include "store/session.h"

#include <QString>

namespace store {

// `fixdatabase`: asks first; on "Yes" rebuilds the catalogue from the folders
// and reopens the tables. Returns whether it rebuilt.
bool fixdatabase(Session &session, const Places &places);

// The rebuild itself, without the question and the closing message: one row
// per folder of the data root that holds an object table and whose name can
// name an appraisal, named in capitals; hidden folders are passed by. What
// the catalogue knew of a folder that is still there (description, `noadd`,
// `include`, `lastopen`) is kept, and every row is shown, one that was
// hidden too. Leaves every table closed.
void rebuildCatalogue(Session &session);

// Where a memo repair of the open appraisal keeps its scratch table `temp`
// and the copy of the damaged files it salvaged from: the appraisal folder's
// `repair` folder, in a folder named for the day ("repair/2024-06-01", then
// "repair/2024-06-01-2"). Left in place for the user.
QString repairFolder(const Session &session);

// `checkforcorrupt`: packs the open appraisal's object table; when the table
// engine reports its memo file missing or damaged, rebuilds the table from
// every row it can read. Reports a failure as a failure. Ends with every
// table reopened. `workFolder` empty: repairFolder().
void checkforcorrupt(Session &session, const Places &places, const QString &workFolder = {});

// `fixcorruptfpt`: the rebuild of the object table without the pack test;
// shows nothing and reopens the tables.
void fixcorruptfpt(Session &session, const Places &places, const QString &workFolder = {});

// `verify_appraisal_integrity`: every table the data dictionary lists (the
// shared ones and the open appraisal's) gets each listed column it lacks. A
// column the table has is never changed. Leaves every table closed.
void verify_appraisal_integrity(Session &session);

// `checkverify`: skipped once after the upgrade that sets `company.first_time`,
// and in multi-user mode; clears `first_time`. Leaves every table closed; a
// start-up step after the schema upgrades and before the tables are opened.
void checkverify(Session &session);

// `cleandb1`: drops the catalogue rows whose folder is gone. Closes the
// catalogue; the caller reopens the tables.
void cleandb1(Session &session);

} // namespace store
