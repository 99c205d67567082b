#pragma once
// The "Cover Docs" tab of the workspace (`pgCover`): a frame of eleven
// sub-pages, "Title", "Table of Contents", the transmittal letter and the
// certification, "E-Signature", the scope of work and five cover documents.

#include "workspace/frame/forms/workspacepage.h"

namespace workspace::reportpages::forms {

inline const char *kCoverDocsTab = "pgCover";

// Registers the tab and its "Title", "Table of Contents" and "E-Signature"
// sub-pages with the workspace window; registerDocumentPages() adds the
// document pages.
void registerCoverDocsTab();

} // namespace workspace::reportpages::forms
