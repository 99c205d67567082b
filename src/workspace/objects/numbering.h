#pragma once
// New objects: the numbers they get and the row that New appends. The
// numbers are worked out and the row appended under the object table's
// header lock, so two workstations adding at the same moment never get the
// same number.

#include "objtools/guid.h"
#include "platform/dbf/table.h"
#include "store/session.h"

#include <QString>

#include <cstdint>

namespace workspace::objects {

struct Numbers {
    int64_t id = 1;       // `id`: the automatic number
    int64_t serialno = 1; // `serialno`: the link key of the child rows
};

// The highest `id` and `serialno` of every row of `object` plus 1 (1 and 1
// for an empty table). Rows marked deleted count as well, and so do the
// serial numbers the attachments carry: the attachments of a deleted object
// stay in `attachobj`, and a new object must never take them over.
Numbers nextNumbers(platform::dbf::Table &object, platform::dbf::Table *attachments);

struct NewObject {
    uint32_t recno = 0;
    Numbers numbers;
    QString guid; // empty when the system made no GUID
};

// New's steps 4 to 7: `guid_create`, the numbers, and the new row with
// `guid`, `app_id` (`global`), `appraiser` (`_appraisername`), `serialno`,
// `id`, `quantity` 0 and the set and weight switches off, which becomes
// the current object. Every other field is blank; `obj_guid` is released.
NewObject addObject(store::Session &session, const objtools::GuidSource &guids = objtools::systemGuid);

// New's step 8 on the data: the new object's category is the first one the
// category list offers, or `_lockcategory` while the category lock is
// ticked; the same for the subcategory with `_lockscategory`.
void newObjectCategories(store::Session &session, bool categoryLocked, bool subcategoryLocked);

} // namespace workspace::objects
