#pragma once
// A change to many rows of the open appraisal (renumbering, replacing,
// swapping) made all or nothing. In shared use the tables it writes are
// locked as a whole before anything is written, so another workstation
// editing one of their rows refuses the change at once rather than halfway;
// a write that fails midway puts back every row already changed.

#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace objtools {

class BulkChange {
public:
    // `aliases`: the work areas the change writes (those not open are left out).
    BulkChange(store::Session &session, const QStringList &aliases);
    ~BulkChange();
    BulkChange(const BulkChange &) = delete;
    BulkChange &operator=(const BulkChange &) = delete;

    // Takes the tables' locks. False when another user holds a lock on one of
    // them: every lock taken is let go again and `lockedAlias()` names it.
    bool begin();
    const QString &lockedAlias() const { return locked_; }

    // Writes `values` (field number, value) into row `recno` of `alias`,
    // remembering what the row held, so a rollback can put it back.
    void write(const QString &alias, uint32_t recno, const std::vector<std::pair<int, platform::dbf::Value>> &values);
    // The same when the caller read what the row holds already (`before`, the same fields in the same order).
    void write(const QString &alias, uint32_t recno, const std::vector<std::pair<int, platform::dbf::Value>> &values,
               std::vector<std::pair<int, platform::dbf::Value>> before);
    // Keeps what was written and lets the locks go.
    void commit();
    // Puts back every row written, newest first, and lets the locks go.
    // False when a row could not be put back.
    bool rollback();
    int written() const { return int(undo_.size()); }

private:
    struct Undo {
        QString alias;
        uint32_t recno;
        std::vector<std::pair<int, platform::dbf::Value>> before;
    };
    void release();

    store::Session &session_;
    QStringList aliases_;
    QStringList lockedByUs_;
    QString locked_;
    std::vector<Undo> undo_;
    bool done_ = false;
};

enum class BulkResult {
    Done,
    Refused, // another user holds a lock; nothing was written
    Failed,  // a write failed; everything written was put back
};

// Runs `change` all or nothing over the work areas `aliases`, telling the
// user why when it does not happen: `what` names the change in the messages
// ("Renumbering", "Replacing").
BulkResult runBulk(store::Session &session, const QStringList &aliases, const QString &what,
                   const std::function<void(BulkChange &)> &change);

} // namespace objtools
