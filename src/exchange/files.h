#pragma once
// File work the backups and restores share: the files lying directly in a
// folder (never its subfolders, so quick backups are not nested into new
// ones), copies that are whole or absent, and work folders under the data
// folder with names of their own.

#include <QFileInfoList>
#include <QString>

namespace exchange {

// The regular files directly in `folder`, by name; hidden ones left out (a
// table rewrite in progress keeps its work there).
QFileInfoList filesIn(const QString &folder);

// A table, index or memo file (.dbf, .cdx, .fpt).
bool isTableFile(const QString &fileName);

// Copies `from` into the folder `to` under `name` (its own name when empty):
// the copy is written under a temporary name and renamed, so `to` never holds
// half a file. Throws common::Error naming the file when it fails.
void copyInto(const QString &from, const QString &to, const QString &name = {});

// Makes a new folder with a name of its own under `parent` (made when
// missing) and returns its path; throws common::Error when it cannot.
QString makeWorkFolder(const QString &parent);

// Removes a folder with everything in it; links inside are removed, never followed.
bool removeFolder(const QString &folder);

} // namespace exchange
