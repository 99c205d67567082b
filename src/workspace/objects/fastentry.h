#pragma once
// Fast data entry: every object of the appraisal as one row of a grid of
// twenty columns (category, subcategory, the thirteen descriptive fields and
// the five valuations), typed object after object, on the objects page's
// sixth tab and in a window of its own. Both grids share what is here: the
// columns with their captions and visibility, the stored layout in
// `c_props`, and the command bar's rules.
//
// New objects take their numbers from the engine's numbering under the
// object table's header lock, as the objects page's New does. In multi-user
// mode a row takes typing only while this grid's Edit holds its record lock
// (or it is the row this grid's Add New made).

#include "store/session.h"

#include <QString>

#include <array>
#include <cstdint>

namespace workspace::objects {

inline constexpr int kFastColumns = 20;
inline constexpr int kDefaultColumnWidth = 125;
inline constexpr int kDefaultRowHeight = 23;

enum class FastCell { List, Text, Money };

struct FastColumn {
    const char *name;  // the column's internal name (`c_props.colname`)
    const char *field; // the field of `object`
    FastCell cell;
};
// The twenty columns in their order.
const std::array<FastColumn, kFastColumns> &fastColumns();

struct FastHeaders {
    std::array<QString, kFastColumns> captions;
    std::array<bool, kFastColumns> shown{};
};
// The captions from `labels` and `preferences`, and which columns show: the
// subcategory by `use_sub`, the valuations by their `use_val` switches
// unless `allValuations` (the window shows all five).
FastHeaders fastHeaders(store::Session &session, bool allValuations);

struct GridLayout {
    std::array<int, kFastColumns> widths;
    int rowHeight = kDefaultRowHeight;
    GridLayout() { widths.fill(kDefaultColumnWidth); }
};
// The stored layout (single-user mode): column k takes the width of row k of
// `c_props`, the row height that of row 1; columns without a row, an empty
// table and multi-user mode keep the defaults. Widths and heights outside
// what a screen can hold are taken as the defaults too.
GridLayout readLayout(store::Session &session);
// Stores the layout (single-user mode only): `c_props` emptied and one row
// per column in the columns' order, with its display position (1-based).
// Returns whether it was written.
bool writeLayout(store::Session &session, const GridLayout &layout, const std::array<int, kFastColumns> &positions);

// The command bar of one grid: its browsing and adding-or-editing states,
// and the lock its own Edit took.
class FastEntry {
public:
    enum class Kind { Tab, Window };
    enum class Outcome { Refused, Locked, Done };

    FastEntry(store::Session &session, Kind kind) : session_(session), kind_(kind) {}

    bool changing() const { return changing_; }
    // Add New: refused with its message when `_noadd` is set (either mode);
    // otherwise a new object with the next numbers, current.
    Outcome addNew();
    // Edit: in multi-user mode refused when `_noadd` is set, and tried under
    // the object's record lock ("Object is being edited by another user try
    // later...." when another workstation holds it).
    Outcome edit();
    // Save: back to browsing. The tab lets go of every lock this program holds
    // on `object`, as the objects page's Save does; the window only of the
    // one its own Edit took.
    void save();
    // The window closes: what was typed stays, the lock its Edit took goes.
    void close();
    // Delete is allowed (in multi-user mode `_noadd` refuses it, with its message).
    bool mayDelete();
    // Whether the row takes typing.
    bool mayType(uint32_t recno) const;

private:
    void releaseOwnLock();

    store::Session &session_;
    Kind kind_;
    bool changing_ = false;
    uint32_t locked_ = 0; // the row whose lock this grid's Edit took
    uint32_t added_ = 0;  // the row this grid's Add New made
};

// Previous: one object back. A step back from the first object leaves it
// current, before the first position; a Previous from there says "You are on
// the first object" (2 seconds). From past the last object the last becomes current.
void fastPrevious(store::Session &session);

// A header click: Category orders the object list by `category`,
// Subcategory by `subcat`; other columns do nothing. Returns whether the order changed.
bool sortByColumn(store::Session &session, int column);

} // namespace workspace::objects
