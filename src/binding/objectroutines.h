#pragma once
// The window routines that keep the Objects tab in line with the current
// object: its picture paths and over-size flags, its comparables count, its
// set totals, the calculate switches of its valuations and the counts of
// objects. They work on the session's work areas and public variables; the
// window redraws the controls that show them afterwards.

#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>

#include <array>
#include <vector>

namespace workspace::frame {

// A picture file larger than this many bytes prints slowly: its slot is flagged.
inline constexpr qint64 kLargePicture = 500000;
inline constexpr int kPictureSlots = 6;

// `objectpagesetup`: `_p1` to `_p6` from the current object, `_cp4` empty,
// the six over-size flags 0, and `object` on its first row.
void objectpagesetup(store::Session &session);
// `stoimage`: `_p1` to `_p6`, the trimmed paths of the current object (empty
// for an empty slot, and for every slot without a current object).
void stoimage(store::Session &session);
// The variable part of `objectrefreshimages`: `_p1` to `_p6` again from the
// current object, then checkimagesize().
void objectrefreshimages(store::Session &session);
// `checkimagesize`: `_img1large` to `_img6large`. An empty slot and a slot
// whose file cannot be found (a drive not mounted, a file moved) are not
// flagged, so no warning is carried over from the object shown before.
void checkimagesize(store::Session &session);
// `comparablerefreshimage`: `_cp4` from the current comparable.
void comparablerefreshimage(store::Session &session);

// `objectcompcount`: `_compcount`, the comparables of the current object (by
// own number when own numbering is on); returns the comparables tab caption
// "Comparables-" followed by the count.
QString objectcompcount(store::Session &session);

// The live set lines of the object with serial number `serial`, in
// `serialno` order (the order they were entered), with their sums: the
// quantity, quantity times value each, and the first line's title.
struct SetLines {
    std::vector<uint32_t> lines;
    qint64 quantity = 0;
    platform::dbf::Decimal value = platform::dbf::Decimal::currency(0);
    QString title;
};
SetLines setLines(store::Session &session, qint64 serial);

// `setdetailsgridenable` on the data: `objectset` in `serialno` order, its
// current row one of the object's lines (the first when it was not);
// `_sumqty`, `_sumprice` and `_settitle`. An object whose values come from
// its set gets those totals as its value and quantity when `mayWrite`; the
// row is written only when they differ from what it holds, so showing an
// object never rewrites it. In multi-user mode a row another workstation is
// editing is left for that workstation to save.
struct SetTotals {
    bool isSet = false;   // `use_set` of the current object
    bool written = false; // the object's value and quantity were rewritten
    bool locked = false;  // they differ but another user holds the row
    bool stale = false;   // they differ and were not written (`mayWrite` false, or locked)
};
SetTotals setdetailsgridenable(store::Session &session, bool mayWrite = true);

// `countnotdeletedobj`: `_notdeletedobjects`, every object not deleted,
// whatever object filter is set.
void countnotdeletedobj(store::Session &session);
// The objects the current filter shows (`_notdeletedobj`).
qint64 visibleObjects(store::Session &session);

// `objectrefreshcalc`: the calculate setting of a valuation that is not used
// is cleared in `preferences` (the objects keep their own flags). Returns,
// for each valuation, whether its calculate switch is shown.
std::array<bool, 5> objectrefreshcalc(store::Session &session);
// `objectrefreshcalcadd`: a new object takes the calculate flag of every
// valuation whose calculate setting is on.
void objectrefreshcalcadd(store::Session &session);

// `categorypagerefresh` on the data: every category and subcategory shown,
// both tables on their first row.
void categorypagerefresh(store::Session &session);
// What selecting the Objects tab does to the lists: only the categories and
// subcategories marked to show.
void limitCategoriesToShown(store::Session &session);

// `objectfieldlabelsrefresh` on the data: whether each field of the current
// object holds text (blanks, tabs and line breaks alone count as empty).
bool fieldFilled(store::Session &session, const char *objectField);

} // namespace workspace::frame
