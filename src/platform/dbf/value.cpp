#include "platform/dbf/value.h"

#include <cmath>
#include <cstdlib>

namespace platform::dbf {

namespace {
// 10^n for 0 <= n <= 38, the range __int128 holds.
__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

int64_t narrow(__int128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw DecimalOverflow();
    return int64_t(v);
}

// The units of `d` at the larger scale `scale`, exactly.
__int128 unitsAt(const Decimal &d, int scale)
{
    const int up = scale - d.scale();
    if (up > 19) // past what 64-bit units times 10^up can hold in 128 bits
        throw DecimalOverflow();
    return __int128(d.units()) * pow10(up);
}
} // namespace

Date::Date(int year, int month, int day)
{
    QDate d(year, month, day);
    jd_ = d.isValid() ? d.toJulianDay() : 0;
}

std::string Date::dtos() const
{
    if (empty())
        return std::string(8, ' ');
    int y, m, d;
    toQDate().getDate(&y, &m, &d);
    if (y < 1 || y > 9999) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
        return buf;
    }
    std::string s(8, '0');
    for (int i = 3; i >= 0; --i, y /= 10)
        s[size_t(i)] = char('0' + y % 10);
    s[4] = char('0' + m / 10);
    s[5] = char('0' + m % 10);
    s[6] = char('0' + d / 10);
    s[7] = char('0' + d % 10);
    return s;
}

Date Date::fromDtos(const std::string &s)
{
    if (s.size() < 8)
        return Date();
    bool blank = true;
    for (char c : s)
        if (c != ' ' && c != '0' && c != '\0')
            blank = false;
    if (blank)
        return Date();
    for (int i = 0; i < 8; ++i)
        if (s[i] < '0' || s[i] > '9')
            return Date();
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (s[size_t(i)] - '0');
        return v;
    };
    return Date(digits(0, 4), digits(4, 2), digits(6, 2));
}

DateTime DateTime::fromQDateTime(const QDateTime &t)
{
    if (!t.isValid())
        return DateTime();
    return DateTime(t.date().toJulianDay(), t.time().msecsSinceStartOfDay());
}

QDateTime DateTime::toQDateTime() const
{
    if (empty())
        return QDateTime();
    return QDateTime(QDate::fromJulianDay(jd_), QTime::fromMSecsSinceStartOfDay(int(ms_)));
}

bool Decimal::parse(const std::string &text, Decimal &out)
{
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\0'))
        ++i;
    while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\0'))
        --n;
    if (i == n) {
        out = Decimal();
        return true;
    }
    bool neg = false;
    if (text[i] == '-' || text[i] == '+') {
        neg = text[i] == '-';
        ++i;
    }
    int64_t units = 0;
    int scale = 0;
    bool dot = false, digits = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.' && !dot) {
            dot = true;
        } else if (c >= '0' && c <= '9') {
            if (units > (INT64_MAX - 9) / 10)
                return false;
            units = units * 10 + (c - '0');
            digits = true;
            if (dot)
                ++scale;
        } else {
            return false;
        }
    }
    if (!digits || scale > 18)
        return false;
    out = Decimal(neg ? -units : units, scale);
    return true;
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == scale_)
        return *this;
    if (scale > scale_)
        return Decimal(narrow(unitsAt(*this, scale)), scale);
    const int down = scale_ - scale;
    if (down > 38)
        return Decimal(0, scale);
    const __int128 div = pow10(down);
    __int128 q = units_ / div, r = units_ % div;
    if ((r < 0 ? -r : r) * 2 >= div)
        q += units_ < 0 ? -1 : 1;
    return Decimal(int64_t(q), scale);
}

double Decimal::toDouble() const
{
    return scale_ <= 38 ? double(units_) / double(pow10(scale_)) : double(units_) * std::pow(10.0, -scale_);
}

std::string Decimal::toString(int decimals) const
{
    Decimal d = rescaled(decimals);
    int64_t u = d.units_;
    bool neg = u < 0;
    uint64_t a = neg ? uint64_t(-(u + 1)) + 1 : uint64_t(u);
    // The digits from the last, in place: a row's numbers are written one
    // after the other, and short text needs no allocation.
    char buf[20]; // the most digits 64 bits hold
    char *const end = buf + sizeof buf;
    char *p = end;
    do {
        *--p = char('0' + a % 10);
        a /= 10;
    } while (a);
    const size_t n = size_t(end - p);
    std::string out;
    if (neg)
        out.push_back('-');
    if (decimals <= 0) {
        out.append(p, n);
        return out;
    }
    const size_t places = size_t(decimals);
    const size_t whole = n > places ? n - places : 0;
    if (whole)
        out.append(p, whole);
    else
        out.push_back('0');
    out.push_back('.');
    if (n < places)
        out.append(places - n, '0');
    out.append(p + whole, n - whole);
    return out;
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    return Decimal(narrow(unitsAt(*this, s) + unitsAt(o, s)), s);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    return Decimal(narrow(unitsAt(*this, s) - unitsAt(o, s)), s);
}

Decimal Decimal::operator*(const Decimal &o) const
{
    int s = std::max(scale_, o.scale_);
    __int128 p = (__int128)units_ * o.units_; // scale_ + o.scale_
    int ps = scale_ + o.scale_;
    if (ps - s > 38)
        return Decimal(0, s);
    __int128 div = pow10(ps - s);
    __int128 q = p / div, r = p % div;
    if ((r < 0 ? -r : r) * 2 >= div)
        q += p < 0 ? -1 : 1;
    return Decimal(narrow(q), s);
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    const int s = std::max(scale_, o.scale_);
    if (s - std::min(scale_, o.scale_) > 19) // no scale this program makes is that far apart
        return toDouble() < o.toDouble() ? std::strong_ordering::less
             : toDouble() > o.toDouble() ? std::strong_ordering::greater
                                         : std::strong_ordering::equal;
    const __int128 a = unitsAt(*this, s), b = unitsAt(o, s);
    return a < b ? std::strong_ordering::less : a > b ? std::strong_ordering::greater : std::strong_ordering::equal;
}

QString Value::toString() const
{
    struct V {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString &s) const { return s; }
        QString operator()(const QByteArray &b) const { return QString::fromLatin1(b); }
        QString operator()(bool b) const { return b ? QStringLiteral("T") : QStringLiteral("F"); }
        QString operator()(int64_t i) const { return QString::number(i); }
        QString operator()(double d) const { return QString::number(d, 'g', 15); }
        QString operator()(const Decimal &d) const { return QString::fromLatin1(d.toString()); }
        QString operator()(const Date &d) const { return d.empty() ? QString() : QString::fromLatin1(d.dtos()); }
        QString operator()(const DateTime &t) const
        {
            return t.empty() ? QString() : t.toQDateTime().toString(Qt::ISODate);
        }
    };
    return std::visit(V{}, v_);
}

QByteArray Value::toBytes() const
{
    if (auto *b = std::get_if<QByteArray>(&v_))
        return *b;
    return toString().toUtf8();
}

bool Value::toBool() const
{
    if (auto *b = std::get_if<bool>(&v_))
        return *b;
    if (auto *i = std::get_if<int64_t>(&v_))
        return *i != 0;
    return false;
}

int64_t Value::toInt() const
{
    if (auto *i = std::get_if<int64_t>(&v_))
        return *i;
    if (auto *d = std::get_if<Decimal>(&v_))
        return d->rescaled(0).units();
    if (auto *d = std::get_if<double>(&v_))
        return int64_t(std::llround(*d));
    if (auto *b = std::get_if<bool>(&v_))
        return *b ? 1 : 0;
    if (auto *s = std::get_if<QString>(&v_))
        return s->trimmed().toLongLong();
    return 0;
}

double Value::toDouble() const
{
    if (auto *d = std::get_if<double>(&v_))
        return *d;
    if (auto *i = std::get_if<int64_t>(&v_))
        return double(*i);
    if (auto *d = std::get_if<Decimal>(&v_))
        return d->toDouble();
    if (auto *s = std::get_if<QString>(&v_))
        return s->trimmed().toDouble();
    return 0;
}

Decimal Value::toDecimal() const
{
    if (auto *d = std::get_if<Decimal>(&v_))
        return *d;
    if (auto *i = std::get_if<int64_t>(&v_))
        return Decimal::fromInt(*i);
    if (auto *d = std::get_if<double>(&v_)) {
        // Doubles reach here from F and B fields: ten places, or as many as
        // the size of the number leaves room for.
        if (!std::isfinite(*d))
            throw DecimalOverflow();
        for (int scale = 10; scale >= 0; --scale) {
            const double scaled = *d * std::pow(10.0, scale);
            if (std::fabs(scaled) < 9.2e18)
                return Decimal(int64_t(std::llround(scaled)), scale);
        }
        throw DecimalOverflow();
    }
    if (auto *s = std::get_if<QString>(&v_)) {
        Decimal out;
        if (Decimal::parse(s->toStdString(), out))
            return out;
    }
    return Decimal();
}

Date Value::toDate() const
{
    if (auto *d = std::get_if<Date>(&v_))
        return *d;
    if (auto *t = std::get_if<DateTime>(&v_))
        return Date(t->julianDay());
    return Date();
}

DateTime Value::toDateTime() const
{
    if (auto *t = std::get_if<DateTime>(&v_))
        return *t;
    if (auto *d = std::get_if<Date>(&v_))
        return DateTime(d->julianDay(), 0);
    return DateTime();
}

int compare(const Value &a, const Value &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (a.isString() || b.isString()) {
        QString x = a.toString(), y = b.toString();
        while (x.endsWith(' '))
            x.chop(1);
        while (y.endsWith(' '))
            y.chop(1);
        int c = x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (a.isBytes() || b.isBytes()) {
        int c = a.toBytes().compare(b.toBytes());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (a.isDate() || a.isDateTime() || b.isDate() || b.isDateTime()) {
        DateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.isBool() || b.isBool())
        return int(a.toBool()) - int(b.toBool());
    if (a.isDouble() || b.isDouble()) {
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    auto c = a.toDecimal() <=> b.toDecimal();
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace platform::dbf
