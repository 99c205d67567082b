#pragma once
// The workspace window `frmAppraisal` on the data: its caption, its twelve
// tabs, the variables it makes when it is created and lets go of when it
// closes, the routines that run before its controls exist, where it is
// placed, and what selecting some of its tabs does to the tables.

#include "platform/report/utilities.h"
#include "store/session.h"

#include <QString>

#include <vector>

namespace workspace::frame {

// "Welcome <_appraisername> you are working in the  <global> Appraisal"
// (two blanks before the appraisal's name), with "-FILTER SET" after it
// while an object filter is set.
QString windowCaption(const store::Session &session, bool filterSet = false);

struct Tab {
    QString page;    // the page's object name
    QString caption;
};
// The twelve tabs in display order; the fourth reads "Items" when
// `p_itm_obj` of `preferences` is set, else "Objects".
std::vector<Tab> workspaceTabs(const store::Session &session);
// The inner tabs of "Appraisal Setup", in display order.
std::vector<Tab> appraisalSetupTabs();

// Step 1 of creating the window: its variables with their starting values.
void createWindowVariables(store::Session &session);

struct CreationOptions {
    platform::report::DefaultPrinterSource printer = platform::report::systemDefaultPrinter;
};
// Step 2: the thirteen routines, from `reporttabsetup` to `setfontformat`.
void runCreationRoutines(store::Session &session, const CreationOptions &options = {});

// The stored top of the window (`company.rtblicense`): used when greater
// than 1, else 1.
int windowTop(store::Session &session);

// Closing: the window's variables are released and its top stored in `company`.
void closeWindow(store::Session &session, int top);
// The variables closing releases.
const std::vector<const char *> &releasedOnClose();

// Selecting the Objects tab: only the categories marked to show are offered,
// the report format sets the editors (single-user mode), and the comparables
// are counted. Returns the comparables tab caption.
QString objectsTabSelected(store::Session &session);

} // namespace workspace::frame
