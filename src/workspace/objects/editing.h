#pragma once
// The data side of Edit and Save on the objects page. In multi-user mode an
// object is edited only under its record lock, taken before the edit starts
// and held until Save; edits are written as they are typed, so Save has
// nothing left to write but the lock to let go.

#include "store/session.h"

namespace workspace::objects {

// Edit's lock on the current object. True when it is held (it always is in
// single-user use, where the tables are exclusive); false when another
// workstation holds it or there is no current object. One attempt: the user
// presses Edit again to retry.
bool lockForEdit(store::Session &session);

// Save's steps 1 and 2: without subcategories the object's `subcat` is
// emptied (while the lock is still held), then every record lock this
// program holds on `object` is released.
void saveObject(store::Session &session);

} // namespace workspace::objects
