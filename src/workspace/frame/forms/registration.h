#pragma once
// What start-up calls to make the workspace available: the tool "appraisal"
// opens the workspace window over the open appraisal inside `host` (the main
// window), or brings the open one to the front; there is never a second one.

class QWidget;

namespace workspace::forms {

void registerWorkspace(QWidget *host);

} // namespace workspace::forms
