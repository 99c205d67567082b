#pragma once
// What the backup tests share: a data folder with the sample open and a fixed
// clock (CatalogueHome), the files of a folder read back whole, renames made
// to fail on cue, and a second process that holds a table open.

#include "appraisals.h"
#include "qtprinting.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>

#include <functional>

namespace exchangetest {

// Every file directly in `folder`, by name, with its bytes.
QMap<QString, QByteArray> filesOf(const QString &folder);
// Every file below `folder` by its path relative to it, with its bytes.
QMap<QString, QByteArray> treeOf(const QString &folder);
// The names of the entries of `folder` (files and folders).
QStringList entriesOf(const QString &folder);
// Writes a file whole, making its folder when missing; a failure fails the test.
void write(const QString &path, const QByteArray &bytes);

// Makes the renames `fails` picks fail while it lives (a copy is written under
// a temporary name and renamed, so this is how a copy fails).
class FailingRenames {
public:
    explicit FailingRenames(std::function<bool(const QString &from, const QString &to)> fails);
    ~FailingRenames();
    int failed = 0;

private:
    std::function<bool(const QString &, const QString &)> fails_;
};

// Another program holding a table open (shared) until it is let go.
class TableHolder {
public:
    explicit TableHolder(const QString &table);
    ~TableHolder();
    bool holding() const { return holding_; }

private:
    QProcess process_;
    bool holding_ = false;
};

// Sets one logical column of the shared `company` row (closes every table).
void setCompanyFlag(testsupport::ScratchHome &home, const char *field, bool on);

// Points `home` at an installation of its own that holds the real one's
// folders and preview program but a small stand-in for the bundled viewer
// programs, so a test that writes a viewer folder copies kilobytes.
void useSmallViewerPrograms(testsupport::ScratchHome &home);

} // namespace exchangetest
