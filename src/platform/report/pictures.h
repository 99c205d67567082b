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
    // Starts reading and scaling the picture of `request` on a worker thread
    // (decoding a large JPEG is mostly entropy decoding that no scaling
    // avoids), unless it is kept or on its way already; get() takes it,
    // waiting for it if it must. The threads only read picture files;
    // everything else stays on the calling thread.
    void request(const Request &request);
    // Forgets a requested picture that no get() will take (its page was not
    // painted); the worker finishes it and its pixels are dropped.
    void release(const Request &request);
    // The pixels of the pictures requested and not taken yet, at most.
    int64_t pendingBytes() const { return pendingBytes_; }

    // Every picture decoded so far, once each, when `record` is set; for the
    // benchmark, which decodes the same pictures again as its floor.
    void recordRequests(bool record) { record_ = record; }
    const std::vector<Request> &recorded() const { return recorded_; }

    // Why `path` cannot be printed ("does not exist", "is a folder", "is not a
    // picture"), or empty when it can. Reads only the file's header, once.
    QString problem(const QString &path);

    // How many pictures were decoded; for tests and the benchmark.
    int decodes() const { return decodes_; }
    int64_t bytes() const { return bytes_; }

private:
    struct Entry {
        QImage image;
        int64_t bytes = 0;
        uint64_t used = 0;
    };
    struct Pending {
        QFuture<QImage> image;
        int64_t bytes = 0;
    };
    static QImage load(const QString &file, const QSize &frame, Scaling scaling);
    const QString &resolve(const QString &path);
    void taken(const QString &key, const QString &path, const QSize &frame, Scaling scaling, const QImage &image);
    static QString keyOf(const QString &file, const QSize &frame, Scaling scaling);
    void keep(const QString &key, QImage image);
    void trim();

    int64_t budget_;
    int64_t bytes_ = 0;
    uint64_t clock_ = 0;
    int decodes_ = 0;
    std::unordered_map<QString, Entry> entries_;
    std::unordered_map<QString, Pending> pending_;
    int64_t pendingBytes_ = 0;
    bool record_ = false;
    std::vector<Request> recorded_;
    std::unordered_map<QString, QString> resolved_; // stored path -> file, or empty
    std::unordered_map<QString, QString> problems_; // stored path -> why it cannot be printed
};

} // namespace platform::report
