#pragma once
// The pictures the report benchmarks print: distinct files the size and kind
// a camera writes (JPEG, 8 to 16 megapixels, 1 to 4 MB each), so a run reads
// and decodes what an appraisal's pictures make it read and decode, not a
// few small files the page cache always holds.
//
// Making thousands of them takes a minute or more, so they are kept between
// runs in TAVRELL_BENCH_PHOTOS, or else in ~/.cache/tavrell-bench/photos-1
// (the number changes with the way they are made); a file that is missing is
// made again. They take about 7.5 GB for 3,000 pictures.

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <numeric>
#include <vector>

namespace reportbench {

inline QString photoFolder()
{
    const QString chosen = qEnvironmentVariable("TAVRELL_BENCH_PHOTOS");
    return chosen.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache/tavrell-bench/photos-1") : chosen;
}

// Photograph `seed`: smooth gradients under sensor noise, which JPEG cannot
// squeeze much, at one of three camera sizes, written at the quality that
// keeps it between 1 and 4 MB.
inline void writePhoto(const QString &path, int seed)
{
    static const QSize sizes[] = {{3264, 2448}, {4000, 3000}, {4608, 3456}};
    const QSize size = sizes[seed % 3];
    QImage img(size, QImage::Format_RGB32);
    QRandomGenerator rng(quint32(seed + 1));
    const int amplitude = 6 + (seed * 5) % 13;
    const int stripe = 14 + seed % 9;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(rng.generate() % quint32(amplitude));
            line[x] = qRgb((x * 255 / size.width() + n + seed * 7) & 255, (y * 255 / size.height() + n) & 255,
                           ((x + y) / stripe + n + seed * 13) & 255);
        }
    }
    constexpr qint64 kMin = 1 << 20, kMax = 4 << 20;
    QByteArray bytes;
    for (int quality : {88, 80, 70, 95}) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "JPG", quality);
        if (bytes.size() >= kMin && bytes.size() <= kMax)
            break;
    }
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(bytes);
        out.commit();
    }
}

// The first `count` photographs, made where they are missing.
inline std::vector<QString> photos(int count)
{
    const QDir folder(photoFolder());
    folder.mkpath(QStringLiteral("."));
    std::vector<QString> files(static_cast<size_t>(count));
    std::vector<int> missing;
    for (int i = 0; i < count; ++i) {
        files[size_t(i)] = folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QChar('0')));
        if (!QFileInfo(files[size_t(i)]).isFile())
            missing.push_back(i);
    }
    if (!missing.empty()) {
        std::fprintf(stderr, "making %zu photographs in %s\n", missing.size(), qPrintable(folder.path()));
        QtConcurrent::blockingMap(missing, [&](int i) { writePhoto(files[size_t(i)], i); });
    }
    return files;
}

inline qint64 totalBytes(const std::vector<QString> &files)
{
    return std::accumulate(files.begin(), files.end(), qint64(0),
                           [](qint64 sum, const QString &f) { return sum + QFileInfo(f).size(); });
}

} // namespace reportbench
