#include "exchange/setbackup.h"

#include "common/clock.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/probe.h"
#include "exchange/reopening.h"
#include "platform/os/files.h"
#include "platform/zip/zip.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStorageInfo>

namespace exchange {

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

FailureReport &failureReport()
{
    static FailureReport r;
    return r;
}

QString stamp()
{
    const QDateTime now = common::clock().now();
    return QLocale().toString(now.date(), QLocale::ShortFormat) + ' ' + now.toString("HH:mm:ss");
}

QString dashed(const QDateTime &m)
{
    return QString("%1-%2-%3-%4-%5-")
        .arg(m.date().year())
        .arg(m.date().month())
        .arg(m.date().day())
        .arg(m.time().hour())
        .arg(m.time().minute());
}

void notEnoughSpace()
{
    common::warning("Not enough space", "Not enough space on this disk for a backup.  Try another disk");
}

// Whether `bytes` can go into the folder; says why not. A folder that is gone
// (the disk taken out, the folder removed) has no free space figure either,
// and is named for what it is.
bool fitsInto(const QString &folder, qint64 bytes)
{
    if (!QFileInfo(folder).isDir()) {
        common::warning("Folder not found", "The folder " + QDir::toNativeSeparators(folder)
                                                + " is not there (the disk may have been taken out).  Choose another "
                                                  "location for the backup.");
        return false;
    }
    if (!roomFor(folder, bytes)) {
        notEnoughSpace();
        return false;
    }
    return true;
}

QString chosenLocation(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !fitsInto(folder, 1))
        return backupLocationPrompt();
    return folder;
}

// The rows of the log that failed, as the report layouts read them.
void offerReport(const std::vector<LogRow> &log, const QString &question, const QString &layout)
{
    bool failed = false;
    for (const LogRow &r : log)
        failed = failed || !r.success;
    if (!failed || common::ask("Some Backups Failed", question, common::Buttons::YesNo) != common::Answer::Yes)
        return;
    auto rows = Table::createTemporary(
        {FieldDef::character("id", 20), FieldDef::character("msg", 200), FieldDef::logical("success")});
    for (const LogRow &r : log)
        if (!r.success)
            rows->append({{"id", r.id}, {"msg", r.msg.left(200)}, {"success", false}});
    if (failureReport())
        failureReport()(layout, rows);
}

// Writes the set; false (and libzip's text said) when it could not be written.
bool writeSet(const QString &zip, const std::vector<platform::zip::Entry> &entries, const QStringList &folders = {})
{
    try {
        platform::zip::write(zip, entries, folders);
        return true;
    } catch (const platform::zip::ZipError &e) {
        common::stop("Backup failed", "The backup file was not written.\n" + QString::fromStdString(e.what()));
        return false;
    }
}

} // namespace

QString backupLocationPrompt()
{
    return QStringLiteral("Click Change Location below to select a disk for backup");
}

QString backupZipName(const QDateTime &moment, const QString &appraisal)
{
    return dashed(moment) + appraisal + "appraisalbackup.zip";
}

QString allBackupZipName(const QDateTime &moment)
{
    return dashed(moment) + "allappraisalbackup.zip";
}

QString freeZipPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    QString path = dir.filePath(name);
    const QString stem = name.left(name.size() - 4);
    for (int n = 2; platform::os::existsCaseInsensitive(path) || QFileInfo::exists(path + ".part"); ++n)
        path = dir.filePath(stem + '-' + QString::number(n) + ".zip");
    return path;
}

void setFailureReport(FailureReport report)
{
    failureReport() = std::move(report);
}

// ---------------------------------------------------------------- one appraisal

BackupAppraisal::BackupAppraisal(store::Session &session, const store::Places &places)
    : session_(session), places_(places), location_(backupLocationPrompt())
{
    staging_ = makeWorkFolder(QDir(session.datafolder()).filePath("tempbackup"));
    if (const Cursor *prefs = session.find("preferences"); prefs && prefs->atRow())
        pict_ = prefs->text("img_loc").trimmed();
}

BackupAppraisal::~BackupAppraisal()
{
    removeFolder(staging_);
}

void BackupAppraisal::chooseLocation(const QString &folder)
{
    location_ = chosenLocation(folder);
}

void BackupAppraisal::addPictures(const QString &table, const QStringList &fields, const QString &subfolder,
                                  bool logged)
{
    const QString path = store::tablePath(store::appraisalFolder(session_), table);
    if (!QFileInfo::exists(path))
        return;
    auto t = Table::open(path, OpenMode::Shared, store::schema::require(table).tags);
    Cursor rows(t, table);
    if (table == "object")
        rows.setOrder("id");
    rows.goTop();
    struct Texts {
        const char *start, *each, *none;
    };
    const Texts texts = table == "object" ? Texts{"Copying object images to backup folder.......", nullptr, nullptr}
                        : table == "comparable"
                            ? Texts{"Copying comparable images to backup folder.......",
                                    "Comparable image copied....moving to next comparable image...",
                                    "Did not find any comparable images to backup......."}
                        : table == "appraisalimages"
                            ? Texts{"Copying more object images to backup folder.......",
                                    "More image copied....moving to next more image...",
                                    "Did not find any more object images to backup......."}
                            : Texts{"Copying addendum images to backup folder.......",
                                    "Addendum image copied....moving to next addendum image...",
                                    "Did not find any addendum images to backup......."};
    if (!logged && rows.eof()) {
        common::status(texts.none, 1000);
        return;
    }
    common::status(texts.start, 1000);
    for (; !rows.eof(); rows.skip()) {
        const QString id = QString::number(rows.value("id").toInt());
        int slot = 0;
        for (const QString &field : fields) {
            ++slot;
            const QString stored = rows.text(field.toStdString()).trimmed();
            if (stored.isEmpty()) {
                if (logged)
                    log_.push_back({id, QString("Image%1 field empty").arg(slot), true});
                continue;
            }
            const QString name = stored.section(QRegularExpression("[\\\\/]"), -1);
            if (logged)
                log_.push_back({id, name + " File Name Only b4 checking exist or copying", true});
            const QString local = platform::os::resolveCaseInsensitive(stored);
            if (!QFileInfo(local).isFile()) {
                if (logged)
                    log_.push_back({id, QString("Image %1 not empty but file not found").arg(slot), false});
                continue;
            }
            // One entry per picture file; a second file of the same name gets a free one.
            const QString canonical = QFileInfo(local).canonicalFilePath();
            QString entry = subfolder + '/' + name;
            bool known = false;
            for (int n = 2;; ++n) {
                const auto taken = entries_.constFind(entry.toLower());
                known = taken != entries_.constEnd() && taken.value() == canonical;
                if (taken == entries_.constEnd() || known)
                    break;
                entry = subfolder + '/' + QFileInfo(name).completeBaseName() + '-' + QString::number(n)
                        + (QFileInfo(name).suffix().isEmpty() ? QString() : '.' + QFileInfo(name).suffix());
            }
            if (!known) {
                pictures_.push_back({local, entry, stored});
                entries_.insert(entry.toLower(), canonical);
            }
            if (logged)
                log_.push_back({id, stored, true});
            else if (texts.each)
                common::status(texts.each, 50);
        }
        if (logged)
            common::status("Images for Object " + id + " copied....moving to next Object...", 50);
    }
}

QString BackupAppraisal::backup()
{
    QString descript;
    if (Cursor *db = session_.find("database"))
        for (const store::CatalogueRow &row : store::catalogueRows(db->table()))
            if (row.name.compare(session_.global.trimmed(), Qt::CaseInsensitive) == 0)
                descript = row.descript.trimmed();
    const QString zip = reopening(session_, places_, [&]() -> QString {
        log_.clear();
        pictures_.clear();
        entries_.clear();
        const QString folder = store::appraisalFolder(session_);
        // A set without the appraisal's tables would restore nothing: none is written.
        if (probeAppraisal(folder) != Probe::Free) {
            log_.push_back({"n/a", "Appraisal " + session_.global + " is locked, could not backup", false});
            appraisalIsOpen();
            return {};
        }
        common::status("Creating files to hold backup set information.......", 2000);
        {
            auto manifest = Table::create(QDir(staging_).filePath("backup.dbf"),
                                          {FieldDef::date("date"), FieldDef::character("appraisal", 30),
                                           FieldDef::character("desc", 40), FieldDef::memo("pict"),
                                           FieldDef::character("ver", 10), FieldDef::logical("inc_pict")});
            manifest->append({{"date", platform::dbf::Date::fromQDate(common::clock().now().date())},
                              {"appraisal", session_.global.left(30)},
                              {"desc", descript.left(40)},
                              {"pict", pict_},
                              {"inc_pict", includeImages}});
        }
        log_.push_back({"n/a", "Start Time: " + stamp(), true});
        common::status("Copying appraisal files to backup folder.......", 2000);
        for (const QFileInfo &f : filesIn(folder))
            copyInto(f.absoluteFilePath(), staging_);
        log_.push_back({"n/a", "Backup appraisal is " + QDir::toNativeSeparators(staging_), true});
        if (includeImages)
            addPictures("object", {"image1", "image2", "image3"}, "transfer_pictures", true);
        addPictures("comparable", {"image"}, "comparable_pictures", false);
        addPictures("appraisalimages", {"image_loc"}, "appraisal_pictures", false);
        addPictures("addendumimages", {"image_loc"}, "addendum_pictures", false);
        if (includeShared && !session_.multi) {
            common::status("Now backing up shared files....", 1000);
            // The accounts stay with the installation: a restore never reads them.
            for (const QFileInfo &f : filesIn(QDir(session_.datafolder()).filePath("sharedfiles"))) {
                const QString base = f.completeBaseName().toLower();
                if (base != "login" && base != "appraiserinfo")
                    copyInto(f.absoluteFilePath(), staging_);
            }
            common::status("Finished backing up shared files....", 1000);
            log_.push_back({"n/a", "Shared Files copy complete", true});
        }
        log_.push_back({"n/a", "End Time: " + stamp(), true});
        offerReport(log_, "Some items were not backed up.  Do you want to view a report of backup?", "failedbackup2");

        common::status("Compressing backup file...", 1000);
        std::vector<platform::zip::Entry> entries = platform::zip::folderEntries(staging_);
        for (const Picture &p : pictures_)
            entries.push_back({p.source, p.entry, p.stored});
        if (!fitsInto(location_, sizeOf(entries)))
            return {};
        const QString path = freeZipPath(location_, backupZipName(common::clock().now(), session_.global));
        if (!writeSet(path, entries))
            return {};
        common::info("Backup File Created", "Backup Completed...!");
        common::status("Backup completed for " + session_.global + " appraisal....", 2000);
        return path;
    });
    if (!zip.isEmpty()) {
        Cursor &prefs = session_.area("preferences");
        const platform::dbf::Date today = platform::dbf::Date::fromQDate(common::clock().now().date());
        const uint32_t n = prefs.table().recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (!prefs.table().isDeleted(r))
                prefs.table().setValue(r, "bu_date", today);
    }
    return zip;
}

// ---------------------------------------------------------------- every appraisal

BackupAll::BackupAll(store::Session &session, const store::Places &places)
    : session_(session), places_(places), location_(backupLocationPrompt())
{
    const QString parent = QDir(session.datafolder()).filePath("tempbackupall");
    // A backup that ended without its window closing left its staging behind.
    for (const QFileInfo &stale : QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        removeFolder(stale.absoluteFilePath());
    staging_ = makeWorkFolder(parent);
}

BackupAll::~BackupAll()
{
    removeFolder(staging_);
}

void BackupAll::chooseLocation(const QString &folder)
{
    location_ = chosenLocation(folder);
}

QString BackupAll::backup()
{
    const QString global = session_.global;
    return reopening(session_, places_, [&]() -> QString {
        log_.clear();
        common::status("Creating files to hold backup set information.......", 1000);
        {
            auto manifest = Table::create(QDir(staging_).filePath("backupall.dbf"),
                                          {FieldDef::date("date"), FieldDef::numeric("objects", 4, 2),
                                           FieldDef::character("appraisal", 30), FieldDef::character("desc", 40),
                                           FieldDef::memo("pict"), FieldDef::character("ver", 10)});
            manifest->append({{"date", platform::dbf::Date::fromQDate(common::clock().now().date())},
                              {"appraisal", global.left(30)},
                              {"desc", "ALL Appraisal Backup"},
                              {"ver", QCoreApplication::applicationVersion().left(10)}});
        }
        common::status("Copying appraisal files to backup folder.......", 2000);
        std::vector<store::CatalogueRow> rows;
        {
            auto db = Table::open(store::tablePath(QDir(session_.datafolder()).filePath("sharedfiles"), "database"),
                                  OpenMode::Shared);
            rows = store::catalogueRows(*db);
        }
        QStringList folders;
        for (const store::CatalogueRow &row : rows) {
            const QString name = row.name.trimmed().toUpper();
            log_.push_back({{}, "Start Time: " + stamp(), true});
            const bool named = store::refusalForExistingFolder(session_.datafolder(), row.name.trimmed()).isEmpty();
            const QString folder =
                platform::os::resolveCaseInsensitive(QDir(session_.datafolder()).filePath(row.name.trimmed()));
            if (!named || !QFileInfo(folder).isDir()) {
                log_.push_back({{}, name + " folder not found", false});
                continue;
            }
            const QString into = QDir(staging_).filePath(name);
            QDir().mkpath(into);
            if (!folders.contains(name + '/'))
                folders << name + '/';
            if (probeAppraisal(folder) != Probe::Free) {
                log_.push_back({{}, name + " appraisal files were locked. Not backed up.", false});
                continue;
            }
            for (const QFileInfo &f : filesIn(folder))
                copyInto(f.absoluteFilePath(), into);
            log_.push_back({{}, name + " Appraisal Files copied to backup folder", true});
        }
        common::status("Now backing up shared files....", 1000);
        for (const QFileInfo &f : filesIn(QDir(session_.datafolder()).filePath("sharedfiles")))
            copyInto(f.absoluteFilePath(), staging_);
        common::status("Finished backing up shared files....", 1000);
        log_.push_back({{}, "Shared Files copy complete", true});
        log_.push_back({{}, "End Time: " + stamp(), true});
        offerReport(log_, "Some appraisals not backed up.  Do you want to view a report of failed backups?",
                    "failedbackup");

        common::status("Compressing backup file...", 2000);
        const std::vector<platform::zip::Entry> entries = platform::zip::folderEntries(staging_);
        if (!fitsInto(location_, sizeOf(entries)))
            return {};
        const QString path = freeZipPath(location_, allBackupZipName(common::clock().now()));
        if (!writeSet(path, entries, folders))
            return {};
        common::info("Backup Zip File Created", "Backup Complete...!");
        return path;
    });
}

} // namespace exchange
