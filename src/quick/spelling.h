#pragma once
// `spellmaster-quick`: the seven texts of a quick appraisal passed one after
// another to the spell-check package. The package is installed where the
// program starts (a test installs a scripted one); while none is installed
// the window's "Spell Check" button is disabled.

#include "store/rows.h"

#include <QString>

#include <functional>

namespace quick {

// Given the text to check, which it may change, returns true when the text
// is to be stored back (the package shows its own dialog for the words it
// questions).
using SpellPackage = std::function<bool(QString &text)>;
// Installs the package (empty: none); returns the one it replaces.
SpellPackage setSpellPackage(SpellPackage package);
bool spellPackageInstalled();

// Each field's status message for half a second, the package on every field
// that is not empty (its text trimmed), the text written back only when the
// package says so and changed it (cut to a character field's width); then
// "Spell Check Finished". Nothing happens without a package or a row.
void spellmaster_quick(store::Rows &rows);

} // namespace quick
