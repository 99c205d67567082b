#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace platform::os {

namespace {
std::mutex hookMutex;
RenameHook renameHook;

QString normalised(const QString &path)
{
    QString p = path;
    p.replace('\\', '/');
    return p;
}
} // namespace

QString resolveCaseInsensitive(const QString &path)
{
    QString p = normalised(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith('/');
    const QStringList parts = p.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString candidate = current.isEmpty() ? part : (current.endsWith('/') ? current + part : current + '/' + part);
        if (!QFileInfo::exists(candidate) && part != "." && part != "..") {
            QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            bool found = false;
            for (const QString &e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = current.isEmpty() ? e : (current.endsWith('/') ? current + e : current + '/' + e);
                    found = true;
                    break;
                }
            }
            if (!found)
                return p;
        }
        current = candidate;
    }
    if (p.endsWith('/') && !current.endsWith('/'))
        current += '/';
    return current;
}

bool existsCaseInsensitive(const QString &path)
{
    return QFileInfo::exists(resolveCaseInsensitive(path));
}

void setRenameHook(RenameHook hook)
{
    std::lock_guard<std::mutex> g(hookMutex);
    renameHook = std::move(hook);
}

bool renameFile(const QString &from, const QString &to)
{
    {
        std::lock_guard<std::mutex> g(hookMutex);
        if (renameHook && !renameHook(from, to))
            return false;
    }
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool isReadOnlyFile(const QString &path)
{
    const QFileInfo info(path);
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
}

bool linkOrCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

bool copyFileReplacing(const QString &from, const QString &to)
{
    const QString temp = to + ".copying~";
    QFile::remove(temp);
    QFile in(from);
    QFile out(temp);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buf[1 << 16];
    for (;;) {
        qint64 n = in.read(buf, sizeof buf);
        if (n < 0 || (n > 0 && out.write(buf, n) != n)) {
            out.close();
            QFile::remove(temp);
            return false;
        }
        if (n == 0)
            break;
    }
    out.flush();
    syncFile(out.handle());
    out.close();
    if (!renameFile(temp, to)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool syncFile(int fd)
{
    return ::fsync(fd) == 0;
}

void startWriteback(int fd)
{
#ifdef Q_OS_LINUX
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

void syncDirectoryOf(const QString &path)
{
    const QString dir = QFileInfo(path).absolutePath();
    int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool tryLock(int fd, long long start, long long length, LockKind kind)
{
    struct flock fl {};
    fl.l_type = kind == LockKind::Write ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

void unlock(int fd, long long start, long long length)
{
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    fl.l_pid = 0;
    ::fcntl(fd, F_OFD_SETLK, &fl);
}

} // namespace platform::os
