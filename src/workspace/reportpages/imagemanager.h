#pragma once
// The "Image Manager" tab's rules over the open tables: the captions of its
// object grid and how its navigation buttons move through the objects.

#include "store/session.h"

#include <QStringList>

namespace workspace::reportpages {

// `imagemgrlabelrefresh`: "ID", "Value", then the trimmed category,
// description and type labels, each "Category", "Description", "Type" when empty.
QStringList imagemgrlabelrefresh(const store::Session &session);

// "Highlight Previous Object": one object back; from the first one the first
// stays shown with the list before it, and the next press goes to the last.
void highlightPrevious(store::Session &session);
// "Highlight Next Object": one object on; at the last one it stays there with
// "You are on the last object..." for 2 seconds.
void highlightNext(store::Session &session);

} // namespace workspace::reportpages
