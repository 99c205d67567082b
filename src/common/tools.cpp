#include "common/tools.h"

#include "common/errors.h"

#include <map>

namespace common {

namespace {
struct Entry {
    Tool tool;
    QStringList needs;
    bool window = false;
    bool routine = false;
};
std::map<QString, Entry> &registry()
{
    static std::map<QString, Entry> r;
    return r;
}
QString key(const QString &name)
{
    return name.toLower();
}
} // namespace

void registerTool(const QString &name, Tool tool)
{
    registry()[key(name)] = Entry{std::move(tool), {}};
}

void registerTool(const QString &name, Tool tool, const QStringList &needs)
{
    registry()[key(name)] = Entry{std::move(tool), needs};
}

void registerWindow(const QString &name, Tool tool)
{
    registry()[key(name)] = Entry{std::move(tool), {}, true};
}

bool isWindow(const QString &name)
{
    auto it = registry().find(key(name));
    return it != registry().end() && it->second.window;
}

void registerRoutine(const QString &name, Tool tool)
{
    registry()[key(name)] = Entry{std::move(tool), {}, false, true};
}

void registerWindowAndRoutine(const QString &name, Tool tool)
{
    registry()[key(name)] = Entry{std::move(tool), {}, true, true};
}

bool isRoutine(const QString &name)
{
    auto it = registry().find(key(name));
    return it != registry().end() && it->second.routine;
}

namespace {
bool available(const QString &name, int depth)
{
    auto it = registry().find(key(name));
    if (it == registry().end() || depth > 8) // a loop of needs is never available
        return false;
    for (const QString &needed : it->second.needs)
        if (!available(needed, depth + 1))
            return false;
    return true;
}
} // namespace

bool hasTool(const QString &name)
{
    return available(name, 0);
}

void runTool(const QString &name)
{
    auto it = registry().find(key(name));
    if (it == registry().end())
        throw Error("No tool named " + name.toStdString() + " is available");
    it->second.tool();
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
