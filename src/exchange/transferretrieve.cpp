#include "exchange/transferretrieve.h"

#include "common/errors.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/librarymerge.h"
#include "exchange/placing.h"
#include "exchange/setrestore.h"
#include "exchange/staging.h"
#include "exchange/transferset.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "platform/zip/zip.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/schema.h"
#include "upgrades/catchup.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <map>

namespace exchange {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

struct SetManifest {
    QString name, descript;
    bool hasPict = false, hasArtist = false;
    bool incPict = false, incApict = false;
};

// The manifest at the top of the unpacked set, with `ver` added as
// "Unknown" where it lacks one. False when there is none or it does not open.
bool readManifest(const QString &set, SetManifest &m)
{
    const QString path = platform::os::resolveCaseInsensitive(QDir(set).filePath("transfer.dbf"));
    if (!QFileInfo(path).isFile())
        return false;
    try {
        auto t = Table::open(path, OpenMode::Exclusive);
        if (t->recordCount() < 1)
            return false;
        if (t->structure().indexOf("ver") < 0) {
            t->addColumn(platform::dbf::FieldDef::character("ver", 10));
            t->setValue(1, "ver", Value("Unknown"));
        }
        auto text = [&](const char *field) {
            return t->structure().indexOf(field) < 0 ? QString() : t->value(1, field).toString().trimmed();
        };
        // A manifest without the options carries whatever folders the set holds.
        auto option = [&](const char *field, const char *folder) {
            return t->structure().indexOf(field) < 0 ? QFileInfo(QDir(set).filePath(folder)).isDir()
                                                     : t->value(1, field).toBool();
        };
        m.name = text("appraisal");
        m.descript = text("desc");
        m.hasPict = !text("pict").isEmpty();
        m.hasArtist = !text("artist").isEmpty();
        m.incPict = option("inc_pict", kObjectPictures);
        m.incApict = option("inc_apict", kMakerPictures);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// A file of the unpacked set by name, found without regard to case; empty when missing.
QString setFile(const QString &set, const QString &name)
{
    const QString path = platform::os::resolveCaseInsensitive(QDir(set).filePath(name));
    return QFileInfo(path).isFile() ? path : QString();
}

// The pictures of one of the set's picture folders placed in the chosen
// folder, and how the links find them: by the path each came from (kept in
// its entry's comment), else by file name.
struct Placed {
    QHash<QString, QString> byPath;
    QHash<QString, QString> byName; // lower case
    int files = 0;

    QString linkFor(const QString &stored) const
    {
        if (const auto p = byPath.constFind(stored); p != byPath.constEnd())
            return p.value();
        return byName.value(fileNameOf(stored).toLower());
    }
};

Placed placePictures(const std::vector<platform::zip::Unpacked> &unpacked, const char *subfolder,
                     PictureFolder &into)
{
    Placed placed;
    const QString prefix = QString(subfolder) + '/';
    for (const platform::zip::Unpacked &u : unpacked) {
        if (u.folder || !u.name.startsWith(prefix, Qt::CaseInsensitive) || u.name.mid(prefix.size()).contains('/'))
            continue;
        const QString name = QFileInfo(u.path).fileName();
        const QString original = u.comment.isEmpty() ? name : fileNameOf(u.comment);
        const QString target = QDir::toNativeSeparators(into.place(original, u.path, true));
        if (!u.comment.isEmpty())
            placed.byPath.insert(u.comment, target);
        placed.byName.insert(name.toLower(), target);
        placed.byName.insert(original.toLower(), target);
        ++placed.files;
    }
    return placed;
}

// Points the links of `fields` in the table at `path` at the pictures that
// came with the set; a link to a picture that did not come stays as stored.
void relink(const QString &path, const QStringList &fields, const Placed &placed)
{
    if (path.isEmpty())
        return;
    auto t = Table::open(path, OpenMode::Exclusive);
    const uint32_t n = t->recordCount();
    for (uint32_t r = 1; r <= n; ++r) {
        if (t->isDeleted(r))
            continue;
        for (const QString &field : fields) {
            if (t->structure().indexOf(field) < 0)
                continue;
            const QString stored = t->value(r, field.toStdString()).toString().trimmed();
            if (stored.isEmpty())
                continue;
            if (const QString link = placed.linkFor(stored); !link.isEmpty() && link != stored)
                t->setValue(r, field.toStdString(), Value(link));
        }
    }
}

} // namespace

RetrieveTransferSet::RetrieveTransferSet(store::Session &session, const store::Places &places)
    : session_(session), places_(places), transfer_(transferFolder(session.datafolder()))
{
}

Retrieval RetrieveTransferSet::retrieve()
{
    const QString previous = session_.global;
    const QString sharedFolder = QDir(session_.datafolder()).filePath("sharedfiles");
    // What this installation keeps of its own `company` row even when the set's replaces it.
    std::vector<std::pair<std::string, Value>> keptCompany;
    if (platform::dbf::Cursor *company = session_.find("company"); company && company->atRow())
        for (const char *field : {"multi", "uselog", "lastdb"})
            keptCompany.push_back({field, company->value(field)});

    common::status("Deleting any previous transfer files in this folder.....", 500);
    clearEarlierTransferFiles(transfer_);
    const RemovedAtEnd work(makeWorkFolder(transfer_));
    const QString &set = work.folder();
    std::vector<platform::zip::Unpacked> unpacked;
    QString unreadable;
    bool valid = unpackSet(zip, set, unpacked, &unreadable);
    if (!unreadable.isEmpty()) {
        unreadableCompression("transfer set", unreadable);
        session_.setTitle(store::mainTitle(session_));
        return Retrieval::NotValid;
    }
    common::status("Transfer Set File Unzipped......", 250);
    common::status("Checking integrity of transfer set files.......", 500);

    SetManifest m;
    valid = valid && readManifest(set, m) && namesAnAppraisal(session_.datafolder(), m.name);
    if (!valid) {
        common::info("Invalid Transfer Set", "The zip file selected does not appear to be a valid transfer set.  "
                                             "Recreate or select another zip file.");
        session_.setTitle(store::mainTitle(session_));
        return Retrieval::NotValid;
    }

    common::status("Checking to see if the appraisal already exists.......", 500);
    session_.closeAll();
    QString catalogued;
    bool locked = false;
    {
        auto db = Table::open(store::tablePath(sharedFolder, "database"), OpenMode::Shared);
        for (const store::CatalogueRow &row : store::catalogueRows(*db))
            if (catalogued.isEmpty() && row.name.compare(m.name, Qt::CaseInsensitive) == 0) {
                catalogued = row.name;
                locked = row.noadd;
            }
    }
    if (locked) {
        common::stop("Appraisal Locked", "The " + catalogued + " appraisal is locked in Appraisal Maintenance, so "
                                         "the transfer set was not retrieved over it.  Unlock it first.");
        store::reopen(session_, places_, false);
        session_.setTitle(store::mainTitle(session_));
        return Retrieval::Locked;
    }
    // The set names the appraisal as its sender spelt it; the folder and the
    // catalogue row are this installation's, found without regard to case.
    const QString name = m.name;
    const QString folder = platform::os::resolveCaseInsensitive(
        QDir(session_.datafolder()).filePath(catalogued.isEmpty() ? name : catalogued));
    const bool madeFolder = !QFileInfo(folder).isDir();

    StagedSwap swap(session_.datafolder());
    std::vector<PictureFolder> pictureFolders;
    uint32_t addedRow = 0;
    auto undo = [&] {
        session_.closeAll();
        swap.rollback();
        forgetNewAppraisal(sharedFolder, addedRow, madeFolder, folder);
        for (PictureFolder &p : pictureFolders)
            p.removePlaced();
    };

    QString pictureSetting, artistSetting;
    try {
        common::status("Retrieving transfer set....", 500);
        if (madeFolder && !QDir().mkpath(folder))
            throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());

        // Every table is staged first; the links and merges change the staged copies.
        std::map<QString, QString> staged; // destination table path, lower case, to its staged copy
        auto stageTable = [&](const QString &setName, const QString &into, const QString &table,
                              const QStringList &extensions) {
            QString dbf;
            for (const QString &ext : extensions)
                if (const QString from = setFile(set, setName + '.' + ext); !from.isEmpty()) {
                    const QString copy = swap.stage(from, QDir(into).filePath(table + '.' + ext));
                    if (ext == "dbf")
                        dbf = copy;
                }
            if (!dbf.isEmpty())
                staged[QDir(into).filePath(table).toLower()] = dbf;
            return dbf;
        };
        // A library of this installation, staged once for the links and merges that change it.
        auto stagedLibrary = [&](const QString &table) -> QString {
            const QString key = QDir(sharedFolder).filePath(table).toLower();
            if (auto at = staged.find(key); at != staged.end())
                return at->second;
            const QString own = store::tablePath(sharedFolder, table);
            if (!QFileInfo::exists(own)) {
                // A library this installation lacks is made from its definition.
                const store::schema::TableDef &def = store::schema::require(table);
                const QString blank = QDir(set).filePath("new-" + table);
                QDir().mkpath(blank);
                Table::create(QDir(blank).filePath(table + ".dbf"), def.fields, def.tags)->close();
                return stageTable("new-" + table + '/' + table, sharedFolder, table, {"dbf", "cdx", "fpt"});
            }
            QString dbf;
            for (const QFileInfo &f : filesIn(sharedFolder))
                if (f.completeBaseName().compare(table, Qt::CaseInsensitive) == 0) {
                    const QString copy = swap.stage(f.absoluteFilePath(), f.absoluteFilePath());
                    if (f.suffix().compare("dbf", Qt::CaseInsensitive) == 0)
                        dbf = copy;
                }
            staged[key] = dbf;
            return dbf;
        };

        for (const SetTable &t : setTables()) {
            common::status(t.status, t.statusMs);
            stageTable(QString("tr_") + t.table, folder, t.table, t.extensions);
        }
        if (replaceCompany && !setFile(set, "tr_company.dbf").isEmpty()) {
            common::status("Updating company file.....", 250);
            const QString copy = stageTable("tr_company", sharedFolder, "company", {"dbf", "cdx", "fpt"});
            auto company = Table::open(copy, OpenMode::Exclusive);
            for (const auto &[field, value] : keptCompany) {
                if (company->structure().indexOf(field) < 0)
                    for (const platform::dbf::FieldDef &f : store::schema::require("company").fields)
                        if (f.name == field)
                            company->addColumn(f);
                for (uint32_t r = 1; r <= company->recordCount(); ++r)
                    company->setValue(r, field, value);
            }
        }
        auto stagedOf = [&](const QString &table) {
            const auto at = staged.find(QDir(folder).filePath(table).toLower());
            return at == staged.end() ? QString() : at->second;
        };

        // Object, comparable, more and addendum pictures.
        if (m.incPict && !m.hasPict) {
            common::status("No object, comparable, more, or addendum pictures found in this transfer set.....", 250);
        } else if (m.incPict) {
            common::status("Beginning processing of any pictures.....", 250);
            common::info("Select Folder for Pictures", "Next you can select the folder to place the pictures in");
            const QString chosen = pickPictureFolder ? pickPictureFolder() : QString();
            bool go = false;
            if (chosen.trimmed().isEmpty()) {
                common::info("No Folder Selected for Pictures", "A folder was not selected, Try Again");
            } else {
                go = common::ask("Confirm Picture Folder",
                                 "You have chosen to put the pictures in the " + QDir::toNativeSeparators(chosen)
                                     + " folder.\nClick OK to continue or Cancel to start over",
                                 common::Buttons::OkCancel)
                     == common::Answer::Ok;
            }
            if (!go) {
                common::info("Picture retrieval cancelled",
                             "Picture retrieval was cancelled. Transfer set retrieval will continue.");
            } else {
                if (!QDir().mkpath(chosen))
                    throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(chosen).toStdString());
                pictureSetting = folderSetting(chosen);
                common::status("Checking to see how many pictures are in this transfer set.......", 250);
                pictureFolders.emplace_back(chosen);
                const Placed placed = placePictures(unpacked, kObjectPictures, pictureFolders.back());
                if (placed.files == 0) {
                    common::status("No picture files found in this transfer set.....", 250);
                } else {
                    common::status("Copying pictures from transfer set.  This may take a few minutes.......", 250);
                    common::status("Picture copying finished.......", 250);
                    common::status("Relinking the objects to the images in the new folder......", 250);
                    relink(stagedOf("object"), {"image1", "image2", "image3", "image4", "image5", "image6"}, placed);
                    common::status("Relinking the comparables to the images in the new folder......", 250);
                    relink(stagedOf("comparable"), {"image"}, placed);
                    common::status("Relinking the more object images to the image files in the new folder......", 250);
                    relink(stagedOf("appraisalimages"), {"image_loc"}, placed);
                    common::status("Relinking the addendum images to the image files in the new folder......", 250);
                    relink(stagedOf("addendumimages"), {"image_loc"}, placed);
                    common::status("Object, comparable, more, and addendum pictures relinked...", 250);
                }
            }
        }

        // Artist/maker pictures, linked in the maker library as it stands before the merges.
        if (m.incApict) {
            common::status("Beginning processing of any artist/maker pictures.....", 250);
            if (!m.hasArtist) {
                common::status("No artist/maker pictures found in this transfer set.....", 250);
            } else {
                common::info("Select Folder for Images",
                             "Next you can select the folder to place the artist/maker images in");
                QString chosen = pickArtistFolder ? pickArtistFolder() : QString();
                if (chosen.trimmed().isEmpty()) {
                    common::info("No Folder Selected for Images",
                                 "A folder was not selected, will use your My Pictures folder");
                    chosen = places_.pictures;
                }
                if (!chosen.isEmpty()) {
                    if (!QDir().mkpath(chosen))
                        throw common::Error("Cannot make the folder "
                                            + QDir::toNativeSeparators(chosen).toStdString());
                    artistSetting = folderSetting(chosen);
                    common::status("Checking to see how many artist/maker pictures are in this transfer set.......",
                                   250);
                    pictureFolders.emplace_back(chosen);
                    const Placed placed = placePictures(unpacked, kMakerPictures, pictureFolders.back());
                    if (placed.files == 0) {
                        common::status("Found the folder but no picture files in this folder.....", 250);
                    } else {
                        common::status("Copying pictures from transfer set.  This may take a few minutes.......", 250);
                        common::status("Artist/Maker Picture copying finished.......", 1000);
                        common::status("Relinking the makers to the images in the new folder......", 250);
                        relink(stagedLibrary("makerlib"), {"image"}, placed);
                        common::status("Artist Maker pictures relinked...", 250);
                    }
                }
            }
        }
        stageTable("transfer", folder, "transfer", {"dbf", "fpt"});

        if (includeShared) {
            common::status("Updating categories, subcategories, artist/makers, bibliography, document library and "
                           "glossary library.......",
                           250);
            for (const LibraryMerge &merge : libraryMerges()) {
                const QString from = setFile(set, QString(merge.setFile) + ".dbf");
                if (from.isEmpty())
                    continue;
                const QString library = stagedLibrary(merge.library);
                const QString types = QString(merge.library) == "glossarylib" ? stagedLibrary("glossarylibtype")
                                                                                : QString();
                runLibraryMerge(merge.member, from, library, types);
            }
            const QString parent = setFile(set, "tr_field_labels_parent.dbf");
            const QString child = setFile(set, "tr_field_labels_child.dbf");
            if (!parent.isEmpty() && !child.isEmpty()) {
                common::status("Updating labels library file.....", 250);
                const int added = mergeFieldLabels(parent, child, stagedLibrary("field_labels_parent"),
                                                   stagedLibrary("field_labels_child"));
                common::status("Added " + QString::number(added)
                                   + " new field label sets from the transfer set to the labels library....",
                               1000);
            }
            common::status("Category, subcategory, document library, bibliography, Artist/Maker, and glossary "
                           "library updating finished.......",
                           250);
        }
        common::status("Transfer set retreived for " + name + " appraisal....", 1000);

        swap.checkTables();
        swap.swapIn();
        if (catalogued.isEmpty()) {
            auto db = Table::open(store::tablePath(sharedFolder, "database"), OpenMode::Exclusive);
            addedRow = db->append({{"database", name}, {"descript", m.descript.left(40)}, {"show", true}});
        }
        session_.global = name;
        upgrades::catchUp(session_, places_);
        store::reopen(session_, places_, false);
    } catch (const common::ShutdownRequested &) {
        undo();
        throw;
    } catch (const std::exception &e) {
        undo();
        common::stop("Retrieval failed", "The transfer set was not retrieved.  " + QString::fromStdString(e.what())
                                             + '.'
                                             + (swap.keptOldFiles()
                                                    ? QString()
                                                    : "\nThe appraisal is as it was before the retrieval."));
        session_.global = previous;
        store::reopen(session_, places_, false);
        session_.setTitle(store::mainTitle(session_));
        return Retrieval::Failed;
    }

    swap.commit();
    recordRestored(session_, pictureSetting);
    if (platform::dbf::Cursor *company = session_.find("company"); company && company->atRow() && !artistSetting.isEmpty())
        company->replace("m_img_loc", artistSetting);
    return Retrieval::Retrieved;
}

} // namespace exchange
