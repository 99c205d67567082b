#pragma once
// The two small windows over the current research object:
// `editobjectarchivefield`, one text field of a research table in a large
// box beside the object's first three pictures, and `imagelinks_archive`
// ("Research Database Image Links"), where the object's six pictures are
// stored. What the zoom edits is the research table's field: it lasts as
// long as the research window and goes with a copy into an appraisal.
//
// The zoom's box is the autotext box with the description field's phrases,
// whichever field it shows; a box that only shows its text offers none.

#include "store/rows.h"

#include <QString>

class QWidget;

namespace research::forms {

// Modal. `field` is qualified by its table ("objectarchive.descriptio",
// "results.flex3"); the box only shows the text in multi-user mode and when
// `readOnly` (a search result, which the next search replaces). "Close"
// (also Escape) writes what was typed and closes.
void editobjectarchivefield(store::Rows &rows, const QString &field, bool readOnly, QWidget *parent = nullptr);

// Modal; the six paths of the current research object as they are stored.
void imagelinks_archive(store::Rows &rows, QWidget *parent = nullptr);

} // namespace research::forms
