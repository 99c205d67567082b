#include "exchange/transfercreate.h"

#include "common/clock.h"
#include "common/messages.h"
#include "exchange/files.h"
#include "exchange/reopening.h"
#include "exchange/transferset.h"
#include "platform/os/files.h"
#include "platform/zip/zip.h"
#include "store/catalogue.h"
#include "store/opening.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace exchange {

namespace {

QString noRoomText()
{
    return QStringLiteral("Not enough space on this disk for a zip file.  Try another disk");
}

// The texts of one picture folder's step.
struct PictureTexts {
    const char *checking;
    const char *noSetting;
    const char *missing;
    const char *checkWhere; // "... folder.  Check the " + this
    const char *storedWhat; // "... the folder where the pictures " + this + " are stored."
    const char *complete;
};

const PictureTexts kObjectTexts = {
    "Now checking for picture files to add to the transfer set.....",
    "No folder specified for images on the Appraisal Setup tab, cannot copy images....",
    "Cannot find the picture folder specified in the Appraisal Setup screen....",
    "Appraisal Setup tab",
    "for this appraisal",
    "Picture copying complete.......",
};

const PictureTexts kMakerTexts = {
    "Now checking for artist/maker picture files to add to the transfer set.....",
    "No folder specified for artist/maker images in Setup Veririzev Information, cannot copy images....",
    "Cannot find the artist/maker picture folder specified in the Veririzev Setup screen....",
    "Setup Veririzev screen",
    "of artist/makers",
    "Artist/Maker picture copying complete.......",
};

// The pictures at the top of `setting`'s folder as entries under `subfolder`,
// taken straight from where they lie; each entry keeps the path it came
// from, so the retrieval links the pictures by path. The folder entry is
// made as soon as the setting is not empty, so an empty folder travels.
void addPictures(const QString &setting, const char *subfolder, const PictureTexts &texts,
                 std::vector<platform::zip::Entry> &entries, QStringList &folders)
{
    common::status(texts.checking, 1000);
    if (setting.isEmpty()) {
        common::status(texts.noSetting, 1000);
        return;
    }
    folders << QString(subfolder) + '/';
    const QString folder = platform::os::resolveCaseInsensitive(setting);
    if (!QFileInfo(folder).isDir()) {
        common::status(texts.missing, 1000);
        return;
    }
    const QFileInfoList files = filesIn(folder);
    if (files.isEmpty()) {
        common::info("No picture files found",
                     "No picture files found in the " + setting + " folder.  Check the " + texts.checkWhere
                         + "\nto make sure you have selected the folder where the pictures " + texts.storedWhat
                         + " are stored.\nThen create the transfer set again.");
        return;
    }
    common::status("Copying pictures to transfer set, this may take a few minutes.......", 1000);
    // Two names that differ only in letter case would be one file where the
    // set is unpacked: the second takes a free name.
    QSet<QString> taken;
    for (const QString &kind : pictureKinds())
        for (const QFileInfo &f : files) {
            if (f.suffix().toLower() != kind)
                continue;
            QString name = f.fileName();
            for (int n = 2; taken.contains(name.toLower()); ++n)
                name = f.completeBaseName() + '-' + QString::number(n) + '.' + f.suffix();
            taken.insert(name.toLower());
            entries.push_back({f.absoluteFilePath(), QString(subfolder) + '/' + name, f.absoluteFilePath()});
        }
    common::status(texts.complete, 1000);
}

} // namespace

CreateTransferSet::CreateTransferSet(store::Session &session, const store::Places &places)
    : session_(session), places_(places)
{
    transfer_ = transferFolder(session.datafolder());
    if (const platform::dbf::Cursor *prefs = session.find("preferences"); prefs && prefs->atRow())
        pictloc_ = prefs->text("img_loc").trimmed();
    if (const platform::dbf::Cursor *company = session.find("company"); company && company->atRow())
        artistloc_ = company->text("m_img_loc").trimmed();
}

void CreateTransferSet::chooseLocation(const QString &folder)
{
    if (folder.trimmed().isEmpty()) {
        common::stop("Select location", "Select the disk and folder to store the transfer set");
        return;
    }
    if (!roomFor(folder, 1)) {
        common::warning("Not enough space", noRoomText());
        location_.clear();
        locationText_ = "Select the folder to store the transfer set sip file in";
        return;
    }
    location_ = folder;
    locationText_ = QDir::toNativeSeparators(folder);
}

void CreateTransferSet::setIncludeImages(bool on)
{
    includeImages_ = on;
    if (on && pictloc_.isEmpty())
        common::warning("Image Location not Setup",
                        "The location of the images is not setup in the appraisal setup tab, please check");
}

QString CreateTransferSet::create()
{
    if (location_.isEmpty())
        return {};
    const QString name = session_.global.trimmed();
    Manifest m;
    m.date = common::clock().now().date();
    m.objects = int(session_.area("object").table().recordCount());
    m.appraisal = name;
    if (platform::dbf::Cursor *db = session_.find("database"))
        for (const store::CatalogueRow &row : store::catalogueRows(db->table()))
            if (row.name.compare(name, Qt::CaseInsensitive) == 0)
                m.desc = row.descript.trimmed();
    m.pict = pictloc_;
    m.ver = QCoreApplication::applicationVersion();
    m.artist = artistloc_;
    m.incPict = includeImages_;
    m.incApict = includeArtist;
    const QString appraisal = store::appraisalFolder(session_);
    const QString shared = QDir(session_.datafolder()).filePath("sharedfiles");

    RemovedAtEnd workFolder;

    return reopening(session_, places_, [&]() -> QString {
        common::status("Creating files to hold transfer set information.......", 1000);
        writeManifest(appraisal, m);

        common::status("Deleting any previous transfer files in this folder.....", 1000);
        clearEarlierTransferFiles(transfer_);
        workFolder.reset(makeWorkFolder(transfer_));
        const QString &work = workFolder.folder();
        common::status("Finished deleting any previous transfer files in this folder.....", 1000);

        common::status("Copying " + name + " appraisal files to transfer set folder.......", 1000);
        auto copyTable = [&](const QString &from, const QString &table, const QStringList &extensions,
                             const QString &prefix) {
            for (const QString &ext : extensions) {
                const QString file = platform::os::resolveCaseInsensitive(QDir(from).filePath(table + '.' + ext));
                if (QFileInfo(file).isFile())
                    copyInto(file, work, prefix + table + '.' + ext);
            }
        };
        for (const SetTable &t : setTables())
            copyTable(appraisal, t.table, t.extensions, "tr_");
        copyTable(appraisal, "transfer", {"dbf", "fpt"}, {});
        common::status("Finished copying " + name + " appraisal files to the transfer folder.....", 1000);

        std::vector<platform::zip::Entry> pictures;
        QStringList folders;
        if (includeImages_)
            addPictures(pictloc_, kObjectPictures, kObjectTexts, pictures, folders);
        if (includeArtist)
            addPictures(artistloc_, kMakerPictures, kMakerTexts, pictures, folders);

        if (includeShared) {
            common::status(
                "Now copying category, subcategory, artist/maker, document library, and glossary library to "
                "transfer set.....",
                1000);
            const QFileInfoList files = filesIn(shared);
            for (const SharedSetTable &t : sharedSetTables()) {
                if (!QFileInfo::exists(store::tablePath(shared, t.table)))
                    continue;
                for (const QFileInfo &f : files)
                    if (f.completeBaseName().compare(t.table, Qt::CaseInsensitive) == 0)
                        copyInto(f.absoluteFilePath(), work, (t.prefixed ? "tr_" : "") + f.fileName());
            }
            common::status("Category, subcategory, bibliography, artist/maker, document library, and glossary "
                           "library copying is complete.....",
                           1000);
        }
        common::status("Finished creating transfer set for " + name + " appraisal....", 1000);
        common::status("Now compressing transfer set, please wait...", 1000);

        std::vector<platform::zip::Entry> entries = platform::zip::folderEntries(work);
        entries.insert(entries.end(), pictures.begin(), pictures.end());
        if (!roomFor(location_, sizeOf(entries))) {
            common::warning("Not enough space", noRoomText());
            return {};
        }
        // A set of the same name made earlier today is replaced only once the new one is whole.
        const QString zip = QDir(location_).filePath(transferZipName(name, m.date));
        try {
            platform::zip::write(zip, entries, folders);
        } catch (const platform::zip::ZipError &e) {
            common::stop("Transfer set not created",
                         "The transfer set zip file was not written.\n" + QString::fromStdString(e.what()));
            return {};
        }
        common::info("Transfer Set Zip File Created", "Transfer Set Zip Created!");
        if (common::ask("Open folder", "Do you want to open the folder where the transfer zip file was created?")
                == common::Answer::Yes
            && openFolder)
            openFolder(location_);
        return zip;
    });
}

} // namespace exchange
