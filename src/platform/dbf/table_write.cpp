// Table: encoding values, appends and edits, in the order a crash cannot harm.
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"
#include "platform/dbf/table_memo.h"
#include "platform/os/files.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

namespace platform::dbf {

using namespace detail;

// ---------------------------------------------------------------------------
// Encoding values

void Table::encode(std::string &row, const FieldDef &f, const Value &v, PendingMemos *memos)
{
    // Most values are ASCII text that fits: they go straight into the row,
    // without the frame of the general path below (most of an append's
    // columns are text, so that frame was a good part of its time).
    if (f.type == Type::Character && !f.binary) {
        const QString *text = std::get_if<QString>(&v.variant());
        char *p = row.data() + f.offset;
        if (text && text->size() <= f.width && cp_.narrowAscii(*text, p)) {
            std::memset(p + text->size(), ' ', size_t(f.width - text->size()));
            if (f.nullable)
                setBit(row, st_, f.nullBit, false);
            return;
        }
    }
    try {
        encodeValue(row, f, v, memos);
    } catch (const DecimalOverflow &) {
        throw ValueError(fileOf(path_), "The value " + v.toString().left(40).toStdString() + " does not fit column "
                                            + f.name + " (" + f.type + " " + std::to_string(f.width) + ")");
    }
}

void Table::encodeValue(std::string &row, const FieldDef &f, const Value &v, PendingMemos *memos)
{
    auto file = [&] { return fileOf(path_); };
    char *p = row.data() + f.offset;
    auto tooWide = [&](const std::string &what) {
        throw ValueError(file(), "The value " + what + " does not fit column " + f.name + " (" + f.type
                                   + " " + std::to_string(f.width) + ")");
    };
    auto encodeText = [&](const Value &val, std::string &out) -> const std::string & {
        if (val.isBytes()) {
            const QByteArray b = val.toBytes();
            out.assign(b.constData(), size_t(b.size()));
            return out;
        }
        bool lossy = false;
        if (const QString *text = std::get_if<QString>(&val.variant()))
            cp_.encode(*text, out, &lossy);
        else
            cp_.encode(val.toString(), out, &lossy);
        if (lossy)
            throw ValueError(file(), "Column " + f.name + " cannot store a character of this text in the table's code page");
        return out;
    };
    const bool isNull = v.isNull();
    if (f.nullable)
        setBit(row, st_, f.nullBit, isNull);
    switch (f.type) {
    case Type::Character: {
        encoded_.clear();
        const std::string &s = isNull ? encoded_ : encodeText(v, encoded_);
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
        encoded_.clear();
        const std::string &s = isNull ? encoded_ : encodeText(v, encoded_);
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
        uint32_t type = Memo::kText;
        if (!isNull && (v.isBytes() || f.type != Type::Memo || f.binary))
            type = f.type == Type::General ? Memo::kObject : (f.type == Type::Blob ? Memo::kPicture : Memo::kText);
        if (memos) {
            PendingMemo &m = memos->add(f.offset, f.width, type);
            if (!isNull)
                encodeText(v, m.data);
            return;
        }
        std::string data;
        if (!isNull)
            encodeText(v, data);
        putMemoBlock(p, f.width, memo_->write(type, QByteArray::fromRawData(data.data(), qsizetype(data.size()))));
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
        if (isNull) {
            std::memset(p, ' ', size_t(f.width));
            return;
        }
        Decimal d = v.toDecimal();
        if (v.isString() && !v.toString().trimmed().isEmpty()) {
            if (!Decimal::parse(v.toString().toStdString(), d))
                throw ValueError(file(), "\"" + v.toString().toStdString() + "\" is not a number for column " + f.name);
        }
        const std::string s = d.toString(f.decimals);
        if (s.size() > size_t(f.width))
            tooWide(s);
        // Right-aligned in the column, blanks before it.
        const size_t pad = size_t(f.width) - s.size();
        std::memset(p, ' ', pad);
        std::memcpy(p + pad, s.data(), s.size());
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

Table::PendingMemo &Table::PendingMemos::add(int offset, int width, uint32_t type)
{
    if (used == items.size())
        items.emplace_back();
    PendingMemo &m = items[used++];
    m.offset = offset;
    m.width = width;
    m.type = type;
    m.data.clear();
    return m;
}

void Table::writeMemos(std::string &row, PendingMemos &memos)
{
    if (memos.used == 0)
        return;
    // A row has few memos: their pieces and blocks stay on the stack.
    Memo::Piece few[16];
    uint32_t blocks[16];
    std::vector<Memo::Piece> morePieces(memos.used > 16 ? memos.used : 0);
    std::vector<uint32_t> more(memos.used > 16 ? memos.used : 0);
    Memo::Piece *values = memos.used > 16 ? morePieces.data() : few;
    uint32_t *b = memos.used > 16 ? more.data() : blocks;
    for (size_t i = 0; i < memos.used; ++i) {
        const PendingMemo &m = memos.items[i];
        values[i] = {m.type, m.data.data(), m.data.size()};
    }
    memo_->write({values, memos.used}, b);
    for (size_t i = 0; i < memos.used; ++i)
        putMemoBlock(row.data() + memos.items[i].offset, memos.items[i].width, b[i]);
    memos.used = 0;
}

std::string Table::blankRow() const
{
    if (!blank_.empty())
        return blank_;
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

void Table::writeRow(uint32_t recno, const std::string &bytes, const std::string *before)
{
    const size_t len = size_t(st_.recordLength());
    if (!pwriteAll(fd_, bytes.data(), len, off_t(headerLength_) + off_t(recno - 1) * off_t(len)))
        throw common::TableError(fileOf(path_), "Cannot write row " + std::to_string(recno) + " (is the disk full?)");
    if (cacheRows_ && recno >= cacheFirst_ && recno < cacheFirst_ + cacheRows_)
        std::memcpy(cache_.data() + size_t(recno - cacheFirst_) * len, bytes.data(), len);
    noteHeaderChanged();
    noteMark(recno, bytes[0]);
    updateTags(recno, before, bytes);
}

void Table::setValue(uint32_t recno, int field, const Value &v)
{
    setValues(recno, {{field, v}});
}

void Table::setValues(uint32_t recno, const std::vector<std::pair<int, Value>> &values)
{
    editRow(recno, [&](std::string &row) {
        PendingMemos memos;
        for (const auto &[field, v] : values) {
            if (field < 0 || field >= st_.count())
                throw LookupError(fileOf(path_), "No column " + std::to_string(field));
            encode(row, st_.field(field), v, &memos);
        }
        checkCandidates(recno, row);
        writeMemos(row, memos);
    });
}

void Table::editRow(uint32_t recno, const std::function<void(std::string &row)> &change)
{
    bool tookLock = false;
    beginWrite(recno, tookLock);
    try {
        refresh();
        std::string before, row;
        readRow(recno, before);
        row = before;
        change(row);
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
    std::string &row = appendBuffer_;
    row.reserve(size_t(st_.recordLength()) + 1); // room for the end-of-file mark
    row.assign(blank_);
    std::vector<char> &given = appendGiven_;
    given.assign(size_t(st_.count()), 0);
    PendingMemos &memos = appendMemos_;
    memos.used = 0; // an append that failed may have left some
    if (appendColumns_.size() != values.size())
        appendColumns_.assign(values.size(), {std::string(), -1});
    for (size_t k = 0; k < values.size(); ++k) {
        const auto &[name, v] = values[k];
        auto &cached = appendColumns_[k];
        if (cached.second < 0 || cached.first != name)
            cached = {name, fieldIndex(name)};
        const int i = cached.second;
        encode(row, st_.field(i), v, &memos);
        given[size_t(i)] = 1;
    }
    // The memos go down first, all of them in one write: the row that points
    // at them is written after.
    writeMemos(row, memos);
    return appendRow(row, given);
}

bool Table::appendsInBatches() const
{
    return mode_ == OpenMode::Exclusive && tags_.empty() && tagDefs_.empty()
           && std::none_of(st_.fields().begin(), st_.fields().end(), [](const FieldDef &f) { return f.autoincrement; });
}

uint32_t Table::appendRows(const std::vector<RowValues> &rows)
{
    requireWritable();
    if (!appendsInBatches() || rows.empty()) {
        uint32_t first = 0;
        for (const RowValues &r : rows) {
            const uint32_t n = append(r);
            first = first ? first : n;
        }
        return first ? first : count_ + 1;
    }
    // Rows of one query name their columns in the same order: each place
    // remembers the column its name was found at, so a name is looked up
    // once, not once a row.
    std::vector<std::pair<const std::string *, int>> places;
    return appendBatched(rows.size(), [&](size_t k, std::string &row, PendingMemos &memos) {
        const RowValues &values = rows[k];
        if (places.size() < values.size())
            places.resize(values.size(), {nullptr, -1});
        for (size_t j = 0; j < values.size(); ++j) {
            const auto &[name, v] = values[j];
            auto &place = places[j];
            if (!place.first || *place.first != name)
                place = {&name, fieldIndex(name)};
            encode(row, st_.field(place.second), v, &memos);
        }
    });
}

bool Table::sameRowLayout(const Table &other) const
{
    const Structure &a = st_, &b = other.st_;
    if (a.recordLength() != b.recordLength() || a.count() != b.count() || a.nullFlagsOffset() != b.nullFlagsOffset()
        || cp_.mark() != other.cp_.mark() || cp_.isUtf8() != other.cp_.isUtf8())
        return false;
    for (int i = 0; i < a.count(); ++i) {
        const FieldDef &x = a.field(i), &y = b.field(i);
        if (x.type != y.type || x.width != y.width || x.decimals != y.decimals || x.offset != y.offset
            || x.nullable != y.nullable || x.binary != y.binary || x.nullBit != y.nullBit || x.varBit != y.varBit)
            return false;
    }
    return true;
}

uint32_t Table::appendCopies(Table &source, const std::vector<uint32_t> &recnos)
{
    requireWritable();
    if (!appendsInBatches() || !sameRowLayout(source) || recnos.empty()) {
        std::vector<RowValues> rows;
        rows.reserve(recnos.size());
        for (uint32_t r : recnos) {
            RowValues v;
            v.reserve(size_t(st_.count()));
            for (int i = 0; i < source.st_.count(); ++i)
                if (st_.indexOf(source.st_.field(i).name) >= 0)
                    v.emplace_back(source.st_.field(i).name, source.value(r, i));
            rows.push_back(std::move(v));
        }
        return appendRows(rows);
    }
    source.refresh();
    std::vector<int> memoColumns;
    for (int i = 0; i < st_.count(); ++i)
        if (isMemoType(st_.field(i).type))
            memoColumns.push_back(i);
    if (!memoColumns.empty() && !source.memo_)
        throw MemoError(fileOf(source.path_), "The table's memo file is missing");
    const size_t len = size_t(st_.recordLength());
    for (uint32_t r : recnos)
        if (r == 0 || r > source.count_)
            throw LookupError(fileOf(source.path_), "No row " + std::to_string(r));
    // Rows wanted in another order than their own (a sorted result) are read
    // in row order first, once, so the source is read ahead as in a scan and
    // not a window for every row.
    std::string held;
    if (!std::is_sorted(recnos.begin(), recnos.end())) {
        std::vector<size_t> byRow(recnos.size());
        std::iota(byRow.begin(), byRow.end(), size_t(0));
        std::sort(byRow.begin(), byRow.end(), [&](size_t a, size_t b) { return recnos[a] < recnos[b]; });
        held.resize(recnos.size() * len);
        for (size_t k : byRow)
            std::memcpy(held.data() + k * len, source.rowBytes(recnos[k]), len);
    }
    return appendBatched(recnos.size(), [&](size_t k, std::string &row, PendingMemos &memos) {
        const char *from = held.empty() ? source.rowBytes(recnos[k]) : held.data() + k * len;
        row.assign(from, len);
        row[0] = ' '; // a copy is a live row
        for (int i : memoColumns) {
            const FieldDef &f = st_.field(i);
            auto [type, data] = source.memo_->read(memoBlock(from + f.offset, f.width));
            memos.add(f.offset, f.width, type).data.assign(data.constData(), size_t(data.size()));
        }
    });
}

uint32_t Table::appendBatched(size_t count, const BatchFill &fill)
{
    const size_t len = size_t(st_.recordLength());
    const size_t perBatch = std::max<size_t>(1, (1 << 20) / len); // about 1 MB of rows a write
    const uint32_t firstRow = count_ + 1;
    std::string batch, row;
    PendingMemos &memos = appendMemos_;
    std::vector<PendingMemo> gathered;
    for (size_t from = 0; from < count; from += perBatch) {
        const size_t n = std::min(perBatch, count - from);
        if (uint64_t(count_) + n > UINT32_MAX)
            throw common::TableError(fileOf(path_), "The table cannot hold more rows");
        batch.clear();
        gathered.clear();
        for (size_t k = 0; k < n; ++k) {
            row.assign(blank_);
            memos.used = 0;
            fill(from + k, row, memos);
            for (size_t m = 0; m < memos.used; ++m) {
                PendingMemo &pm = memos.items[m];
                gathered.push_back({pm.offset + int(k * len), pm.width, pm.type, std::move(pm.data)});
            }
            batch += row;
        }
        memos.used = 0;
        // The memos of every row, then the rows, then the count: a crash
        // between leaves rows the header does not count, as after one append.
        if (!gathered.empty()) {
            PendingMemos all;
            all.items = std::move(gathered);
            all.used = all.items.size();
            writeMemos(batch, all);
            gathered = std::move(all.items);
        }
        batch.push_back(0x1A);
        if (!pwriteAll(fd_, batch.data(), batch.size(), off_t(headerLength_) + off_t(count_) * off_t(len)))
            throw common::TableError(fileOf(path_), "Cannot append a row (is the disk full?)");
        batch.pop_back();
        crashPoint(AppendStep::RowWritten);
        const uint32_t before = count_;
        count_ += uint32_t(n);
        ++gen_;
        restampHead();
        putHead(1, 20, "Cannot update the table header after an append");
        crashPoint(AppendStep::Counted);
        for (size_t k = 0; k < n; ++k)
            noteMark(before + 1 + uint32_t(k), batch[k * len]);
    }
    return firstRow;
}

uint32_t Table::appendRow(std::string &row, const std::vector<char> &given)
{
    const bool shared = mode_ == OpenMode::Shared;
    std::optional<HeaderLock> lock;
    if (shared) {
        lock.emplace(*this);
        syncHeader();
    }
    if (!countersChecked_)
        repairCounters();
    std::vector<int> &counters = appendCounters_;
    counters.clear();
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
    // The row, then the counters, then the count. A crash before the count
    // leaves an uncounted row (ignored, and overwritten by the next append),
    // never a counted one that is missing; and the counters are ahead of
    // every counted row's numbers at every point, so a number is never
    // handed out twice, however the program ends.
    row.push_back(0x1A);
    const bool written = pwriteAll(fd_, row.data(), row.size(), off_t(headerLength_) + off_t(count_) * off_t(len));
    row.pop_back();
    if (!written)
        throw common::TableError(fileOf(path_), "Cannot append a row (is the disk full?)");
    crashPoint(AppendStep::RowWritten);
    // The header as the file has it, with the counters and the count put in.
    size_t end = 20; // the date, the count, the lengths and the generation
    for (int i : counters) {
        const size_t at = size_t(32 + 32 * slots_[size_t(i)] + 19);
        putLe32(head_.data() + at, st_.field(i).nextValue);
        end = std::max(end, at + 4);
    }
    auto writeHead = [&](size_t from, size_t to) { putHead(from, to, "Cannot update the table header after an append"); };
    // One write within the file's first page is whole or not at all, however
    // the program ends, so counters and count go down together. Counters
    // further on go down first, so a counted row's number is never handed out
    // again.
    if (end > 4096) {
        writeHead(32, end);
        crashPoint(AppendStep::CountersWritten);
        end = 20;
    }
    ++count_;
    ++gen_;
    restampHead();
    writeHead(1, end);
    crashPoint(AppendStep::Counted);
    lock.reset();
    noteMark(recno, row[0]);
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
    setDeletedMark(recno, '*');
}

void Table::recall(uint32_t recno)
{
    setDeletedMark(recno, ' ');
}

void Table::setDeletedMark(uint32_t recno, char mark)
{
    editRow(recno, [&](std::string &row) {
        row[0] = mark;
        checkCandidates(recno, row); // a recalled row takes its key back
    });
}

} // namespace platform::dbf
