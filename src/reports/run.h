#pragma once
// The appraisal report: every section of the open appraisal chained into one
// document. A run goes over the section chain twice: a counting pass that
// lays each section out without output and records where it starts and how
// many pages the whole has, then an output pass that queues the same chain
// and lays it out once into the preview (or a PDF), so the contents, the
// letters and every "Page n of N" are right before anything prints.
//
// The report comes with pictures (`reporttorun`) and without
// (`reporttorun-noimages`); the two differ in the detail and comparables
// layouts and in the messages shown on the way.
//
// Everything a layout may read of a run is a public variable of the session
// or a routine of platform::report::callbacks() (registerLayoutRoutines).

#include "platform/report/listener.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

namespace reports {

enum class Variant { Images, NoImages };

// What the start page's OK lays the output pass out into: the preview in the
// program, a PDF for the command-line runner, the tests and the benchmark.
struct ReportOutput {
    platform::report::Listener::Mode mode = platform::report::Listener::Mode::Preview;
    platform::report::ListenerOptions options;
};

// `reporttorun` / `reporttorun-noimages` before their start page: the weight
// sums and counts, `_countweight` and (without pictures) `val`, `val1`,
// `val2` and `q`, over the object table in its order and filter; pending
// writes are flushed so the layouts read the files as they are.
void entryTotals(store::Session &session, Variant variant);
// `val`, `val1`, `val2` and `q`: the totals of `value`, `val1`, `val2` and
// `quantity` over the object table in its filter, which the category windows
// print; the table is left on its first row.
void valueTotals(store::Session &session);
// The variables of the start page: `startpn`, `endpn` 0 and `_alt_date` today.
void startPageValues(store::Session &session);
// The start page's Cancel: the object table on its first row, nothing else.
void cancelStartPage(store::Session &session);
// After `reporttorun-noimages`' start page has closed: its totals end with it.
void endEntry(store::Session &session, Variant variant);

// The start page's OK: the whole run, steps 2 to 26 (the window disables its
// buttons first and closes afterwards). The page boxes are `startpn` and
// `endpn`, the report date `_alt_date`.
void runAppraisalReport(store::Session &session, Variant variant, const ReportOutput &output = {});

// The PDF's document information of a report of this appraisal: `given`
// where it says something, else the title `title` (empty: the title page's
// heading as the run merged it, or the detail section's title, or the
// appraisal's name), the appraiser as author and the client as subject.
platform::report::DocumentInfo reportDocument(store::Session &session, const QString &title,
                                              platform::report::DocumentInfo given = {});

// The OK sequence in its parts, for whoever needs a pass alone: the steps
// before the counting pass (the stop of the backup reminder to the
// restriction of `appraiserinfo`), the two passes, each with a fresh index
// over the listener given, and the clean-up that closes the run's cursors,
// puts the tables back in their working order, releases the run's variables
// and starts the backup reminder again when the practice asks for it.
void prepareRun(store::Session &session);
void reportfirstpass(store::Session &session, Variant variant, platform::report::Listener &listener);
void reportsecondpass(store::Session &session, Variant variant, platform::report::Listener &listener);
void finishRun(store::Session &session);

// In multi-user mode the layouts and the signature read the appraisal's own
// appraiser: `appraiserinfo` is narrowed to the row whose name is the
// appraisal's `appraiser` (trimmed, any case) until the run lifts it.
void restrictAppraiser(store::Session &session);
void liftAppraiser(store::Session &session);

// `verifycatbeforereport`: every category and subcategory the objects use is
// in the shared lists (compared trimmed, letter case ignored); a missing one
// is appended trimmed with `show` on, under the list's header lock, so two
// reports at once add it once.
void verifycatbeforereport(store::Session &session);
// `count_comparables`: `compno` of every object is the number of its
// comparables marked for printing. An object another user holds keeps its
// count, with the warning once for it.
void count_comparables(store::Session &session);

// `tocsetup` / `tocrelease`: the 29 start-page variables and the 8 section flags.
void tocsetup(store::Session &session);
void tocrelease(store::Session &session);
// The 29 start-page variables, `_ti_toc` first.
const QStringList &tocVariables();

// `tocentries`, the rows the `toc` layout prints: the sections the chain
// prints, each with its contents entry and its first page as recorded so far.
void tocentries(store::Session &session, Variant variant);

// `indx`, empty, in the order "Order index alphabetically" asks for.
void createIndex(store::Session &session);

// The routines layouts call by name: `cover_toc`, `addendum_toc`,
// `indexupdate`, `groupheaderonexit`, `groupfooteronexit`, `countallimages`.
// They read the rows of the layout being laid out and its listener's page.
void registerLayoutRoutines(store::Session &session);
// `countallimages`: `_countofimages` over picture slots one to three and the
// appraisal and addendum pictures.
void countallimages(store::Session &session);

// The summary cursors: `tempsum` by category, or by category and
// subcategory with `tempsubcat` by subcategory. They total every object not
// deleted: an object filter narrows the detail section, never the totals.
void categorysummary(store::Session &session);
void subcategorysummary(store::Session &session);
// `comparablereport`: the comparables marked for printing, by object number
// (own or automatic) and their order within the object.
void buildComparableReport(store::Session &session);

// `e_sig`: `_sig2`, the signature picture the letters print, "" for none.
void e_sig(store::Session &session);

// The detail section's layout name for the appraisal's `report_f`
// ("a-one-image" ...), or empty when `report_f` is none of the eleven formats.
QString detailLayoutName(const store::Session &session, Variant variant);
// The format letter of `report_f` in lower case, or 0.
char reportFormatLetter(const QString &reportFormat);

// Where a section's layout is read from: the data folder's `reports` folder,
// or the program itself for `title`, `AppraisalReport`, `objectsummary` and
// the label sheets `8167label`, `5160` and `5160-noimage` and the lists
// `category` and `subcategory` and the history report's `recertification`.
QString layoutPath(const store::Session &session, const QString &name);
QString closingLayout();

// The layout names of the report's sections in the data folder: the 19
// section layouts and the 44 detail layouts.
QStringList sectionLayoutNames();
QStringList detailLayoutNames();

} // namespace reports
