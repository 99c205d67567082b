#pragma once
// Program routines a layout may call by name, such as the index and table of
// contents routines of the appraisal report. A layout can reach nothing else
// of the program: a name it calls that is not registered here and is not a
// built-in function makes the layout refused.

#include "platform/dbf/value.h"

#include <QHash>
#include <QString>

#include <functional>

namespace platform::report {

class Callbacks {
public:
    using Routine = std::function<platform::dbf::Value()>;

    // Registers (or replaces) a routine. Names are compared without regard to
    // letter case; a built-in function's name is refused (common::Error).
    void add(const QString &name, Routine routine);
    void remove(const QString &name);
    bool has(const QString &name) const;
    // Runs the routine; throws common::Error when none has that name.
    platform::dbf::Value call(const QString &name) const;

private:
    QHash<QString, Routine> routines_;
};

// The program's routines, registered by the parts of the program that own them.
Callbacks &callbacks();

} // namespace platform::report
