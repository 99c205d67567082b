#pragma once
// File-system services the table engine and the tools need beyond Qt:
// case-blind path lookup, renames that tests can make fail, durable writes,
// and byte-range locks that other processes see.

#include <QString>

#include <functional>

namespace platform::os {

// Windows matches file and folder names without regard to case, and stored
// data names the same folder "SAMPLE", "Sample" or "sample". Returns the
// existing path whose components match `path` case-blind (exact matches win),
// or `path` unchanged when nothing matches. Accepts '/' and '\\'.
QString resolveCaseInsensitive(const QString &path);
bool existsCaseInsensitive(const QString &path);

// Atomic replace of `to` by `from` (same folder). Returns false and leaves
// both files alone on failure. Tests install a hook to make a rename fail.
bool renameFile(const QString &from, const QString &to);
using RenameHook = std::function<bool(const QString &from, const QString &to)>;
// The hook is asked before each rename; returning false makes that rename fail.
void setRenameHook(RenameHook hook);

// A second name for a file's contents, so a rewrite can be rolled back:
// a hard link where the file system has them, else a copy.
bool linkOrCopy(const QString &from, const QString &to);

// Copies a file so that `to` is either the old file or the whole new one: the
// copy goes to a temporary name beside `to` and is renamed over it.
bool copyFileReplacing(const QString &from, const QString &to);

// A file its owner marked read-only (no write right for the owner), or one
// this user may not write. The mark is honoured even where the user's rights
// would let a write through, as the Windows read-only attribute is.
bool isReadOnlyFile(const QString &path);

bool syncFile(int fd);
// Starts writing what the file holds to the disk and returns without waiting,
// so that a large file written in pieces is mostly on the disk by the time
// syncFile asks for it. A hint only: where the system has no such call it
// does nothing.
void startWriteback(int fd);
void syncDirectoryOf(const QString &path);

// Byte-range locks on an open file description (not per process), so two
// opens in one process exclude each other as two programs would.
enum class LockKind { Read, Write };
bool tryLock(int fd, long long start, long long length, LockKind kind);
void unlock(int fd, long long start, long long length);

} // namespace platform::os
