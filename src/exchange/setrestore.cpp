#include "exchange/setrestore.h"

#include "common/errors.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/placing.h"
#include "exchange/staging.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "platform/zip/zip.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "upgrades/catchup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace exchange {

using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

struct Manifest {
    QString name, descript, pict;
    QDate date;
    bool pictures = true;
};

// The tables a set restores, in their order, with their files and statuses.
struct SetTable {
    const char *table;
    const char *status;
    int ms;
    QStringList extensions;
    bool shared;
};
const SetTable kTables[] = {
    {"addendumimages", "Updating addendum images.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"appraisalimages", "Updating appraisal images.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"contacts", "Updating contacts.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"customer", "Updating client information.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"attach", "Updating attachments information.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"attachobj", "Updating attachments information.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"labels", "Updating custom field labels.....", 250, {"dbf"}, false},
    {"object", "Updating objects.....", 1000, {"dbf", "cdx", "fpt"}, false},
    {"objectset", "Updating object set details.....", 250, {"dbf", "cdx"}, false},
    {"preferences", "Updating report preferences.....", 250, {"dbf", "fpt"}, false},
    {"glossary", "Updating glossary.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"maker", "Updating makers.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"comparable", "Updating comparables.....", 250, {"dbf", "cdx", "fpt"}, false},
    {"company", "Updating company file.....", 250, {"dbf", "cdx", "fpt"}, true},
};

struct PicturePass {
    const char *subfolder, *copying, *finished, *relinking, *table;
    QStringList fields;
};
const PicturePass kPasses[] = {
    {"transfer_pictures", "Copying object pictures from backup.  This may take a few minutes.......",
     "Object picture restoring finished.......", "Relinking the objects to the images in the new folder......",
     "object", {"image1", "image2", "image3"}},
    {"comparable_pictures", "Copying comparable pictures from backup.  This may take a few minutes.......",
     "Comparable picture restoring finished.......",
     "Relinking the comparables to the images in the new folder......", "comparable", {"image"}},
    {"appraisal_pictures", "Copying more object pictures from backup.  This may take a few minutes.......",
     "More object picture restoring finished.......",
     "Relinking the more object images to the image files in the new folder......", "appraisalimages", {"image_loc"}},
    {"addendum_pictures", "Copying addendum pictures from backup.  This may take a few minutes.......",
     "Addendum picture restoring finished.......",
     "Relinking the addendum images to the image files in the new folder......", "addendumimages", {"image_loc"}},
};

bool readManifest(const QString &set, Manifest &m)
{
    const QString path = store::tablePath(set, "backup");
    if (!QFileInfo(path).isFile())
        return false;
    try {
        auto t = Table::open(path, OpenMode::ReadOnly);
        if (t->recordCount() < 1)
            return false;
        m.name = t->value(1, "appraisal").toString().trimmed();
        m.descript = t->value(1, "desc").toString().trimmed();
        m.pict = t->value(1, "pict").toString().trimmed();
        m.date = t->value(1, "date").toDate().toQDate();
        // A set made before the option existed carries its pictures.
        m.pictures = t->structure().indexOf("inc_pict") < 0 || t->value(1, "inc_pict").toBool();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

void recordRestored(store::Session &session, const QString &pictureFolder)
{
    if (platform::dbf::Cursor *company = session.find("company"); company && company->atRow())
        company->replace("lastdb", session.global);
    if (!pictureFolder.isEmpty()) {
        platform::dbf::Table &prefs = session.area("preferences").table();
        const uint32_t n = prefs.recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            prefs.setValue(r, "img_loc", pictureFolder);
    }
    session.setTitle(store::mainTitle(session));
}

void forgetNewAppraisal(const QString &sharedFolder, uint32_t &addedRow, bool madeFolder, const QString &folder)
{
    if (addedRow) {
        auto db = Table::open(store::tablePath(sharedFolder, "database"), OpenMode::Exclusive);
        db->deleteRow(addedRow);
        db->pack();
        addedRow = 0;
    }
    if (madeFolder)
        removeFolder(folder);
}

RestoreSet::RestoreSet(store::Session &session, const store::Places &places) : session_(session), places_(places) {}

SetRestore RestoreSet::restore()
{
    const QString previous = session_.global;
    StagedSwap swap(session_.datafolder());
    const QString set = QDir(swap.folder()).filePath("set");
    common::status("Deleting any previous backup files in this folder.....", 500);
    std::vector<platform::zip::Unpacked> unpacked;
    QString unreadable;
    bool valid = unpackSet(zip, set, unpacked, &unreadable);
    if (!unreadable.isEmpty()) {
        unreadableCompression("backup", unreadable);
        store::reopen(session_, places_, false);
        return SetRestore::NotValid;
    }
    common::status("Transfer Set File Unzipped......", 250);
    common::status("Checking integrity of backup files.......", 500);

    Manifest m;
    valid = valid && readManifest(set, m) && store::isAppraisalFolder(set)
            && namesAnAppraisal(session_.datafolder(), m.name);
    if (!valid) {
        common::stop("Not a valid backup", "This is not a valid backup file.  Please select another backup.");
        store::reopen(session_, places_, false);
        return SetRestore::NotValid;
    }
    common::Message question;
    question.kind = common::Kind::Information;
    question.title = "Do you want to restore?";
    question.buttons = common::Buttons::YesNo;
    question.text = "This is a backup of the " + m.name + " appraisal created on "
                    + QLocale().toString(m.date, QLocale::ShortFormat)
                    + ".  If this appraisal exists it will be overwritten with this backup.  If the appraisal does "
                      "not exist, it will be created and restored. Do you want to continue?";
    if (common::messages().show(question) != common::Answer::Yes) {
        store::reopen(session_, places_, false);
        return SetRestore::Declined;
    }
    session_.closeAll();

    common::status("Checking to see if the appraisal already exists.......", 500);
    const QString sharedFolder = QDir(session_.datafolder()).filePath("sharedfiles");
    QString catalogued;
    {
        auto db = Table::open(store::tablePath(sharedFolder, "database"), OpenMode::Shared);
        for (const store::CatalogueRow &row : store::catalogueRows(*db))
            if (row.name.trimmed().compare(m.name, Qt::CaseInsensitive) == 0)
                catalogued = row.name.trimmed();
    }
    const QString folder = platform::os::resolveCaseInsensitive(
        QDir(session_.datafolder()).filePath(catalogued.isEmpty() ? m.name : catalogued));
    const bool madeFolder = !QFileInfo(folder).isDir();
    uint32_t addedRow = 0;
    auto undoNew = [&] { forgetNewAppraisal(sharedFolder, addedRow, madeFolder, folder); };
    auto failed = [&](const QString &why) {
        session_.closeAll();
        swap.rollback();
        undoNew();
        common::stop("Restore failed", "The backup was not restored.  " + why
                                           + (swap.keptOldFiles() ? QString()
                                                                  : "\nThe appraisal is as it was before the restore."));
        session_.global = previous;
        store::reopen(session_, places_, false);
        return SetRestore::Failed;
    };

    common::status("Restoring backup for " + m.name + " appraisal.....", 500);
    bool keepCompany = true;
    if (QFileInfo::exists(store::tablePath(set, "company")))
        keepCompany = common::ask("Company Information",
                                  "This backup also holds the company information of the installation it was made "
                                  "on (name, address and program settings).\nKeep this installation's own company "
                                  "information?  Click No to replace it with the one in the backup.",
                                  common::Buttons::YesNo)
                      != common::Answer::No;
    try {
        if (madeFolder && !QDir().mkpath(folder))
            throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
        for (const SetTable &t : kTables) {
            if (t.shared && keepCompany)
                continue;
            common::status(t.status, t.ms);
            for (const QString &ext : t.extensions) {
                const QString staged = platform::os::resolveCaseInsensitive(QDir(set).filePath(QString(t.table) + '.' + ext));
                if (QFileInfo(staged).isFile())
                    swap.place(staged, QDir(t.shared ? sharedFolder : folder).filePath(QString(t.table) + '.' + ext));
            }
        }
        swap.checkTables();
        swap.swapIn();
        if (catalogued.isEmpty()) {
            auto db = Table::open(store::tablePath(sharedFolder, "database"), OpenMode::Exclusive);
            addedRow = db->append({{"database", m.name}, {"descript", m.descript.left(40)}, {"show", true}});
        }
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &e) {
        return failed(QString::fromStdString(e.what()) + '.');
    }

    QString pictureFolder;
    try {
        // The pictures, only from a set made with them.
        if (m.pictures && m.pict.isEmpty()) {
            common::status("No object, comparable, more, or addendum pictures found in this backup.....", 250);
        } else if (m.pictures) {
            common::status("Beginning processing of any pictures.....", 250);
            common::info("Select Folder for Pictures", "Next you can select the folder to place the pictures in");
            QString chosen = pickPictureFolder ? pickPictureFolder() : QString();
            if (chosen.trimmed().isEmpty()) {
                common::info("No Folder Selected for Pictures", "A folder was not selected, Try Again");
                common::info("Picture retrieval cancelled", "Picture retrieval was cancelled. Restore will continue.");
            } else {
                chosen = QDir::toNativeSeparators(chosen);
                if (!chosen.endsWith(QDir::separator()))
                    chosen += QDir::separator();
                pictureFolder = chosen;
                if (common::ask("Confirm Picture Folder",
                                "You have chosen to put the pictures in the " + chosen + " folder.\nClick OK to "
                                "continue or Cancel to start over",
                                common::Buttons::OkCancel)
                    != common::Answer::Ok) {
                    common::info("Picture retrieval cancelled",
                                 "Picture retrieval was cancelled. Restore will continue.");
                } else {
                    if (!QDir().mkpath(chosen))
                        throw common::Error("Cannot make the folder " + chosen.toStdString());
                    common::status("Checking to see how many pictures are in this backup.......", 250);
                    int objectPictures = 0;
                    for (const platform::zip::Unpacked &u : unpacked)
                        if (!u.folder && u.name.startsWith("transfer_pictures/", Qt::CaseInsensitive))
                            ++objectPictures;
                    if (objectPictures == 0) {
                        common::status("No picture files found in this backup.....", 250);
                    } else {
                        PictureFolder into(chosen);
                        for (const PicturePass &p : kPasses) {
                            common::status(p.copying, 250);
                            QHash<QString, QString> byPath, byName;
                            const QString prefix = QString(p.subfolder) + '/';
                            for (const platform::zip::Unpacked &u : unpacked) {
                                if (u.folder || !u.name.startsWith(prefix, Qt::CaseInsensitive))
                                    continue;
                                const QString name = QFileInfo(u.path).fileName();
                                // The name the picture had comes from its first path, when the set kept it.
                                const QString original = u.comment.isEmpty() ? name : fileNameOf(u.comment);
                                const QString target = into.place(original, u.path, true);
                                if (!u.comment.isEmpty())
                                    byPath.insert(u.comment, target);
                                byName.insert(name.toLower(), target);
                            }
                            common::status(p.finished, 250);
                            common::status(p.relinking, 250);
                            const QString path = store::tablePath(folder, p.table);
                            if (!QFileInfo::exists(path))
                                continue;
                            auto t = Table::open(path, OpenMode::Exclusive);
                            const uint32_t n = t->recordCount();
                            for (uint32_t r = 1; r <= n; ++r) {
                                if (t->isDeleted(r))
                                    continue;
                                for (const QString &field : p.fields) {
                                    const QString stored = t->value(r, field.toStdString()).toString().trimmed();
                                    if (stored.isEmpty())
                                        continue;
                                    QString relinked = byPath.value(stored);
                                    if (relinked.isEmpty())
                                        relinked = byName.value(fileNameOf(stored).toLower());
                                    if (relinked.isEmpty())
                                        relinked = chosen + fileNameOf(stored);
                                    t->setValue(r, field.toStdString(), QDir::toNativeSeparators(relinked));
                                }
                            }
                        }
                        common::status("Object, comparable, more, and addendum pictures relinked...", 100);
                    }
                }
            }
        }
        common::status("Backup restored for " + m.name + " appraisal....", 1000);
        session_.global = m.name;
        upgrades::catchUp(session_, places_);
        store::reopen(session_, places_, false);
    } catch (const common::ShutdownRequested &) {
        session_.closeAll();
        swap.rollback();
        undoNew();
        throw;
    } catch (const std::exception &e) {
        return failed(QString::fromStdString(e.what()) + '.');
    }

    swap.commit();
    recordRestored(session_, pictureFolder);
    return SetRestore::Restored;
}

} // namespace exchange
