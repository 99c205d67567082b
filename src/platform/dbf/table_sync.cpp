// Table: locks, and seeing what other programs changed (shared mode).
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"
#include "platform/dbf/table_memo.h"
#include "platform/os/files.h"

#include <algorithm>

namespace platform::dbf {

using namespace detail;

// ---------------------------------------------------------------------------
// Change detection

void Table::refresh()
{
    if (fd_ < 0 || mode_ == OpenMode::Exclusive)
        return;
    uint32_t count, gen;
    if (!view_ || !view_->read(count, gen)) {
        unsigned char h[20];
        if (!readAt(h, 20, 0))
            throw HeaderError(fileOf(path_), "Cannot read the table header (the file was cut short)");
        headerRead_ = std::chrono::steady_clock::now();
        count = le32(h + 4);
        gen = le32(h + 16);
    }
    absorb(count, gen);
    lookedAt_ = kAnyRow;
}

void Table::look()
{
    if (fd_ < 0 || mode_ == OpenMode::Exclusive)
        return;
    // Where a look is a read from a file server, a reader that holds no lock
    // goes on with the header it read a moment ago: what it shows may be that
    // much behind, never more. Anything that writes or locks looks at once.
    const auto interval = engineOptions().sharedRefresh;
    if (!view_ && recordLocks_.empty() && !tableLocked_ && interval.count() > 0
        && headerRead_ != std::chrono::steady_clock::time_point{}
        && std::chrono::steady_clock::now() - headerRead_ < interval) {
        lookedAt_ = kAnyRow;
        return;
    }
    refresh();
}

void Table::lookAt(uint32_t recno)
{
    if (mode_ == OpenMode::Exclusive || recno == lookedAt_)
        return;
    if (lookedAt_ != kAnyRow)
        look();
    lookedAt_ = recno;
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
    std::fill(marks_.begin(), marks_.end(), uint8_t(0));
    if (memo_)
        memo_->dropReadAhead();
}

void Table::syncHeader()
{
    // One read of the whole header: the count, the generation and every
    // counter as the file has them now. The generation alone cannot tell
    // whether the counters moved, since our own edits move it too.
    std::string head(headerLength_, '\0');
    if (!readAt(head.data(), head.size(), 0))
        throw HeaderError(fileOf(path_), "Cannot read the table header");
    headerRead_ = std::chrono::steady_clock::now();
    const auto *h = reinterpret_cast<const unsigned char *>(head.data());
    for (int i = 0; i < st_.count(); ++i) {
        FieldDef &f = st_.field(i);
        if (f.autoincrement)
            f.nextValue = le32(h + 32 + 32 * slots_[size_t(i)] + 19);
    }
    absorb(le32(h + 4), le32(h + 16));
    head_ = std::move(head);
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

void Table::noteHeaderChanged()
{
    if (mode_ == OpenMode::Shared) {
        char stamp[3];
        stampToday(stamp);
        HeaderLock lock(*this);
        unsigned char h[20];
        if (!readAt(h, 20, 0))
            throw common::TableError(fileOf(path_), "Cannot update the table header");
        headerRead_ = std::chrono::steady_clock::now();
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
    // Nobody else writes the header: the date and the generation go down
    // in one write, with the bytes between them as they stand.
    ++gen_;
    restampHead();
    putHead(1, 20);
}

void Table::mapHeadPage()
{
    headPage_.reset();
    if (mode_ == OpenMode::Exclusive && fd_ >= 0)
        headPage_ = HeaderPage::map(fd_);
}

void Table::putHead(size_t from, size_t to, const char *failure)
{
    if (headPage_ && from <= 4 && to >= 8 && to <= head_.size() && headPage_->store(head_.data(), from, to, 4))
        return;
    if (!pwriteAll(fd_, head_.data() + from, to - from, off_t(from)))
        throw common::TableError(fileOf(path_), failure);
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
    // Another user may have changed the row just before it was ours: what is
    // read under the lock is read again.
    lookedAt_ = 0;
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
    lookedAt_ = 0;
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

} // namespace platform::dbf
