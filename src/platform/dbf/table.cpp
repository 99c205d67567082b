#include "platform/dbf/table.h"

#include "platform/os/files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dbf {

namespace {

// Lock regions lie far past any real file offset (see DESIGN.md).
constexpr long long kLockBase = 1LL << 40;
constexpr long long kOpenLock = kLockBase;
constexpr long long kHeaderLock = kLockBase + 1;
constexpr long long kRecordLockBase = kLockBase + 16;
constexpr long long kMemoLock = kLockBase;

constexpr int kBacklinkSize = 263;
constexpr size_t kReadAhead = 256 * 1024;

std::string fileOf(const QString &p) { return QDir::toNativeSeparators(p).toStdString(); }

uint16_t le16(const unsigned char *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char *p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint32_t be32(const unsigned char *p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]); }
void putLe16(char *p, uint16_t v) { p[0] = char(v); p[1] = char(v >> 8); }
void putLe32(char *p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * i)); }
void putBe32(char *p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = char(v >> (8 * (3 - i))); }

bool preadAll(int fd, void *buf, size_t n, off_t off)
{
    auto *p = static_cast<char *>(buf);
    while (n > 0) {
        ssize_t r = ::pread(fd, p, n, off);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
        off += r;
    }
    return true;
}

bool pwriteAll(int fd, const void *buf, size_t n, off_t off)
{
    auto *p = static_cast<const char *>(buf);
    while (n > 0) {
        ssize_t r = ::pwrite(fd, p, n, off);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
        off += r;
    }
    return true;
}

off_t fileSize(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

int openFd(const QString &path, bool writable)
{
    return ::open(QFile::encodeName(path).constData(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
}

std::string upperAscii(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Header and memo locks are held for a few microseconds: wait for one from a
// few microseconds up to a few milliseconds at a time, two seconds in all,
// never forever.
bool lockBriefly(int fd, long long at)
{
    using clock = std::chrono::steady_clock;
    const clock::time_point deadline = clock::now() + std::chrono::seconds(2);
    useconds_t pause = 20;
    while (!platform::os::tryLock(fd, at, 1, platform::os::LockKind::Write)) {
        if (clock::now() > deadline)
            return false;
        ::usleep(pause);
        pause = std::min<useconds_t>(pause * 2, 5000);
    }
    return true;
}

bool lockHeaderRegion(int fd)
{
    return lockBriefly(fd, kHeaderLock);
}

// The memo file that belongs to a table, matched case-blind like the table.
QString memoPathFor(const QString &dbf)
{
    QFileInfo fi(dbf);
    QString base = fi.completeBaseName();
    QString ext = fi.suffix();
    QString memoExt = ext == ext.toUpper() && !ext.isEmpty() ? "FPT" : "fpt";
    QString candidate = fi.path() + '/' + base + '.' + memoExt;
    return platform::os::resolveCaseInsensitive(candidate);
}

// Order-preserving bytes for a number: bigger numbers give bigger strings.
std::string numericKey(double d)
{
    uint64_t bits;
    if (d == 0)
        d = 0; // fold -0 into 0
    std::memcpy(&bits, &d, 8);
    bits = (bits & (1ULL << 63)) ? ~bits : bits | (1ULL << 63);
    std::string s(8, '\0');
    for (int i = 0; i < 8; ++i)
        s[size_t(i)] = char(bits >> (8 * (7 - i)));
    return s;
}

// A new memo file with no memos in it.
void createMemoFile(const QString &path, uint16_t blockSize)
{
    std::string h(512, '\0');
    uint32_t first = (512 + blockSize - 1) / blockSize;
    putBe32(h.data(), first);
    h[6] = char(blockSize >> 8);
    h[7] = char(blockSize & 0xFF);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(h.data(), 512) != 512)
        throw MemoError(fileOf(path), "Cannot write the memo file");
    f.flush();
    platform::os::syncFile(f.handle());
}

} // namespace

// ---------------------------------------------------------------------------
// Memo file: 512-byte header (next free block and block size, big-endian),
// then blocks, each memo starting on a block with an 8-byte big-endian header
// (type, length). New values always go to the end, so an old value is intact
// until the row that points to it is rewritten; pack reclaims the rest.
class Table::Memo {
public:
    static constexpr uint32_t kText = 1;
    static constexpr uint32_t kPicture = 0;
    static constexpr uint32_t kObject = 2;

    Memo(const QString &path, int fd, bool lockForAlloc) : path_(path), fd_(fd), shared_(lockForAlloc)
    {
        unsigned char h[8];
        if (fileSize(fd_) < 512 || !preadAll(fd_, h, 8, 0))
            throw MemoError(fileOf(path_), "The memo file is damaged (its header is short)");
        blockSize_ = uint16_t((h[6] << 8) | h[7]);
        nextFree_ = be32(h);
        if (blockSize_ == 0)
            blockSize_ = 1; // very old files say 0 for single-byte blocks
        if (uint64_t(nextFree_) * blockSize_ < 512)
            throw MemoError(fileOf(path_), "The memo file is damaged (bad next free block)");
    }
    ~Memo()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int fd() const { return fd_; }
    uint16_t blockSize() const { return blockSize_; }
    // Another program may have written memos since the window was read.
    void dropReadAhead() const
    {
        winOff_ = -1;
        win_.clear();
    }

    // (type, bytes) of the memo at `block`; block 0 is the empty memo.
    std::pair<uint32_t, QByteArray> read(uint32_t block) const
    {
        if (block == 0)
            return {kText, {}};
        const off_t off = off_t(block) * blockSize_;
        auto inWindow = [&](off_t from, size_t n) {
            return winOff_ >= 0 && from >= winOff_ && from + off_t(n) <= winOff_ + off_t(win_.size());
        };
        if (!inWindow(off, 8)) {
            // A scan reads the memos in the order they were written: read ahead.
            win_.resize(kMemoReadAhead);
            ssize_t got;
            do
                got = ::pread(fd_, win_.data(), win_.size(), off);
            while (got < 0 && errno == EINTR);
            win_.resize(got > 0 ? size_t(got) : 0);
            winOff_ = off;
            if (got < 8)
                throw MemoError(fileOf(path_), "A memo points past the end of the memo file");
        }
        const auto *h = reinterpret_cast<const unsigned char *>(win_.data() + (off - winOff_));
        uint32_t type = be32(h), len = be32(h + 4);
        if (inWindow(off + 8, len))
            return {type, QByteArray(win_.data() + (off + 8 - winOff_), int(len))};
        if (off + 8 + off_t(len) > fileSize(fd_))
            throw MemoError(fileOf(path_), "A memo runs past the end of the memo file");
        QByteArray data(qsizetype(len), Qt::Uninitialized);
        if (len && !preadAll(fd_, data.data(), len, off + 8))
            throw MemoError(fileOf(path_), "Cannot read a memo");
        return {type, data};
    }

    uint32_t write(uint32_t type, const QByteArray &data)
    {
        if (data.isEmpty())
            return 0;
        struct Unlock {
            int fd = -1;
            ~Unlock()
            {
                if (fd >= 0)
                    platform::os::unlock(fd, kMemoLock, 1);
            }
        } unlock;
        if (shared_) {
            // Another program may be allocating; a memo write is short.
            if (!lockBriefly(fd_, kMemoLock))
                throw LockError(fileOf(path_), "The memo file is locked by another user");
            unlock.fd = fd_;
            unsigned char h[4];
            if (!preadAll(fd_, h, 4, 0))
                throw MemoError(fileOf(path_), "Cannot read the memo header");
            nextFree_ = be32(h);
        }
        uint32_t block = nextFree_;
        winOff_ = -1;
        win_.clear();
        std::string buf(8, '\0');
        putBe32(buf.data(), type);
        putBe32(buf.data() + 4, uint32_t(data.size()));
        buf.append(data.constData(), size_t(data.size()));
        const uint64_t blocks = (buf.size() + blockSize_ - 1) / blockSize_;
        if (uint64_t(block) + blocks > UINT32_MAX)
            throw MemoError(fileOf(path_), "The memo file is full (it has no block numbers left)");
        buf.resize(size_t(blocks) * blockSize_, '\0');
        if (!pwriteAll(fd_, buf.data(), buf.size(), off_t(block) * blockSize_))
            throw MemoError(fileOf(path_), "Cannot write a memo (is the disk full?)");
        crashPoint(AppendStep::MemoWritten);
        // The new next free block goes down before any row points at the memo,
        // so the space of a memo a row uses is never handed out again.
        nextFree_ = block + uint32_t(blocks);
        char h[4];
        putBe32(h, nextFree_);
        if (!pwriteAll(fd_, h, 4, 0))
            throw MemoError(fileOf(path_), "Cannot write a memo (is the disk full?)");
        crashPoint(AppendStep::MemoCounted);
        return block;
    }

private:
    QString path_;
    int fd_ = -1;
    bool shared_ = false;
    uint16_t blockSize_ = 64;
    uint32_t nextFree_ = 8;
    static constexpr size_t kMemoReadAhead = 64 * 1024;
    mutable std::string win_;
    mutable off_t winOff_ = -1;
};

namespace {
Table::AppendHook &appendHook()
{
    static Table::AppendHook hook;
    return hook;
}
} // namespace

void Table::setAppendHook(AppendHook hook)
{
    appendHook() = std::move(hook);
}

void Table::crashPoint(AppendStep step)
{
    if (appendHook())
        appendHook()(step);
}

// ---------------------------------------------------------------------------
// Tag navigation

uint32_t Tag::first() const { return order_.empty() ? 0 : *order_.begin(); }
uint32_t Tag::last() const { return order_.empty() ? 0 : *order_.rbegin(); }

uint32_t Tag::next(uint32_t recno) const
{
    auto it = order_.find(recno);
    if (it == order_.end())
        return 0;
    ++it;
    return it == order_.end() ? 0 : *it;
}

uint32_t Tag::prev(uint32_t recno) const
{
    auto it = order_.find(recno);
    if (it == order_.end() || it == order_.begin())
        return 0;
    --it;
    return *it;
}

uint32_t Tag::lowerBound(const std::string &key) const
{
    auto it = order_.lower_bound(key);
    return it == order_.end() ? 0 : *it;
}

// ---------------------------------------------------------------------------
// Opening and closing

Table::~Table()
{
    try {
        close();
    } catch (...) {
    }
}

std::shared_ptr<Table> Table::open(const QString &path, OpenMode mode, const std::vector<TagDef> &tags)
{
    std::shared_ptr<Table> t(new Table());
    t->openFiles(path, mode);
    t->tagDefs_ = tags;
    t->buildTags(false);
    return t;
}

void Table::openFiles(const QString &rawPath, OpenMode mode)
{
    path_ = platform::os::resolveCaseInsensitive(rawPath);
    mode_ = mode;
    auto kind = mode == OpenMode::Exclusive ? platform::os::LockKind::Write : platform::os::LockKind::Read;
    const QString rebuild = QFileInfo(path_).path() + "/." + QFileInfo(path_).fileName() + ".rebuild";
    for (int attempt = 0;; ++attempt) {
        fd_ = openFd(path_, mode != OpenMode::ReadOnly);
        if (fd_ < 0) {
            int err = errno;
            if (err == ENOENT)
                throw LookupError(fileOf(path_), "The table does not exist");
            throw common::TableError(fileOf(path_), std::string("Cannot open the table (") + std::strerror(err) + ")");
        }
        if (!platform::os::tryLock(fd_, kOpenLock, 1, kind)) {
            ::close(fd_);
            fd_ = -1;
            throw LockError(fileOf(path_), mode == OpenMode::Exclusive
                                               ? "The table is in use by another user and cannot be opened exclusively"
                                               : "The table is opened exclusively by another user");
        }
        // A rewrite that never finished is put right by whoever has the table to
        // itself; while someone else has it open, the folder may be their rewrite
        // in progress, so it is left alone.
        if (attempt == 0 && mode != OpenMode::ReadOnly && QFileInfo::exists(rebuild)
            && (kind == platform::os::LockKind::Write
                || platform::os::tryLock(fd_, kOpenLock, 1, platform::os::LockKind::Write))) {
            ::close(fd_);
            fd_ = -1;
            recoverPendingRewrite();
            continue;
        }
        break;
    }
    try {
        readHeader();
        checkFileSize();
        if (st_.hasMemo()) {
            memoPath_ = memoPathFor(path_);
            int mfd = openFd(memoPath_, mode != OpenMode::ReadOnly);
            if (mfd < 0)
                throw MemoError(fileOf(memoPath_), "The table's memo file is missing");
            memo_ = std::make_unique<Memo>(memoPath_, mfd, mode == OpenMode::Shared);
        }
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        memo_.reset();
        throw;
    }
}

void Table::close()
{
    if (fd_ < 0)
        return;
    unlockAll();
    memo_.reset();
    ::close(fd_);
    fd_ = -1;
    tags_.clear();
    cache_.clear();
    cacheRows_ = 0;
    if (temporary_) {
        QFile::remove(path_);
        if (!memoPath_.isEmpty())
            QFile::remove(memoPath_);
        QDir().rmdir(QFileInfo(path_).path());
    }
}

QString Table::name() const
{
    return QFileInfo(path_).completeBaseName().toLower();
}

int Table::fieldIndex(const std::string &name) const
{
    int i = st_.indexOf(name);
    if (i < 0)
        throw LookupError(fileOf(path_), "The table has no column " + name);
    return i;
}

// ---------------------------------------------------------------------------
// Header

namespace {
// The width a type needs, for the types whose width is fixed; 0 for the others.
int fixedWidth(char type)
{
    switch (type) {
    case Type::Date:
    case Type::DateTime:
    case Type::Currency:
    case Type::Double:
        return 8;
    case Type::Integer:
        return 4;
    case Type::Logical:
        return 1;
    default:
        return 0;
    }
}
} // namespace

// Every value of the header is checked before it is used, in 64-bit
// arithmetic that cannot wrap: a damaged table must give a HeaderError that
// names the file and the column, never a read outside the row or a value
// read wrongly.
void Table::readHeader()
{
    const std::string file = fileOf(path_);
    const off_t size = fileSize(fd_);
    unsigned char h[32];
    if (size < 33 || !preadAll(fd_, h, 32, 0))
        throw HeaderError(file, "The table's header is damaged (the file is too short)");
    head_.assign(reinterpret_cast<const char *>(h), 32);
    countersChecked_ = false;
    version_ = h[0];
    static const uint8_t known[] = {0x02, 0x03, 0x04, 0x05, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};
    if (std::find(std::begin(known), std::end(known), version_) == std::end(known))
        throw HeaderError(file, "The file is not an xBase table (unknown type byte)");
    count_ = le32(h + 4);
    headerLength_ = le16(h + 8);
    const uint16_t recordLength = le16(h + 10);
    gen_ = le32(h + 16);
    tableFlags_ = h[28];
    cp_ = CodePage(h[29]);
    if (headerLength_ < 33)
        throw HeaderError(file, "The table's header is damaged (its length, " + std::to_string(headerLength_)
                                    + ", is too short for a column list)");
    if (off_t(headerLength_) > size)
        throw HeaderError(file, "The table's header is damaged (its length, " + std::to_string(headerLength_)
                                    + ", runs past the end of the file)");
    if (recordLength < 1)
        throw HeaderError(file, "The table's header is damaged (the record length is 0)");

    std::string fields(size_t(headerLength_ - 32), '\0');
    if (!preadAll(fd_, fields.data(), fields.size(), 32))
        throw HeaderError(file, "The table's header is damaged");
    const bool foxpro = version_ == 0x30 || version_ == 0x31 || version_ == 0x32;
    std::vector<FieldDef> defs;
    slots_.clear();
    nullSlot_ = -1;
    int nullOffset = -1, nullLength = 0;
    size_t pos = 0;
    uint64_t offset = 1; // where the next column starts when the file does not say
    bool terminated = false;
    while (pos < fields.size()) {
        if (fields[pos] == 0x0D) {
            terminated = true;
            break;
        }
        if (pos + 32 > fields.size())
            break;
        const auto *d = reinterpret_cast<const unsigned char *>(fields.data() + pos);
        FieldDef f;
        f.name = std::string(reinterpret_cast<const char *>(d), strnlen(reinterpret_cast<const char *>(d), 11));
        f.type = char(d[11]);
        const std::string column = f.type == Type::NullFlags ? std::string("_NullFlags") : f.name;
        auto damaged = [&](const std::string &why) {
            throw HeaderError(file, "The table's header is damaged (column " + column + ": " + why + ")", column);
        };
        if (f.name.empty())
            throw HeaderError(file, "The table's header is damaged (column " + std::to_string(pos / 32 + 1)
                                        + " has no name)", std::to_string(pos / 32 + 1));
        const uint32_t disp = le32(d + 12);
        uint64_t width = d[16];
        f.decimals = d[17];
        const uint8_t flags = d[18];
        if (f.type == Type::Character && d[17] && !foxpro) {
            // Clipper and others keep long character widths in the decimals byte.
            width = d[16] + 256u * d[17];
            f.decimals = 0;
        }
        // Files other than Visual FoxPro's leave the displacement zero.
        const uint64_t at = foxpro && disp ? uint64_t(disp) : offset;
        if (at + width > recordLength)
            damaged("it lies outside the record (offset " + std::to_string(at) + ", width " + std::to_string(width)
                    + ", record length " + std::to_string(recordLength) + ")");
        f.offset = int(at);
        f.width = int(width);
        offset = at + width;
        if (const int need = fixedWidth(f.type); need && f.width != need)
            damaged(std::string("type ") + f.type + " is " + std::to_string(need) + " bytes wide, not "
                    + std::to_string(f.width));
        switch (f.type) {
        case Type::Memo:
        case Type::General:
        case Type::Blob:
            if (f.width != 4 && f.width != 10)
                damaged("a memo pointer is 4 or 10 bytes wide, not " + std::to_string(f.width));
            break;
        case Type::Character:
        case Type::Varchar:
        case Type::Varbinary:
        case Type::NullFlags:
            if (f.width < 1)
                damaged("the width is 0");
            break;
        case Type::Numeric:
        case Type::Float:
            if (f.width < 1)
                damaged("the width is 0");
            // A scale past 18 is beyond what the fixed-point amounts hold: reading
            // it would give a wrong amount, not an error.
            if (f.decimals > f.width || f.decimals > 18)
                damaged(std::to_string(f.decimals) + " decimals do not fit a width of " + std::to_string(f.width));
            break;
        default:
            break;
        }
        if (f.type == Type::NullFlags) {
            nullSlot_ = int(pos / 32);
            nullOffset = f.offset;
            nullLength = f.width;
        } else {
            f.nullable = flags & 0x02;
            f.binary = flags & 0x04;
            if ((flags & 0x0C) == 0x0C && f.type == Type::Integer) {
                f.autoincrement = true;
                f.binary = false;
                f.nextValue = le32(d + 19);
                f.step = d[23];
            }
            slots_.push_back(int(pos / 32));
            defs.push_back(f);
        }
        pos += 32;
    }
    if (!terminated)
        throw HeaderError(file, "The table's header is damaged (no end of the column list)");
    if (defs.empty())
        throw HeaderError(file, "The table's header is damaged (it has no columns)");
    // The null and length bits are handed out as Visual FoxPro does (structure.cpp);
    // the offsets are the file's own.
    int bits = 0;
    for (FieldDef &f : defs) {
        f.varBit = (f.type == Type::Varchar || f.type == Type::Varbinary) ? bits++ : -1;
        f.nullBit = f.nullable ? bits++ : -1;
    }
    if (bits > 0 && (nullOffset < 0 || nullLength * 8 < bits))
        throw HeaderError(file, "The table's header is damaged (the null flags column is missing)", "_NullFlags");
    st_ = Structure::fromFile(std::move(defs), nullOffset, nullLength, recordLength);
}

namespace {
// The last-update date of bytes 1..3. Asking for the date costs a look at the
// time zone file, so it is asked at most once a second, not at every write.
void stampToday(char *p)
{
    using clock = std::chrono::steady_clock;
    static thread_local clock::time_point asked;
    static thread_local char stamp[3];
    const clock::time_point now = clock::now();
    if (asked == clock::time_point() || now - asked > std::chrono::seconds(1)) {
        const QDate today = QDate::currentDate();
        stamp[0] = char(today.year() % 100);
        stamp[1] = char(today.month());
        stamp[2] = char(today.day());
        asked = now;
    }
    std::memcpy(p, stamp, 3);
}
} // namespace

std::string Table::headBytes() const
{
    std::string h = head_.size() == 32 ? head_ : std::string(32, '\0');
    h[0] = char(version_);
    stampToday(h.data() + 1);
    putLe32(h.data() + 4, count_);
    putLe16(h.data() + 8, headerLength_);
    putLe16(h.data() + 10, uint16_t(st_.recordLength()));
    putLe32(h.data() + 16, gen_);
    h[28] = char(tableFlags_ & ~0x01); // no structural .cdx: tags live in memory
    h[29] = char(cp_.mark());
    return h;
}

std::string Table::headerBytes() const
{
    std::string h(headerLength_, '\0');
    h.replace(0, 32, headBytes());
    int used = 0;
    for (int i = 0; i < st_.count(); ++i) {
        const FieldDef &f = st_.field(i);
        char *d = h.data() + 32 + 32 * slots_[size_t(i)];
        std::memset(d, 0, 32);
        std::memcpy(d, f.name.data(), std::min<size_t>(10, f.name.size()));
        d[11] = f.type;
        putLe32(d + 12, uint32_t(f.offset));
        d[16] = char(f.type == Type::Character && f.width > 255 ? f.width & 0xFF : f.width);
        d[17] = char(f.type == Type::Character && f.width > 255 ? f.width >> 8 : f.decimals);
        uint8_t flags = 0;
        if (f.nullable)
            flags |= 0x02;
        if (f.binary)
            flags |= 0x04;
        if (f.autoincrement) {
            flags |= 0x0C;
            putLe32(d + 19, f.nextValue);
            d[23] = char(f.step);
        }
        d[18] = char(flags);
        used = std::max(used, slots_[size_t(i)] + 1);
    }
    if (nullSlot_ >= 0) {
        char *d = h.data() + 32 + 32 * nullSlot_;
        std::memset(d, 0, 32);
        std::memcpy(d, "_NullFlags", 10);
        d[11] = Type::NullFlags;
        putLe32(d + 12, uint32_t(st_.nullFlagsOffset()));
        d[16] = char(st_.nullFlagsLength());
        d[18] = 0x05; // system column, binary
        used = std::max(used, nullSlot_ + 1);
    }
    size_t term = size_t(32 + 32 * used);
    if (term < h.size())
        h[term] = 0x0D;
    return h;
}

void Table::writeHeader()
{
    std::string h = headerBytes();
    if (!pwriteAll(fd_, h.data(), h.size(), 0))
        throw common::TableError(fileOf(path_), "Cannot write the table header (is the disk full?)");
}

void Table::checkFileSize()
{
    off_t size = fileSize(fd_);
    off_t need = off_t(headerLength_) + off_t(count_) * st_.recordLength();
    // More bytes than the rows need is normal (the end-of-file mark, or a row
    // whose append was cut off before the header counted it); fewer is damage.
    if (size < need)
        throw RowCountError(fileOf(path_), "The table's row count (" + std::to_string(count_)
                                               + ") does not match the file size; the file is damaged or cut short");
}

uint32_t Table::recordCount()
{
    refresh();
    return count_;
}

void Table::refresh()
{
    if (fd_ < 0 || mode_ == OpenMode::Exclusive)
        return;
    unsigned char h[20];
    if (!preadAll(fd_, h, 20, 0))
        throw HeaderError(fileOf(path_), "Cannot read the table header");
    absorb(le32(h + 4), le32(h + 16));
}

void Table::absorb(uint32_t count, uint32_t gen)
{
    if (gen == gen_ && count == count_)
        return;
    if (gen != gen_) {
        // Another program changed rows: what we read ahead and the keys may be stale.
        dropReadAhead();
        tagsStale_ = !tags_.empty() || !tagDefs_.empty();
    }
    uint32_t old = count_;
    count_ = count;
    gen_ = gen;
    if (!tagsStale_ && count_ > old) {
        for (uint32_t r = old + 1; r <= count_; ++r)
            updateTags(r, nullptr, std::string(rowBytes(r), size_t(st_.recordLength())));
    } else if (count_ < old) {
        tagsStale_ = true; // zapped or packed elsewhere
        dropReadAhead();
    }
}

void Table::dropReadAhead()
{
    cache_.clear();
    cacheRows_ = 0;
    if (memo_)
        memo_->dropReadAhead();
}

void Table::syncHeader()
{
    // One read of the whole header: the count, the generation and every
    // counter as the file has them now. The generation alone cannot tell
    // whether the counters moved, since our own edits move it too.
    std::string head(headerLength_, '\0');
    if (!preadAll(fd_, head.data(), head.size(), 0))
        throw HeaderError(fileOf(path_), "Cannot read the table header");
    const auto *h = reinterpret_cast<const unsigned char *>(head.data());
    for (int i = 0; i < st_.count(); ++i) {
        FieldDef &f = st_.field(i);
        if (f.autoincrement)
            f.nextValue = le32(h + 32 + 32 * slots_[size_t(i)] + 19);
    }
    absorb(le32(h + 4), le32(h + 16));
}

// ---------------------------------------------------------------------------
// Rows

const char *Table::rowBytes(uint32_t recno)
{
    if (recno < 1 || recno > count_)
        throw LookupError(fileOf(path_), "There is no row " + std::to_string(recno));
    const size_t len = size_t(st_.recordLength());
    if (cacheRows_ == 0 || recno < cacheFirst_ || recno >= cacheFirst_ + cacheRows_) {
        // Read far ahead only when the reads go on from the last window (a scan);
        // a seek lands anywhere and wants its one row, not 256 KB around it.
        const bool sequential = cacheRows_ && recno == cacheFirst_ + cacheRows_;
        uint32_t rows = uint32_t(std::max<size_t>(1, (sequential ? kReadAhead : 4096) / len));
        rows = std::min(rows, count_ - recno + 1);
        cache_.resize(rows * len);
        if (!preadAll(fd_, cache_.data(), cache_.size(), off_t(headerLength_) + off_t(recno - 1) * off_t(len))) {
            cacheRows_ = 0;
            throw RowCountError(fileOf(path_), "Cannot read row " + std::to_string(recno) + "; the file is cut short");
        }
        cacheFirst_ = recno;
        cacheRows_ = rows;
    }
    return cache_.data() + size_t(recno - cacheFirst_) * len;
}

void Table::readRow(uint32_t recno, std::string &out)
{
    out.assign(rowBytes(recno), size_t(st_.recordLength()));
}

bool Table::isDeleted(uint32_t recno)
{
    refresh();
    return rowBytes(recno)[0] == '*';
}

namespace {
bool bitSet(const char *row, const Structure &st, int bit)
{
    if (bit < 0 || st.nullFlagsOffset() < 0)
        return false;
    return (static_cast<unsigned char>(row[st.nullFlagsOffset() + bit / 8]) >> (bit % 8)) & 1;
}

void setBit(std::string &row, const Structure &st, int bit, bool on)
{
    if (bit < 0 || st.nullFlagsOffset() < 0)
        return;
    auto &b = reinterpret_cast<unsigned char &>(row[size_t(st.nullFlagsOffset() + bit / 8)]);
    if (on)
        b = static_cast<unsigned char>(b | (1u << (bit % 8)));
    else
        b = static_cast<unsigned char>(b & ~(1u << (bit % 8)));
}

uint32_t memoBlock(const char *p, int width)
{
    if (width == 4)
        return le32(reinterpret_cast<const unsigned char *>(p));
    std::string s(p, size_t(width));
    size_t i = s.find_first_not_of(" \0", 0, 2);
    if (i == std::string::npos)
        return 0;
    return uint32_t(std::strtoul(s.c_str() + i, nullptr, 10));
}

void putMemoBlock(char *p, int width, uint32_t block)
{
    if (width == 4) {
        putLe32(p, block);
        return;
    }
    std::string s = block ? std::to_string(block) : std::string();
    s = std::string(size_t(width) - std::min(s.size(), size_t(width)), ' ') + s;
    std::memcpy(p, s.data(), size_t(width));
}
} // namespace

Value Table::decode(const char *row, const FieldDef &f, bool padded) const
{
    if (f.nullable && bitSet(row, st_, f.nullBit))
        return Value();
    const char *p = row + f.offset;
    auto file = [&] { return fileOf(path_); };
    switch (f.type) {
    case Type::Character: {
        int n = f.width;
        if (!padded)
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                --n;
        if (f.binary)
            return QByteArray(p, n);
        return cp_.decode(p, n);
    }
    case Type::Varchar:
    case Type::Varbinary: {
        int n = f.width;
        if (bitSet(row, st_, f.varBit))
            n = std::min<int>(static_cast<unsigned char>(p[f.width - 1]), f.width);
        if (f.type == Type::Varbinary || f.binary)
            return QByteArray(p, n);
        QString s = cp_.decode(p, n);
        if (padded && s.size() < f.width)
            s += QString(f.width - s.size(), ' ');
        return s;
    }
    case Type::Memo:
    case Type::General:
    case Type::Blob: {
        uint32_t block = memoBlock(p, f.width);
        if (!memo_)
            throw MemoError(file(), "The table's memo file is missing");
        auto [type, data] = memo_->read(block);
        if (f.type == Type::Memo && !f.binary && type != Memo::kPicture)
            return cp_.decode(data.constData(), int(data.size()));
        return data;
    }
    case Type::Logical:
        return *p == 'T' || *p == 't' || *p == 'Y' || *p == 'y';
    case Type::Date:
        return Date::fromDtos(std::string(p, 8));
    case Type::DateTime: {
        const auto *u = reinterpret_cast<const unsigned char *>(p);
        bool blank = std::all_of(p, p + 8, [](char c) { return c == ' ' || c == '\0'; });
        uint32_t jd = le32(u);
        if (blank || jd == 0)
            return DateTime();
        return DateTime(jd, le32(u + 4));
    }
    case Type::Integer: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return int64_t(v);
    }
    case Type::Numeric: {
        Decimal d;
        std::string s(p, size_t(f.width));
        if (!Decimal::parse(s, d)) {
            if (s.find('*') != std::string::npos)
                return Decimal(0, f.decimals); // an overflow other programs wrote
            throw ValueError(file(), "Column " + f.name + " holds a number that cannot be read: " + s);
        }
        try {
            return d.rescaled(f.decimals);
        } catch (const DecimalOverflow &) {
            throw ValueError(file(), "Column " + f.name + " holds a number too large for its decimals: " + s);
        }
    }
    case Type::Float: {
        std::string s(p, size_t(f.width));
        size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos || s.find('*') != std::string::npos)
            return 0.0;
        return std::strtod(s.c_str() + b, nullptr);
    }
    case Type::Currency: {
        int64_t v;
        std::memcpy(&v, p, 8);
        return Decimal::currency(v);
    }
    case Type::Double: {
        double v;
        std::memcpy(&v, p, 8);
        return v;
    }
    default:
        return QByteArray(p, f.width);
    }
}

Value Table::value(uint32_t recno, int field)
{
    refresh();
    if (field < 0 || field >= st_.count())
        throw LookupError(fileOf(path_), "No column " + std::to_string(field));
    return decode(rowBytes(recno), st_.field(field), false);
}

Value Table::expressionValue(uint32_t recno, int field)
{
    return decode(rowBytes(recno), st_.field(field), true);
}

void Table::encode(std::string &row, const FieldDef &f, const Value &v)
{
    try {
        encodeValue(row, f, v);
    } catch (const DecimalOverflow &) {
        throw ValueError(fileOf(path_), "The value " + v.toString().left(40).toStdString() + " does not fit column "
                                            + f.name + " (" + f.type + " " + std::to_string(f.width) + ")");
    }
}

void Table::encodeValue(std::string &row, const FieldDef &f, const Value &v)
{
    auto file = [&] { return fileOf(path_); };
    char *p = row.data() + f.offset;
    auto tooWide = [&](const std::string &what) {
        throw ValueError(file(), "The value " + what + " does not fit column " + f.name + " (" + f.type
                                   + " " + std::to_string(f.width) + ")");
    };
    auto encodeText = [&](const Value &val) {
        if (val.isBytes())
            return val.toBytes().toStdString();
        bool lossy = false;
        std::string s = cp_.encode(val.toString(), &lossy);
        if (lossy)
            throw ValueError(file(), "Column " + f.name + " cannot store a character of this text in the table's code page");
        return s;
    };
    const bool isNull = v.isNull();
    if (f.nullable)
        setBit(row, st_, f.nullBit, isNull);
    switch (f.type) {
    case Type::Character: {
        std::string s = isNull ? std::string() : encodeText(v);
        size_t n = s.size();
        while (n > size_t(f.width) && (s[n - 1] == ' '))
            --n; // trailing blanks are the padding anyway
        if (n > size_t(f.width))
            tooWide("\"" + s.substr(0, 40) + (s.size() > 40 ? "..." : "") + "\"");
        std::memset(p, ' ', size_t(f.width));
        std::memcpy(p, s.data(), n);
        return;
    }
    case Type::Varchar:
    case Type::Varbinary: {
        std::string s = isNull ? std::string() : encodeText(v);
        if (s.size() > size_t(f.width))
            tooWide("\"" + s.substr(0, 40) + "\"");
        std::memset(p, 0, size_t(f.width));
        std::memcpy(p, s.data(), s.size());
        bool shorter = s.size() < size_t(f.width);
        setBit(row, st_, f.varBit, shorter);
        if (shorter)
            p[f.width - 1] = char(s.size());
        return;
    }
    case Type::Memo:
    case Type::General:
    case Type::Blob: {
        if (!memo_)
            throw MemoError(file(), "The table's memo file is missing");
        QByteArray data;
        uint32_t type = Memo::kText;
        if (!isNull) {
            if (v.isBytes() || f.type != Type::Memo || f.binary) {
                data = v.isBytes() ? v.toBytes() : QByteArray::fromStdString(encodeText(v));
                type = f.type == Type::General ? Memo::kObject : (f.type == Type::Blob ? Memo::kPicture : Memo::kText);
            } else {
                data = QByteArray::fromStdString(encodeText(v));
            }
        }
        putMemoBlock(p, f.width, memo_->write(type, data));
        return;
    }
    case Type::Logical:
        *p = (!isNull && v.toBool()) ? 'T' : 'F';
        return;
    case Type::Date: {
        std::string s = isNull ? std::string(8, ' ') : v.toDate().dtos();
        std::memcpy(p, s.data(), 8);
        return;
    }
    case Type::DateTime: {
        DateTime t = isNull ? DateTime() : v.toDateTime();
        putLe32(p, uint32_t(t.julianDay()));
        putLe32(p + 4, uint32_t(t.empty() ? 0 : t.msecs()));
        return;
    }
    case Type::Integer: {
        int64_t i = isNull ? 0 : v.toInt();
        if (i < INT32_MIN || i > INT32_MAX)
            tooWide(std::to_string(i));
        int32_t x = int32_t(i);
        std::memcpy(p, &x, 4);
        return;
    }
    case Type::Numeric:
    case Type::Float: {
        std::string s;
        if (isNull) {
            s.assign(size_t(f.width), ' ');
        } else {
            Decimal d = v.toDecimal();
            if (v.isString() && !v.toString().trimmed().isEmpty()) {
                if (!Decimal::parse(v.toString().toStdString(), d))
                    throw ValueError(file(), "\"" + v.toString().toStdString() + "\" is not a number for column " + f.name);
            }
            s = d.toString(f.decimals);
            if (s.size() > size_t(f.width))
                tooWide(s);
            s = std::string(size_t(f.width) - s.size(), ' ') + s;
        }
        std::memcpy(p, s.data(), size_t(f.width));
        return;
    }
    case Type::Currency: {
        Decimal d = isNull ? Decimal() : v.toDecimal().rescaled(4);
        int64_t u = d.units();
        std::memcpy(p, &u, 8);
        return;
    }
    case Type::Double: {
        double d = isNull ? 0.0 : v.toDouble();
        std::memcpy(p, &d, 8);
        return;
    }
    default:
        throw ValueError(file(), std::string("Column ") + f.name + " has a type this program cannot write");
    }
}

std::string Table::blankRow() const
{
    std::string row(size_t(st_.recordLength()), ' ');
    if (st_.nullFlagsOffset() >= 0)
        std::memset(row.data() + st_.nullFlagsOffset(), 0, size_t(st_.nullFlagsLength()));
    for (const FieldDef &f : st_.fields()) {
        char *p = row.data() + f.offset;
        switch (f.type) {
        case Type::Integer:
        case Type::Currency:
        case Type::Double:
        case Type::DateTime:
        case Type::Varchar:
        case Type::Varbinary:
            std::memset(p, 0, size_t(f.width));
            break;
        case Type::Memo:
        case Type::General:
        case Type::Blob:
            if (f.width == 4)
                std::memset(p, 0, 4);
            break;
        case Type::Logical:
            *p = 'F';
            break;
        default:
            break;
        }
        // An empty V value is "shorter than the width": length byte 0.
        if (f.type == Type::Varchar || f.type == Type::Varbinary)
            setBit(row, st_, f.varBit, true);
    }
    return row;
}

// ---------------------------------------------------------------------------
// Writing rows

void Table::requireWritable() const
{
    if (fd_ < 0)
        throw common::TableError(fileOf(path_), "The table is closed");
    if (mode_ == OpenMode::ReadOnly)
        throw common::TableError(fileOf(path_), "The table is open read-only");
}

void Table::requireExclusive(const char *what) const
{
    requireWritable();
    if (mode_ != OpenMode::Exclusive)
        throw LockError(fileOf(path_), std::string(what) + " needs the table opened exclusively");
}


Table::HeaderLock::HeaderLock(Table &t) : fd_(t.fd_)
{
    if (!lockHeaderRegion(fd_))
        throw LockError(fileOf(t.path_), "The table header is locked by another user");
}

Table::HeaderLock::~HeaderLock()
{
    platform::os::unlock(fd_, kHeaderLock, 1);
}

void Table::beginWrite(uint32_t recno, bool &tookLock)
{
    requireWritable();
    tookLock = false;
    if (mode_ == OpenMode::Shared && !tableLocked_ && !hasRecordLock(recno)) {
        if (!lockRecord(recno))
            throw LockError(fileOf(path_), "Row " + std::to_string(recno) + " is being edited by another user");
        tookLock = true;
    }
}

void Table::endWrite(uint32_t recno, bool tookLock)
{
    if (tookLock)
        unlockRecord(recno);
}

void Table::noteHeaderChanged()
{
    char stamp[3];
    stampToday(stamp);
    if (mode_ == OpenMode::Shared) {
        HeaderLock lock(*this);
        unsigned char h[20];
        if (!preadAll(fd_, h, 20, 0))
            throw common::TableError(fileOf(path_), "Cannot update the table header");
        // Whatever others did since our last look is taken in before our
        // change is counted on top of it.
        absorb(le32(h + 4), le32(h + 16));
        gen_ = gen_ + 1;
        char g[4];
        putLe32(g, gen_);
        if (!pwriteAll(fd_, stamp, 3, 1) || !pwriteAll(fd_, g, 4, 16))
            throw common::TableError(fileOf(path_), "Cannot update the table header");
        return;
    }
    ++gen_;
    char g[4];
    putLe32(g, gen_);
    if (!pwriteAll(fd_, stamp, 3, 1) || !pwriteAll(fd_, g, 4, 16))
        throw common::TableError(fileOf(path_), "Cannot update the table header");
}

void Table::writeRow(uint32_t recno, const std::string &bytes, const std::string *before)
{
    const size_t len = size_t(st_.recordLength());
    if (!pwriteAll(fd_, bytes.data(), len, off_t(headerLength_) + off_t(recno - 1) * off_t(len)))
        throw common::TableError(fileOf(path_), "Cannot write row " + std::to_string(recno) + " (is the disk full?)");
    if (cacheRows_ && recno >= cacheFirst_ && recno < cacheFirst_ + cacheRows_)
        std::memcpy(cache_.data() + size_t(recno - cacheFirst_) * len, bytes.data(), len);
    noteHeaderChanged();
    updateTags(recno, before, bytes);
}

void Table::setValue(uint32_t recno, int field, const Value &v)
{
    setValues(recno, {{field, v}});
}

void Table::setValues(uint32_t recno, const std::vector<std::pair<int, Value>> &values)
{
    bool tookLock = false;
    beginWrite(recno, tookLock);
    try {
        refresh();
        std::string before, row;
        readRow(recno, before);
        row = before;
        for (const auto &[field, v] : values) {
            if (field < 0 || field >= st_.count())
                throw LookupError(fileOf(path_), "No column " + std::to_string(field));
            encode(row, st_.field(field), v);
        }
        checkCandidates(recno, row);
        writeRow(recno, row, &before);
    } catch (...) {
        endWrite(recno, tookLock);
        throw;
    }
    endWrite(recno, tookLock);
}

uint32_t Table::appendBlank()
{
    return append({});
}

uint32_t Table::append(const std::vector<std::pair<std::string, Value>> &values)
{
    requireWritable();
    std::string row = blankRow();
    std::vector<bool> given(size_t(st_.count()), false);
    for (const auto &[name, v] : values) {
        int i = fieldIndex(name);
        encode(row, st_.field(i), v);
        given[size_t(i)] = true;
    }
    return appendRow(std::move(row), given);
}

uint32_t Table::appendRow(std::string row, const std::vector<bool> &given)
{
    const bool shared = mode_ == OpenMode::Shared;
    std::optional<HeaderLock> lock;
    if (shared) {
        lock.emplace(*this);
        syncHeader();
    }
    if (!countersChecked_)
        repairCounters();
    std::vector<int> counters;
    for (int i = 0; i < st_.count(); ++i) {
        FieldDef &f = st_.field(i);
        if (!f.autoincrement)
            continue;
        counters.push_back(i);
        const int64_t step = f.step ? f.step : 1;
        if (given[size_t(i)]) {
            // A number the caller gave keeps the counter above it, so the
            // counter never hands it out again.
            int32_t x;
            std::memcpy(&x, row.data() + f.offset, 4);
            if (int64_t(x) >= int64_t(f.nextValue))
                f.nextValue = uint32_t(std::min<int64_t>(int64_t(x) + step, int64_t(UINT32_MAX)));
            continue;
        }
        if (f.nextValue > uint32_t(INT32_MAX))
            throw ValueError(fileOf(path_), "The counter of column " + f.name + " has run out of numbers");
        int32_t x = int32_t(f.nextValue);
        std::memcpy(row.data() + f.offset, &x, 4);
        f.nextValue = uint32_t(int64_t(f.nextValue) + step);
    }
    const uint32_t recno = count_ + 1;
    // Another user's table lock covers every row number, the next one too:
    // as in xBase, a locked table takes no appends from others.
    if (shared && !tableLocked_) {
        if (!platform::os::tryLock(fd_, kRecordLockBase + recno, 1, platform::os::LockKind::Write))
            throw LockError(fileOf(path_), "The table is locked by another user");
        platform::os::unlock(fd_, kRecordLockBase + recno, 1);
    }
    checkCandidates(recno, row);
    const size_t len = size_t(st_.recordLength());
    std::string out = row;
    out.push_back(0x1A);
    // The row, then the counters, then the count. A crash before the count
    // leaves an uncounted row (ignored, and overwritten by the next append),
    // never a counted one that is missing; and the counters are ahead of
    // every counted row's numbers at every point, so a number is never
    // handed out twice, however the program ends.
    if (!pwriteAll(fd_, out.data(), out.size(), off_t(headerLength_) + off_t(count_) * off_t(len)))
        throw common::TableError(fileOf(path_), "Cannot append a row (is the disk full?)");
    crashPoint(AppendStep::RowWritten);
    for (int i : counters) {
        char c[4];
        putLe32(c, st_.field(i).nextValue);
        if (!pwriteAll(fd_, c, 4, off_t(32 + 32 * slots_[size_t(i)] + 19)))
            throw common::TableError(fileOf(path_), "Cannot update the table header after an append");
    }
    if (!counters.empty())
        crashPoint(AppendStep::CountersWritten);
    ++count_;
    ++gen_;
    const std::string h = headBytes();
    if (!pwriteAll(fd_, h.data(), h.size(), 0))
        throw common::TableError(fileOf(path_), "Cannot update the table header after an append");
    crashPoint(AppendStep::Counted);
    lock.reset();
    updateTags(recno, nullptr, row);
    return recno;
}

void Table::repairCounters()
{
    // A counter that is not above the numbers its rows hold (left so by a
    // program that died between writing the count and the counter, or by
    // rows written with their own numbers) would hand one of them out again.
    countersChecked_ = true;
    for (int i = 0; i < st_.count(); ++i) {
        FieldDef &f = st_.field(i);
        if (!f.autoincrement)
            continue;
        int64_t highest = INT64_MIN;
        for (uint32_t r = 1; r <= count_; ++r) {
            int32_t x;
            std::memcpy(&x, rowBytes(r) + f.offset, 4);
            highest = std::max<int64_t>(highest, x);
        }
        if (count_ && highest >= int64_t(f.nextValue))
            f.nextValue = uint32_t(std::min<int64_t>(highest + (f.step ? f.step : 1), int64_t(UINT32_MAX)));
    }
}

uint32_t Table::appendComputed(const RowFill &fill)
{
    requireWritable();
    const bool shared = mode_ == OpenMode::Shared;
    // append() takes the header lock again through the same open file
    // description, which holds it already, and lets it go when the row is in.
    if (shared && !lockHeaderRegion(fd_))
        throw LockError(fileOf(path_), "The table header is locked by another user");
    try {
        if (shared)
            syncHeader();
        return append(fill(*this));
    } catch (...) {
        if (shared)
            platform::os::unlock(fd_, kHeaderLock, 1);
        throw;
    }
}

void Table::deleteRow(uint32_t recno)
{
    bool tookLock = false;
    beginWrite(recno, tookLock);
    try {
        refresh();
        std::string before, row;
        readRow(recno, before);
        row = before;
        row[0] = '*';
        writeRow(recno, row, &before);
    } catch (...) {
        endWrite(recno, tookLock);
        throw;
    }
    endWrite(recno, tookLock);
}

void Table::recall(uint32_t recno)
{
    bool tookLock = false;
    beginWrite(recno, tookLock);
    try {
        refresh();
        std::string before, row;
        readRow(recno, before);
        row = before;
        row[0] = ' ';
        checkCandidates(recno, row);
        writeRow(recno, row, &before);
    } catch (...) {
        endWrite(recno, tookLock);
        throw;
    }
    endWrite(recno, tookLock);
}

// ---------------------------------------------------------------------------
// Tags

namespace {
class RowContext : public ExprContext {
public:
    RowContext(const std::function<Value(int)> &col, uint32_t recno, bool deleted)
        : col_(col), recno_(recno), deleted_(deleted) {}
    Value column(int index) const override { return col_(index); }
    int64_t recno() const override { return recno_; }
    bool deleted() const override { return deleted_; }

private:
    const std::function<Value(int)> &col_;
    uint32_t recno_;
    bool deleted_;
};
} // namespace

std::string Table::computeKey(const Tag &tag, const char *row, uint32_t recno) const
{
    std::function<Value(int)> col = [&](int i) { return decode(row, st_.field(i), true); };
    RowContext ctx(col, recno, row[0] == '*');
    return encodeKey(tag, tag.expr_.evaluate(ctx));
}

std::string Table::encodeKey(const Tag &tag, const Value &v) const
{
    if (v.isNull())
        return std::string();
    switch (tag.keyType_) {
    case 'N':
        return numericKey(v.toDouble());
    case 'D':
        return numericKey(double(v.toDate().julianDay()));
    case 'T': {
        DateTime t = v.toDateTime();
        return numericKey(double(t.julianDay()) * 86400000.0 + double(t.msecs()));
    }
    case 'L':
        return v.toBool() ? "T" : "F";
    default:
        return cp_.encode(v.toString());
    }
}

void Table::buildTags(bool fill)
{
    tags_.clear();
    tagsStale_ = false;
    const std::string file = fileOf(path_);
    const std::string blank = blankRow();
    for (const TagDef &def : tagDefs_) {
        if (def.name.empty() || def.name.size() > 10)
            throw common::TableError(file, "Tag name \"" + def.name + "\" must have 1 to 10 characters");
        for (const auto &t : tags_)
            if (upperAscii(t->def_.name) == upperAscii(def.name))
                throw common::TableError(file, "Tag " + def.name + " is defined twice");
        std::unique_ptr<Tag> tag(new Tag(def, Expression::compile(def.expression, &st_)));
        // The key's kind follows from what the expression gives on a blank row;
        // evaluating it here also proves the expression before any row needs it.
        {
            std::function<Value(int)> col = [&](int i) { return decode(blank.data(), st_.field(i), true); };
            RowContext ctx(col, 0, false);
            Value probe = tag->expr_.evaluate(ctx);
            tag->keyType_ = probe.isNumber() || probe.isDouble() ? 'N'
                          : probe.isDate()                      ? 'D'
                          : probe.isDateTime()                  ? 'T'
                          : probe.isBool()                      ? 'L'
                                                                : 'C';
        }
        tags_.push_back(std::move(tag));
    }
    if (fill)
        for (auto &t : tags_)
            fillTag(*t);
}

void Table::fillTag(Tag &t)
{
    t.keys_.assign(count_, std::string());
    for (uint32_t r = 1; r <= count_; ++r)
        t.keys_[r - 1] = computeKey(t, rowBytes(r), r);
    std::vector<uint32_t> order(count_);
    for (uint32_t i = 0; i < count_; ++i)
        order[i] = i + 1;
    const auto &keys = t.keys_;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a - 1] < keys[b - 1]; });
    t.order_.clear();
    for (uint32_t r : order)
        t.order_.insert(t.order_.end(), r);
    t.built_ = true;
}

void Table::ensureTags()
{
    if (!tagsStale_)
        return;
    // Another program changed rows: every key may be stale, so each tag is
    // filled again when it is next used.
    for (auto &t : tags_) {
        t->built_ = false;
        t->keys_.clear();
        t->order_.clear();
    }
    tagsStale_ = false;
}

void Table::checkCandidates(uint32_t recno, const std::string &newRow)
{
    if (newRow[0] == '*')
        return;
    ensureTags();
    for (auto &t : tags_) {
        if (!t->def_.candidate)
            continue;
        if (!t->built_)
            fillTag(*t);
        std::string key = computeKey(*t, newRow.data(), recno);
        for (auto it = t->order_.lower_bound(key); it != t->order_.end(); ++it) {
            uint32_t r = *it;
            if (t->keys_[r - 1] != key)
                break;
            if (r != recno && !isDeleted(r))
                throw ValueError(fileOf(path_), "The value is already used in another row (unique tag " + t->def_.name + ")");
        }
    }
}

void Table::updateTags(uint32_t recno, const std::string *before, const std::string &after)
{
    if (tagsStale_)
        return;
    for (auto &t : tags_) {
        if (!t->built_)
            continue; // filled from the file when first used
        std::string key = computeKey(*t, after.data(), recno);
        if (t->keys_.size() < recno) {
            t->keys_.resize(recno);
        } else if (before || t->order_.count(recno)) {
            if (t->keys_[recno - 1] == key && t->order_.count(recno))
                continue;
            t->order_.erase(recno);
        }
        t->keys_[recno - 1] = std::move(key);
        t->order_.insert(recno);
    }
}

void Table::setTags(const std::vector<TagDef> &tags)
{
    refresh();
    tagDefs_ = tags;
    buildTags(true);
}

std::vector<TagDef> Table::tagDefs() const
{
    return tagDefs_;
}

Tag *Table::tag(const std::string &name)
{
    refresh();
    ensureTags();
    for (auto &t : tags_)
        if (upperAscii(t->def_.name) == upperAscii(name)) {
            if (!t->built_)
                fillTag(*t);
            return t.get();
        }
    return nullptr;
}

Tag &Table::requireTag(const std::string &name)
{
    Tag *t = tag(name);
    if (!t)
        throw LookupError(fileOf(path_), "The table has no tag " + name);
    return *t;
}

// ---------------------------------------------------------------------------
// Locks

bool Table::lockRecord(uint32_t recno)
{
    requireWritable();
    if (recordLocks_.count(recno))
        return true;
    if (mode_ == OpenMode::Shared && !tableLocked_
        && !platform::os::tryLock(fd_, kRecordLockBase + recno, 1, platform::os::LockKind::Write))
        return false;
    recordLocks_.insert(recno);
    return true;
}

void Table::unlockRecord(uint32_t recno)
{
    if (!recordLocks_.erase(recno) || fd_ < 0)
        return;
    if (mode_ == OpenMode::Shared && !tableLocked_)
        platform::os::unlock(fd_, kRecordLockBase + recno, 1);
}

bool Table::lockTable()
{
    requireWritable();
    if (tableLocked_)
        return true;
    if (mode_ == OpenMode::Shared) {
        // Our own row locks would not block us, but they are folded into the table lock.
        if (!platform::os::tryLock(fd_, kRecordLockBase, 1LL << 33, platform::os::LockKind::Write))
            return false;
    }
    tableLocked_ = true;
    return true;
}

void Table::unlockTable()
{
    if (!tableLocked_ || fd_ < 0)
        return;
    tableLocked_ = false;
    if (mode_ == OpenMode::Shared) {
        platform::os::unlock(fd_, kRecordLockBase, 1LL << 33);
        for (uint32_t r : recordLocks_)
            platform::os::tryLock(fd_, kRecordLockBase + r, 1, platform::os::LockKind::Write);
    }
}

void Table::unlockAll()
{
    unlockTable();
    for (uint32_t r : std::set<uint32_t>(recordLocks_))
        unlockRecord(r);
}

// ---------------------------------------------------------------------------
// Creating tables and rewriting them through new files

namespace {

// Writes an empty table at `dbf` (and its memo file at `fpt` when it has memo
// columns). The files are new: nothing existing is overwritten in place.
void writeEmptyTable(const QString &dbf, const QString &fpt, const Structure &st, uint8_t codePage, uint16_t blockSize)
{
    const int n = st.count() + (st.nullFlagsOffset() >= 0 ? 1 : 0);
    const size_t headerLength = size_t(32 + 32 * n + 1 + kBacklinkSize);
    std::string h(headerLength, '\0');
    h[0] = char(st.versionByte());
    QDate today = QDate::currentDate();
    h[1] = char(today.year() % 100);
    h[2] = char(today.month());
    h[3] = char(today.day());
    putLe16(h.data() + 8, uint16_t(headerLength));
    putLe16(h.data() + 10, uint16_t(st.recordLength()));
    h[28] = char(st.hasMemo() ? 0x02 : 0x00);
    h[29] = char(codePage);
    int slot = 0;
    for (const FieldDef &f : st.fields()) {
        char *d = h.data() + 32 + 32 * slot++;
        std::memcpy(d, f.name.data(), std::min<size_t>(10, f.name.size()));
        d[11] = f.type;
        putLe32(d + 12, uint32_t(f.offset));
        d[16] = char(f.width);
        d[17] = char(f.decimals);
        uint8_t flags = (f.nullable ? 0x02 : 0) | (f.binary ? 0x04 : 0);
        if (f.autoincrement) {
            flags |= 0x0C;
            putLe32(d + 19, f.nextValue);
            d[23] = char(f.step ? f.step : 1);
        }
        d[18] = char(flags);
    }
    if (st.nullFlagsOffset() >= 0) {
        char *d = h.data() + 32 + 32 * slot++;
        std::memcpy(d, "_NullFlags", 10);
        d[11] = Type::NullFlags;
        putLe32(d + 12, uint32_t(st.nullFlagsOffset()));
        d[16] = char(st.nullFlagsLength());
        d[18] = 0x05;
    }
    h[size_t(32 + 32 * slot)] = 0x0D;
    h.push_back(0x1A);
    QFile f(dbf);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(h.data(), qint64(h.size())) != qint64(h.size()))
        throw common::TableError(fileOf(dbf), "Cannot create the table");
    f.flush();
    platform::os::syncFile(f.handle());
    if (st.hasMemo())
        createMemoFile(fpt, blockSize);
}

} // namespace

namespace {
QString rebuildFolderFor(const QString &dbf)
{
    QFileInfo fi(dbf);
    return fi.path() + "/." + fi.fileName() + ".rebuild";
}

bool plainRename(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Puts the old files back after a rewrite that did not finish. The rollback
// file lists what the rewrite was about to replace.
void rollBack(const QString &folder, const QString &dbf, const QString &fpt, bool memoWasNew)
{
    if (QFileInfo::exists(folder + "/old.dbf"))
        plainRename(folder + "/old.dbf", dbf);
    if (QFileInfo::exists(folder + "/old.fpt"))
        plainRename(folder + "/old.fpt", fpt);
    else if (memoWasNew)
        QFile::remove(fpt);
}
} // namespace

void Table::recoverPendingRewrite()
{
    const QString folder = rebuildFolderFor(path_);
    if (!QFileInfo::exists(folder))
        return;
    QFile marker(folder + "/rollback");
    if (marker.open(QIODevice::ReadOnly)) {
        // Not committed: whatever was renamed already goes back.
        const QStringList lines = QString::fromUtf8(marker.readAll()).split('\n', Qt::SkipEmptyParts);
        marker.close();
        QString fpt = lines.value(0);
        bool memoWasNew = lines.value(1) == "new-memo";
        rollBack(folder, path_, fpt, memoWasNew);
    }
    QDir(folder).removeRecursively();
    platform::os::syncDirectoryOf(path_);
}

void Table::rewrite(const std::vector<FieldDef> &fields, const RowProducer &fill)
{
    requireExclusive("Rewriting a table");
    const std::string file = fileOf(path_);
    const QString folder = rebuildFolderFor(path_);
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw common::TableError(file, "Cannot make a working folder beside the table");
    const QString dbfName = QFileInfo(path_).fileName();
    const QString memoFinal = memoPath_.isEmpty()
                                  ? QFileInfo(path_).path() + '/' + QFileInfo(path_).completeBaseName()
                                        + (QFileInfo(path_).suffix() == QFileInfo(path_).suffix().toUpper() ? ".FPT" : ".fpt")
                                  : memoPath_;
    std::shared_ptr<Table> fresh;
    int newFd = -1;
    try {
        Structure st(fields, file);
        const QString newDbf = folder + '/' + dbfName;
        const QString newFpt = folder + '/' + QFileInfo(memoFinal).fileName();
        writeEmptyTable(newDbf, newFpt, st, cp_.mark(), memo_ ? memo_->blockSize() : 64);
        fresh = Table::open(newDbf, OpenMode::Exclusive);
        // Every tag must still make sense over the new columns before any row is moved.
        fresh->tagDefs_ = tagDefs_;
        fresh->buildTags(false);
        fresh->tagDefs_.clear();
        fresh->tags_.clear();
        fill(*fresh);
        fresh->writeHeader(); // row count and the counters the rows carried
        ::fsync(fresh->fd_);
        if (fresh->memo_)
            ::fsync(fresh->memo_->fd());
        const bool newHasMemo = bool(fresh->memo_);
        fresh->close();

        // Hold the new file before it takes the table's name, so nobody opens it in between.
        newFd = openFd(newDbf, true);
        if (newFd < 0 || !platform::os::tryLock(newFd, kOpenLock, 1, platform::os::LockKind::Write))
            throw common::TableError(file, "Cannot reopen the rewritten table");

        if (!platform::os::linkOrCopy(path_, folder + "/old.dbf")
            || (memo_ && !platform::os::linkOrCopy(memoPath_, folder + "/old.fpt")))
            throw common::TableError(file, "Cannot keep a copy of the table while it is rewritten");
        {
            QFile marker(folder + "/rollback");
            QByteArray text = memoFinal.toUtf8() + '\n' + (memo_ ? "old-memo" : "new-memo") + '\n';
            if (!marker.open(QIODevice::WriteOnly) || marker.write(text) != text.size())
                throw common::TableError(file, "Cannot write the rewrite marker");
            marker.flush();
            platform::os::syncFile(marker.handle());
        }
        platform::os::syncDirectoryOf(folder + "/rollback");

        bool ok = true;
        if (newHasMemo)
            ok = platform::os::renameFile(newFpt, memoFinal);
        else if (memo_)
            ok = QFile::remove(memoPath_);
        if (ok)
            ok = platform::os::renameFile(newDbf, path_);
        if (!ok) {
            rollBack(folder, path_, memoFinal, !memo_);
            throw common::TableError(file, "Cannot replace the table with its rewritten copy; the table is unchanged");
        }
        platform::os::syncDirectoryOf(path_);
        QFile::remove(folder + "/rollback"); // the commit point
        platform::os::syncDirectoryOf(folder + "/rollback");
    } catch (...) {
        if (newFd >= 0)
            ::close(newFd);
        if (fresh)
            fresh->close();
        QDir(folder).removeRecursively();
        throw;
    }
    QDir(folder).removeRecursively();

    // Carry on with the new files: same name, same mode, tags rebuilt.
    unlockAll();
    memo_.reset();
    ::close(fd_);
    fd_ = newFd;
    cache_.clear();
    cacheRows_ = 0;
    memoPath_.clear();
    readHeader();
    checkFileSize();
    if (st_.hasMemo()) {
        memoPath_ = memoPathFor(path_);
        int mfd = openFd(memoPath_, true);
        if (mfd < 0)
            throw MemoError(fileOf(memoPath_), "The table's memo file is missing");
        memo_ = std::make_unique<Memo>(memoPath_, mfd, false);
    }
    buildTags(false);
}

uint32_t Table::appendRaw(const std::string &row)
{
    const size_t len = size_t(st_.recordLength());
    std::string out = row;
    out.push_back(0x1A);
    if (!pwriteAll(fd_, out.data(), out.size(), off_t(headerLength_) + off_t(count_) * off_t(len)))
        throw common::TableError(fileOf(path_), "Cannot append a row (is the disk full?)");
    ++count_;
    unsigned char c[4];
    putLe32(reinterpret_cast<char *>(c), count_);
    if (!pwriteAll(fd_, c, 4, 4))
        throw common::TableError(fileOf(path_), "Cannot update the table header after an append");
    return count_;
}

std::string Table::convertRow(Table &target, uint32_t recno, bool truncate, const std::string &renamedFrom,
                              const std::string &renamedTo)
{
    const char *src = rowBytes(recno);
    std::string row = target.blankRow();
    row[0] = src[0];
    for (int i = 0; i < target.st_.count(); ++i) {
        FieldDef &tf = target.st_.field(i);
        std::string sourceName = tf.name;
        if (!renamedTo.empty() && upperAscii(tf.name) == upperAscii(renamedTo))
            sourceName = renamedFrom;
        int si = st_.indexOf(sourceName);
        if (si < 0)
            continue;
        const FieldDef &sf = st_.field(si);
        Value v = decode(src, sf, false);
        if (tf.autoincrement || (sf.type == Type::Integer && tf.type == Type::Integer)) {
            int64_t x = v.isNull() ? 0 : v.toInt();
            if (tf.autoincrement && x >= int64_t(tf.nextValue))
                tf.nextValue = uint32_t(x + (tf.step ? tf.step : 1));
        }
        if (v.isNull() && !tf.nullable)
            v = Value();
        if (truncate && (tf.type == Type::Character || tf.type == Type::Varchar) && v.isString()
            && v.toString().size() > tf.width)
            v = v.toString().left(tf.width);
        if (isMemoType(sf.type) && isMemoType(tf.type) && tf.type == sf.type && sf.width == 4 && tf.width == 4) {
            // Same kind of memo: copy the block as it is, type and bytes.
            auto [type, data] = memo_->read(memoBlock(src + sf.offset, sf.width));
            putLe32(row.data() + tf.offset, target.memo_->write(type, data));
            if (tf.nullable)
                setBit(row, target.st_, tf.nullBit, sf.nullable && bitSet(src, st_, sf.nullBit));
            continue;
        }
        target.encode(row, tf, v);
    }
    return row;
}

bool Table::needsPack()
{
    refresh();
    for (uint32_t r = 1; r <= count_; ++r)
        if (rowBytes(r)[0] == '*')
            return true;
    if (!memo_)
        return false;
    // Memo space no row points to is what an edit left behind. The memo file
    // is read in order, a block of it at a time, only where memos start: a
    // file of gigabytes costs the same memory as a small one, and no pread
    // is spent per memo.
    const off_t size = fileSize(memo_->fd());
    unsigned char head[4];
    if (size < 512 || !preadAll(memo_->fd(), head, 4, 0))
        return true;
    const uint64_t bs = memo_->blockSize();
    const uint64_t first = (512 + bs - 1) / bs;
    const uint64_t nextFree = be32(head);
    std::vector<uint32_t> starts;
    for (uint32_t r = 1; r <= count_; ++r) {
        const char *row = rowBytes(r);
        for (const FieldDef &f : st_.fields())
            if (isMemoType(f.type))
                if (uint32_t block = memoBlock(row + f.offset, f.width))
                    starts.push_back(block);
    }
    std::sort(starts.begin(), starts.end());
    constexpr size_t kWindow = 1 << 20;
    std::string window;
    off_t windowAt = -1;
    uint64_t used = 0;
    for (uint32_t block : starts) {
        const off_t off = off_t(uint64_t(block) * bs);
        if (off + 8 > size)
            return true;
        if (windowAt < 0 || off < windowAt || off + 8 > windowAt + off_t(window.size())) {
            window.resize(size_t(std::min<off_t>(off_t(kWindow), size - off)));
            if (!preadAll(memo_->fd(), window.data(), window.size(), off))
                return true;
            windowAt = off;
        }
        const uint64_t len = be32(reinterpret_cast<const unsigned char *>(window.data() + (off - windowAt) + 4));
        used += (8 + len + bs - 1) / bs;
    }
    return used != nextFree - first;
}

void Table::pack()
{
    requireExclusive("Packing");
    // Nothing deleted and no memo space to win back: the rewrite would give the same files.
    if (!needsPack())
        return;
    const uint32_t n = count_;
    const bool hasMemo = st_.hasMemo();
    rewrite(st_.fields(), [&](Table &target) {
        const size_t len = size_t(st_.recordLength());
        for (uint32_t r = 1; r <= n; ++r) {
            const char *src = rowBytes(r);
            if (src[0] == '*')
                continue;
            std::string row(src, len);
            if (hasMemo) {
                for (const FieldDef &f : st_.fields()) {
                    if (!isMemoType(f.type))
                        continue;
                    auto [type, data] = memo_->read(memoBlock(src + f.offset, f.width));
                    putMemoBlock(row.data() + f.offset, f.width, target.memo_->write(type, data));
                }
            }
            target.appendRaw(row);
        }
    });
}

void Table::zap()
{
    requireExclusive("Removing every row");
    rewrite(st_.fields(), [](Table &) {});
}

void Table::addColumn(const FieldDef &field)
{
    requireExclusive("Adding a column");
    if (st_.indexOf(field.name) >= 0)
        throw common::TableError(fileOf(path_), "The table has a column " + field.name + " already");
    std::vector<FieldDef> fields = st_.fields();
    fields.push_back(field);
    const uint32_t n = count_;
    rewrite(fields, [&](Table &target) {
        for (uint32_t r = 1; r <= n; ++r)
            target.appendRaw(convertRow(target, r, false));
    });
}

void Table::dropColumn(const std::string &name)
{
    requireExclusive("Removing a column");
    int i = fieldIndex(name);
    std::vector<FieldDef> fields = st_.fields();
    fields.erase(fields.begin() + i);
    if (fields.empty())
        throw common::TableError(fileOf(path_), "A table keeps at least one column");
    const uint32_t n = count_;
    rewrite(fields, [&](Table &target) {
        for (uint32_t r = 1; r <= n; ++r)
            target.appendRaw(convertRow(target, r, false));
    });
}

void Table::alterColumn(const std::string &name, const FieldDef &field, bool truncate)
{
    requireExclusive("Changing a column");
    int i = fieldIndex(name);
    std::vector<FieldDef> fields = st_.fields();
    std::string oldName = fields[size_t(i)].name;
    fields[size_t(i)] = field;
    const uint32_t n = count_;
    rewrite(fields, [&](Table &target) {
        for (uint32_t r = 1; r <= n; ++r)
            target.appendRaw(convertRow(target, r, truncate, oldName, field.name));
    });
}

void Table::appendFrom(Table &other)
{
    requireWritable();
    other.refresh();
    const uint32_t n = other.count_;
    // The rows keep their own numbers; the counters move past them.
    std::vector<bool> given(size_t(st_.count()), false);
    for (int i = 0; i < st_.count(); ++i)
        given[size_t(i)] = st_.field(i).autoincrement && other.st_.indexOf(st_.field(i).name) >= 0;
    for (uint32_t r = 1; r <= n; ++r) {
        if (other.isDeleted(r))
            continue;
        std::string row = other.convertRow(*this, r, false);
        row[0] = ' ';
        appendRow(std::move(row), given);
    }
}

std::shared_ptr<Table> Table::create(const QString &rawPath, const std::vector<FieldDef> &fields,
                                     const std::vector<TagDef> &tags, OpenMode mode, const CreateOptions &options)
{
    const QString path = platform::os::resolveCaseInsensitive(rawPath);
    Structure st(fields, fileOf(path));
    if (QFileInfo::exists(path)) {
        if (!options.replaceExisting)
            throw common::TableError(fileOf(path), "The table exists already");
        std::shared_ptr<Table> t = Table::open(path, OpenMode::Exclusive);
        t->rewrite(fields, [](Table &) {});
        t->close();
    } else {
        QFileInfo fi(path);
        if (!QDir().mkpath(fi.path()))
            throw common::TableError(fileOf(path), "Cannot make the table's folder");
        const QString folder = rebuildFolderFor(path);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString memoName = fi.completeBaseName() + (fi.suffix() == fi.suffix().toUpper() && !fi.suffix().isEmpty() ? ".FPT" : ".fpt");
        try {
            writeEmptyTable(folder + '/' + fi.fileName(), folder + '/' + memoName, st, options.codePage, options.memoBlockSize);
            // The memo file first: a table file never appears without its memo file.
            if (st.hasMemo()) {
                QFile::remove(fi.path() + '/' + memoName);
                if (!plainRename(folder + '/' + memoName, fi.path() + '/' + memoName))
                    throw common::TableError(fileOf(path), "Cannot create the table's memo file");
            }
            if (!plainRename(folder + '/' + fi.fileName(), path))
                throw common::TableError(fileOf(path), "Cannot create the table");
        } catch (...) {
            QDir(folder).removeRecursively();
            throw;
        }
        QDir(folder).removeRecursively();
        platform::os::syncDirectoryOf(path);
    }
    return Table::open(path, mode, tags);
}

std::shared_ptr<Table> Table::createTemporary(const std::vector<FieldDef> &fields, const std::vector<TagDef> &tags)
{
    QTemporaryDir dir(QDir::tempPath() + "/tavrell-cursor-XXXXXX");
    if (!dir.isValid())
        throw common::TableError(QDir::tempPath().toStdString(), "Cannot make a folder for a working table");
    dir.setAutoRemove(false);
    std::shared_ptr<Table> t = create(dir.path() + "/cursor.dbf", fields, tags, OpenMode::Exclusive);
    t->temporary_ = true;
    return t;
}

void Table::copyStructure(const QString &path, const CreateOptions &options)
{
    CreateOptions o = options;
    o.codePage = cp_.mark();
    Table::create(path, st_.fields(), {}, OpenMode::Exclusive, o)->close();
}

void Table::copyTo(const QString &path, const CreateOptions &options)
{
    CreateOptions o = options;
    o.codePage = cp_.mark();
    std::shared_ptr<Table> t = Table::create(path, st_.fields(), {}, OpenMode::Exclusive, o);
    refresh();
    const uint32_t n = count_;
    for (uint32_t r = 1; r <= n; ++r)
        if (!isDeleted(r))
            t->appendRaw(convertRow(*t, r, false));
    t->writeHeader(); // the counters the rows carried
    t->close();
}

} // namespace platform::dbf
