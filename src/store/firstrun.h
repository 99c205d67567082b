#pragma once
// Laying down the data folder on first run, restoring the sample appraisal,
// and making a new appraisal folder from the template folder.

#include "store/places.h"
#include "store/session.h"

namespace store {

// `atest`: runs the first-run copy when the data folder's sample has no
// object table. Returns true when it copied.
bool atest(Session &session, const Places &places);

// `copydata`: the first-run copy. Each step that fails goes to the step
// handler (common/steps.h); going on continues with the next step.
void copydata(Session &session, const Places &places);

// `create` with `copydata3`: a new appraisal folder `na` under the data folder
// with every appraisal table from the data folder's `default` folder; its
// `customer` and `object` tables are left empty. Refuses a folder that exists.
void create(Session &session, const Places &places, const QString &na);

// `recover_sample_appraisal`: every sample table from the installation again
// (templates, then the sample's own files), with every picture path pointed
// into the data folder's sample folder.
void recover_sample_appraisal(Session &session, const Places &places);

// The sample path of a stored picture path: the data folder, "sample", and
// the stored path's file name (after the last '\' or '/'); empty stays empty.
QString samplePath(const QString &datafolder, const QString &stored);

// Copies a table's .dbf, .cdx and .fpt files that exist from one folder to
// another (names matched without regard to case; the .dbf must exist).
void copyTableFiles(const QString &fromFolder, const QString &toFolder, const QString &table);

} // namespace store
