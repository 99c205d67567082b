#pragma once
// Renumbering: the objects' automatic numbers `id` become 1, 2, 3 ... in
// report order (sort key, or category and subcategory), and every table
// that names an object by its number (set details, comparables, appraisal
// and addendum pictures) follows by serial number. The undo numbers them in
// the order they were entered. Both are all or nothing.

#include "store/session.h"

namespace objtools {

enum class Renumbered {
    Done,
    OwnNumbering, // the appraisal uses the appraiser's own numbers
    DraftMode,    // the appraisal is in draft mode
    FilterSet,    // an object filter is set
    Refused,      // another user holds a lock: nothing was changed
    Failed,       // a write failed: everything was put back
};

// `renumber1`, run from the menu's window, before reports and after an
// import: the refusals and "All done renumbering..." go through the messages service.
Renumbered renumber1(store::Session &session);

// "Undo Numbering": 1, 2, 3 ... in row order, every object not deleted,
// whatever filter is set; `nextobjno` is left as it was.
Renumbered undoRenumbering(store::Session &session);

} // namespace objtools
