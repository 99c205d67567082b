#pragma once
// The "Addendums" tab of the workspace (`pgAddendum`): a frame of eleven
// sub-pages, from "Addendum Images" to "Addendum Order". Each sub-page joins
// it with one call to registerAddendumPage() under its object name; the
// sub-pages not registered yet show on disabled tabs.

#include "workspace/frame/forms/workspacepage.h"

namespace workspace::reportpages::forms {

inline const char *kAddendumsTab = "pgAddendum";

// Registers the tab with the workspace window.
void registerAddendumsTab();
// Registers one of its sub-pages: "pgAddendumImages", "pgGlossary",
// "pgMakerBio", "pgBibliography", "pgResources", "pgAddendum1",
// "pgAddendum2", "pgPrivacy", "pgLimit", "pgProfile", "pgAddendumOrder".
void registerAddendumPage(const QString &page, workspace::forms::PageFactory factory);

} // namespace workspace::reportpages::forms
