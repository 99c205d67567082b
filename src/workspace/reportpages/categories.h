#pragma once
// The "Categories" tab's rules over the two shared lists (`category`,
// `scategory`) and the appraisal's two switches that put them in use. An
// object carries the chosen name as text: renaming or deleting a list entry
// changes no object.

#include "store/session.h"

#include <QString>

namespace workspace::reportpages {

enum class Side { Categories, Subcategories };

// The alias of a side's list.
QString listAlias(Side side);

// The captions of one side, from the appraisal's own word for it (`labels.cat`
// or `labels.scat`) or the built-in one.
struct SideCaptions {
    QString heading;     // "Categories" or the caption
    QString instruction;
    QString note;
    QString nameColumn;  // "Category" or the caption
    QString addButton;   // "Add New Category" or "Add New " + caption
    QString deleteButton;
    QString useSwitch;   // the caption of the switch that puts the side in use
};
SideCaptions sideCaptions(const store::Session &session, Side side);

// "Select All" / "Unselect All": every entry of the list shown or hidden;
// the list on its first entry.
void showAll(store::Session &session, Side side, bool shown);

// "Add New": a new entry with an empty name, shown, current.
void addEntry(store::Session &session, Side side);

// "Yes-Delete It" of the delete confirmation: the current entry marked
// deleted, the next one current (none after the last), and the notice.
void deleteEntry(store::Session &session, Side side);
// The question and the captions of the delete confirmation.
struct DeleteTexts {
    QString caption;
    QString question;
    QString done;
};
DeleteTexts deleteTexts(Side side);

// After a click wrote `preferences.use_sub`: turning subcategories off asks
// first (Yes empties the subcategory of every object of the appraisal,
// whatever filter is set, and switches the subcategory totals off; No turns
// subcategories back on); turning them on switches the subcategory totals
// on. Returns whether subcategories are in use afterwards.
bool subcategoriesSwitched(store::Session &session);

} // namespace workspace::reportpages
