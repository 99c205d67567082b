// What the parts of the table engine share (table_io.h).
#include "platform/dbf/table_io.h"

#include "platform/dbf/errors.h"
#include "platform/os/files.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csetjmp>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::dbf::detail {

std::string fileOf(const QString &p)
{
    return QDir::toNativeSeparators(p).toStdString();
}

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

QString memoPathFor(const QString &dbf, const char *kind)
{
    QFileInfo fi(dbf);
    QString base = fi.completeBaseName();
    QString ext = fi.suffix();
    const QString lower = QString::fromLatin1(kind).toLower();
    QString memoExt = ext == ext.toUpper() && !ext.isEmpty() ? lower.toUpper() : lower;
    QString candidate = fi.path() + '/' + base + '.' + memoExt;
    return platform::os::resolveCaseInsensitive(candidate);
}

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

// The header counts the year of the last update from 1900, as dBase and
// FoxPro write it and as GDAL and other readers take it: 126 for 2026. The
// byte holds years up to 2155; nothing reads it back, so files stamped with
// the year's last two digits open as well.
int lastUpdateYear(int year)
{
    return std::clamp(year - 1900, 0, 255);
}

// Asking for the date costs a look at the time zone file, so it is asked at
// most once a second, not at every write.
void stampToday(char *p)
{
    using clock = std::chrono::steady_clock;
    static thread_local clock::time_point asked;
    static thread_local char stamp[3];
    const clock::time_point now = clock::now();
    if (asked == clock::time_point() || now - asked > std::chrono::seconds(1)) {
        const QDate today = QDate::currentDate();
        stamp[0] = char(lastUpdateYear(today.year()));
        stamp[1] = char(today.month());
        stamp[2] = char(today.day());
        asked = now;
    }
    std::memcpy(p, stamp, 3);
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
void writeEmptyTable(const QString &dbf, const QString &fpt, const Structure &st, uint8_t codePage, uint16_t blockSize)
{
    const int n = st.count() + (st.nullFlagsOffset() >= 0 ? 1 : 0);
    const size_t headerLength = size_t(32 + 32 * n + 1 + kBacklinkSize);
    std::string h(headerLength, '\0');
    h[0] = char(st.versionByte());
    QDate today = QDate::currentDate();
    h[1] = char(lastUpdateYear(today.year()));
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

QString rebuildFolderFor(const QString &dbf)
{
    QFileInfo fi(dbf);
    return fi.path() + "/." + fi.fileName() + ".rebuild";
}

namespace {

// File systems whose mapped pages every process on the machine shares with
// the writes of every other one. Network and cluster file systems, and those
// in user space, are left out: there a view may lag another machine's writes.
bool local(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // xfs
    case 0x9123683E: // btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // f2fs
    case 0x2FC12FC1: // zfs
    case 0x794C7630: // overlayfs
    case 0x4D44:     // vfat
    case 0x2011BAB0: // exfat
    case 0x7366746E: // ntfs3
    case 0x9660:     // iso9660
    case 0x15013346: // udf
        return true;
    default:
        return false;
    }
}

// A view whose file another program cut to nothing raises SIGBUS when it is
// read. The read is guarded: the handler jumps back out of it, and the reader
// is told, instead of the program ending.
thread_local sigjmp_buf *volatile guard = nullptr;
struct sigaction previous {};

void onBusError(int signal, siginfo_t *info, void *context)
{
    if (guard)
        siglongjmp(*guard, 1);
    // Not ours: whatever handled it before does now.
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler == SIG_IGN)
        return;
    if (previous.sa_handler == SIG_DFL) {
        ::sigaction(SIGBUS, &previous, nullptr);
        ::raise(SIGBUS);
        return;
    }
    previous.sa_handler(signal);
}

bool installGuard()
{
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGBUS, &action, &previous) == 0;
    });
    return installed;
}

} // namespace

std::unique_ptr<HeaderView> HeaderView::map(int fd)
{
    if (!local(fd) || !installGuard())
        return nullptr;
    void *page = ::mmap(nullptr, 32, PROT_READ, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<HeaderView>(new HeaderView(page));
}

HeaderView::~HeaderView()
{
    ::munmap(const_cast<unsigned char *>(page_), 32);
}

bool HeaderView::read(uint32_t &count, uint32_t &gen) const
{
    sigjmp_buf here;
    if (sigsetjmp(here, 0)) {
        guard = nullptr;
        return false;
    }
    guard = &here;
    std::atomic_signal_fence(std::memory_order_seq_cst); // the guard is up before the page is read
    // Read twice: another program's write of the header may be under way,
    // and two reads that agree are not a mix of its old and new bytes.
    const volatile unsigned char *p = page_;
    uint32_t c1, g1, c2, g2;
    do {
        unsigned char a[20], b[20];
        for (int i = 4; i < 20; ++i)
            a[i] = p[i];
        for (int i = 4; i < 20; ++i)
            b[i] = p[i];
        c1 = le32(a + 4), g1 = le32(a + 16), c2 = le32(b + 4), g2 = le32(b + 16);
    } while (c1 != c2 || g1 != g2);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    guard = nullptr;
    count = c1;
    gen = g1;
    return true;
}

std::unique_ptr<HeaderPage> HeaderPage::map(int fd)
{
    if (!local(fd) || !installGuard())
        return nullptr;
    const long page = ::sysconf(_SC_PAGESIZE);
    const size_t size = page > 0 ? size_t(page) : 4096;
    void *p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<HeaderPage>(new HeaderPage(p, size));
}

HeaderPage::~HeaderPage()
{
    ::munmap(page_, size_);
}

bool HeaderPage::store(const char *image, size_t from, size_t to, size_t last)
{
    if (from > last || last + 4 > to || to > size_ || last % 4 != 0)
        return false;
    sigjmp_buf here;
    if (sigsetjmp(here, 0)) {
        guard = nullptr;
        return false;
    }
    guard = &here;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    // The page is touched first where the last store goes, so a page that is
    // gone faults before anything is stored.
    uint32_t *at = reinterpret_cast<uint32_t *>(page_ + last);
    (void)__atomic_load_n(at, __ATOMIC_RELAXED);
    std::memcpy(page_ + from, image + from, last - from);
    std::memcpy(page_ + last + 4, image + last + 4, to - last - 4);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    uint32_t v;
    std::memcpy(&v, image + last, 4);
    __atomic_store_n(at, v, __ATOMIC_RELEASE);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    guard = nullptr;
    return true;
}

} // namespace platform::dbf::detail
