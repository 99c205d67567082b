#pragma once
// The catalogue's tools, registered under the names the menus and the
// toolbar call: `appraisal_open`, `appraisal_create`, `appraisal_delete`,
// `appraisalmaint`, `copytonewappraisal`, `fixcorrupt` (and the bare repair
// window `frmRepairCurrentAppraisal` for the administrator gate),
// `fixdatabase` and `command`.

#include "store/places.h"
#include "store/session.h"

namespace store::forms {

// Registers the tools and installs the quick-backup offer `backup2` that the
// open and create launchers make. The appraiser's start-up calls it once.
void registerCatalogueTools(Session &session, const Places &places);

} // namespace store::forms
