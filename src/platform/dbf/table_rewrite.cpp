// Table: creating tables, and every change that writes new files and renames
// them over the old (pack, zap, structure changes), with the recovery of one
// that a crash cut short.
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"
#include "platform/dbf/table_memo.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace platform::dbf {

using namespace detail;

// ---------------------------------------------------------------------------
// Creating tables and rewriting them through new files

namespace {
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
    // A rewrite writes a memo file of this engine's own kind, which a dBase
    // program would not find: a .dbt table keeps its files as they are.
    if (memo_)
        memo_->requireWritable();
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
        if (cp_.isUtf8())
            fresh->cp_ = cp_; // an empty table cannot tell; the rows are this table's text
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
    headPage_.reset();
    ::close(fd_);
    fd_ = newFd;
    mapHeadPage();
    cache_.clear();
    marks_.clear();
    cacheRows_ = 0;
    memoPath_.clear();
    // The rows are the same text as before: a table read as UTF-8 stays so,
    // however few of its rows the rewrite kept.
    const bool utf8 = cp_.isUtf8();
    readHeader();
    checkFileSize();
    if (utf8)
        cp_ = CodePage::utf8();
    if (st_.hasMemo())
        openMemo(true, false);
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
    // A .dbt is never rewritten, so its unused space is no reason to pack.
    if (!memo_ || memo_->kind() == Memo::Kind::Dbt)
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
        // A row whose bytes would not mean the same in the new file (null bits
        // numbered by another program's rule, another null flags width) is
        // written value by value.
        const bool asTheyAre = target.sameRowLayout(*this);
        for (uint32_t r = 1; r <= n; ++r) {
            const char *src = rowBytes(r);
            if (src[0] == '*')
                continue;
            if (!asTheyAre) {
                target.appendRaw(convertRow(target, r, false));
                continue;
            }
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
    addColumns({field});
}

void Table::addColumns(const std::vector<FieldDef> &added)
{
    requireExclusive("Adding a column");
    std::vector<FieldDef> fields = st_.fields();
    for (const FieldDef &field : added) {
        if (st_.indexOf(field.name) >= 0)
            throw common::TableError(fileOf(path_), "The table has a column " + field.name + " already");
        fields.push_back(field);
    }
    if (added.empty())
        return;
    const uint32_t n = count_;
    rewrite(fields, [&](Table &target) {
        for (uint32_t r = 1; r <= n; ++r)
            target.appendRaw(convertRow(target, r, false));
    });
}

void Table::restructure(const std::vector<FieldDef> &fields)
{
    requireExclusive("Changing the columns");
    if (fields.empty())
        throw common::TableError(fileOf(path_), "A table keeps at least one column");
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
    std::vector<char> given(size_t(st_.count()), 0);
    for (int i = 0; i < st_.count(); ++i)
        given[size_t(i)] = st_.field(i).autoincrement && other.st_.indexOf(st_.field(i).name) >= 0;
    for (uint32_t r = 1; r <= n; ++r) {
        if (other.isDeleted(r))
            continue;
        std::string row = other.convertRow(*this, r, false);
        row[0] = ' ';
        appendRow(row, given);
    }
}

std::shared_ptr<Table> Table::create(const QString &rawPath, const std::vector<FieldDef> &fields,
                                     const std::vector<TagDef> &tags, OpenMode mode, const CreateOptions &options)
{
    const QString path = platform::os::resolveCaseInsensitive(rawPath);
    Structure st(fields, fileOf(path));
    if (!CodePage::known(options.codePage) || !CodePage(options.codePage).available())
        throw common::TableError(fileOf(path), "The code page mark " + std::to_string(options.codePage)
                                                   + " is not one this program can write");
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
    if (cp_.isUtf8())
        t->cp_ = cp_; // the copy holds the same text as this table
    refresh();
    const uint32_t n = count_;
    for (uint32_t r = 1; r <= n; ++r)
        if (!isDeleted(r))
            t->appendRaw(convertRow(*t, r, false));
    t->writeHeader(); // the counters the rows carried
    t->close();
}

} // namespace platform::dbf
