#pragma once
// `copytoappraisal`: the current research object added as a new object of
// any appraisal of the catalogue. The target's object table is opened
// through a handle of the copy's own for the moment of the copy; the new
// numbers are worked out and the row appended under the table's header lock,
// so two users copying at once never get the same numbers. Only the object
// row goes: its set lines, comparables and picture files stay where they are.

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace research {

// The appraisals of the catalogue, by name without regard to case.
QStringList copyTargets(store::Session &session);

struct CopyResult {
    bool copied = false; // false: the appraisal takes no new objects (said so)
    int64_t id = 0;
    int64_t serialno = 0;
};

// Copies the current row of `objectarchive` into the appraisal `name`:
// every field both tables have, then `id` and `serialno` above the highest
// of all the target's rows (deleted ones too, so a deleted object's
// attachments never pass to the copy), `app_id` the target, its key
// `cappserial` for the target, quantity 0 and neither a set nor weighed.
// An appraisal closed to adding is refused with its message; a name that
// may not name a folder, or a target whose table cannot be opened, fails
// with a typed error and nothing is written. Shows "Object copied to ..."
// when the row is in.
CopyResult copyToAppraisal(store::Session &session, const QString &name);

} // namespace research
