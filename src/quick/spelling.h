#pragma once
// `spellmaster-quick`: the seven texts of a quick appraisal passed one after
// another to the spell-check package in its one-field form. While no package
// is installed (no dictionary) the window's "Spell Check" button is disabled.

#include "store/rows.h"

namespace quick {

// Whether the package is installed.
bool spellCheckAvailable();

// Each field's status message for half a second, the package on every field
// that is not empty (its text trimmed), the text written back only when the
// check ran to its end and changed it (cut to a character field's width);
// then "Spell Check Finished". Nothing happens without a package or a row.
void spellmaster_quick(store::Rows &rows);

} // namespace quick
