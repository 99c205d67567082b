#pragma once
// The record windows of the libraries (documents, glossary and its types,
// bibliography, artists and makers, and the appraisal's own glossary and
// maker entries) all work one way, configured per window: a browse mode and
// an edit mode, boxes bound to the current row, no cancel, a navigation bar
// whose ends behave one of two ways, and a delete that steps on to the next
// entry. RecordBook holds those rules over one work area; the windows only
// bind controls to it.
//
// In multi-user mode "Edit" and "Add New" hold the row's lock for as long as
// the window edits it, so two workstations never type into one entry at the
// same time: a second "Edit" is refused with a message and browsing goes on.

#include "platform/dbf/table.h"
#include "store/rows.h"

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace libraries {

using Row = std::vector<std::pair<std::string, platform::dbf::Value>>;

enum class Mode { Browse, Edit };

// How "Previous" and "Next" behave at the ends of the list.
enum class Ends {
    // "Next" on the last entry goes to the end position (empty fields) and
    // from there to the first; "Previous" on the first goes to the start
    // position (still showing the first) and from there to the last.
    Wrapping,
    // "Previous" on the first entry goes silently to the start position and
    // from there stays with a notice; "Next" that passes the last entry comes
    // back to it with a notice.
    Stopping,
};

// Where the current row goes after a delete.
enum class AfterDelete {
    Next,  // the next entry in the window's order, or the previous one when the last went
    First, // the first entry
};

struct BookSpec {
    QString alias;
    std::string order; // the window's order, set when it opens ("" keeps the table's)
    Ends ends = Ends::Wrapping;
    AfterDelete afterDelete = AfterDelete::Next;
    // Stopping: the notices, each shown for two seconds.
    QString firstNotice;      // "Previous" at the start position
    QString emptyNotice;      // "Next" with no entry to go to
    QString passedLastNotice; // "Next" that passed the last entry
    // The values of a new entry, worked out from the table under its header
    // lock (so a number taken from the highest one is never handed out twice).
    std::function<Row(platform::dbf::Table &)> newEntry;
};

// "This entry is being edited by another user try later....".
QString lockedEntryText();

class RecordBook {
public:
    // The work area in the window's order on its first entry, browsing.
    RecordBook(store::Rows &rows, BookSpec spec);
    ~RecordBook();
    RecordBook(const RecordBook &) = delete;
    RecordBook &operator=(const RecordBook &) = delete;

    store::Rows &rows() const { return rows_; }
    const BookSpec &spec() const { return spec_; }
    platform::dbf::Cursor &area() const;
    Mode mode() const { return mode_; }
    bool editing() const { return mode_ == Mode::Edit; }
    // An entry is shown (not the end position of an empty list or of "Next").
    bool hasEntry() const;

    void first();
    void last();
    void next();
    void previous();

    // Appends the new entry and edits it; false when its lock was refused.
    bool addNew();
    // Edits the entry shown; false when there is none or another user holds it.
    bool edit();
    // Back to browsing; the lock of the entry edited is let go.
    void save();
    // The delete confirmation's yes-action: the entry shown is marked deleted
    // and the window steps on. False when there is no entry or another user
    // edits it (then the message has been shown and nothing changed).
    bool remove();

    // Puts the work area in `tag` order, keeping the entry shown.
    void setOrder(const std::string &tag);

private:
    bool lockShown();
    void releaseLock();

    store::Rows &rows_;
    BookSpec spec_;
    Mode mode_ = Mode::Browse;
    uint32_t locked_ = 0; // the row whose lock the edit holds
};

// The highest value of a number column over every row, deleted ones
// included (0 for an empty table): what a new entry's number follows.
int64_t highestValue(platform::dbf::Table &table, const std::string &field);

} // namespace libraries
