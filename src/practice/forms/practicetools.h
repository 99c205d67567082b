#pragma once
// The practice's tools, registered under the names the menus and the
// toolbar call: `company` ("Setup Veririzev Information", and behind the
// administrator gate `admincheckcompany`) and the launcher `clients-all`.

#include "store/places.h"
#include "store/session.h"

namespace practice::forms {

void registerPracticeTools(store::Session &session, const store::Places &places);

// `clients-all`: the windows and tables closed, the list shown, and the
// tables reopened (on the appraisal "Open this appraisal" chose, else as the
// list's closing says) with the toolbar and the workspace.
void clientsAll(store::Session &session, const store::Places &places);

} // namespace practice::forms
