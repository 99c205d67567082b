#pragma once
// The cursors of library documents the report tabs' lists are bound to, one
// per kind of document. The workspace builds them when its tabs are set up,
// the document library again when it closes.

#include "store/session.h"

#include <vector>

namespace workspace::frame {

// One list of library documents: the cursor's alias and the document kind
// (`template.type`, compared trimmed and without regard to case).
struct DocumentKind {
    const char *alias;
    const char *type;
};
// The nine kinds: `certs` "TRANSMITTAL" ... `profile` "PROFILE".
const std::vector<DocumentKind> &documentKinds();
// Builds (or builds again) the cursor of one kind: `descriptio` and `content`
// of the matching `template` rows, in the library's row order.
void buildDocumentCursor(store::Session &session, const DocumentKind &kind);
// All nine, as the document library does when it closes.
void buildDocumentCursors(store::Session &session);

} // namespace workspace::frame
