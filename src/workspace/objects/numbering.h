#pragma once
// New objects: the numbers they get and the row that New appends. The
// numbers are worked out and the row appended under the object table's
// header lock, so two workstations adding at the same moment never get the
// same number.

#include "objtools/guid.h"
#include "objtools/objectnumbers.h"
#include "platform/dbf/table.h"
#include "store/session.h"

#include <QString>

#include <cstdint>

namespace workspace::objects {

using objtools::Numbers;
using objtools::nextNumbers;

struct NewObject {
    uint32_t recno = 0;
    Numbers numbers;
    QString guid; // empty when the system made no GUID
};

// New's steps 4 to 7: `guid_create`, the numbers, and the new row with
// `guid`, `app_id` (`global`), `appraiser` (`_appraisername`), `serialno`,
// `id`, `quantity` 1 and the set and weight switches off, which becomes
// the current object. Every other field is blank; `obj_guid` is released.
NewObject addObject(store::Session &session, const objtools::GuidSource &guids = objtools::systemGuid);

// New's step 8 on the data: the new object's category is the first one the
// category list offers, or `_lockcategory` while the category lock is
// ticked; the same for the subcategory with `_lockscategory`.
void newObjectCategories(store::Session &session, bool categoryLocked, bool subcategoryLocked);

} // namespace workspace::objects
