#pragma once
// Backup sets on a disk of the user's choice: one appraisal with its
// pictures (`backupappraisal`) and every appraisal at once
// (`backupallappraisals`). The tables are copied into a staging folder; the
// pictures go into the zip straight from where they lie, each entry carrying
// the path it came from, so two pictures of one name from two folders both
// travel.

#include "platform/dbf/table.h"
#include "store/places.h"
#include "store/session.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace exchange {

// "Click Change Location below to select a disk for backup"
QString backupLocationPrompt();

// "2024-3-5-9-7-Estateappraisalbackup.zip" and "2024-3-7-14-5-allappraisalbackup.zip".
QString backupZipName(const QDateTime &moment, const QString &appraisal);
QString allBackupZipName(const QDateTime &moment);
// The name in `folder`, or with "-2", "-3" ... before ".zip" when it is taken.
QString freeZipPath(const QString &folder, const QString &name);

// What the sets show when some items failed (the layouts `failedbackup2`
// and `failedbackup` over the rows of the log whose `success` is false);
// the windows install the report preview.
using FailureReport = std::function<void(const QString &layout, std::shared_ptr<platform::dbf::Table> rows)>;
void setFailureReport(FailureReport report);

// One row of `backuplog`.
struct LogRow {
    QString id;
    QString msg;
    bool success = true;
};

// The window `backupappraisal` without its controls.
class BackupAppraisal {
public:
    // Makes the staging folder under `tempbackup` and reads the picture folder.
    BackupAppraisal(store::Session &session, const store::Places &places);
    // Removes the staging folder.
    ~BackupAppraisal();

    const QString &location() const { return location_; }
    bool canBackup() const { return location_ != backupLocationPrompt(); }
    // "Change Location": an empty folder (nothing chosen) or one on a disk
    // with no room gives the prompt back.
    void chooseLocation(const QString &folder);
    const QString &stagingFolder() const { return staging_; }

    bool includeShared = false; // the shared-files option (single-user only)
    bool includeImages = false;

    // "Backup": the set written, its path returned; empty when no set was
    // written (the failure has been said). The tables are open again after.
    QString backup();
    const std::vector<LogRow> &log() const { return log_; }

private:
    void addPictures(const QString &table, const QStringList &fields, const QString &subfolder, bool logged);

    store::Session &session_;
    const store::Places &places_;
    QString location_;
    QString staging_;
    QString pict_;
    std::vector<LogRow> log_;
    struct Picture {
        QString source, entry, stored;
    };
    std::vector<Picture> pictures_;
    QHash<QString, QString> entries_; // entry names in lower case, to the file each holds
};

// The window `backupallappraisals` without its controls.
class BackupAll {
public:
    // Removes the staging folders an earlier backup left and makes a new one.
    BackupAll(store::Session &session, const store::Places &places);
    ~BackupAll();

    const QString &location() const { return location_; }
    bool canBackup() const { return location_ != backupLocationPrompt(); }
    void chooseLocation(const QString &folder);
    const QString &stagingFolder() const { return staging_; }

    QString backup();
    const std::vector<LogRow> &log() const { return log_; }

private:
    store::Session &session_;
    const store::Places &places_;
    QString location_;
    QString staging_;
    std::vector<LogRow> log_;
};

} // namespace exchange
