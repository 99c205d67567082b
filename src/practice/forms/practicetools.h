#pragma once
// The practice's tools, registered under the names the menus and the
// toolbar call: `company` ("Setup Veririzev Information", and behind the
// administrator gate `admincheckcompany`), the launcher `clients-all`, the
// books `time`, `expense`, `expcat` and `exptype` and the stopwatch `timer`
// (modeless, one window each), and the report dialogs `selecttimereport`
// and `selectexpensereport`.

#include "store/places.h"
#include "store/session.h"

namespace practice::forms {

void registerPracticeTools(store::Session &session, const store::Places &places);

// `clients-all`: the windows and tables closed, the list shown, and the
// tables reopened (on the appraisal "Open this appraisal" chose, else as the
// list's closing says) with the toolbar and the workspace.
void clientsAll(store::Session &session, const store::Places &places);

} // namespace practice::forms
