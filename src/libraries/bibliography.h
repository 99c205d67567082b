#pragma once
// The bibliography library (`biblio`): the reference works appraisals cite.

#include "libraries/recordbook.h"
#include "store/session.h"

#include <memory>

namespace libraries {

// The maintenance window over `biblio` in `author` order; "Title" in the
// grid orders it by the `title` tag.
BookSpec biblioBook();

// `searchbiblio`'s hits: the entries in whose author, title, subtitle,
// edition, place, publisher or notes `text` occurs, letter case ignored (not
// the year), every column, in the order they were added. An empty text
// finds nothing.
std::shared_ptr<platform::dbf::Table> searchBibliography(store::Session &session, const QString &text);

} // namespace libraries
