#pragma once
// The "Create Report" tab's rules over the open tables: which section
// switches are usable and how they read, what ticking a section asks or
// refuses when the section has nothing to print, the section choice kept as
// the default of new appraisals, the printer the program prints on, and the
// captions that follow the appraisal's own names for categories.

#include "store/session.h"

#include <QString>

#include <string>

namespace workspace::reportpages {

// The object detail format that prints the set details and the comparables
// inside its own section, so their sections of their own are switched off.
inline const char *kFormatK = "Use Report Format K";
bool isFormatK(const store::Session &session);

struct SwitchView {
    bool enabled = true;
    bool shown = true;
    QString caption;
};

// The state every dependent control of the tab takes from the data. Working
// it out writes false into the switches a rule clears (only those that were
// on), so the stored switches always agree with what the tab shows.
struct CreateReportView {
    SwitchView byCategory;    // `use_summ`, usable while categories are in use
    SwitchView bySubcategory; // `print_sub`, usable while subcategories are in use
    SwitchView comparables;   // `print_com`, off with format K
    SwitchView setDetails;    // `p_set`, off with format K
    bool signatureEnabled = false;  // `use_certs` while `use_uspap` is on
    bool nineEnabled = false;       // `p_images_f` while `p_images` is on
    bool indexOrderEnabled = false; // `indx_ord` while `p_index` is on
    bool draftNotice = false;       // the appraisal is in draft mode
    QString pageSetting;            // "Print each object on a new page" or "... continuously"
};
CreateReportView createReportRules(store::Session &session);

// The page-setting display: by `p_newpage`.
QString pageSetting(const store::Session &session);

// After a click wrote `field` (one of the section switches) to `ticked`:
// ticking a section with nothing to print asks whether to keep it (No clears
// it) or refuses it; ticking the subcategory totals while subcategories are
// not in use says so and keeps the tick. The dependent switches follow their
// masters: the electronic signature is cleared with the transmittal section,
// and a new tick of the more-images section or of the index starts at three
// pictures to a page and page-number order. Returns the switch's final state.
bool sectionClicked(store::Session &session, const std::string &field, bool ticked);

// "Click here to use these selections for future reports": the sixteen
// section switches into the template row of new appraisals (the data
// folder's `default` preferences), comparables and set details off there
// whatever this appraisal has; then the message that says so.
void storeSectionDefaults(store::Session &session);

// The printer the program's reports print on: the chosen name goes into
// `cprinter` and stays for the rest of the program's run (the workspace
// opened again shows it too). The system's default printer is never changed.
// An empty name (a cancelled choice) changes nothing.
void keepPrinter(store::Session &session, const QString &name);

// The captions that name the appraisal's categories: `labels.cat` and
// `labels.scat` trimmed, empty when the appraisal uses the built-in words.
QString categoryLabel(const store::Session &session);
QString subcategoryLabel(const store::Session &session);

struct ReportButton {
    const char *name;
    QString caption;
    QString tool; // the tool it runs; empty for the tab's own work
    const char *hint; // the variable holding its hint text; nullptr for none
};
// The buttons of the tab in their order, captioned for the open appraisal.
std::vector<ReportButton> reportButtons(const store::Session &session);

} // namespace workspace::reportpages
