#pragma once
// The program's side of spell checking: which texts go to the spell-check
// package, in which order and with which progress messages, when a corrected
// text is written back, and which stamps record the check. The package
// itself (its dictionary and dialog) is installed by the windows layer; the
// routines here only hand it texts.
//
// A stamp says what was checked: a table-wide run stamps only the rows it
// checked to their end, and leaves a row whose correction could not be saved
// (another workstation holds it) unstamped, with the correction kept for the
// closing message.

#include "store/session.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace libraries {

// The package, in the two call forms: `check(text, true, nullptr)` for one
// field, `check(text, false, &okToSave)` in a table-wide loop. True when the
// check ran to its end, false when the user cancelled it.
class SpellPackage {
public:
    virtual ~SpellPackage();
    virtual bool check(QString &text, bool showDone, bool *okToSave) = 0;
};

// The installed package; common::Error when none is.
SpellPackage &spellPackage();
bool hasSpellPackage();
// Installs one (nullptr: none) and returns the one it replaces. Does not take ownership.
SpellPackage *setSpellPackage(SpellPackage *package);

// One field of the current row of `alias` in the one-field form: the text
// without its surrounding blanks goes to the package and, when the check ran
// to its end and changed it, is written back. Returns whether it wrote.
bool spellField(store::Session &session, const QString &alias, const std::string &field);

// The one-field routines by their tool names (`spelltype` .. `spellmeasure`,
// `spellflex1` .. `spellflex8`, `spellcaption1` .. `spellcaption6`,
// `spellcert` .. `spelladd5`): the table and field each checks.
struct OneField {
    QString tool;
    QString alias;
    std::string field;
};
const std::vector<OneField> &oneFieldRoutines();

// `spelltemplate`: the current document of the document library; its
// `last_spell` is stamped when the check ran to its end.
void spelltemplate(store::Session &session);

// `spellmaster`: the current object field by field, its picture captions,
// its set lines (`spellset`) and its comparables (`spellobjectcomparable`),
// each step announced; `last_spell` stamped; "Spell Check Finished".
void spellmaster(store::Session &session);
void spellset(store::Session &session);
void spellobjectcomparable(store::Session &session);

// Routines that only the command window runs (`DO name`):
// `spellmaster1`: the appraisal's document texts in a row, each announced
// and skipped when empty.
void spellmaster1(store::Session &session);
// `spellglossary`: the appraisal's glossary text, in the one-field form.
void spellglossary(store::Session &session);
// `spellsingle`: every character and memo field of the current object in the
// loop form, stopping at the first cancel; `last_spell` stamped either way.
void spellsingle(store::Session &session);
// `spellallfields`: every object through the whole-object check's field
// order (no set details, no comparables), each announced by its number and
// stamped; the current object stays current.
void spellallfields(store::Session &session);
// `spellobjectset`: the current object's set lines, when it is a set.
void spellobjectset(store::Session &session);

// How a table-wide run ended.
struct TableRun {
    bool checked = false;  // false: a guard refused the table ("CANNOT SPELL CHECK")
    bool stopped = false;  // the user cancelled or answered Yes to "Quit Now?"
    int rowsChecked = 0;   // rows gone through to their end
    int correctionsKept = 0; // corrections of rows another workstation held
};

// Whether an Escape key press is waiting (and takes it out of the buffer).
using EscapeWaiting = std::function<bool()>;

// `spellall` over `object` and `spellallset` over `objectset` (or the table
// named by `table`, an open alias or a table of the open appraisal's
// folder), every row in the table's order and filter, every character and
// memo field but those of `spellall`'s skip list, in the loop form.
TableRun spellall(store::Session &session, const QString &table = {}, const EscapeWaiting &escape = {});
TableRun spellallset(store::Session &session, const QString &table = {}, const EscapeWaiting &escape = {});

// The "Continue" of `spellmasterall`: the objects, then, unless the user
// stopped, the set details, with their messages.
void spellCheckAllObjects(store::Session &session, const EscapeWaiting &escape = {});

} // namespace libraries
