// Table: opening and closing. The rest of the class lives beside this file,
// one concern a file: table_header (the header and the column list),
// table_read (rows and their values), table_write (encoding, appends and
// edits), table_tags (index tags), table_sync (locks and what other programs
// changed), table_rewrite (creating, packing, structure changes, recovery).
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"
#include "platform/dbf/table_memo.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <unistd.h>

namespace platform::dbf {

using namespace detail;

namespace {
Table::AppendHook &appendHook()
{
    static Table::AppendHook hook;
    return hook;
}

Table::ReadHook &readHook()
{
    static Table::ReadHook hook;
    return hook;
}

EngineOptions &options()
{
    static EngineOptions o;
    return o;
}
} // namespace

void setEngineOptions(const EngineOptions &o)
{
    options() = o;
}

const EngineOptions &engineOptions()
{
    return options();
}

void Table::setReadHook(ReadHook hook)
{
    readHook() = std::move(hook);
}

bool Table::readAt(void *buf, size_t n, uint64_t offset) const
{
    if (readHook())
        readHook()(path_, offset, n);
    return preadAll(fd_, buf, n, off_t(offset));
}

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
        settleUnstatedCodePage();
        settleNullNumbering();
        if (st_.hasMemo())
            openMemo(mode != OpenMode::ReadOnly, mode == OpenMode::Shared);
        // Others may write a table opened shared or read-only: their changes
        // are looked for at every row move, through a view of the header
        // where the disk allows one.
        if (mode != OpenMode::Exclusive && !readHook())
            view_ = HeaderView::map(fd_);
        mapHeadPage();
    } catch (...) {
        memo_.reset();
        view_.reset();
        headPage_.reset();
        ::close(fd_);
        fd_ = -1;
        throw;
    }
}

void Table::openMemo(bool writable, bool shared)
{
    // dBase III and IV with memos; FoxPro and Visual FoxPro use .fpt.
    const bool dbase = version_ == 0x83 || version_ == 0x8B || version_ == 0xCB;
    const QString fpt = memoPathFor(path_);
    const QString dbt = memoPathFor(path_, "dbt");
    const bool useDbt = QFileInfo::exists(dbt) && (dbase || !QFileInfo::exists(fpt));
    memoPath_ = useDbt || (dbase && !QFileInfo::exists(fpt)) ? dbt : fpt;
    const int mfd = openFd(memoPath_, writable);
    if (mfd < 0)
        throw MemoError(fileOf(memoPath_), "The table's memo file is missing");
    memo_ = std::make_unique<Memo>(memoPath_, mfd, shared, useDbt ? Memo::Kind::Dbt : Memo::Kind::Fpt);
    if (writable && !shared)
        memo_->mapHeader();
}

void Table::close()
{
    if (fd_ < 0)
        return;
    unlockAll();
    memo_.reset();
    view_.reset();
    headPage_.reset();
    ::close(fd_);
    fd_ = -1;
    tags_.clear();
    cache_.clear();
    marks_.clear();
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

} // namespace platform::dbf
