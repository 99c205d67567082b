#pragma once
// What start-up calls to give the workspace window its report tabs:
// "Categories", "More Images", the "Addendum Images" sub-page of
// "Addendums", "Quality/Stats", "Report Settings" and "Create Report".

namespace workspace::reportpages::forms {

void registerReportTabs();

} // namespace workspace::reportpages::forms
