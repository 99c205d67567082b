#pragma once
// The short printouts beside the appraisal report: the working copy (the
// object detail alone, as a worksheet), the object summary and the detail of
// the objects of one category or subcategory, with or without pictures.
// Each queues one layout and the closing layout and lays them out once: no
// counting pass, no contents, index or merge codes.

#include "reports/run.h"

#include <QString>

namespace reports {

// The run values the working copy's and the summary's windows open with:
// `_alt_date` today, `startpn`, `endpn` and `_sortby` 0.
void sideReportValues(store::Session &session);
// The same windows' end: their values released.
void releaseSideReportValues(store::Session &session);

// The working copy's OK: the appraiser restriction, the renumbering unless
// the appraisal is a draft, the detail layout by `p_newpage` over `object`
// in its order and filter, then the closing layout.
void runWorkingCopy(store::Session &session, const ReportOutput &output = {});
// The summary's OK: the same with `objectsummary` over `object` and the
// closing layout with "TO PRINTER PROMPT".
void runObjectSummary(store::Session &session, const ReportOutput &output = {});

enum class CategoryReport { Category, CategoryImages, Subcategory, SubcategoryImages };

// The values a category window opens with: `_alt_date` today, `_cat` empty.
void categoryWindowValues(store::Session &session);

// What a category window shows and runs, with the appraisal's own caption
// for categories (`labels.cat`) or subcategories (`labels.scat`) in place.
struct CategoryWindowTexts {
    QString caption, prompt, notice;
    QString list;  // the shared list it offers: `category` or `scategory`
    QString field; // the object field compared: `category` or `subcat`
};
CategoryWindowTexts categoryWindowTexts(store::Session &session, CategoryReport report);
// The detail layout a category report queues, by `p_newpage`.
QString categoryLayoutName(store::Session &session, CategoryReport report);

// `singlecat`: every live object whose `field`, trimmed and in any case,
// is `name` as a whole, from the whole table (an object filter does not
// narrow it), by own number as text when `use_number` is on, else by `id`.
void singlecat(store::Session &session, const QString &name, const QString &field);

// `val`, `val1`, `val2` and `q`: the totals of the whole appraisal as the
// object table is filtered, whatever the category chosen.
void categoryTotals(store::Session &session);

// The category window's Continue for `_cat`: the appraiser restriction,
// `val`, `val1`, `val2`, `q` over the object table, `singlecat`, its detail
// layout (or, for an empty selection, the notice and none), the closing
// layout; then `singlecat` closed and the run's values released.
void runCategoryReport(store::Session &session, CategoryReport report, const ReportOutput &output = {});

// `categorylist` and `scategorylist`: the shared category or subcategory
// list (`alias`), by name without regard to case, every live row, left in
// that order afterwards.
void listReport(store::Session &session, const QString &alias, const ReportOutput &output = {});

// The names of the side reports' layouts in the data folder.
QStringList sideLayoutNames();

} // namespace reports
