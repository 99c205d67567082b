#include "images/flipping.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace images {

Flipped flipPicture(const QString &source, const QString &target)
{
    QImageReader reader(source);
    const QByteArray kind = reader.format().toLower();
    if (kind != "jpeg" && kind != "jpg" && kind != "gif" && kind != "bmp")
        return Flipped::NotAPicture;
    const QImage picture = reader.read();
    if (picture.isNull())
        return Flipped::NotAPicture;
    const QImage turned = picture.mirrored(true, true);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !turned.save(&out, "PNG") || !out.commit())
        return Flipped::NotWritten;
    return Flipped::Done;
}

QString flippedPath(const QString &documents)
{
    return QDir(documents).filePath(QStringLiteral("flipped.png"));
}

} // namespace images
