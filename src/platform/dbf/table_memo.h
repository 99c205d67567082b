#pragma once
// The memo file of a table (part of the table engine, not for use outside it).

#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"
#include "platform/os/files.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <vector>
#include <unistd.h>

namespace platform::dbf {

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
        if (detail::fileSize(fd_) < 512 || !detail::preadAll(fd_, h, 8, 0))
            throw MemoError(detail::fileOf(path_), "The memo file is damaged (its header is short)");
        blockSize_ = uint16_t((h[6] << 8) | h[7]);
        nextFree_ = detail::be32(h);
        if (blockSize_ == 0)
            blockSize_ = 1; // very old files say 0 for single-byte blocks
        if (uint64_t(nextFree_) * blockSize_ < 512)
            throw MemoError(detail::fileOf(path_), "The memo file is damaged (bad next free block)");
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
                throw MemoError(detail::fileOf(path_), "A memo points past the end of the memo file");
        }
        const auto *h = reinterpret_cast<const unsigned char *>(win_.data() + (off - winOff_));
        uint32_t type = detail::be32(h), len = detail::be32(h + 4);
        if (inWindow(off + 8, len))
            return {type, QByteArray(win_.data() + (off + 8 - winOff_), int(len))};
        if (off + 8 + off_t(len) > detail::fileSize(fd_))
            throw MemoError(detail::fileOf(path_), "A memo runs past the end of the memo file");
        QByteArray data(qsizetype(len), Qt::Uninitialized);
        if (len && !detail::preadAll(fd_, data.data(), len, off + 8))
            throw MemoError(detail::fileOf(path_), "Cannot read a memo");
        return {type, data};
    }

    uint32_t write(uint32_t type, const QByteArray &data)
    {
        return write({{type, &data}}).front();
    }

    // Writes memos one after the other at the end of the file, in one write,
    // and returns their first blocks (0 for an empty value).
    std::vector<uint32_t> write(const std::vector<std::pair<uint32_t, const QByteArray *>> &values)
    {
        std::vector<uint32_t> blocks(values.size(), 0);
        if (std::all_of(values.begin(), values.end(), [](const auto &v) { return v.second->isEmpty(); }))
            return blocks;
        struct Unlock {
            int fd = -1;
            ~Unlock()
            {
                if (fd >= 0)
                    platform::os::unlock(fd, detail::kMemoLock, 1);
            }
        } unlock;
        if (shared_) {
            // Another program may be allocating; a memo write is short.
            if (!detail::lockBriefly(fd_, detail::kMemoLock))
                throw LockError(detail::fileOf(path_), "The memo file is locked by another user");
            unlock.fd = fd_;
            unsigned char h[4];
            if (!detail::preadAll(fd_, h, 4, 0))
                throw MemoError(detail::fileOf(path_), "Cannot read the memo header");
            nextFree_ = detail::be32(h);
        }
        const uint32_t first = nextFree_;
        winOff_ = -1;
        win_.clear();
        std::string buf;
        uint64_t next = first;
        for (size_t i = 0; i < values.size(); ++i) {
            const QByteArray &data = *values[i].second;
            if (data.isEmpty())
                continue;
            const size_t at = buf.size();
            buf.resize(at + 8);
            detail::putBe32(buf.data() + at, values[i].first);
            detail::putBe32(buf.data() + at + 4, uint32_t(data.size()));
            buf.append(data.constData(), size_t(data.size()));
            const uint64_t used = (8 + uint64_t(data.size()) + blockSize_ - 1) / blockSize_;
            if (next + used > UINT32_MAX)
                throw MemoError(detail::fileOf(path_), "The memo file is full (it has no block numbers left)");
            blocks[i] = uint32_t(next);
            next += used;
            buf.resize(size_t(next - first) * blockSize_, '\0');
        }
        if (!detail::pwriteAll(fd_, buf.data(), buf.size(), off_t(first) * blockSize_))
            throw MemoError(detail::fileOf(path_), "Cannot write a memo (is the disk full?)");
        crashPoint(AppendStep::MemoWritten);
        // The new next free block goes down before any row points at the memos,
        // so the space of a memo a row uses is never handed out again.
        nextFree_ = uint32_t(next);
        char h[4];
        detail::putBe32(h, nextFree_);
        if (!detail::pwriteAll(fd_, h, 4, 0))
            throw MemoError(detail::fileOf(path_), "Cannot write a memo (is the disk full?)");
        crashPoint(AppendStep::MemoCounted);
        return blocks;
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

} // namespace platform::dbf
