#pragma once
// The "Cover Docs" tab's own sub-pages, without widgets: the title page
// (stored as RTF in `preferences.titlepg`), the wording of the table of
// contents, and the practice's e-signature picture. The document pages of
// the tab are the family of documents.h.

#include "store/session.h"

#include <QString>

#include <vector>

namespace workspace::reportpages {

// "Load Rich Text Document (Word document saved as RTF)": the file is read,
// never opened for writing, so a document open in another program or marked
// read-only is loaded as it is and never truncated. It replaces the title
// page; a file that cannot be read, is not RTF or is too large is refused
// with a message and changes nothing. Returns whether the title page changed.
// A document with pictures the title page cannot hold (metafiles, drawings)
// is loaded only when the appraiser agrees that they are left out; the page
// is then stored as it was read, without them.
bool loadTitleFile(store::Session &session, const QString &path);

// What the editors say of `count` pictures of a document that could not be
// read: how many, and that saving leaves them out.
QString picturesLeftOut(int count);

// "Click here to use this title page for future appraisals".
void titleAsDefault(store::Session &session);

// The fourteen table-of-contents entries, in the order the page lists them.
struct ContentsEntry {
    const char *field; // of `preferences`, 50 characters
    const char *label;
    bool copiedAsDefault;
};
const std::vector<ContentsEntry> &contentsEntries();
// "Use as Defaults": the ten entries marked to copy go into the template.
void contentsAsDefaults(store::Session &session);

// "Select signature graphic for e-signature report section": the picture
// picked becomes the practice's signature; an empty pick (the dialog was
// cancelled) keeps the signature chosen before.
void signatureChosen(store::Session &session, const QString &path);
// "Remove signature graphic": the practice has no signature picture; no file is touched.
void removeSignatureGraphic(store::Session &session);

} // namespace workspace::reportpages
