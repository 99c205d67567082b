#pragma once
// A zip's bytes changed as another zip program would have written them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace ziptest {

// Marks every entry of the zip file `path` as packed with `method` (9
// Deflate64, 14 LZMA, ...), in its local header and in the central directory
// alike, as 7-Zip writes an archive set to that compression. The packed
// bytes stay as they were: a reader that takes the mark at its word never
// gets as far as them.
inline void markCompression(const QString &path, quint16 method)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    QByteArray zip = f.readAll();
    auto u16 = [&](qsizetype at) { return quint16(uchar(zip[at]) | uchar(zip[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    auto put16 = [&](qsizetype at, quint16 v) {
        zip[at] = char(v & 0xff);
        zip[at + 1] = char(v >> 8);
    };
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    ASSERT_GE(end, 0) << "no end of central directory";
    qsizetype at = u32(end + 16);
    for (int i = 0, n = u16(end + 10); i < n; ++i) {
        ASSERT_EQ(zip.mid(at, 4), QByteArray("PK\x01\x02", 4)) << "central directory entry " << i;
        put16(at + 10, method);
        const qsizetype local = u32(at + 42);
        ASSERT_EQ(zip.mid(local, 4), QByteArray("PK\x03\x04", 4)) << "local header " << i;
        put16(local + 8, method);
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    f.seek(0);
    ASSERT_EQ(f.write(zip), zip.size());
}

} // namespace ziptest
