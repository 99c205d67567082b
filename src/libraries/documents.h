#pragma once
// The document library (`template`): the practice's ready-made report texts
// by type, which the report pages' pickers list through the nine type
// cursors (`certs` ... `profile`) the workspace builds.

#include "libraries/recordbook.h"
#include "store/rows.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace libraries {

// The ten types of the window's type list, in its order ("Addendum 1" ... "Transmittal").
const QStringList &documentTypes();

// The library window over `template` in `type` order. A new document is
// numbered one above the highest `id` of every row, deleted ones included,
// so the search can find it and never finds a deleted one in its place; its
// type is the list's first, "Addendum 1".
BookSpec documentBook();

// Opening the window: seven of the type cursors are closed while the
// library is edited (`certs2` and `scope` stay); `template` on its first
// document.
void openDocumentLibrary(store::Session &session);
// Closing it: `template` on its first document, and the nine type cursors
// built again from the library as it now stands.
void closeDocumentLibrary(store::Session &session);

// `searchtemplate`'s hits: every column of the documents whose name or
// text holds `text`, letter case ignored. An empty text finds nothing.
std::shared_ptr<platform::dbf::Table> searchDocuments(store::Session &session, const QString &text);

// After a search: `alias` on its first row, then on the row whose `key`
// is `id` when `id` is above 0; past the last row when none has it.
void goToKey(store::Rows &rows, const QString &alias, const std::string &key, int64_t id);

// The rows of `table` in whose `fields` `text` occurs, letter case ignored,
// every column, in row order; an empty text finds nothing.
std::shared_ptr<platform::dbf::Table> rowsContaining(const std::shared_ptr<platform::dbf::Table> &table,
                                                     const QString &text, const std::vector<std::string> &fields);

} // namespace libraries
