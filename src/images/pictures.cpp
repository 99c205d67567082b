#include "images/pictures.h"

#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "objtools/deletion.h"
#include "platform/dbf/errors.h"
#include "platform/os/files.h"
#include "store/places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

std::atomic<int> lockPause{100};

// The luminance table that JPEG encoders scale by their quality setting.
constexpr int kLuminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// The sum of the table an encoder writes at `quality`; the order of the
// entries in the file does not matter for a sum.
int scaledSum(int quality)
{
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    int sum = 0;
    for (int t : kLuminance)
        sum += std::clamp((t * scale + 50) / 100, 1, 255);
    return sum;
}
constexpr int kLockTries = 4;

QString slotVar(int slot)
{
    return QStringLiteral("_p%1").arg(slot);
}

// The picture a stored path names, found without regard to letter case.
QString existingFile(const QString &stored)
{
    return frame::fileExists(stored) ? platform::os::resolveCaseInsensitive(stored.trimmed()) : QString();
}

void cannotRotate(const QString &why, const QString &path)
{
    common::stop(QStringLiteral("Rotate Image"), why + QStringLiteral("\n") + QDir::toNativeSeparators(path));
}

} // namespace

QString placeholderPicture(const store::Session &session)
{
    const QString name = QString::fromLatin1(kDropPicture);
    QStringList folders;
    if (!session.datafolder().isEmpty())
        folders << store::joinPath(session.datafolder(), QStringLiteral("default"));
    folders << store::joinPath(store::systemPlaces().installation, QStringLiteral("default"));
    for (const QString &folder : folders) {
        const QString file = platform::os::resolveCaseInsensitive(store::joinPath(folder, name));
        if (QFileInfo(file).isFile())
            return file;
    }
    return QString();
}

std::string slotField(int slot)
{
    return "image" + std::to_string(slot);
}

std::string captionField(int slot)
{
    return "image" + std::to_string(slot) + "c";
}

bool isDroppablePicture(const QString &path)
{
    static const QStringList kinds = {"png", "gif", "jpg", "bmp", "tif"};
    return kinds.contains(QFileInfo(path).suffix().toLower());
}

bool takeWidePicture(const QString &path)
{
    QImageReader reader(platform::os::resolveCaseInsensitive(path));
    const QSize size = reader.size();
    if (!size.isValid()) {
        common::stop(QStringLiteral("Cannot read image"),
                     QStringLiteral("This file cannot be read as a picture, so it was not added:\n") +
                         QDir::toNativeSeparators(path));
        return false;
    }
    if (size.width() <= 1024)
        return true;
    const common::Message question{
        common::Kind::Warning, QStringLiteral("Warning-Larger than recommended image size"),
        QStringLiteral("This picture is %1 by %2 which is larger than the recommended \nsize of 1024 by 768. Click OK "
                       "to continue to add this picture or Cancel to not add this picture.")
            .arg(size.width())
            .arg(size.height()),
        0, common::Buttons::OkCancel};
    return common::messages().show(question) == common::Answer::Ok;
}

void setLockRetryPause(int ms)
{
    lockPause = ms;
}

bool writePictureFields(store::Session &session, const std::vector<std::pair<std::string, QString>> &fields)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return false;
    Table &t = object.table();
    const uint32_t row = object.recno();
    // A lock this program already holds (Edit's) covers the write.
    const bool lockHere = t.mode() == OpenMode::Shared && !t.hasRecordLock(row);
    if (lockHere) {
        bool locked = false;
        for (int attempt = 0; attempt < kLockTries && !locked; ++attempt) {
            if (attempt > 0 && lockPause > 0)
                QThread::msleep(unsigned(lockPause));
            locked = t.lockRecord(row);
        }
        if (!locked) {
            objtools::objectInEditMode();
            return false;
        }
    }
    std::vector<std::pair<std::string, platform::dbf::Value>> values;
    for (const auto &[field, text] : fields)
        values.emplace_back(field, text);
    try {
        object.replace(values);
    } catch (...) {
        if (lockHere)
            t.unlockRecord(row);
        throw;
    }
    if (lockHere)
        t.unlockRecord(row);
    return true;
}

bool dropPicture(store::Session &session, int slot, const QStringList &files, bool askWide)
{
    if (files.isEmpty() || !isDroppablePicture(files.first()))
        return false;
    if (!session.area("object").atRow())
        return false;
    if (askWide && !takeWidePicture(files.first()))
        return false;
    return writePictureFields(session, {{slotField(slot), QDir::toNativeSeparators(files.first())}});
}

PictureDisplay pictureDisplay(store::Session &session, int slot, const QString &placeholderFile)
{
    PictureDisplay d;
    const QString stored = session.area("object").text(slotField(slot)).trimmed();
    if (stored.isEmpty()) {
        d.placeholder = true;
        d.file = placeholderFile;
        return d;
    }
    d.file = existingFile(stored);
    d.missing = d.file.isEmpty();
    return d;
}

PictureDisplay showSlot(store::Session &session, int slot)
{
    const PictureDisplay shown = pictureDisplay(session, slot, placeholderPicture(session));
    if (shown.placeholder)
        frame::setText(session, slotVar(slot), QString::fromLatin1(kDropPicture));
    return shown;
}

bool deletePicture(store::Session &session, int slot)
{
    return writePictureFields(session, {{slotField(slot), QString()}});
}

bool swapPictures(store::Session &session, int a, int b)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return false;
    const QString pathA = object.text(slotField(a)).trimmed();
    const QString pathB = object.text(slotField(b)).trimmed();
    const QString captionA = object.text(captionField(a)).trimmed();
    const QString captionB = object.text(captionField(b)).trimmed();
    return writePictureFields(session, {{slotField(a), pathB},
                                        {slotField(b), pathA},
                                        {captionField(a), captionB},
                                        {captionField(b), captionA}});
}

int jpegQuality(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    auto byte = [&file]() -> int {
        char c;
        return file.getChar(&c) ? int(static_cast<unsigned char>(c)) : -1;
    };
    if (byte() != 0xFF || byte() != 0xD8)
        return 0;
    // Segments up to the first scan; a damaged file ends the walk, never reads past its end.
    for (int segments = 0; segments < 256; ++segments) {
        int marker = byte();
        if (marker != 0xFF)
            return 0;
        while (marker == 0xFF)
            marker = byte();
        if (marker < 0 || marker == 0xDA || marker == 0xD9)
            return 0;
        const int hi = byte(), lo = byte();
        if (hi < 0 || lo < 0)
            return 0;
        const int length = hi << 8 | lo;
        if (length < 2)
            return 0;
        const QByteArray body = file.read(length - 2);
        if (body.size() != length - 2)
            return 0;
        if (marker != 0xDB)
            continue;
        for (qsizetype at = 0; at < body.size();) {
            const int precision = static_cast<unsigned char>(body[at]) >> 4;
            const int table = body[at] & 0x0F;
            const qsizetype size = precision ? 128 : 64;
            if (at + 1 + size > body.size())
                return 0;
            if (table == 0) {
                int sum = 0;
                for (qsizetype i = 0; i < 64; ++i)
                    sum += precision ? (static_cast<unsigned char>(body[at + 1 + 2 * i]) << 8 |
                                        static_cast<unsigned char>(body[at + 2 + 2 * i]))
                                     : static_cast<unsigned char>(body[at + 1 + i]);
                int best = 0, bestGap = INT_MAX;
                for (int q = 1; q <= 100; ++q)
                    if (const int gap = std::abs(scaledSum(q) - sum); gap < bestGap) {
                        best = q;
                        bestGap = gap;
                    }
                return best;
            }
            at += 1 + size;
        }
    }
    return 0;
}

bool rotatePicture(store::Session &session, int slot)
{
    return rotatePictureFile(session.area("object").text(slotField(slot)));
}

bool rotatePictureFile(const QString &storedPath)
{
    const QString stored = storedPath.trimmed();
    if (stored.isEmpty()) {
        common::info(QStringLiteral("No image"), QStringLiteral("No image file attached to rotate"), 3000);
        return false;
    }
    const QString path = existingFile(stored);
    if (path.isEmpty()) {
        common::info(QStringLiteral("No image"), QStringLiteral("Image file to rotate not found"), 3000);
        return false;
    }
    if (platform::os::isReadOnlyFile(path)) {
        cannotRotate(QStringLiteral("This picture file is read-only, so it was not rotated:"), path);
        return false;
    }
    // Qt's allocation limit refuses a picture too large to hold, as it
    // refuses a damaged one: both come back as no picture.
    QImageReader reader(path);
    // Turn the picture the user sees: a camera's orientation mark is applied
    // first, and the written file carries none.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull()) {
        cannotRotate(QStringLiteral("This file cannot be read as a picture, so it was not rotated:"), path);
        return false;
    }
    const QImage turned = picture.transformed(QTransform().rotate(90));
    // The kind the name says; a name whose kind cannot be written gets the
    // kind the file held.
    QByteArray kind = QFileInfo(path).suffix().toLower().toLatin1();
    if (kind == "jpg")
        kind = "jpeg";
    if (!QImageWriter::supportedImageFormats().contains(kind))
        kind = reader.format().isEmpty() ? QByteArray("png") : reader.format();
    // A JPEG again at the quality it was photographed with (encoders default
    // to 75, which softens a camera's 90 to 98); a file whose quality cannot
    // be read gets a high one.
    int quality = -1;
    if (kind == "jpeg") {
        const int source = jpegQuality(path);
        quality = source > 0 ? source : 95;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !turned.save(&out, kind.constData(), quality) || !out.commit()) {
        out.cancelWriting();
        cannotRotate(QStringLiteral("The rotated picture cannot be written back, so the file was left as it was:"),
                     path);
        return false;
    }
    return true;
}

} // namespace workspace::objects
