#pragma once
// Moving through the object list (the `object` work area in its order and
// under its filter) with the command bar's arrows, and the filters of the
// object list that the objects page sets itself.

#include "store/session.h"

namespace workspace::objects {

void goFirst(store::Session &session);
void goLast(store::Session &session);
// `cmdNext`: one object on; from the last one, or from past it, the last
// object stays current and "You are on the last object..." shows for 2 seconds.
void goNext(store::Session &session);
// `cmdPrev`: one object back; on the first one it stays current and "You
// are on the first object" shows for 2 seconds. From past the last object
// the last one becomes current.
void goPrevious(store::Session &session);

// The standard order of the list: `sort_key` with sort keys, else the own
// number with own numbering, else `id`.
std::string standardOrder(store::Session &session);

// The six filter options of multi-user mode (1 "All Objects (default)" to 6
// "Mine-Not Completed"). Each replaces whatever filter the list had, also
// one of the filter tool, and makes the first object current.
void filterOption(store::Session &session, int option);

// `cmdFilterRel`: the filter is removed, the list is put back in its
// standard order on its first object, `_isfilterset` is 0, "Filter is
// released....." shows for 2 seconds and the main window's title loses
// its "-FILTER SET".
void releaseFilter(store::Session &session);

} // namespace workspace::objects
