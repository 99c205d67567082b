#include "exchange/placing.h"

#include "exchange/files.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace exchange {

QString fileNameOf(const QString &stored)
{
    return stored.section(QRegularExpression("[\\\\/]"), -1);
}

QString folderSetting(const QString &folder)
{
    QString f = QDir::toNativeSeparators(folder);
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    return true;
}

PictureFolder::PictureFolder(const QString &folder) : folder_(folder)
{
    for (const QString &n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        names_.insert(n.toLower(), n);
}

QString PictureFolder::place(const QString &name, const QString &source, bool move)
{
    const QFileInfo info(name);
    QString candidate = name;
    for (int n = 2; names_.contains(candidate.toLower()); ++n) {
        const QString existing = QDir(folder_).filePath(names_.value(candidate.toLower()));
        if (sameBytes(existing, source))
            return existing;
        candidate = info.completeBaseName() + '-' + QString::number(n)
                    + (info.suffix().isEmpty() ? QString() : '.' + info.suffix());
    }
    const QString target = QDir(folder_).filePath(candidate);
    if (!move || !platform::os::renameFile(source, target))
        copyInto(source, folder_, candidate);
    names_.insert(candidate.toLower(), candidate);
    placed_ << target;
    return target;
}

void PictureFolder::removePlaced()
{
    for (const QString &p : placed_)
        QFile::remove(p);
    placed_.clear();
}

} // namespace exchange
