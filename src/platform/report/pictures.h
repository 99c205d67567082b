#pragma once
// Pictures for report pages, decoded straight at the size they print at and
// kept for reuse, so a picture that several pages, a preview and a print show
// is read from disk and scaled once. The counting pass never asks for one:
// a picture's frame is fixed by the layout, so pages break without it.

#include "platform/report/layout.h"

#include <QFuture>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::report {

// The file a stored picture path names: either separator, found without
// regard to letter case. Empty when it is not an existing regular file: a
// path taken from data is only ever opened as a picture.
QString resolvePicturePath(const QString &stored);

class PictureCache {
public:
    // `budgetBytes` bounds the pixels kept; the pictures used longest ago go first.
    explicit PictureCache(int64_t budgetBytes = int64_t(192) << 20);

    // The picture for a frame of `frame` device pixels: scaled to fit inside
    // it keeping its shape (Fit), to fill it (Stretch), or at its own size
    // (Clip). A null image when the path names no readable picture.
    QImage get(const QString &path, const QSize &frame, Scaling scaling);

    struct Request {
        QString path;
        QSize frame;
        Scaling scaling = Scaling::Fit;
    };
    // Reads the pictures of `requests` that are not kept yet, several at a time
    // on worker threads (decoding a large JPEG is mostly entropy decoding that
    // no scaling avoids), so the following get() calls find them. The threads
    // only read picture files; everything else stays on the calling thread.
    void prefetch(const std::vector<Request> &requests);

    // The same, started and left to run: the caller goes on laying out and
    // painting other pages, and collect() waits for these and keeps them.
    // A batch that is dropped without collect() waits for its threads.
    class Batch;
    std::shared_ptr<Batch> prefetchAsync(const std::vector<Request> &requests);
    void collect(Batch &batch);

    // Why `path` cannot be printed ("does not exist", "is a folder", "is not a
    // picture"), or empty when it can. Reads only the file's header, once.
    QString problem(const QString &path);

    // How many pictures were decoded; for tests and the benchmark.
    int decodes() const { return decodes_; }
    int64_t bytes() const { return bytes_; }

private:
    struct Job {
        QString file, key;
        QSize frame;
        Scaling scaling = Scaling::Fit;
    };
    std::vector<Job> jobsFor(const std::vector<Request> &requests);
    void keepDecoded(const std::vector<Job> &jobs, const QList<QImage> &images);

    struct Entry {
        QImage image;
        int64_t bytes = 0;
        uint64_t used = 0;
    };
    static QImage load(const QString &file, const QSize &frame, Scaling scaling);
    const QString &resolve(const QString &path);
    static QString keyOf(const QString &file, const QSize &frame, Scaling scaling);
    void keep(const QString &key, QImage image);
    void trim();

    int64_t budget_;
    int64_t bytes_ = 0;
    uint64_t clock_ = 0;
    int decodes_ = 0;
    std::unordered_map<QString, Entry> entries_;
    std::unordered_map<QString, QString> resolved_; // stored path -> file, or empty
    std::unordered_map<QString, QString> problems_; // stored path -> why it cannot be printed
};

class PictureCache::Batch {
public:
    ~Batch() { future.waitForFinished(); }

private:
    friend class PictureCache;
    std::vector<Job> jobs;
    QFuture<QImage> future;
};

} // namespace platform::report
