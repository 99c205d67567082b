#include "quick/pictures.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "quick/quickbook.h"

#include <QDir>
#include <QFileInfo>

namespace quick {

namespace objects = workspace::objects;
namespace frame = workspace::frame;

namespace {

const QString kAlias = QString::fromLatin1(kQuick);

QString slotVar(int slot)
{
    return QStringLiteral("_qp%1").arg(slot);
}

QString storedPath(store::Session &session, int slot)
{
    return session.area(kAlias).text(pictureField(slot)).trimmed();
}

QString existingFile(const QString &stored)
{
    return frame::fileExists(stored) ? platform::os::resolveCaseInsensitive(stored) : QString();
}

bool writeSlot(store::Rows &rows, int slot, const QString &path)
{
    if (!rows.atRow(kAlias))
        return false;
    rows.write(kAlias, pictureField(slot), path);
    qstoimage(rows.session());
    return true;
}

} // namespace

std::string pictureField(int slot)
{
    return "mpict" + std::to_string(slot);
}

void qstoimage(store::Session &session)
{
    for (int slot = 1; slot <= 3; ++slot)
        frame::setText(session, slotVar(slot), storedPath(session, slot));
}

objects::PictureDisplay showQuickSlot(store::Session &session, int slot)
{
    objects::PictureDisplay d;
    const QString stored = storedPath(session, slot);
    if (stored.isEmpty()) {
        d.placeholder = true;
        d.file = objects::placeholderPicture(session);
        frame::setText(session, slotVar(slot), QString::fromLatin1(objects::kDropPicture));
        return d;
    }
    frame::setText(session, slotVar(slot), stored);
    d.file = existingFile(stored);
    d.missing = d.file.isEmpty();
    return d;
}

QString pickerFolder(store::Session &session, int slot)
{
    const QString file = existingFile(storedPath(session, slot));
    if (!file.isEmpty())
        return QFileInfo(file).absolutePath();
    return frame::text(session, QStringLiteral("_picturesfolder"));
}

bool storeQuickPick(store::Rows &rows, int slot, const QString &chosen)
{
    if (chosen.trimmed().isEmpty()) {
        common::status(QStringLiteral("Image Add Cancelled...."), 1000);
        return false;
    }
    if (!rows.atRow(kAlias) || !objects::takeWidePicture(chosen))
        return false;
    return writeSlot(rows, slot, chosen);
}

bool dropQuickPicture(store::Rows &rows, int slot, const QStringList &files)
{
    if (files.isEmpty() || !objects::isDroppablePicture(files.first()) || !rows.atRow(kAlias))
        return false;
    if (!objects::takeWidePicture(files.first()))
        return false;
    return writeSlot(rows, slot, QDir::toNativeSeparators(files.first()));
}

bool deleteQuickPicture(store::Rows &rows, int slot)
{
    return writeSlot(rows, slot, QString());
}

bool swapQuickPictures(store::Rows &rows, int a, int b)
{
    if (!rows.atRow(kAlias))
        return false;
    store::Session &session = rows.session();
    const QString pathA = storedPath(session, a);
    const QString pathB = storedPath(session, b);
    rows.write(kAlias, pictureField(a), pathB);
    rows.write(kAlias, pictureField(b), pathA);
    qstoimage(session);
    return true;
}

bool rotateQuickPicture(store::Rows &rows, int slot)
{
    const bool turned = objects::rotatePictureFile(rows.session().area(kAlias).text(pictureField(slot)));
    qstoimage(rows.session());
    return turned;
}

QString pictureToView(store::Session &session, int slot)
{
    const QString stored = storedPath(session, slot);
    if (stored.isEmpty()) {
        common::messages().show({common::Kind::Warning, QStringLiteral("No image to view"),
                                 QStringLiteral("Sorry ") + frame::text(session, QStringLiteral("_appraisername")) +
                                     QStringLiteral(", There is no image to preview.  Add an image first."),
                                 0, common::Buttons::Ok});
        return QString();
    }
    return existingFile(stored);
}

} // namespace quick
