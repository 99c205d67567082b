#pragma once
// The program's tools by the names the menus and the toolbar call them
// (`appraisal_open`, `reindexcurrentappraisal-run`, ...). Each subsystem
// registers the tools it provides when the program starts; a menu entry whose
// tool is not registered is shown disabled, never wired to a stand-in.

#include "common/errors.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace common {

using Tool = std::function<void()>;

void registerTool(const QString &name, Tool tool);
// A tool that only runs another one (a gate in front of a tool) is available
// only while every tool it `needs` is.
void registerTool(const QString &name, Tool tool, const QStringList &needs);
// A tool that opens a window the command window may open by its name
// (`DO FORM diags`); any other tool cannot be run from there.
void registerWindow(const QString &name, Tool tool);
bool isWindow(const QString &name);
// A routine the command window may run by its name (`DO spellsingle`); any
// other tool cannot be run from there.
void registerRoutine(const QString &name, Tool tool);
bool isRoutine(const QString &name);
// A window that a program of the same name opens: `DO FORM name` and
// `DO name` both reach it.
void registerWindowAndRoutine(const QString &name, Tool tool);
// Registered, and every tool it needs is too.
bool hasTool(const QString &name);
// Runs a registered tool; an unknown name is a fault (common::Error).
void runTool(const QString &name);
QStringList toolNames();
// For tests: forget every registration.
void clearTools();

// How a tool that replaces the workspace is run: the shell's launcher closes
// the windows, runs it and opens them again.
struct Launch {
    bool onlyActiveWindow = false; // the import, import undo, export and "Run All Updates" tools
    bool resetsCaption = false;    // the tool can change the open appraisal
    bool offersBackup = false;     // single-user open and create: offer a quick backup (`backup2`) once the windows are closed
    bool keepsPlace = false;       // the tool leaves the appraisal as it was: the workspace opens again where it stood
};

// The shell's launcher and its shutdown, for the layers below the shell (the
// catalogue tools, the upgrades): they reach them here, as they reach the
// other subsystems' tools by name; the shell puts its own in as the program
// loads it. Kept by the session's type, which this layer does not know.
template <typename Session>
struct ShellWays {
    std::function<void(Session &, const Launch &, const Tool &)> launch;
    std::function<void(Session &)> shutdown;
};
template <typename Session>
ShellWays<Session> &shellWays()
{
    static ShellWays<Session> ways;
    return ways;
}

// Runs `tool` the launcher's way; without the shell it runs alone.
template <typename Session>
void launch(Session &session, const Launch &how, const Tool &tool)
{
    if (const auto &launcher = shellWays<Session>().launch)
        launcher(session, how, tool);
    else
        tool();
}

// The shell's `shutdown`. Without the shell nothing else is open: the
// tables are closed and the program ends. Never returns.
template <typename Session>
[[noreturn]] void shutdown(Session &session)
{
    if (const auto &down = shellWays<Session>().shutdown)
        down(session);
    session.closeAll();
    throw ShutdownRequested("shutdown");
}

} // namespace common
