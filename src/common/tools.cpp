#include "common/tools.h"

#include "common/errors.h"

#include <map>

namespace common {

namespace {
std::map<QString, Tool> &registry()
{
    static std::map<QString, Tool> r;
    return r;
}
QString key(const QString &name)
{
    return name.toLower();
}
} // namespace

void registerTool(const QString &name, Tool tool)
{
    registry()[key(name)] = std::move(tool);
}

bool hasTool(const QString &name)
{
    return registry().count(key(name)) > 0;
}

void runTool(const QString &name)
{
    auto it = registry().find(key(name));
    if (it == registry().end())
        throw Error("No tool named " + name.toStdString() + " is available");
    it->second();
}

QStringList toolNames()
{
    QStringList out;
    for (const auto &[name, tool] : registry())
        out << name;
    return out;
}

void clearTools()
{
    registry().clear();
}

} // namespace common
