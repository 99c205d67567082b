#pragma once
// File work the backups and restores share: the files lying directly in a
// folder (never its subfolders, so quick backups are not nested into new
// ones), copies that are whole or absent, and work folders under the data
// folder with names of their own.

#include "platform/zip/zip.h"

#include <QFileInfoList>
#include <QString>

#include <vector>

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

// Removes the work folder it is given when it goes out of scope.
class RemovedAtEnd {
public:
    RemovedAtEnd() = default;
    explicit RemovedAtEnd(QString folder) : folder_(std::move(folder)) {}
    ~RemovedAtEnd() { removeFolder(folder_); }
    RemovedAtEnd(const RemovedAtEnd &) = delete;
    RemovedAtEnd &operator=(const RemovedAtEnd &) = delete;
    void reset(QString folder) { removeFolder(folder_); folder_ = std::move(folder); }
    const QString &folder() const { return folder_; }

private:
    QString folder_;
};

// Unpacks a set into `folder`; false when the zip layer refused it or could
// not read it (what was written stays inside `folder`). `unreadable` gets
// the name of a compression the zip uses that cannot be unpacked; nothing
// was written then.
bool unpackSet(const QString &zip, const QString &folder, std::vector<platform::zip::Unpacked> &unpacked,
               QString *unreadable = nullptr);

// "The zip file uses X compression, which this program cannot read ..."
// (stop icon): a set packed again by another zip program. `set` is what
// the file was meant to be ("backup", "transfer set"); nothing was changed.
void unreadableCompression(const QString &set, const QString &method);

// A set's manifest names the appraisal it restores: the name must pass the
// short-name rules as it stands and name a folder directly under the data
// folder that is none of the data tree's own.
bool namesAnAppraisal(const QString &datafolder, const QString &name);

} // namespace exchange
