#pragma once
// What the delete confirmations do on "Yes-Delete It": an object with its set
// lines and comparables, unlinking the appraisal and addendum pictures that
// pointed at it; a comparable; an attachment. Deleting marks rows deleted;
// packing removes them later.

#include "store/session.h"

#include "platform/dbf/value.h"

#include <QString>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace objtools {

enum class Deleted {
    Yes,          // the row is deleted (and its status window shown)
    NoCurrentRow, // the list stood past its last row: nothing was deleted
    Refused,      // another workstation is editing the object: nothing was deleted
};

// The questions of `delconfirm` and `delconfirmcomparable`: the appraiser's
// name followed directly by the text.
QString objectQuestion(const store::Session &session);
QString comparableQuestion(const store::Session &session);
inline const char *kAttachmentQuestion = "Are you sure you want to delete this attachment?";

// `delconfirm`: the current object, its set lines and comparables, and the
// links of the pictures that point at it; then the next object of the list
// is current (or the list stands past its last row). Without a current
// object the last one becomes current and nothing else happens. In shared
// use the object's record lock is taken first, so its set lines and
// comparables go only together with the object: while another workstation
// holds it the deletion is refused with the edit-mode message.
Deleted deleteObject(store::Session &session);

// One row the cascade changed, as it was before: a row deleted, or a
// picture's links as they were before it was unlinked.
struct CascadeChange {
    QString alias;
    uint32_t recno = 0;
    bool deleted = false;
    std::vector<std::pair<int, platform::dbf::Value>> before; // the unlinked fields' old values
};

// The cascade of `delconfirm` for every live object whose serial number is
// in `serials` (the undo of an import): their set lines and comparables
// deleted, the pictures that point at them unlinked, then the objects
// deleted. No lock is taken, nothing is said and no row is made current:
// the caller holds the tables. Each change is added to `journal` before it
// is made, so the caller can put everything back. Returns the objects deleted.
int deleteObjectsWithSerials(store::Session &session, const std::set<int64_t> &serials,
                             std::vector<CascadeChange> &journal);
// Puts back what a journal says, newest first.
void undoCascade(store::Session &session, const std::vector<CascadeChange> &journal);

// `delconfirmcomparable`: the current comparable; its row stays current.
Deleted deleteComparable(store::Session &session);

// `delconfirmattachobj` (the object's documents, `attachobj`) and the
// appraisal's documents (`attach`): the current attachment; the next one
// becomes current. Without a current one the last becomes current.
Deleted deleteAttachment(store::Session &session, const QString &alias = QStringLiteral("attachobj"));

// "Object is being edited by another user try later...." (title "Object in Edit Mode").
void objectInEditMode();

} // namespace objtools
