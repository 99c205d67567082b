#pragma once
// What the parts of the table engine (table_*.cpp) share: the lock offsets,
// byte order, whole reads and writes, and the small encodings of the file
// format. Not for use outside the engine.

#include "platform/dbf/structure.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <sys/types.h>

namespace platform::dbf::detail {

// Lock regions lie far past any real file offset (see DESIGN.md).
constexpr long long kLockBase = 1LL << 40;
constexpr long long kOpenLock = kLockBase;
constexpr long long kHeaderLock = kLockBase + 1;
constexpr long long kRecordLockBase = kLockBase + 16;
constexpr long long kMemoLock = kLockBase;

constexpr int kBacklinkSize = 263;
constexpr size_t kReadAhead = 256 * 1024;

std::string fileOf(const QString &p);

inline uint16_t le16(const unsigned char *p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint32_t be32(const unsigned char *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void putLe16(char *p, uint16_t v)
{
    p[0] = char(v);
    p[1] = char(v >> 8);
}
inline void putLe32(char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (8 * i));
}
inline void putBe32(char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char(v >> (8 * (3 - i)));
}

// The whole of `n` bytes, or false.
bool preadAll(int fd, void *buf, size_t n, off_t off);
bool pwriteAll(int fd, const void *buf, size_t n, off_t off);
off_t fileSize(int fd);
int openFd(const QString &path, bool writable);
std::string upperAscii(std::string s);

// Header and memo locks are held for a few microseconds: waits for one from a
// few microseconds up to a few milliseconds at a time, two seconds in all,
// never forever.
bool lockBriefly(int fd, long long at);
inline bool lockHeaderRegion(int fd) { return lockBriefly(fd, kHeaderLock); }

// The memo file that belongs to a table, matched case-blind like the table.
// The memo file beside a table: `ext` ("fpt" or "dbt") in the letter case of
// the table's own extension, or the file of that name in any case.
QString memoPathFor(const QString &dbf, const char *ext = "fpt");
// A new memo file with no memos in it.
void createMemoFile(const QString &path, uint16_t blockSize);
// Writes an empty table at `dbf` (and its memo file at `fpt` when it has memo
// columns). The files are new: nothing existing is overwritten in place.
void writeEmptyTable(const QString &dbf, const QString &fpt, const Structure &st, uint8_t codePage, uint16_t blockSize);
// The hidden folder a rewrite of `dbf` works in.
QString rebuildFolderFor(const QString &dbf);

// Order-preserving bytes for a number: bigger numbers give bigger strings.
std::string numericKey(double d);
// The header's year byte for a year of the calendar.
int lastUpdateYear(int year);
// The last-update date of header bytes 1..3.
void stampToday(char *p);

// A read-only view of a table file's first page, where the file system keeps
// such a view current with every other program's writes (a local disk):
// looking for their changes then costs no system call. On a network folder,
// or anything not known to be local, there is none (map() gives nullptr) and
// the header is read.
class HeaderView {
public:
    static std::unique_ptr<HeaderView> map(int fd);
    ~HeaderView();
    HeaderView(const HeaderView &) = delete;
    HeaderView &operator=(const HeaderView &) = delete;
    // The row count and generation; false when the page is gone (the file
    // was cut to nothing by another program), so the caller reads instead.
    bool read(uint32_t &count, uint32_t &gen) const;

private:
    explicit HeaderView(const void *page) : page_(static_cast<const unsigned char *>(page)) {}
    const unsigned char *page_;
};

// A writable view of the first page of a file this program has to itself (a
// table or memo file opened exclusively) on a local disk. A store into it
// changes the file's page in the page cache, as a write of the same bytes
// would, without a system call, so an append's header update costs a copy of
// its bytes. The page cache holds it whatever becomes of the program after.
class HeaderPage {
public:
    // nullptr where the file system is not known to be local.
    static std::unique_ptr<HeaderPage> map(int fd);
    ~HeaderPage();
    HeaderPage(const HeaderPage &) = delete;
    HeaderPage &operator=(const HeaderPage &) = delete;
    size_t size() const { return size_; }
    // Stores bytes [from, to) of `image` (the file's first bytes as they are
    // to be) at their places, the four at `last` (a multiple of 4 inside the
    // range) after all the others in one store: a program that ends halfway
    // leaves those four as they were. False, with nothing stored, when the
    // range does not lie in the page or the page is gone.
    bool store(const char *image, size_t from, size_t to, size_t last);

private:
    HeaderPage(void *page, size_t size) : page_(static_cast<unsigned char *>(page)), size_(size) {}
    unsigned char *page_;
    size_t size_;
};

// A bit of the _NullFlags column.
inline bool bitSet(const char *row, const Structure &st, int bit)
{
    if (bit < 0 || st.nullFlagsOffset() < 0)
        return false;
    return (static_cast<unsigned char>(row[st.nullFlagsOffset() + bit / 8]) >> (bit % 8)) & 1;
}
inline void setBit(std::string &row, const Structure &st, int bit, bool on)
{
    if (bit < 0 || st.nullFlagsOffset() < 0)
        return;
    auto &b = reinterpret_cast<unsigned char &>(row[size_t(st.nullFlagsOffset() + bit / 8)]);
    if (on)
        b = static_cast<unsigned char>(b | (1u << (bit % 8)));
    else
        b = static_cast<unsigned char>(b & ~(1u << (bit % 8)));
}

// A memo column's block number: 4 bytes, or the older 10 characters of text.
uint32_t memoBlock(const char *p, int width);
void putMemoBlock(char *p, int width, uint32_t block);

} // namespace platform::dbf::detail
