#include "exchange/files.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "store/catalogue.h"

#include <QDir>
#include <QUuid>

namespace exchange {

QFileInfoList filesIn(const QString &folder)
{
    QFileInfoList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (!f.isSymLink() && f.isFile())
            out << f;
    return out;
}

bool isTableFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == "dbf" || suffix == "cdx" || suffix == "fpt";
}

void copyInto(const QString &from, const QString &to, const QString &name)
{
    const QString target = QDir(to).filePath(name.isEmpty() ? QFileInfo(from).fileName() : name);
    if (!platform::os::copyFileReplacing(from, target))
        throw common::Error("Cannot copy " + QDir::toNativeSeparators(from).toStdString() + " to "
                            + QDir::toNativeSeparators(to).toStdString());
}

QString makeWorkFolder(const QString &parent)
{
    if (!QDir().mkpath(parent))
        throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(parent).toStdString());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
        if (QDir(parent).mkdir(name))
            return QDir(parent).filePath(name);
    }
    throw common::Error("Cannot make a work folder in " + QDir::toNativeSeparators(parent).toStdString());
}

bool removeFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    if (QFileInfo(folder).isSymLink())
        return QFile::remove(folder);
    return QDir(folder).removeRecursively();
}

bool unpackSet(const QString &zip, const QString &folder, std::vector<platform::zip::Unpacked> &unpacked,
               QString *unreadable)
{
    try {
        unpacked = platform::zip::unpack(zip, folder);
        return true;
    } catch (const platform::zip::UnreadableCompression &e) {
        if (unreadable)
            *unreadable = e.method();
        return false;
    } catch (const platform::zip::ZipError &) {
        return false;
    }
}

void unreadableCompression(const QString &set, const QString &method)
{
    common::stop("Compression Not Supported",
                 "The zip file uses " + method + " compression, which this program cannot read, so the " + set
                     + " was not unpacked.  Nothing was changed.\n\nAnother zip program packed it again with that "
                       "compression.  Use the zip file as this program made it, or zip the files again with the "
                       "ordinary Deflate compression.");
}

bool namesAnAppraisal(const QString &datafolder, const QString &name)
{
    return store::cleanShortName(name) == name && store::refusalForExistingFolder(datafolder, name).isEmpty();
}

} // namespace exchange
