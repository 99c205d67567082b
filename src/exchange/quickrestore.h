#pragma once
// Restoring and deleting quick backups. The lists are read from the names of
// the entries of an appraisal's `backup` folder; a restore goes through a
// staging folder and takes the old files back on any failure (staging.h),
// then runs the schema catch-up and reopens the tables.

#include "platform/dbf/table.h"
#include "store/catalogue.h"
#include "store/places.h"
#include "store/session.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace exchange {

// `convertsecondstotime`: seconds since midnight as hh:mm:ss; the text is
// read as a number, so leading zeros or blanks are both accepted.
QString convertsecondstotime(int seconds);
QString convertsecondstotime(const QString &seconds);

// One row of the lists (`backtemp`).
struct QuickBackupEntry {
    QString backup;   // the entry's name as listed
    QString date;     // mm/dd/yyyy from positions 20-21, 22-23 and 16-19 of the name
    QString timeback; // hh:mm:ss from the seconds at positions 25-29
    QDate day;        // invalid when the name carries no date
    int seconds = 0;
    // The grid's "Backup" column: the first 14 characters, "Backup Created".
    QString caption() const { return backup.left(14); }
};

// The entries of an appraisal's `backup` folder, folders and files alike, by
// name (the order the delete list keeps). Nothing when the folder is missing.
std::vector<QuickBackupEntry> listQuickBackups(const QString &appraisalFolder);
// The restore lists' order: newest date first, and on one day the later time first.
std::vector<QuickBackupEntry> newestFirst(std::vector<QuickBackupEntry> entries);

enum class RestoreOutcome {
    Restored,
    InUse,      // another user holds the appraisal; nothing copied
    NoBackup,   // the chosen entry holds no object table; nothing copied
    Failed,     // a copy, a check or the swap failed; the appraisal is as it was
};

// "Yes, I want to Restore": the backup `name` over the open appraisal, after
// the in-use probe. Ends with the tables reopened on the same appraisal and
// the main window's title set, whatever the outcome.
RestoreOutcome restoreQuickBackup(store::Session &session, const store::Places &places, const QString &name);

// "No-Cancel": the tables reopened as after a restore.
void reopenAfterRestore(store::Session &session, const store::Places &places);

// The catalogue rows a restore into another appraisal offers: those marked
// to show, by name without regard to case.
std::vector<store::CatalogueRow> appraisalsToRestore(store::Session &session);
// The folder of a catalogued appraisal; empty when the name cannot be one.
QString catalogueFolder(const store::Session &session, const QString &name);

// The restore into another appraisal (single-user): the backup `name` of the
// appraisal `appraisal` restored into its folder without a probe; in every
// case that appraisal then becomes the open one and the last opened.
RestoreOutcome restoreOtherAppraisal(store::Session &session, const store::Places &places, const QString &appraisal,
                                     const QString &name);

// The delete list: `backtemp.dbf` of the shared folder, written afresh from
// the open appraisal's `backup` folder each time the delete window opens.
class DeleteList {
public:
    explicit DeleteList(store::Session &session);
    ~DeleteList();

    platform::dbf::Table &table() { return *table_; }
    // The live rows in stored order.
    std::vector<uint32_t> rows();
    QString name(uint32_t recno);

    // "Delete Selected Backup" on row `recno` (0: the list is empty): the
    // folder's files and the folder go, the row is marked deleted.
    bool remove(uint32_t recno);

private:
    store::Session &session_;
    std::shared_ptr<platform::dbf::Table> table_;
};

} // namespace exchange
