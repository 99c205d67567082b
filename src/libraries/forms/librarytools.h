#pragma once
// The libraries' tools, registered under the names the menus and the
// workspace's pages call: the launcher `document_library`, the modeless
// windows `glossaryentryedit`, `glossaryprint`, `biblio_library` and
// `glossarymaint` (one window each: a second call brings it to the front),
// and the modal `maker_library` and `makermaint`.

#include "store/places.h"
#include "store/session.h"

namespace libraries::forms {

void registerLibraryTools(store::Session &session, const store::Places &places);

} // namespace libraries::forms
