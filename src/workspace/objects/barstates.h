#pragma once
// The working states of the objects page (browsing, adding, editing) and
// what each makes of the command bar `Commandgroup1` and of the page
// controls the bar switches. A table, so the form applies it and a test
// reads it without widgets.

#include <QString>

namespace workspace::objects {

enum class BarControl {
    Navigation,      // cmdFirst, cmdLast, cmdNext, cmdPrev
    New,             // cmdNew
    Save,            // cmdSave
    EditDelete,      // cmdEdit, cmdDelete
    Browse,          // cmdBrowse, cmdBrowseCat
    Print,           // cmdPrint
    SpellMedia,      // cmdSpell, cmdMedia
    Email,           // cmdEmail
    Search,          // cmdSearch
    Clone,           // cmdClone
    FilterRelease,   // cmdFilterRel
    FilterSet,       // cmdFilterSet
    Copy,            // cmdCopyObject
    FindById,        // cmdFindById of the object information tab
    Lists,           // the object lists of that tab and the fast entry tab
    CategoryLock,    // Check2
    SubcategoryLock, // Check3
};

enum class BarMoment { Opening, Adding, Editing, Saved };

enum class Setting {
    On,
    Off,
    Kept,       // left as it was
    OffCleared, // disabled and its tick cleared (the lock boxes)
};

struct BarContext {
    bool multi = false;         // `company.multi`
    bool hadObjects = false;    // `_notdeletedobj` > 0
    bool mailProgram = false;   // `_isoutlookinstalled`
    bool filterSet = false;     // `_isfilterset` is 1
    bool subcategories = false; // `preferences.use_sub`
    bool currentObject = false; // the list stands on an object
};

// The setting of one control at one moment. Edit and Delete are never
// switched on without a current object.
Setting barSetting(BarControl control, BarMoment moment, const BarContext &context);

// The controls tabs 4, 5 and 7 (comparables, set details, attachments)
// switch off while they are shown.
bool offOnDetailTabs(BarControl control);

// The controls that bring the object information tab forward into an add
// or edit. They stay off while the fast entry tab adds or edits, since that
// tab keeps the information tab disabled until its own Save: an add begun
// here then would stand on a tab that takes no input.
bool offWhileFastEntryWorks(BarControl control);

// What a disabled button of the bar says about why it is off, so the user
// never meets a dead button without a word. The facts are those the state
// table and the page used to switch it off.
struct OffFacts {
    BarControl control = BarControl::New;
    bool toolPresent = true;   // the button's tool is there
    bool detailTab = false;    // tab 4, 5 or 7 is shown
    bool fastEntry = false;    // the fast entry tab adds or edits an object
    bool working = false;      // an object is being added or edited
    bool multi = false;        // `company.multi`
    bool mailProgram = false;  // `_isoutlookinstalled`
    bool currentObject = false;
};
QString offReason(const OffFacts &facts);

} // namespace workspace::objects
