#pragma once
// What start-up calls to make the workspace available: the tool "appraisal"
// opens the workspace window over the open appraisal as a child window of the
// main window, or brings the open one to the front; there is never a second one.

class QWidget;

namespace workspace::forms {

// `host` is kept for the callers that name the main window; the workspace
// opens in the main window's area of child windows (common/forms/childwindows.h).
void registerWorkspace(QWidget *host = nullptr);

} // namespace workspace::forms
