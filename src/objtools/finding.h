#pragma once
// `find1`'s lookup: the object whose key in the object list's current order
// equals the text the user typed.

#include "store/session.h"

#include <QString>

namespace objtools {

// "Find": the first row of the object list (its order and filter) whose key
// equals `text` exactly, blanks at the end of the key not counting, becomes
// current and true is returned. The key is that of the order in force (the
// own number in capitals, the sort key, the category, ...), so the text is
// compared as typed. In an order by a number, and in row order, the text is
// read as a whole number and compared with that number (with the automatic
// number in row order); text that is no whole number finds nothing.
// Not found: the status window "Object not found with an ID of <text> try
// again..." for 2 seconds, and the first row of the list is current.
bool findObjectById(store::Session &session, const QString &text);

} // namespace objtools
