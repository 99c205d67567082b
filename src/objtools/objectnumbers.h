#pragma once
// The numbers a new object takes in its appraisal, whoever makes it: the
// objects page's Add, the fast entry grids, a clone, a copy from another
// appraisal. Callers work them out inside the object table's
// appendComputed(), under its header lock, so two workstations adding at
// the same moment never get the same number.

#include "platform/dbf/table.h"

#include <cstdint>

namespace objtools {

struct Numbers {
    int64_t id = 1;       // `id`: the automatic number
    int64_t serialno = 1; // `serialno`: the link key of the child rows
};

// The highest `id` and `serialno` of every row of `object` plus 1 (1 and 1
// for an empty table). Rows marked deleted count as well, and so do the
// serial numbers the attachments carry: the attachments of a deleted object
// stay in `attachobj`, and a new object must never take them over.
Numbers nextNumbers(platform::dbf::Table &object, platform::dbf::Table *attachments);

} // namespace objtools
