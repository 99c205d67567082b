#include "platform/embed/copies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::embed {

namespace {

constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kUserFolder = kUserOnly | QFileDevice::ExeOwner;

bool readWhole(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

} // namespace

PrivateCopies::~PrivateCopies() = default;

QByteArray PrivateCopies::hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

QString PrivateCopies::folder()
{
    if (!dir_) {
        // QTemporaryDir makes the folder for its owner alone.
        dir_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tavrell-documents-XXXXXX")));
        if (!dir_->isValid()) {
            dir_.reset();
            throw DocumentError("No private folder can be made for opening documents");
        }
        QFile::setPermissions(dir_->path(), kUserFolder);
    }
    return dir_->path();
}

QString PrivateCopies::write(const QString &key, const Document &document)
{
    const QByteArray hash = hashOf(document.content);
    auto it = copies_.find(key);
    if (it != copies_.end() && it->second.hash == hash && QFileInfo(it->second.path).fileName() ==
                                                              safeFileName(document.fileName)) {
        QByteArray now;
        if (readWhole(it->second.path, now) && hashOf(now) == hash)
            return it->second.path;
    }
    // A folder of its own per copy: two documents of one name never meet.
    const QString sub = QDir(folder()).filePath(QString::number(++next_));
    if (!QDir().mkpath(sub))
        throw DocumentError("The document cannot be written to the private folder");
    QFile::setPermissions(sub, kUserFolder);
    const QString path = QDir(sub).filePath(safeFileName(document.fileName));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(document.content) != document.content.size() || !out.commit())
        throw DocumentError("The document cannot be written to the private folder (is the disk full?)");
    QFile::setPermissions(path, kUserOnly);
    const QFileInfo info(path);
    copies_[key] = Copy{path, hash, info.size(), info.lastModified()};
    return path;
}

std::vector<PrivateCopies::Change> PrivateCopies::changed()
{
    std::vector<Change> out;
    for (auto &[key, copy] : copies_) {
        const QFileInfo info(copy.path);
        if (!info.isFile())
            continue;
        if (info.size() == copy.size && info.lastModified() == copy.modified)
            continue;
        QByteArray now;
        if (!readWhole(copy.path, now))
            continue;
        if (hashOf(now) == copy.hash) {
            copy.size = info.size();
            copy.modified = info.lastModified();
            continue;
        }
        out.push_back(Change{key, copy.path, Document{info.fileName(), now}});
    }
    return out;
}

void PrivateCopies::settle(const QString &key)
{
    auto it = copies_.find(key);
    if (it == copies_.end())
        return;
    QByteArray now;
    if (!readWhole(it->second.path, now))
        return;
    const QFileInfo info(it->second.path);
    it->second.hash = hashOf(now);
    it->second.size = info.size();
    it->second.modified = info.lastModified();
}

void PrivateCopies::forget(const QString &key)
{
    copies_.erase(key);
}

PrivateCopies &privateCopies()
{
    static PrivateCopies copies;
    return copies;
}

} // namespace platform::embed
