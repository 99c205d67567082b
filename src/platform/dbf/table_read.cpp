// Table: reading rows (with read-ahead) and decoding their values.
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"
#include "platform/dbf/table_memo.h"

#include <algorithm>
#include <cstring>

namespace platform::dbf {

using namespace detail;

uint32_t Table::recordCount()
{
    refresh();
    return count_;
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
        // A scan backwards (rows listed in reverse) reads the window that ends
        // where the last one began.
        const bool sequential = cacheRows_ && recno == cacheFirst_ + cacheRows_;
        const bool backwards = cacheRows_ && recno + 1 == cacheFirst_;
        uint32_t rows = uint32_t(std::max<size_t>(1, (sequential || backwards ? kReadAhead : 4096) / len));
        uint32_t first = recno;
        if (backwards) {
            rows = std::min(rows, recno);
            first = recno - rows + 1;
        } else {
            rows = std::min(rows, count_ - recno + 1);
        }
        cache_.resize(rows * len);
        if (!readAt(cache_.data(), cache_.size(), uint64_t(headerLength_) + uint64_t(first - 1) * len)) {
            cacheRows_ = 0;
            throw RowCountError(fileOf(path_), "Cannot read row " + std::to_string(recno) + "; the file is cut short");
        }
        cacheFirst_ = first;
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
    lookAt(recno);
    return deletedMark(recno);
}

bool Table::deletedMark(uint32_t recno)
{
    if (recno >= 1 && recno <= marks_.size() && marks_[recno - 1])
        return marks_[recno - 1] == 2;
    const char flag = rowBytes(recno)[0];
    noteMark(recno, flag);
    return flag == '*';
}

void Table::noteMark(uint32_t recno, char flag)
{
    if (marks_.size() < count_)
        marks_.resize(count_, 0);
    if (recno >= 1 && recno <= marks_.size())
        marks_[recno - 1] = flag == '*' ? 2 : 1;
}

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
    lookAt(recno);
    if (field < 0 || field >= st_.count())
        throw LookupError(fileOf(path_), "No column " + std::to_string(field));
    return decode(rowBytes(recno), st_.field(field), false);
}

namespace {
// The stored text of an N column when it is exactly what its value prints as:
// an optional minus before a number that is not zero, no leading zeros, and
// the column's decimals, and short enough that it cannot overflow.
bool canonicalNumber(const char *p, int n, int decimals)
{
    int i = 0;
    bool minus = false;
    if (i < n && p[i] == '-') {
        minus = true;
        ++i;
    }
    const int start = i;
    bool nonzero = false;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        nonzero |= p[i++] != '0';
    const int whole = i - start;
    if (whole < 1 || (whole > 1 && p[start] == '0'))
        return false;
    if (decimals > 0) {
        if (i >= n || p[i] != '.')
            return false;
        ++i;
        for (int k = 0; k < decimals; ++k, ++i) {
            if (i >= n || p[i] < '0' || p[i] > '9')
                return false;
            nonzero |= p[i] != '0';
        }
    }
    return i == n && whole + decimals <= 18 && (!minus || nonzero);
}

bool validDate(const char *p)
{
    for (int i = 0; i < 8; ++i)
        if (p[i] < '0' || p[i] > '9')
            return false;
    const int y = (p[0] - '0') * 1000 + (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
    const int m = (p[4] - '0') * 10 + (p[5] - '0');
    const int d = (p[6] - '0') * 10 + (p[7] - '0');
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}
} // namespace

QString Table::text(uint32_t recno, int field)
{
    QString out;
    text(recno, field, out);
    return out;
}

namespace {
void latin1Into(const char *p, int n, QString &out)
{
    out.resize(n);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (int i = 0; i < n; ++i)
        o[i] = static_cast<unsigned char>(p[i]);
}
} // namespace

void Table::text(uint32_t recno, int field, QString &out)
{
    lookAt(recno);
    if (field < 0 || field >= st_.count())
        throw LookupError(fileOf(path_), "No column " + std::to_string(field));
    const char *row = rowBytes(recno);
    const FieldDef &f = st_.field(field);
    if (f.nullable && bitSet(row, st_, f.nullBit)) {
        out.clear();
        return;
    }
    const char *p = row + f.offset;
    switch (f.type) {
    case Type::Character:
        if (f.binary)
            break;
        {
            int n = f.width;
            while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                --n;
            cp_.decode(p, n, out);
            return;
        }
    case Type::Logical: {
        static const QString yes = QStringLiteral("T"), no = QStringLiteral("F");
        out = *p == 'T' || *p == 't' || *p == 'Y' || *p == 'y' ? yes : no;
        return;
    }
    case Type::Numeric: {
        int b = 0, e = f.width;
        while (b < e && p[b] == ' ')
            ++b;
        while (e > b && (p[e - 1] == ' ' || p[e - 1] == '\0'))
            --e;
        if (canonicalNumber(p + b, e - b, f.decimals)) {
            latin1Into(p + b, e - b, out);
            return;
        }
        break;
    }
    case Type::Memo: {
        if (f.binary)
            break;
        if (!memo_)
            throw MemoError(fileOf(path_), "The table's memo file is missing");
        auto [type, data] = memo_->read(memoBlock(p, f.width));
        if (type == Memo::kPicture)
            break;
        cp_.decode(data.constData(), int(data.size()), out);
        return;
    }
    case Type::Date:
        if (validDate(p)) {
            latin1Into(p, 8, out);
            return;
        }
        break;
    case Type::Integer: {
        int32_t v;
        std::memcpy(&v, p, 4);
        char digits[12];
        int n = 0;
        int64_t x = v < 0 ? -int64_t(v) : int64_t(v);
        do
            digits[11 - n++] = char('0' + x % 10);
        while ((x /= 10) != 0);
        if (v < 0)
            digits[11 - n++] = '-';
        latin1Into(digits + 12 - n, n, out);
        return;
    }
    default:
        break;
    }
    out = decode(row, f, false).toString();
}

Value Table::expressionValue(uint32_t recno, int field)
{
    return decode(rowBytes(recno), st_.field(field), true);
}

} // namespace platform::dbf
