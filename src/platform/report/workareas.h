#pragma once
// What a layout reads of the program: the cursors open under their aliases,
// each in the order and filter its window gave it, and the public variables.
// The program's session provides them; the report writer sees nothing else of
// it, so it can be tried over any set of cursors (the tests keep their own).

#include "platform/dbf/cursor.h"

#include <QString>
#include <QVariant>

namespace platform::report {

class WorkAreas {
public:
    virtual ~WorkAreas() = default;
    // The cursor open under `alias` (letter case ignored), or nullptr.
    virtual platform::dbf::Cursor *find(const QString &alias) const = 0;
    // Public variables, names compared without regard to letter case.
    virtual bool hasVar(const QString &name) const = 0;
    virtual QVariant var(const QString &name) const = 0; // invalid when never set
    virtual void setVar(const QString &name, const QVariant &value) = 0;
};

} // namespace platform::report
