#include "images/outside.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "images/pictures.h"
#include "platform/os/files.h"
#include "platform/os/openfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace images {

namespace {

bool editRowPath(store::Session &session, const char *alias, const char *field)
{
    platform::dbf::Cursor *area = session.find(QString::fromLatin1(alias));
    if (!area || !area->atRow())
        return false;
    return imageedit(area->text(field).trimmed(), pictureKinds());
}

} // namespace

QStringList pictureKinds()
{
    QStringList kinds = {"png", "gif", "jpg", "jpeg", "bmp", "tif", "tiff"};
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        if (!kinds.contains(QString::fromLatin1(format).toLower()))
            kinds << QString::fromLatin1(format).toLower();
    return kinds;
}

QStringList documentKinds()
{
    return {"pdf"};
}

bool imageedit(const QString &path, const QStringList &kinds)
{
    const QString file = platform::os::resolveCaseInsensitive(path.trimmed());
    const QFileInfo info(file);
    if (path.trimmed().isEmpty() || !info.exists())
        return false;
    if (!info.isFile() || !kinds.contains(info.suffix().toLower())) {
        common::stop(QStringLiteral("Cannot open file"),
                     QStringLiteral("This file is not of a kind this button opens, so it was not opened:\n") +
                         QDir::toNativeSeparators(file));
        return false;
    }
    if (!platform::os::openWithDesktop(info.absoluteFilePath())) {
        common::stop(QStringLiteral("Cannot open file"),
                     QStringLiteral("No program on this computer would open this file:\n") +
                         QDir::toNativeSeparators(file));
        return false;
    }
    return true;
}

bool imageeditSlot(store::Session &session, int slot)
{
    platform::dbf::Cursor &object = session.area("object");
    const QString path = object.atRow() ? object.text(workspace::objects::slotField(slot)).trimmed() : QString();
    if (!workspace::frame::fileExists(path)) {
        common::stop(QStringLiteral("Cannot find image"),
                     QStringLiteral("Cannot find this image file on your computer, re-add the image..."));
        return false;
    }
    return imageedit(path, pictureKinds());
}

bool imageeditap(store::Session &session)
{
    return editRowPath(session, "appraisalimages", "image_loc");
}

bool imageeditad(store::Session &session)
{
    return editRowPath(session, "addendumimages", "image_loc");
}

bool imageedit9(store::Session &session)
{
    return editRowPath(session, "company", "banner");
}

} // namespace images
