#pragma once
// The program's tools by the names the menus and the toolbar call them
// (`appraisal_open`, `reindexcurrentappraisal-run`, ...). Each subsystem
// registers the tools it provides when the program starts; a menu entry whose
// tool is not registered is shown disabled, never wired to a stand-in.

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
// Registered, and every tool it needs is too.
bool hasTool(const QString &name);
// Runs a registered tool; an unknown name is a fault (common::Error).
void runTool(const QString &name);
QStringList toolNames();
// For tests: forget every registration.
void clearTools();

} // namespace common
