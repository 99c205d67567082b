#include "platform/zip/zip.h"

#include "platform/os/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <sys/stat.h>
#include <zip.h>

namespace platform::zip {

namespace {

std::string text(const QString &s)
{
    return QDir::toNativeSeparators(s).toStdString();
}

std::string codeText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string out = zip_error_strerror(&error);
    zip_error_fini(&error);
    return out;
}

// Closes an archive that is still open when a failure leaves its scope.
struct Archive {
    zip_t *za = nullptr;
    ~Archive()
    {
        if (za)
            zip_discard(za);
    }
    std::string error() const { return zip_strerror(za); }
};

// The parts of an entry name, split at either separator; empty when the name
// may not be unpacked.
QStringList safeParts(const QString &name, QString &why)
{
    if (name.isEmpty()) {
        why = "an entry without a name";
        return {};
    }
    if (name.startsWith('/') || name.startsWith('\\')) {
        why = "the absolute path " + name;
        return {};
    }
    if (name.size() >= 2 && name[1] == ':' && name[0].isLetter()) {
        why = "the drive letter in " + name;
        return {};
    }
    QStringList parts;
    for (const QString &part : QString(name).replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        if (part == "..") {
            why = "the parent folder in " + name;
            return {};
        }
        if (part == "." )
            continue;
        if (part.contains(':') || part.contains(QChar(0))) {
            why = "the name " + name;
            return {};
        }
        parts << part;
    }
    if (parts.isEmpty())
        why = "the name " + name;
    return parts;
}

QString compressionName(zip_int32_t method)
{
    switch (method) {
    case ZIP_CM_SHRINK:
        return "Shrink";
    case ZIP_CM_REDUCE_1:
    case ZIP_CM_REDUCE_2:
    case ZIP_CM_REDUCE_3:
    case ZIP_CM_REDUCE_4:
        return "Reduce";
    case ZIP_CM_IMPLODE:
        return "Implode";
    case ZIP_CM_DEFLATE64:
        return "Deflate64";
    case ZIP_CM_PKWARE_IMPLODE:
        return "PKWARE Implode";
    case ZIP_CM_BZIP2:
        return "BZip2";
    case ZIP_CM_LZMA:
        return "LZMA";
    case ZIP_CM_LZMA2:
        return "LZMA2";
    case 93:
        return "Zstandard";
    case ZIP_CM_XZ:
        return "XZ";
    case ZIP_CM_JPEG:
        return "JPEG";
    case ZIP_CM_WAVPACK:
        return "WavPack";
    case ZIP_CM_PPMD:
        return "PPMd";
    default:
        return "method " + QString::number(method);
    }
}

bool isLink(zip_t *za, zip_uint64_t i)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

} // namespace

std::vector<Entry> folderEntries(const QString &folder)
{
    std::vector<Entry> out;
    const QDir root(folder);
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (!it.fileInfo().isSymLink())
            files << it.filePath();
    }
    files.sort();
    for (const QString &f : files)
        out.push_back({f, root.relativeFilePath(f), {}});
    return out;
}

bool storedUncompressed(const QString &name)
{
    static const QSet<QString> pictures = {"jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff", "webp", "heic"};
    return pictures.contains(QFileInfo(name).suffix().toLower());
}

void write(const QString &path, const std::vector<Entry> &entries, const QStringList &folders)
{
    const QString part = path + ".part";
    QFile::remove(part);
    int code = 0;
    Archive archive;
    archive.za = zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive.za)
        throw ZipError("Cannot make " + text(part) + ": " + codeText(code));
    auto fail = [&](const std::string &what) {
        const std::string why = what + ": " + archive.error();
        zip_discard(archive.za);
        archive.za = nullptr;
        QFile::remove(part);
        throw ZipError(why);
    };
    for (const QString &folder : folders)
        if (zip_dir_add(archive.za, folder.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
            fail("Cannot add the folder " + folder.toStdString());
    for (const Entry &e : entries) {
        zip_source_t *source = zip_source_file(archive.za, QFile::encodeName(e.source).constData(), 0, -1);
        if (!source)
            fail("Cannot read " + text(e.source));
        const zip_int64_t at = zip_file_add(archive.za, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (at < 0) {
            zip_source_free(source);
            fail("Cannot add " + e.name.toStdString());
        }
        const zip_uint64_t index = zip_uint64_t(at);
        if (zip_set_file_compression(archive.za, index, storedUncompressed(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0)
            != 0)
            fail("Cannot set the compression of " + e.name.toStdString());
        if (!e.comment.isEmpty()) {
            const QByteArray comment = e.comment.toUtf8();
            if (zip_file_set_comment(archive.za, index, comment.constData(), zip_uint16_t(comment.size()),
                                     ZIP_FL_ENC_UTF_8)
                != 0)
                fail("Cannot keep the comment of " + e.name.toStdString());
        }
    }
    // The files are read now; a failure here is the disk's or a source's.
    if (zip_close(archive.za) != 0)
        fail("Cannot write " + text(part));
    archive.za = nullptr;
    if (!platform::os::renameFile(part, path)) {
        QFile::remove(part);
        throw ZipError("Cannot name the zip file " + text(path));
    }
    platform::os::syncDirectoryOf(path);
}

std::vector<Unpacked> unpack(const QString &path, const QString &folder, const Limits &limits)
{
    int code = 0;
    Archive archive;
    archive.za = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive.za)
        throw ZipError("Cannot open " + text(path) + ": " + codeText(code));
    const zip_int64_t count = zip_get_num_entries(archive.za, 0);
    if (count < 0 || count > limits.maxEntries)
        throw RefusedEntry("The zip file " + text(path) + " holds too many entries");

    // Every name and size is checked before anything is written.
    struct Planned {
        zip_uint64_t index;
        QString name;
        QStringList parts;
        bool folder;
        zip_uint64_t size;
    };
    std::vector<Planned> plan;
    QSet<QString> seen;
    int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw ZipError("Cannot read entry " + std::to_string(i) + " of " + text(path) + ": " + archive.error());
        const QString name = QString::fromUtf8(st.name);
        QString why;
        const QStringList parts = safeParts(name, why);
        if (parts.isEmpty())
            throw RefusedEntry("The zip file holds " + why.toStdString());
        if (isLink(archive.za, zip_uint64_t(i)))
            throw RefusedEntry("The zip file holds the link " + name.toStdString());
        // Said before anything is written, not found half-way as a damaged entry.
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
            const QString method = compressionName(st.comp_method);
            throw UnreadableCompression("The entry " + name.toStdString() + " of " + text(path) + " is packed with "
                                            + method.toStdString() + " compression, which cannot be unpacked here",
                                        method);
        }
        const bool isFolder = name.endsWith('/') || name.endsWith('\\');
        const QString key = parts.join('/').toLower();
        if (!isFolder && seen.contains(key))
            throw RefusedEntry("The zip file holds two entries named " + name.toStdString()
                               + " without regard to letter case");
        seen.insert(key);
        const zip_uint64_t size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        total += int64_t(size);
        if (total > limits.maxTotalBytes)
            throw RefusedEntry("The zip file " + text(path) + " unpacks to more than can be kept");
        plan.push_back({zip_uint64_t(i), name, parts, isFolder, size});
    }
    // A file and a folder of the same name cannot both be made.
    QSet<QString> files;
    for (const Planned &p : plan)
        if (!p.folder)
            files.insert(p.parts.join('/').toLower());
    for (const Planned &p : plan)
        for (int n = 1; n < p.parts.size(); ++n)
            if (files.contains(QStringList(p.parts.mid(0, n)).join('/').toLower()))
                throw RefusedEntry("The zip file holds " + p.parts.mid(0, n).join('/').toStdString()
                                   + " as a file and a folder");

    if (!QDir().mkpath(folder))
        throw ZipError("Cannot make the folder " + text(folder));
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && total > disk.bytesAvailable())
        throw ZipError("Not enough free space to unpack " + text(path) + " into " + text(folder));

    std::vector<Unpacked> out;
    const QDir root(folder);
    for (const Planned &p : plan) {
        const QString target = root.filePath(p.parts.join('/'));
        zip_uint32_t length = 0;
        const char *comment = zip_file_get_comment(archive.za, p.index, &length, ZIP_FL_ENC_GUESS);
        Unpacked u{p.name, target, comment ? QString::fromUtf8(comment, int(length)) : QString(), p.folder};
        if (p.folder) {
            if (!QDir().mkpath(target))
                throw ZipError("Cannot make the folder " + text(target));
            out.push_back(u);
            continue;
        }
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw ZipError("Cannot make the folder " + text(QFileInfo(target).absolutePath()));
        zip_file_t *in = zip_fopen_index(archive.za, p.index, 0);
        if (!in)
            throw ZipError("Cannot read " + p.name.toStdString() + ": " + archive.error());
        QFile outFile(target);
        if (!outFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            zip_fclose(in);
            throw ZipError("Cannot write " + text(target));
        }
        char buffer[1 << 16];
        zip_uint64_t written = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
            if (n < 0) {
                const std::string why = zip_error_strerror(zip_file_get_error(in));
                zip_fclose(in);
                throw ZipError("Cannot read " + p.name.toStdString() + ": " + why);
            }
            if (n == 0)
                break;
            written += zip_uint64_t(n);
            if (written > p.size || outFile.write(buffer, n) != n) {
                zip_fclose(in);
                throw ZipError("Cannot unpack " + p.name.toStdString());
            }
        }
        const int closed = zip_fclose(in);
        if (closed != 0)
            throw ZipError("Cannot read " + p.name.toStdString() + ": " + codeText(closed));
        if (written != p.size)
            throw ZipError("The entry " + p.name.toStdString() + " is not whole");
        out.push_back(u);
    }
    return out;
}

} // namespace platform::zip
