#pragma once
// The command window's language: a small set of xBase statements that run
// against the tables open in the program's one data session, by alias.
// LANGUAGE.md beside this file lists the statements. Expressions (FOR
// conditions, REPLACE values, LIST columns) are the table engine's closed
// expression subset, so a statement reads and writes table values and nothing
// else: no file is deleted, no program is run.

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace store::command {

// Where statements send what they show.
class Output {
public:
    virtual ~Output() = default;
    virtual void print(const QString &line) = 0;
    // Opens a browse grid over the work area `alias` (every column when
    // `fields` is empty) and returns at once.
    virtual void browse(Session &session, const QString &alias, const QStringList &fields) = 0;
};

class Interpreter {
public:
    Interpreter(Session &session, Output &output);

    enum class Result { Done, Quit };
    // Runs one statement. A statement that cannot run throws common::Error
    // with the message to show; it has changed nothing when it fails before
    // its first write.
    Result run(const QString &statement);

    // The alias of the selected work area; empty when none is selected.
    const QString &selected() const { return selected_; }

    // Opens the table file `path` (a .dbf, or its .fpt or .cdx companion)
    // once more in a new work area, even when the program has it open, and
    // selects it. The path is used as a path, never read as statement text.
    // Returns the new alias.
    QString openTableFile(const QString &path);

private:
    Session &session_;
    Output &output_;
    QString selected_;
};

} // namespace store::command
