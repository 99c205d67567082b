#include "upgrades/migration.h"

#include "common/errors.h"
#include "common/messages.h"
#include "common/steps.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace upgrades {

using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

const QString kRoutine = QStringLiteral("upto407");

QString resolved(const QString &folder, const QString &name)
{
    return platform::os::resolveCaseInsensitive(store::joinPath(folder, name));
}

void makeFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(path).toStdString());
}

void copyFile(const QString &from, const QString &to)
{
    if (!platform::os::copyFileReplacing(from, to))
        throw common::Error("Cannot copy " + QDir::toNativeSeparators(from).toStdString() + " to "
                            + QDir::toNativeSeparators(to).toStdString());
}

// The files directly in `from`, into `to`; a file `to` has already is kept.
void copyFiles(const QString &from, const QString &to)
{
    makeFolder(to);
    for (const QFileInfo &f : QDir(from).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.isSymLink())
            continue;
        const QString target = resolved(to, f.fileName());
        if (!QFileInfo::exists(target))
            copyFile(f.absoluteFilePath(), target);
    }
}

// A whole folder tree, for the quick backups of an appraisal.
void copyTree(const QString &from, const QString &to)
{
    makeFolder(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        makeFolder(QFileInfo(target).absolutePath());
        copyFile(file, target);
    }
}

struct OldRow {
    QString name;
    bool deleted = false;
};

std::vector<OldRow> oldCatalogue(const QString &old)
{
    std::vector<OldRow> rows;
    auto db = Table::open(store::tablePath(resolved(old, "sharedfiles"), "database"), OpenMode::Exclusive);
    const int name = db->fieldIndex("database");
    const uint32_t n = db->recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        rows.push_back({db->value(r, name).toString().trimmed(), db->isDeleted(r)});
    return rows;
}

} // namespace

bool needsMigration(const store::Session &session, const store::Places &places)
{
    if (places.oldDataFolder.trimmed().isEmpty() || session.datafolder().isEmpty())
        return false;
    if (QFileInfo::exists(platform::os::resolveCaseInsensitive(places.networkConfig)))
        return false;
    const QString old = platform::os::resolveCaseInsensitive(places.oldDataFolder);
    return !QFileInfo::exists(store::tablePath(resolved(session.datafolder(), "default"), "company"))
           && QFileInfo::exists(store::tablePath(resolved(old, "default"), "company"));
}

QStringList upto407(store::Session &session, const store::Places &places)
{
    session.closeAll();
    const QString old = platform::os::resolveCaseInsensitive(places.oldDataFolder);
    const QString data = session.datafolder();
    common::runStep(kRoutine, [&] { makeFolder(data); });

    QStringList leftBehind; // "NAME (why)"
    QStringList copied;
    std::vector<OldRow> rows;
    common::runStep(kRoutine, [&] { rows = oldCatalogue(old); });
    for (const OldRow &row : rows) {
        if (row.deleted || row.name.isEmpty())
            continue;
        // A stored name is data: it names a folder only when it can name an
        // appraisal folder directly under both data folders.
        if (!store::refusalForExistingFolder(data, row.name).isEmpty()
            || !store::refusalForExistingFolder(old, row.name).isEmpty()) {
            leftBehind << row.name + " (its name cannot be a folder's)";
            continue;
        }
        const QString from = resolved(old, row.name);
        // The folder keeps the letter case it has on disk, which the catalogue need not share.
        const QString to = resolved(data, QFileInfo(from).isDir() ? QFileInfo(from).fileName() : row.name);
        copied << QFileInfo(from).absoluteFilePath();
        if (QFileInfo::exists(to)) {
            leftBehind << row.name + " (a folder of that name was in the new data folder already)";
            continue;
        }
        common::runStep(kRoutine, [&] {
            makeFolder(to);
            common::status("Updating " + row.name + " Appraisal........", 500);
            if (!QFileInfo(from).isDir())
                return;
            copyFiles(from, to);
            // Quick backups travel with their appraisal, so each can be restored here.
            const QString backups = resolved(from, "backup");
            if (QFileInfo(backups).isDir())
                copyTree(backups, store::joinPath(to, "backup"));
        });
    }
    session.closeAll();

    for (const char *folder : {"sharedfiles", "default", "viewerprogs", "archive"})
        common::runStep(kRoutine, [&] {
            const QString from = resolved(old, folder);
            const QString to = resolved(data, folder);
            makeFolder(to);
            if (QFileInfo(from).isDir())
                copyFiles(from, to);
        });
    for (const char *folder : {"viewer", "transfer"})
        common::runStep(kRoutine, [&] { makeFolder(resolved(data, folder)); });

    common::runStep(kRoutine, [&] {
        auto company = Table::open(store::tablePath(resolved(data, "default"), "company"), OpenMode::Exclusive);
        if (company->structure().indexOf("multi") >= 0)
            return;
        company->addColumn(platform::dbf::FieldDef::logical("multi"));
        if (company->recordCount() > 0)
            company->setValue(1, "multi", false);
    });

    // Appraisal folders no catalogue row names stay behind as well.
    const QStringList tree = store::dataTreeFolders();
    for (const QFileInfo &f : QDir(old).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (tree.contains(f.fileName().toLower()) || copied.contains(f.absoluteFilePath()))
            continue;
        if (store::isAppraisalFolder(f.absoluteFilePath()))
            leftBehind << f.fileName() + " (not in the old list of appraisals)";
    }

    // The old folder survives whole under another name, so nothing is lost
    // and the migration does not run again.
    common::runStep(kRoutine, [&] {
        QDir parent = QFileInfo(old).absoluteDir();
        const QString aside = parent.filePath("appraiserold");
        if (QFileInfo::exists(aside) || !parent.rename(QFileInfo(old).fileName(), "appraiserold"))
            throw common::Error("Cannot rename the folder " + QDir::toNativeSeparators(old).toStdString() + " to "
                                + QDir::toNativeSeparators(aside).toStdString());
    });

    QString text = "Your appraisals are now stored in a folder named Tavrell Software Inc inside the Documents or My "
                   "Documents folder.  If you have automatic backup, be sure to add this folder to your backup.";
    if (!leftBehind.isEmpty())
        text += "\n\nThese appraisals were not copied and stay in the old data folder:\n" + leftBehind.join('\n');
    common::info("Upgrade to 4.0.7 Complete", text);
    return leftBehind;
}

void migrateOldDataFolder(store::Session &session, const store::Places &places)
{
    if (!needsMigration(session, places))
        return;
    session.closeAll();
    upto407(session, places);
}

} // namespace upgrades
