#pragma once
// Comparables: the sales and offers that support an object's value, rows of
// `comparable` linked to their object by `serialno`. Every step here acts on
// the current object's rows only: the list, the count, Edit, Delete and the
// copy all match by `serialno`, so a comparable whose number fields no
// longer agree with its object still belongs to it, and another object's
// comparable is never touched from here.

#include "objtools/comparablecopy.h"
#include "platform/dbf/table.h"
#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace workspace::objects {

// What the list shows of a comparable without a name.
inline const char *kNoName = "No Name Assigned";
QString comparableListName(const QString &name);

using objtools::nextComparableOrder;

// The current object's comparables, live rows in `serialno` order (the
// order they were added).
std::vector<uint32_t> comparablesOf(store::Session &session);

// Whether the comparable work area stands on one of the current object's rows.
bool onOwnComparable(store::Session &session);
// After the current object changed: the work area goes to the object's
// first comparable, or past its last row when the object has none. A row
// of the object that was current stays current.
void followObject(store::Session &session);

// Add New Comparable: a row with the object's `serialno`, `id_own`, `id`
// and `app_id`, `print` on and the next order; it becomes current. Nothing
// is added without a current object. Returns the new row (0: none).
uint32_t addComparable(store::Session &session);

// What the copy dialog takes of the current comparable when it opens.
using objtools::ComparableCopy;
ComparableCopy takeComparable(store::Session &session);
// "Copy": a new comparable of the current object with the copy's content,
// the object's numbers and the next order (`app_id` left empty). Returns
// the new row (0 without a current object).
using objtools::copyComparable;

// A drop on the comparable's picture: the first file, when it is a picture
// kind (png, gif, jpg, bmp, tif in any letter case), becomes `image` (its
// path, never a copy); anything else is ignored. Returns whether it was taken.
bool dropComparablePicture(store::Session &session, const QStringList &files);

} // namespace workspace::objects
