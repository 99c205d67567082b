#pragma once
// Set details: an object valued as a set of items (a tea service, a pair of
// chairs), each item a row of `objectset` with a description, a value each
// and a quantity, linked to the object by `serialno`. While the object's
// `use_set` is on, its quantity and first valuation are the sums over its
// items (the roll-up); the other four valuations are never touched here.
//
// The set's title lives on its items (`settitle`). It is the set's, not one
// item's: an edit of the title is stored on every item of the set, so the
// title shown (the first item's) is always the one last typed, whichever
// item was current and whichever item is deleted later.

#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace workspace::objects {

// The limits of the set item grid's entry masks.
inline constexpr int64_t kMaxSetQuantity = 9999;
inline const char *kMaxPriceEach = "99999999.99";

struct SetSums {
    int64_t quantity = 0;
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0);
};

// What one item adds: quantity times value each.
platform::dbf::Decimal extendedValue(int64_t quantity, const platform::dbf::Decimal &each);

class SetDetails {
public:
    explicit SetDetails(store::Session &session);

    // The current object's items, live rows in `serialno` order (the order
    // they were added).
    std::vector<uint32_t> items() const;
    SetSums sums() const;
    // The set's title: the first item's `settitle`, empty without items.
    QString title() const;
    bool isSet() const;

    // The roll-up (`setdetailsgridenable` on the data): `_sumqty`, `_sumprice`
    // and `_settitle`; a set object takes the sums as its quantity and value
    // when `mayWrite` and they differ. Browsing in multi-user mode passes
    // false: the object's row is written only under the edit's lock.
    // Returns whether the object's row was written.
    bool rollUp(bool mayWrite);

    // Ticking "Values for this come from a set": `use_set` on and the value
    // 0 at once; the quantity waits for the next roll-up.
    void becomeSet();
    // Unticking, after the user answered the question: Yes deletes every
    // item, empties the title and sets value and quantity to 0; No ticks the
    // switch again and keeps the items. Returns whether the object stopped
    // being a set.
    bool stopBeingSet();
    // The question unticking asks ("Change from a set to a non-set warning").
    static bool confirmStop();

    // Add New Set Item: a new item of the current object carrying `title`
    // (the title box's text), which becomes the work area's current row.
    uint32_t addItem(const QString &title);
    // Undo: the item Add New appended is deleted without a question.
    void undoAdd(uint32_t item);
    // Delete Set Item: asks "Are you sure you want to delete this set
    // detail?"; Yes deletes the current item when it is one of the object's.
    // Returns whether an item was deleted.
    bool deleteCurrentItem();
    // The title box was left (or an item saved): the title goes onto every
    // item of the set; with no items nothing is stored, and the title
    // reaches the table with the first item added.
    void storeTitle(const QString &title);

private:
    store::Session &session_;
};

// `setvalues_reset`: every set object that the object list shows (its order,
// under its filter) gets the sums of its items as its quantity and value;
// other objects are left as they are. A row another workstation holds is
// left for it. Afterwards the list stands past its last object. Returns the
// number of objects rewritten.
int setvalues_reset(store::Session &session);

} // namespace workspace::objects
