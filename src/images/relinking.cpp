#include "images/relinking.h"

#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "images/pictures.h"
#include "objtools/arearows.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace images {

using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

// The file name of a stored path, which may be a Windows path from another machine.
QString fileNameOf(const QString &stored)
{
    const QString p = stored.trimmed();
    const qsizetype cut = std::max(p.lastIndexOf('\\'), p.lastIndexOf('/'));
    return p.mid(cut + 1);
}

// The files of one folder by their names in lower case, so a name is found
// whatever its letter case and written as the folder has it.
class FolderNames {
public:
    explicit FolderNames(const QString &folder)
    {
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            add(name);
    }
    void add(const QString &name)
    {
        // An exact match wins over another file that differs only in case.
        byLower_.insert(name.toLower(), name);
        exact_.insert(name);
    }
    QString find(const QString &name) const
    {
        return exact_.contains(name) ? name : byLower_.value(name.toLower());
    }

private:
    QHash<QString, QString> byLower_;
    QSet<QString> exact_;
};

// Writes one field of a row that need not be the current one; false when
// another workstation is editing that row.
bool writeRow(Table &t, uint32_t recno, const std::string &field, const QString &value)
{
    try {
        t.setValue(recno, field, value);
        return true;
    } catch (const platform::dbf::LockError &) {
        return false;
    }
}

const QString kEditedElsewhere = QStringLiteral("Object is being edited by another user try later....");

// Relinks one picture column of every row of a table.
void relinkColumn(Table &t, const std::vector<uint32_t> &rows, const std::string &field, const char *idField,
                  const QString &folder, const FolderNames &names, const QString &miss,
                  std::vector<Unmended> &unmended, int &done, int total, const Progress &progress)
{
    for (uint32_t r : rows) {
        const QString stored = t.value(r, field).toString().trimmed();
        if (stored.isEmpty())
            continue;
        const QString name = fileNameOf(stored);
        const QString found = names.find(name);
        const QString id = QString::number(t.value(r, idField).toInt());
        if (found.isEmpty())
            unmended.push_back({id, QStringLiteral("NA"), name, miss});
        else if (!writeRow(t, r, field, folder + found))
            unmended.push_back({id, QStringLiteral("NA"), name, kEditedElsewhere});
        if (progress)
            progress(++done, total);
    }
}

} // namespace

QString linkFolder(const QString &folder)
{
    QString f = QDir::toNativeSeparators(folder.trimmed());
    if (!f.isEmpty() && !f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

CopyOutcome copyImages(store::Session &session, const QString &chosen, const Progress &progress)
{
    CopyOutcome outcome;
    const QString folder = linkFolder(chosen);
    platform::dbf::Cursor &object = session.area("object");
    Table &t = object.table();
    FolderNames names(folder);
    const std::vector<uint32_t> rows = objtools::visibleRows(object);
    const int total = int(rows.size()) * workspace::frame::kPictureSlots;
    int done = 0;
    for (uint32_t r : rows) {
        for (int slot = 1; slot <= workspace::frame::kPictureSlots; ++slot, ++done) {
            if (progress)
                progress(done, total);
            const std::string field = workspace::objects::slotField(slot);
            const QString stored = t.value(r, field).toString().trimmed();
            if (stored.isEmpty())
                continue;
            if (!workspace::frame::fileExists(stored)) {
                common::status(QStringLiteral("Image file missing from object"), 1000);
                outcome.notCopied << fileNameOf(stored) + QStringLiteral(": the file is missing");
                continue;
            }
            const QString source = platform::os::resolveCaseInsensitive(stored);
            const QString name = QFileInfo(source).fileName();
            if (!names.find(name).isEmpty()) {
                common::status(QStringLiteral("The file already exists in the target folder...."), 1000);
                outcome.notCopied << name + QStringLiteral(": a file of that name is in the folder already");
                continue;
            }
            // QFile::copy never replaces a file, and writes a whole copy or none.
            if (!QFile::copy(source, folder + name) || !QFileInfo(folder + name).isFile()) {
                outcome.notCopied << name + QStringLiteral(": the copy failed");
                continue;
            }
            names.add(name);
            if (!writeRow(t, r, field, folder + name)) {
                outcome.notCopied << name + QStringLiteral(": copied, but the object is being edited by another "
                                                           "user, so its link was not changed");
                continue;
            }
            ++outcome.copied;
        }
    }
    if (progress)
        progress(total, total);
    if (outcome.notCopied.isEmpty())
        common::status(QStringLiteral("Copying completed....."), 1000);
    else
        common::warning(QStringLiteral("Copy Images"),
                        QStringLiteral("Copying finished, but these images were not copied and keep their old "
                                       "links:\n") +
                            outcome.notCopied.join('\n'));
    return outcome;
}

std::vector<Unmended> relinkImages(store::Session &session, const QString &chosen, const Progress &progress)
{
    std::vector<Unmended> unmended;
    const QString folder = linkFolder(chosen);
    const FolderNames names(folder);

    platform::dbf::Cursor &object = session.area("object");
    Table &objects = object.table();
    const std::vector<uint32_t> objectRows = objtools::visibleRows(object);
    struct Other {
        const char *alias, *field, *start, *end, *miss;
    };
    static const Other others[] = {
        {"comparable", "image", "Starting comparable images.....", "Relinking of comparable images complete.....",
         "Comparable image file not found in new folder"},
        {"appraisalimages", "image_loc", "Starting More images.....", "Relinking of more images complete.....",
         "More image file not found in new folder"},
        {"addendumimages", "image_loc", "Starting addendum images.....", "Relinking of addendum images complete.....",
         "Addendum image file not found in new folder"},
    };
    int total = int(objectRows.size()) * workspace::frame::kPictureSlots;
    std::vector<std::vector<uint32_t>> otherRows;
    for (const Other &o : others) {
        platform::dbf::Cursor *area = session.find(QString::fromLatin1(o.alias));
        otherRows.push_back(area ? objtools::liveRows(area->table()) : std::vector<uint32_t>{});
        total += int(otherRows.back().size());
    }
    int done = 0;

    common::status(QStringLiteral("Starting object images....."), 1000);
    for (uint32_t r : objectRows) {
        for (int slot = 1; slot <= workspace::frame::kPictureSlots; ++slot) {
            if (progress)
                progress(++done, total);
            const std::string field = workspace::objects::slotField(slot);
            const QString stored = objects.value(r, field).toString().trimmed();
            if (stored.isEmpty())
                continue;
            const QString name = fileNameOf(stored);
            const QString found = names.find(name);
            const QString id = QString::number(objects.value(r, "id").toInt());
            const QString loc = QString::number(slot);
            if (found.isEmpty()) {
                // Slots 2 and 3 have always been reported without the leading blank.
                const QString lead = slot == 2 || slot == 3 ? QString() : QStringLiteral(" ");
                unmended.push_back({id, loc, name, lead + QStringLiteral("Object image file not found in new folder")});
            } else if (!writeRow(objects, r, field, folder + found)) {
                unmended.push_back({id, loc, name, kEditedElsewhere});
            }
        }
    }
    common::status(QStringLiteral("Relinking of object images complete....."), 1000);

    for (size_t i = 0; i < std::size(others); ++i) {
        const Other &o = others[i];
        common::status(QString::fromLatin1(o.start), 1000);
        if (platform::dbf::Cursor *area = session.find(QString::fromLatin1(o.alias)))
            relinkColumn(area->table(), otherRows[i], o.field, "id", folder, names, QString::fromLatin1(o.miss),
                         unmended, done, total, progress);
        common::status(QString::fromLatin1(o.end), 1000);
    }
    return unmended;
}

void buildFolderchange(store::Session &session, const std::vector<Unmended> &rows)
{
    auto t = Table::createTemporary({FieldDef::character("id", 10), FieldDef::character("loc", 2),
                                     FieldDef::character("filename", 75), FieldDef::character("message", 60)});
    for (const Unmended &u : rows)
        t->append({{"id", u.id.left(10)},
                   {"loc", u.loc.left(2)},
                   {"filename", u.filename.left(75)},
                   {"message", u.message.left(60)}});
    session.adopt(t, QStringLiteral("folderchange")).goTop();
}

FolderCopy copyFolder(const QString &source, const QString &target, const Progress &progress)
{
    FolderCopy result;
    const QString from = QFileInfo(source).canonicalFilePath();
    const QString to = QFileInfo(target).absoluteFilePath();
    QString toCanonical = QFileInfo(target).canonicalFilePath();
    if (toCanonical.isEmpty()) {
        // A target still to be made: judged by the nearest folder that exists.
        QString probe = to;
        QString rest;
        while (!probe.isEmpty() && !QFileInfo(probe).exists()) {
            rest = QFileInfo(probe).fileName() + (rest.isEmpty() ? QString() : '/' + rest);
            probe = QFileInfo(probe).path();
        }
        toCanonical = QFileInfo(probe).canonicalFilePath() + '/' + rest;
    }
    if (from.isEmpty() || !QFileInfo(from).isDir()) {
        common::stop(QStringLiteral("Copy folders "),
                     QStringLiteral("The source folder cannot be found:\n") + QDir::toNativeSeparators(source));
        result.refused = true;
        return result;
    }
    if (toCanonical == from || toCanonical.startsWith(from + '/')) {
        common::stop(QStringLiteral("Copy folders "),
                     QStringLiteral("The target folder is the source folder or inside it, so nothing was copied."));
        result.refused = true;
        return result;
    }
    common::status(QStringLiteral("Starting copying...this may take a some time...."), 2000);

    // The files first, so the progress knows how many there are.
    std::vector<std::pair<QString, QString>> files;
    std::vector<QString> folders{to};
    std::vector<std::pair<QString, QString>> pending{{from, to}};
    while (!pending.empty()) {
        const auto [dir, into] = pending.back();
        pending.pop_back();
        const QFileInfoList entries =
            QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &e : entries) {
            if (e.isSymLink())
                continue;
            const QString destination = into + '/' + e.fileName();
            if (e.isDir()) {
                folders.push_back(destination);
                pending.emplace_back(e.filePath(), destination);
            } else if (e.isFile()) {
                files.emplace_back(e.filePath(), destination);
            }
        }
    }
    for (const QString &f : folders)
        if (!QDir().mkpath(f))
            result.failed << QDir::toNativeSeparators(f);
    int done = 0;
    for (const auto &[file, destination] : files) {
        if (progress)
            progress(done++, int(files.size()));
        if (platform::os::copyFileReplacing(file, destination))
            ++result.copied;
        else
            result.failed << QDir::toNativeSeparators(file);
    }
    if (progress)
        progress(int(files.size()), int(files.size()));
    if (result.failed.isEmpty())
        common::status(QStringLiteral("Copying completed....."), 2000);
    else
        common::warning(QStringLiteral("Copy folders "),
                        QStringLiteral("Copying finished, but these could not be copied:\n") + result.failed.join('\n'));
    return result;
}

LinkStatus linkStatus(store::Session &session, int slot)
{
    platform::dbf::Cursor &object = session.area("object");
    const QString path = object.atRow() ? object.text(workspace::objects::slotField(slot)).trimmed() : QString();
    if (path.isEmpty())
        return LinkStatus::Empty;
    return workspace::frame::fileExists(path) ? LinkStatus::Ok : LinkStatus::NotFound;
}

} // namespace images
