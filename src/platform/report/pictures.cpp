#include "platform/report/pictures.h"

#include "platform/os/files.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <vector>

namespace platform::report {

QString resolvePicturePath(const QString &stored)
{
    QString path = stored.trimmed();
    if (path.isEmpty())
        return {};
    path.replace('\\', '/');
    QFileInfo info(path);
    if (!info.exists())
        info = QFileInfo(platform::os::resolveCaseInsensitive(path));
    if (!info.isFile() || !info.isReadable())
        return {};
    return info.absoluteFilePath();
}

PictureCache::PictureCache(int64_t budgetBytes) : budget_(budgetBytes) {}

QString PictureCache::problem(const QString &path)
{
    auto found = problems_.find(path);
    if (found != problems_.end())
        return found->second;
    QString why;
    const QString file = resolve(path);
    if (file.isEmpty()) {
        QString p = path.trimmed();
        p.replace('\\', '/');
        QFileInfo info(p);
        if (!info.exists())
            info = QFileInfo(platform::os::resolveCaseInsensitive(p));
        why = info.isDir() ? QStringLiteral("is a folder")
              : info.exists() ? QStringLiteral("cannot be read")
                              : QStringLiteral("does not exist");
    } else {
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        if (!reader.canRead() || reader.size().isEmpty())
            why = QStringLiteral("is not a picture");
    }
    problems_.emplace(path, why);
    return why;
}

const QString &PictureCache::resolve(const QString &path)
{
    // Keyed by the file found, so one picture stored under two spellings is read once.
    auto found = resolved_.find(path);
    if (found == resolved_.end())
        found = resolved_.emplace(path, resolvePicturePath(path)).first;
    return found->second;
}

QString PictureCache::keyOf(const QString &file, const QSize &frame, Scaling scaling)
{
    return QStringLiteral("%1|%2x%3|%4").arg(file).arg(frame.width()).arg(frame.height()).arg(int(scaling));
}

void PictureCache::keep(const QString &key, QImage image)
{
    Entry e;
    e.bytes = image.sizeInBytes();
    e.image = std::move(image);
    e.used = ++clock_;
    bytes_ += e.bytes;
    entries_.emplace(key, std::move(e));
    trim();
}

QImage PictureCache::get(const QString &path, const QSize &frame, Scaling scaling)
{
    if (path.isEmpty() || frame.isEmpty())
        return {};
    const QString file = resolve(path);
    if (file.isEmpty())
        return {};
    const QString key = keyOf(file, frame, scaling);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.used = ++clock_;
        return it->second.image;
    }
    QImage image;
    if (auto on = pending_.find(key); on != pending_.end()) {
        // A decode that has not started yet is run here rather than waited for.
        image = on->second.image.result();
        pendingBytes_ -= on->second.bytes;
        pending_.erase(on);
    } else {
        image = load(file, frame, scaling);
    }
    taken(key, path, frame, scaling, image);
    return image;
}

void PictureCache::taken(const QString &key, const QString &path, const QSize &frame, Scaling scaling, const QImage &image)
{
    if (!image.isNull()) {
        ++decodes_;
        if (record_)
            recorded_.push_back({path, frame, scaling});
    }
    keep(key, image); // a file that is no picture is not tried again
}

void PictureCache::request(const Request &r)
{
    if (r.path.isEmpty() || r.frame.isEmpty())
        return;
    const QString file = resolve(r.path);
    if (file.isEmpty())
        return;
    QString key = keyOf(file, r.frame, r.scaling);
    if (entries_.count(key) || pending_.count(key))
        return;
    Pending p;
    // What it holds once scaled; a picture kept at its own size is reckoned at its frame.
    p.bytes = int64_t(r.frame.width()) * r.frame.height() * 4;
    p.image = QtConcurrent::run([file, frame = r.frame, scaling = r.scaling] { return load(file, frame, scaling); });
    pendingBytes_ += p.bytes;
    pending_.emplace(std::move(key), std::move(p));
}

void PictureCache::release(const Request &r)
{
    const QString file = r.path.isEmpty() ? QString() : resolve(r.path);
    if (file.isEmpty())
        return;
    auto on = pending_.find(keyOf(file, r.frame, r.scaling));
    if (on == pending_.end())
        return;
    pendingBytes_ -= on->second.bytes;
    pending_.erase(on);
}

QImage PictureCache::load(const QString &file, const QSize &frame, Scaling scaling)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty())
        return {};
    QSize target = size;
    if (scaling == Scaling::Stretch)
        target = frame;
    else if (scaling == Scaling::Fit)
        target = size.scaled(frame, Qt::KeepAspectRatio);
    target = target.expandedTo(QSize(1, 1));
    // A picture is never blown up past its own pixels; the painter scales it up.
    if (target.width() < size.width() || target.height() < size.height())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != target && scaling != Scaling::Clip && (image.width() > target.width() || image.height() > target.height()))
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel() || image.format() == QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

void PictureCache::trim()
{
    if (bytes_ <= budget_)
        return;
    std::vector<std::pair<uint64_t, QString>> order;
    order.reserve(entries_.size());
    for (const auto &[key, e] : entries_)
        order.emplace_back(e.used, key);
    std::sort(order.begin(), order.end());
    for (const auto &[used, key] : order) {
        if (bytes_ <= budget_ * 3 / 4)
            break;
        auto it = entries_.find(key);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
}

} // namespace platform::report
