#pragma once
// New objects made from the current object: clones inside the open
// appraisal (`cloneobject`) and one copy, with its set lines, into another
// appraisal of the catalogue (`copyobject`). Both take their numbers under
// the header lock of the object table they append to, counting every row,
// deleted and filtered ones included, so no number is handed out twice.
//
// The other appraisal is read and written through table handles of the copy's
// own: the open appraisal's work areas, their orders, filters and current
// rows stay as they were.

#include "objtools/guid.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

namespace objtools {

// The most copies one clone run makes.
constexpr int kMostClones = 9999;

// The clone window's "Copy": `count` rows holding every field of the current
// object, each with the next automatic and serial number, `app_id` from the
// client row (`customer.customerid`), `quantity` 0 and no set or weight; the
// last one becomes current. The source's identifier stays (clones are one
// object many times over). Shows the start and the count made; returns the
// count made (0 when refused: no object, or adding closed by `_noadd`).
int cloneObject(store::Session &session, int count);

// The appraisals the copy offers: every catalogue name, alphabetical
// without regard to case.
QStringList copyTargets(store::Session &session);

enum class CopyOutcome {
    Copied,
    SameAppraisal, // the open appraisal was chosen
    NoObject,      // there is no current object
    NoAdding,      // the target is closed to adding objects
    Failed,        // the target cannot be opened or written; nothing of the copy is left there
};

// The copy window's "Continue" into the appraisal `target` (a catalogue
// name): the current object with a new identifier, the target's next
// numbers and its name as `app_id`, and, for a set, its set lines pointing
// at the copy. The object and its lines arrive together or not at all. The
// outcome has been told to the user.
CopyOutcome copyObject(store::Session &session, const QString &target, const GuidSource &guids = systemGuid);

} // namespace objtools
