#pragma once
// Rules of the object information tab that change the data: the own number
// and the rows linked to it, the index name taken from a field, and the
// switch that takes categories out of use.

#include "store/session.h"

#include <QString>

namespace workspace::objects {

// The own number box lost the focus: `before` is what it held when it got
// it (`_compare`). A change other than one of letter case gives the
// object's comparables, and the set lines of a set object (announced before
// and confirmed after), the trimmed new number. Returns whether rows were relinked.
bool ownNumberChanged(store::Session &session, const QString &before);

// A row of the field list was chosen: its field name (`objectfieldnames.orgname`).
// "none" empties the index name; any other field gives its first 100 characters.
void indexNameFrom(store::Session &session, const QString &fieldName);

// After the "use categories" box of the "Categories" tab was clicked and
// `use_cat` written. Switching off asks first; Yes empties the category and
// subcategory of every object (whatever filter the list has) and switches
// the summaries and subcategories off, No switches categories back on.
// Returns whether categories are in use afterwards.
bool categoriesSwitched(store::Session &session);

} // namespace workspace::objects
