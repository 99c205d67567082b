#pragma once
// The memo file of a table (part of the table engine, not for use outside it).

#include "platform/dbf/table.h"
#include "platform/dbf/table_io.h"
#include "platform/os/files.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>
#include <unistd.h>

namespace platform::dbf {

// Memo file: 512-byte header (next free block and block size, big-endian),
// then blocks, each memo starting on a block with an 8-byte big-endian header
// (type, length). New values always go to the end, so an old value is intact
// until the row that points to it is rewritten; pack reclaims the rest.
//
// dBase memo files (.dbt) of tables other programs wrote are read too: the
// header's first four bytes are the next free block, little-endian; a dBase
// III memo runs from the start of its 512-byte block to the mark 0x1A 0x1A;
// a dBase IV memo starts with FF FF 08 00 and its length (header included,
// little-endian), in blocks of the size the header gives at bytes 20..21.
// They are not written: a write or a rewrite is refused with MemoError.
class Table::Memo {
public:
    static constexpr uint32_t kText = 1;
    static constexpr uint32_t kPicture = 0;
    static constexpr uint32_t kObject = 2;

    enum class Kind { Fpt, Dbt };

    Memo(const QString &path, int fd, bool lockForAlloc, Kind kind = Kind::Fpt)
        : path_(path), fd_(fd), shared_(lockForAlloc), kind_(kind)
    {
        unsigned char h[32];
        if (detail::fileSize(fd_) < 512 || !detail::preadAll(fd_, h, 32, 0)) {
            ::close(fd_);
            fd_ = -1;
            throw MemoError(detail::fileOf(path_), "The memo file is damaged (its header is short)");
        }
        if (kind_ == Kind::Dbt) {
            nextFree_ = detail::le32(h);
            const uint16_t given = uint16_t(h[20] | (h[21] << 8));
            // dBase III leaves the size out: its blocks are 512 bytes.
            blockSize_ = given >= 64 && given % 64 == 0 ? given : 512;
            return;
        }
        blockSize_ = uint16_t((h[6] << 8) | h[7]);
        nextFree_ = detail::be32(h);
        if (blockSize_ == 0)
            blockSize_ = 1; // very old files say 0 for single-byte blocks
        if (uint64_t(nextFree_) * blockSize_ < 512) {
            ::close(fd_);
            fd_ = -1;
            throw MemoError(detail::fileOf(path_), "The memo file is damaged (bad next free block)");
        }
    }
    ~Memo()
    {
        head_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The file is this program's alone: the next free block is stored
    // through a view of the header rather than written.
    void mapHeader()
    {
        if (kind_ == Kind::Fpt)
            head_ = detail::HeaderPage::map(fd_);
    }

    int fd() const { return fd_; }
    uint16_t blockSize() const { return blockSize_; }
    Kind kind() const { return kind_; }
    // Refuses what would write a memo file this engine only reads.
    void requireWritable() const
    {
        if (kind_ == Kind::Dbt)
            throw MemoError(detail::fileOf(path_), "The table's dBase memo file (.dbt) is read here but not written");
    }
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
        if (kind_ == Kind::Dbt)
            return {kText, readDbt(block)};
        const off_t off = off_t(block) * blockSize_;
        auto inWindow = [&](off_t from, size_t n) {
            return winOff_ >= 0 && from >= winOff_ && from + off_t(n) <= winOff_ + off_t(win_.size());
        };
        if (!inWindow(off, 8)) {
            // A scan reads the memos in the order they were written, or in
            // the reverse order (rows listed backwards): a read just after
            // the window, or just before it, doubles the window, up to 64 KB,
            // which then reaches on in the same direction. A read elsewhere
            // (an edited memo lies at the end of the file) starts small, so
            // memos read out of order do not each cost a whole window.
            off_t start = off;
            size_t size = kMemoReadFirst;
            if (winOff_ >= 0) {
                const off_t end = winOff_ + off_t(win_.size());
                const size_t grown = std::min(kMemoReadAhead, std::max(kMemoReadFirst, win_.size() * 2));
                if (off >= end && off - end < off_t(kMemoReadAhead)) {
                    size = grown;
                } else if (off < winOff_ && winOff_ - off <= off_t(kMemoReadAhead)) {
                    size = grown;
                    start = std::min(off, std::max<off_t>(0, winOff_ - off_t(size)));
                    if (off + 8 > start + off_t(size))
                        start = off;
                }
            }
            win_.resize(size);
            ssize_t got;
            do
                got = ::pread(fd_, win_.data(), win_.size(), start);
            while (got < 0 && errno == EINTR);
            win_.resize(got > 0 ? size_t(got) : 0);
            winOff_ = start;
            if (got < (off - start) + 8)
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

    // One memo to write: its block type and bytes.
    struct Piece {
        uint32_t type;
        const char *data;
        size_t size;
    };

    uint32_t write(uint32_t type, const QByteArray &data)
    {
        uint32_t block = 0;
        const Piece one{type, data.constData(), size_t(data.size())};
        write({&one, 1}, &block);
        return block;
    }

    // Writes memos one after the other at the end of the file, in one write,
    // and puts their first blocks (0 for an empty value) into `blocks`.
    void write(std::span<const Piece> values, uint32_t *blocks)
    {
        std::fill(blocks, blocks + values.size(), 0u);
        if (std::all_of(values.begin(), values.end(), [](const Piece &v) { return v.size == 0; }))
            return;
        requireWritable();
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
        // One buffer for every write, so a run of appends allocates nothing here.
        std::string &buf = writeBuf_;
        buf.clear();
        uint64_t next = first;
        for (size_t i = 0; i < values.size(); ++i) {
            const Piece &data = values[i];
            if (data.size == 0)
                continue;
            if (data.size > UINT32_MAX - 8)
                throw MemoError(detail::fileOf(path_), "A memo is too large for the memo file");
            const size_t at = buf.size();
            buf.resize(at + 8);
            detail::putBe32(buf.data() + at, data.type);
            detail::putBe32(buf.data() + at + 4, uint32_t(data.size));
            buf.append(data.data, data.size);
            const uint64_t used = (8 + uint64_t(data.size) + blockSize_ - 1) / blockSize_;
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
        if (!(head_ && head_->store(h, 0, 4, 0)) && !detail::pwriteAll(fd_, h, 4, 0))
            throw MemoError(detail::fileOf(path_), "Cannot write a memo (is the disk full?)");
        crashPoint(AppendStep::MemoCounted);
        if (buf.capacity() > 1024 * 1024)
            std::string().swap(buf); // a large memo's buffer is not kept
    }

private:
    // A dBase memo: its length from a dBase IV block header, else up to the
    // dBase III end mark. Either way it lies inside the file.
    QByteArray readDbt(uint32_t block) const
    {
        const off_t size = detail::fileSize(fd_);
        const off_t off = off_t(block) * blockSize_;
        if (off >= size)
            throw MemoError(detail::fileOf(path_), "A memo points past the end of the memo file");
        unsigned char h[8] = {};
        const size_t head = size_t(std::min<off_t>(8, size - off));
        if (!detail::preadAll(fd_, h, head, off))
            throw MemoError(detail::fileOf(path_), "Cannot read a memo");
        if (head == 8 && h[0] == 0xFF && h[1] == 0xFF && h[2] == 0x08 && h[3] == 0x00) {
            const uint32_t len = detail::le32(h + 4);
            if (len < 8 || off + off_t(len) > size)
                throw MemoError(detail::fileOf(path_), "A memo runs past the end of the memo file");
            QByteArray data(qsizetype(len - 8), Qt::Uninitialized);
            if (len > 8 && !detail::preadAll(fd_, data.data(), len - 8, off + 8))
                throw MemoError(detail::fileOf(path_), "Cannot read a memo");
            return data;
        }
        QByteArray data;
        std::string chunk;
        for (off_t at = off; at < size;) {
            chunk.resize(size_t(std::min<off_t>(off_t(kMemoReadAhead), size - at)));
            if (!detail::preadAll(fd_, chunk.data(), chunk.size(), at))
                throw MemoError(detail::fileOf(path_), "Cannot read a memo");
            data.append(chunk.data(), qsizetype(chunk.size()));
            // The mark may straddle two chunks: look again from one byte back.
            const qsizetype from = std::max<qsizetype>(0, data.size() - qsizetype(chunk.size()) - 1);
            const qsizetype end = data.indexOf("\x1A\x1A", from);
            if (end >= 0) {
                data.truncate(end);
                return data;
            }
            at += off_t(chunk.size());
        }
        throw MemoError(detail::fileOf(path_), "A memo has no end mark; the memo file is damaged or cut short");
    }

    QString path_;
    int fd_ = -1;
    bool shared_ = false;
    Kind kind_ = Kind::Fpt;
    uint16_t blockSize_ = 64;
    uint32_t nextFree_ = 8;
    static constexpr size_t kMemoReadAhead = 64 * 1024;
    static constexpr size_t kMemoReadFirst = 4 * 1024;
    mutable std::string win_;
    std::string writeBuf_;
    std::unique_ptr<detail::HeaderPage> head_;
    mutable off_t winOff_ = -1;
};

} // namespace platform::dbf
