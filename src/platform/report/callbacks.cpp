#include "platform/report/callbacks.h"

#include "common/errors.h"
#include "platform/report/expression.h"

namespace platform::report {

void Callbacks::add(const QString &name, Routine routine)
{
    if (isBuiltinFunction(name))
        throw common::Error("A layout routine cannot take the name of the function " + name.toUpper().toStdString() + "()");
    routines_.insert(name.toCaseFolded(), std::move(routine));
}

void Callbacks::remove(const QString &name)
{
    routines_.remove(name.toCaseFolded());
}

bool Callbacks::has(const QString &name) const
{
    return routines_.contains(name.toCaseFolded());
}

platform::dbf::Value Callbacks::call(const QString &name) const
{
    auto it = routines_.constFind(name.toCaseFolded());
    if (it == routines_.constEnd() || !*it)
        throw common::Error("No layout routine is called " + name.toStdString());
    return (*it)();
}

Callbacks &callbacks()
{
    static Callbacks program;
    return program;
}

} // namespace platform::report
