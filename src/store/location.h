#pragma once
// Where the data root is: the network configuration table's location when that
// table exists, else "Tavrell Software Inc/appraiser" in the Documents folder.

#include "store/places.h"
#include "store/session.h"

namespace store {

// `getcommonappdatafolder`: the Documents data root, ending in a separator.
QString getcommonappdatafolder(const Places &places);

// Chooses `_datafolder` (and `_datatop` and `_picturesfolder` where they apply)
// into the session. With a network configuration table whose location is empty
// or not an existing folder, shows the status message that says so for five
// seconds and throws common::ShutdownRequested: the program cannot start.
void choosedatafolder(Session &session, const Places &places);

} // namespace store
