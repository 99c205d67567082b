#pragma once
// Zip files over libzip: a set of files written under entry names, and a zip
// unpacked into a folder. A zip is written as "<name>.part" and renamed to
// its name only once libzip has closed it whole, so a failed write leaves no
// zip and no part file. Unpacking trusts nothing in the archive: see DESIGN.md.

#include "common/errors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace platform::zip {

// A failure of libzip or of the files around it; the text is libzip's where
// libzip gave one.
class ZipError : public common::Error {
public:
    explicit ZipError(const std::string &message) : common::Error(message) {}
};

// The archive is not one this program unpacks (a hostile or damaged entry);
// nothing outside the target folder was written.
class RefusedEntry : public ZipError {
public:
    using ZipError::ZipError;
};

// An entry is packed with a compression libzip cannot unpack (7-Zip's
// Deflate64 or LZMA, for one); found before anything is written.
class UnreadableCompression : public ZipError {
public:
    UnreadableCompression(const std::string &message, QString method) : ZipError(message), method_(std::move(method)) {}
    // The compression's usual name ("Deflate64", "LZMA"), or "method N".
    const QString &method() const { return method_; }

private:
    QString method_;
};

struct Entry {
    QString source;  // the file on disk
    QString name;    // the entry's name, '/' between folders
    QString comment; // kept with the entry (the restores read a picture's first path from it)
};

// Every file of `folder`'s tree as entries named by their paths below it,
// the folder's own files at the top. Links are not followed.
std::vector<Entry> folderEntries(const QString &folder);

// Pictures are stored as they are (they do not compress); everything else deflated.
bool storedUncompressed(const QString &name);

// Writes the zip `path` from `entries` and the folder entries `folders`
// ("NAME/"). Throws ZipError with libzip's text; nothing is left behind.
void write(const QString &path, const std::vector<Entry> &entries, const QStringList &folders = {});

struct Unpacked {
    QString name;    // the entry's name as stored
    QString path;    // where it was written
    QString comment;
    bool folder = false;
};

struct Limits {
    int64_t maxEntries = 1'000'000;
    int64_t maxTotalBytes = int64_t(1) << 42; // 4 TB: the free space decides long before
};

// Unpacks `path` into `folder`. Refuses (RefusedEntry) absolute names, drive
// letters, ".." parts by '/' or '\', links, and two names that differ only in
// letter case, and (UnreadableCompression) an entry whose compression cannot
// be unpacked; checks that the folder's disk has room for every entry first;
// a damaged archive or a bad checksum is a ZipError. On any failure what was
// written stays inside `folder` for the caller to remove.
std::vector<Unpacked> unpack(const QString &path, const QString &folder, const Limits &limits = {});

} // namespace platform::zip
