// Table: the header and the column list, read with every value checked.
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::dbf {

using namespace detail;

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
    if (size < 33 || !readAt(h, 32, 0))
        throw HeaderError(file, "The table's header is damaged (the file is too short)");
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
    // Text read in the wrong code page is a wrong value, not an error anyone
    // would see: a mark that is not known is refused.
    if (!CodePage::known(h[29])) {
        char mark[8];
        std::snprintf(mark, sizeof mark, "0x%02X", unsigned(h[29]));
        throw HeaderError(file, std::string("The table's code page mark (") + mark + ") is not one xBase defines");
    }
    cp_ = CodePage(h[29]);
    if (!cp_.available())
        throw HeaderError(file, "The table's code page (" + std::to_string(CodePage::number(h[29]))
                                    + ") cannot be read on this system");
    if (headerLength_ < 33)
        throw HeaderError(file, "The table's header is damaged (its length, " + std::to_string(headerLength_)
                                    + ", is too short for a column list)");
    if (off_t(headerLength_) > size)
        throw HeaderError(file, "The table's header is damaged (its length, " + std::to_string(headerLength_)
                                    + ", runs past the end of the file)");
    if (recordLength < 1)
        throw HeaderError(file, "The table's header is damaged (the record length is 0)");

    std::string fields(size_t(headerLength_ - 32), '\0');
    if (!readAt(fields.data(), fields.size(), 32))
        throw HeaderError(file, "The table's header is damaged");
    head_.assign(reinterpret_cast<const char *>(h), 32);
    head_ += fields;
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
    blank_.clear();
    blank_ = blankRow();
    appendColumns_.clear();
}

// Mark 0 says nothing about the text, and some programs write UTF-8 under
// it. The text columns of a sample of rows decide, once, when the table
// opens: every row of a table up to a megabyte, else sixteen runs of 64 KB of
// rows spread from its first row to its last. Text that is valid UTF-8 and
// not all ASCII is read (and written) as UTF-8; anything else stays
// Windows-1252. The mark itself is kept either way.
namespace {

// The rows a judgement made at opening looks at: every row of a table up to
// a megabyte, else sixteen runs of 64 KB of rows spread from its first row
// to its last. [first, end) rows, from 0.
std::vector<std::pair<uint64_t, uint64_t>> sampleRuns(uint32_t count, uint64_t rowLength)
{
    constexpr uint64_t kRun = 64 * 1024, kRuns = 16;
    const uint64_t rowsPerRun = std::max<uint64_t>(1, kRun / rowLength);
    std::vector<std::pair<uint64_t, uint64_t>> runs;
    if (uint64_t(count) <= rowsPerRun * kRuns) {
        runs.emplace_back(0, count);
    } else {
        for (uint64_t k = 0; k < kRuns; ++k) {
            const uint64_t first = (uint64_t(count) - rowsPerRun) * k / (kRuns - 1);
            runs.emplace_back(first, first + rowsPerRun);
        }
    }
    return runs;
}

} // namespace

// python-dbf numbers a nullable column's bit by the column's position among
// all columns, Visual FoxPro by counting only the nullable and V columns
// before it. The two differ once a plain column comes before a nullable one,
// and then the rows tell: a row with a bit set that Visual FoxPro's numbering
// gives to no column, while every set bit of every row is one the positional
// numbering gives out, comes from a file numbered by position, and the table
// is read and written so. Anything else reads as Visual FoxPro's.
void Table::settleNullNumbering()
{
    if (st_.nullFlagsOffset() < 0 || count_ == 0 || st_.nullFlagsLength() * 8 < st_.count())
        return;
    const size_t length = size_t(st_.nullFlagsLength());
    std::vector<unsigned char> byCount(length, 0), byPosition(length, 0);
    bool differ = false;
    for (int i = 0; i < st_.count(); ++i) {
        const FieldDef &f = st_.field(i);
        if (f.varBit >= 0)
            return; // python-dbf writes no V columns
        if (!f.nullable)
            continue;
        byCount[size_t(f.nullBit / 8)] |= static_cast<unsigned char>(1u << (f.nullBit % 8));
        byPosition[size_t(i / 8)] |= static_cast<unsigned char>(1u << (i % 8));
        differ = differ || f.nullBit != i;
    }
    if (!differ)
        return;
    const uint64_t rowLength = uint64_t(st_.recordLength());
    bool outside = false;
    std::string bytes;
    for (const auto &[first, end] : sampleRuns(count_, rowLength)) {
        bytes.resize(size_t((end - first) * rowLength));
        if (!readAt(bytes.data(), bytes.size(), uint64_t(headerLength_ + first * rowLength)))
            return;
        for (uint64_t r = 0; r < end - first; ++r) {
            const auto *flags = reinterpret_cast<const unsigned char *>(bytes.data() + r * rowLength
                                                                        + size_t(st_.nullFlagsOffset()));
            for (size_t b = 0; b < length; ++b) {
                if (flags[b] & ~byPosition[b])
                    return;
                outside = outside || (flags[b] & ~byCount[b]);
            }
        }
    }
    if (!outside)
        return;
    for (int i = 0; i < st_.count(); ++i)
        if (st_.field(i).nullable)
            st_.field(i).nullBit = i;
}

void Table::settleUnstatedCodePage()
{
    if (cp_.mark() != 0x00 || count_ == 0)
        return;
    std::vector<const FieldDef *> text;
    for (const FieldDef &f : st_.fields())
        if ((f.type == Type::Character || f.type == Type::Varchar) && !f.binary)
            text.push_back(&f);
    if (text.empty())
        return;
    const uint64_t rowLength = uint64_t(st_.recordLength());
    const std::vector<std::pair<uint64_t, uint64_t>> runs = sampleRuns(count_, rowLength);
    bool nonAscii = false;
    std::string bytes;
    for (const auto &[first, end] : runs) {
        bytes.resize(size_t((end - first) * rowLength));
        if (!readAt(bytes.data(), bytes.size(), uint64_t(headerLength_ + first * rowLength)))
            return; // checkFileSize() has seen the rows are there; a failed read reads as before
        for (uint64_t r = 0; r < end - first; ++r) {
            const char *row = bytes.data() + r * rowLength;
            for (const FieldDef *f : text) {
                const char *p = row + f->offset;
                int n = f->width;
                if (f->type == Type::Varchar && bitSet(row, st_, f->varBit))
                    n = std::min<int>(static_cast<unsigned char>(p[f->width - 1]), f->width);
                const bool full = n == f->width;
                while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                    --n;
                if (!CodePage::looksUtf8(p, n, full && n == f->width, &nonAscii))
                    return;
            }
        }
    }
    if (nonAscii)
        cp_ = CodePage::utf8();
}

std::string Table::headBytes() const
{
    std::string h = head_.size() >= 32 ? head_.substr(0, 32) : std::string(32, '\0');
    putHeadFields(h.data());
    return h;
}

void Table::restampHead()
{
    if (head_.size() < 32)
        head_.assign(32, '\0');
    putHeadFields(head_.data());
}

void Table::putHeadFields(char *h) const
{
    h[0] = char(version_);
    stampToday(h + 1);
    putLe32(h + 4, count_);
    putLe16(h + 8, headerLength_);
    putLe16(h + 10, uint16_t(st_.recordLength()));
    putLe32(h + 16, gen_);
    h[28] = char(tableFlags_ & ~0x01); // no structural .cdx: tags live in memory
    h[29] = char(cp_.mark());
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

} // namespace platform::dbf
