#include "workspace/objects/pictures.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "workspace/frame/variables.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QTransform>

namespace workspace::objects {

namespace {

std::string slotField(int slot)
{
    return "image" + std::to_string(slot);
}

} // namespace

bool isDroppablePicture(const QString &path)
{
    static const QStringList kinds = {"png", "gif", "jpg", "bmp", "tif"};
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

bool dropPicture(store::Session &session, int slot, const QStringList &files)
{
    if (files.isEmpty() || !isDroppablePicture(files.first()))
        return false;
    platform::dbf::Cursor &object = session.area("object");
    if (!object.atRow())
        return false;
    object.replace(slotField(slot), QDir::toNativeSeparators(files.first()));
    return true;
}

PictureDisplay pictureDisplay(store::Session &session, int slot, const QString &placeholderFolder)
{
    PictureDisplay d;
    const QString stored = session.area("object").text(slotField(slot)).trimmed();
    if (stored.isEmpty()) {
        d.placeholder = true;
        d.file = QDir(placeholderFolder).filePath(QString::fromLatin1(kDropPicture));
        return d;
    }
    if (frame::fileExists(stored))
        d.file = platform::os::resolveCaseInsensitive(stored);
    else
        d.missing = true;
    return d;
}

void deletePicture(store::Session &session, int slot)
{
    platform::dbf::Cursor &object = session.area("object");
    if (object.atRow())
        object.replace(slotField(slot), QString());
}

bool rotatePicture(store::Session &session, int slot)
{
    const QString stored = session.area("object").text(slotField(slot)).trimmed();
    if (stored.isEmpty()) {
        common::info(QStringLiteral("No image"), QStringLiteral("No image file attached to rotate"), 3000);
        return false;
    }
    if (!frame::fileExists(stored)) {
        common::info(QStringLiteral("No image"), QStringLiteral("Image file to rotate not found"), 3000);
        return false;
    }
    const QString path = platform::os::resolveCaseInsensitive(stored);
    QImage picture(path);
    if (picture.isNull())
        throw common::Error("The picture " + path.toStdString() + " cannot be read");
    const QImage turned = picture.transformed(QTransform().rotate(90));
    // The kind the name says; a name whose kind cannot be written gets PNG.
    QByteArray kind = QFileInfo(path).suffix().toLower().toLatin1();
    if (kind == "jpg")
        kind = "jpeg";
    if (!QImageWriter::supportedImageFormats().contains(kind))
        kind = "png";
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !turned.save(&out, kind.constData()) || !out.commit())
        throw common::Error("The rotated picture cannot be written to " + path.toStdString());
    return true;
}

} // namespace workspace::objects
