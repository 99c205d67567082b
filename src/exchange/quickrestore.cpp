#include "exchange/quickrestore.h"

#include "common/errors.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/probe.h"
#include "exchange/quickbackup.h"
#include "exchange/staging.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/reindex.h"
#include "upgrades/catchup.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace exchange {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

QString twoDigits(int n)
{
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

QuickBackupEntry entryFor(const QString &name, const QString &seconds)
{
    QuickBackupEntry e;
    e.backup = name;
    e.date = name.mid(19, 2) + '/' + name.mid(21, 2) + '/' + name.mid(15, 4);
    e.seconds = seconds.trimmed().toInt();
    e.timeback = convertsecondstotime(e.seconds);
    e.day = QDate::fromString(name.mid(15, 8), "yyyyMMdd");
    return e;
}

// A name from a listing or the list table names an entry of the folder itself.
bool plainName(const QString &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
}

QString entryPath(const QString &appraisalFolder, const QString &name)
{
    return platform::os::resolveCaseInsensitive(QDir(quickBackupsFolder(appraisalFolder)).filePath(name));
}

void cannotFindBackup()
{
    common::info("Cannot Find Backup", "Cannot find any backup files..");
}

void restoreFailed(const QString &why, bool whole = true)
{
    common::stop("Restore failed", "The backup was not restored.  " + why
                                       + (whole ? "\nThe appraisal is as it was before the restore." : ""));
}

// Copies the backup's files into a staging folder, checks that each table
// opens, and swaps them in. Null (and the failure said) when any of it failed.
std::unique_ptr<StagedSwap> stageAndSwap(const store::Session &session, const QString &source, const QString &target)
{
    std::unique_ptr<StagedSwap> swap;
    try {
        swap = std::make_unique<StagedSwap>(session.datafolder());
        for (const QFileInfo &f : filesIn(source))
            swap->stage(f.absoluteFilePath(), QDir(target).filePath(f.fileName()));
        swap->checkTables();
        swap->swapIn();
        return swap;
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &e) {
        restoreFailed(QString::fromStdString(e.what()) + '.', !swap || !swap->keptOldFiles());
        return nullptr;
    }
}

// Runs what follows the swap (the catch-up and the reopening). A failure puts
// the old files back before it goes on; an ordinary one is said and the old
// appraisal opened again with `reopenOld`.
bool afterSwap(store::Session &session, StagedSwap *swap, const std::function<void()> &work,
               const std::function<void()> &reopenOld)
{
    try {
        work();
        return true;
    } catch (const common::ShutdownRequested &) {
        session.closeAll();
        if (swap)
            swap->rollback();
        throw;
    } catch (const std::exception &e) {
        if (!swap)
            throw;
        session.closeAll();
        swap->rollback();
        restoreFailed(QString::fromStdString(e.what()) + '.', !swap->keptOldFiles());
        reopenOld();
        return false;
    }
}

bool isMulti(store::Session &session)
{
    session.closeAll();
    const bool multi = store::openShared(session, "company", OpenMode::Shared).value("multi").toBool();
    session.closeAll();
    return multi;
}

} // namespace

QString convertsecondstotime(int seconds)
{
    return twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60) + ':' + twoDigits(seconds % 60);
}

QString convertsecondstotime(const QString &seconds)
{
    return convertsecondstotime(seconds.trimmed().toInt());
}

std::vector<QuickBackupEntry> listQuickBackups(const QString &appraisalFolder)
{
    std::vector<QuickBackupEntry> out;
    const QString folder = quickBackupsFolder(appraisalFolder);
    if (!QFileInfo(folder).isDir())
        return out;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(entryFor(name, name.mid(24, 5)));
    return out;
}

std::vector<QuickBackupEntry> newestFirst(std::vector<QuickBackupEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const QuickBackupEntry &a, const QuickBackupEntry &b) {
        if (a.day != b.day)
            return a.day > b.day; // an invalid date (a name of another kind) sorts last
        return a.seconds > b.seconds;
    });
    return entries;
}

void reopenAfterRestore(store::Session &session, const store::Places &places)
{
    if (isMulti(session)) {
        store::usemulti(session, places);
        return;
    }
    store::reindexcurrentappraisal(session);
    store::use(session, places);
}

RestoreOutcome restoreQuickBackup(store::Session &session, const store::Places &places, const QString &chosen)
{
    const QString name = chosen.trimmed();
    session.closeAll();
    const QString folder = store::appraisalFolder(session);
    RestoreOutcome outcome = RestoreOutcome::Restored;
    std::unique_ptr<StagedSwap> swap;
    if (probeAppraisal(folder) == Probe::InUse) {
        appraisalIsOpen();
        outcome = RestoreOutcome::InUse;
    } else if (!plainName(name) || !store::isAppraisalFolder(entryPath(folder, name))
               || !QFileInfo(entryPath(folder, name)).isDir()) {
        cannotFindBackup();
        outcome = RestoreOutcome::NoBackup;
    } else if (!(swap = stageAndSwap(session, entryPath(folder, name), folder))) {
        outcome = RestoreOutcome::Failed;
    }

    if (outcome == RestoreOutcome::Failed) {
        // Nothing was replaced: the appraisal opens again untouched.
        store::reopen(session, places, false);
        session.setTitle(store::mainTitle(session));
        return outcome;
    }
    common::status("Checking restored appraisal integrity......", 500);
    const bool kept = afterSwap(
        session, swap.get(),
        [&] {
            upgrades::catchUp(session, places);
            reopenAfterRestore(session, places);
        },
        [&] { store::reopen(session, places, false); });
    if (!kept)
        outcome = RestoreOutcome::Failed;
    common::status("Finished checking restore appraisal integrity......", 500);
    if (outcome == RestoreOutcome::Restored) {
        swap->commit();
        common::info("Restore complete", "Quick restore complete...Click OK to close this window");
    }
    session.setTitle(store::mainTitle(session));
    return outcome;
}

std::vector<store::CatalogueRow> appraisalsToRestore(store::Session &session)
{
    std::shared_ptr<Table> opened;
    Table *catalogue = nullptr;
    if (platform::dbf::Cursor *open = session.find("database")) {
        catalogue = &open->table();
    } else {
        opened = Table::open(store::tablePath(store::joinPath(session.datafolder(), "sharedfiles"), "database"),
                             OpenMode::Shared);
        catalogue = opened.get();
    }
    std::vector<store::CatalogueRow> out;
    for (const store::CatalogueRow &row : store::sortedByName(store::catalogueRows(*catalogue)))
        if (row.show && !catalogueFolder(session, row.name).isEmpty())
            out.push_back(row);
    return out;
}

QString catalogueFolder(const store::Session &session, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!store::refusalForExistingFolder(session.datafolder(), trimmed).isEmpty())
        return {};
    return platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), trimmed));
}

RestoreOutcome restoreOtherAppraisal(store::Session &session, const store::Places &places, const QString &appraisal,
                                     const QString &chosen)
{
    const QString folder = catalogueFolder(session, appraisal);
    if (folder.isEmpty())
        throw common::Error("The appraisal name " + appraisal.toStdString() + " cannot name an appraisal folder");
    const QString name = chosen.trimmed();
    session.closeAll();
    RestoreOutcome outcome = RestoreOutcome::Restored;
    std::unique_ptr<StagedSwap> swap;
    if (!plainName(name) || !QFileInfo(entryPath(folder, name)).isDir()
        || !store::isAppraisalFolder(entryPath(folder, name))) {
        cannotFindBackup();
        outcome = RestoreOutcome::NoBackup;
    } else if (!(swap = stageAndSwap(session, entryPath(folder, name), folder))) {
        outcome = RestoreOutcome::Failed;
    }

    session.global = appraisal.trimmed();
    if (outcome == RestoreOutcome::Failed) {
        // Nothing was replaced; the chosen appraisal is opened all the same.
        session.closeAll();
        store::reopen(session, places, false);
        session.setTitle(store::mainTitle(session));
        return outcome;
    }
    auto open = [&] {
        session.closeAll();
        {
            platform::dbf::Cursor &company = store::openShared(session, "company", OpenMode::Shared);
            if (company.atRow())
                company.replace("lastdb", session.global);
        }
        common::status("Opening the " + session.global + " appraisal", 1000);
        session.closeAll();
        common::status("Checking appraisal integrity......", 300);
        store::reindexcurrentappraisal(session);
        common::status("Finished checking appraisal integrity......", 300);
        store::use(session, places);
    };
    const bool kept = afterSwap(
        session, swap.get(),
        [&] {
            upgrades::catchUp(session, places);
            open();
        },
        [&] {
            session.closeAll();
            store::reopen(session, places, false);
        });
    if (!kept)
        outcome = RestoreOutcome::Failed;
    if (outcome == RestoreOutcome::Restored) {
        swap->commit();
        common::info("Restore complete",
                     "Quick restore complete...Click OK to close this window and open the restored appraisal.");
    }
    session.setTitle(store::mainTitle(session));
    return outcome;
}

DeleteList::DeleteList(store::Session &session) : session_(session)
{
    platform::dbf::CreateOptions replace;
    replace.replaceExisting = true;
    table_ = Table::create(store::joinPath(store::joinPath(session.datafolder(), "sharedfiles"), "backtemp.dbf"),
                           {FieldDef::character("backup", 50), FieldDef::character("date", 10),
                            FieldDef::character("timeback", 11)},
                           {}, OpenMode::Exclusive, replace);
    for (const QuickBackupEntry &e : listQuickBackups(store::appraisalFolder(session))) {
        const QuickBackupEntry row = entryFor(e.backup, e.backup.trimmed().right(5));
        table_->append({{"backup", row.backup}, {"date", row.date}, {"timeback", row.timeback}});
    }
}

DeleteList::~DeleteList()
{
    table_->close();
}

std::vector<uint32_t> DeleteList::rows()
{
    std::vector<uint32_t> out;
    const uint32_t n = table_->recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!table_->isDeleted(r))
            out.push_back(r);
    return out;
}

QString DeleteList::name(uint32_t recno)
{
    return table_->value(recno, "backup").toString().trimmed();
}

bool DeleteList::remove(uint32_t recno)
{
    const QString chosen = recno ? name(recno) : QString();
    const QString path = plainName(chosen) ? entryPath(store::appraisalFolder(session_), chosen) : QString();
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        common::status("Backup not found...", 3000);
        return false;
    }
    if (!removeFolder(path)) {
        common::stop("Delete failed", "Some files of the backup " + chosen
                                          + " could not be deleted.  Close any program that uses them and try again.");
        return false;
    }
    common::status("Delete backup files complete...", 3000);
    table_->deleteRow(recno);
    return true;
}

} // namespace exchange
