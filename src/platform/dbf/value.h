#pragma once
// The values a table field holds, as the engine hands them to callers.
// Money and numeric fields are fixed point (an integer and a scale), never
// binary floating point, so a sum of amounts is exact to the cent.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace platform::dbf {

// A calendar date as a Julian day number; 0 is the empty (blank) date.
class Date {
public:
    Date() = default;
    explicit Date(int64_t julianDay) : jd_(julianDay) {}
    Date(int year, int month, int day);
    static Date fromQDate(const QDate &d) { return d.isValid() ? Date(d.toJulianDay()) : Date(); }
    QDate toQDate() const { return empty() ? QDate() : QDate::fromJulianDay(jd_); }
    bool empty() const { return jd_ == 0; }
    int64_t julianDay() const { return jd_; }
    // "YYYYMMDD", or eight blanks for the empty date (the DTOS form).
    std::string dtos() const;
    static Date fromDtos(const std::string &s); // blank or zero text gives the empty date
    auto operator<=>(const Date &) const = default;

private:
    int64_t jd_ = 0;
};

// A date and a time of day to the millisecond; a zero day is the empty value.
class DateTime {
public:
    DateTime() = default;
    DateTime(int64_t julianDay, int64_t msecs) : jd_(julianDay), ms_(msecs) {}
    static DateTime fromQDateTime(const QDateTime &t);
    QDateTime toQDateTime() const; // local time, as the table stores wall-clock time
    bool empty() const { return jd_ == 0; }
    int64_t julianDay() const { return jd_; }
    int64_t msecs() const { return ms_; }
    auto operator<=>(const DateTime &) const = default;

private:
    int64_t jd_ = 0;
    int64_t ms_ = 0;
};

// A Decimal result that 64 bits of units cannot hold. Arithmetic never wraps
// round to a wrong amount: it fails with this instead.
class DecimalOverflow : public std::overflow_error {
public:
    DecimalOverflow() : std::overflow_error("The number is too large to be held exactly") {}
};

// Fixed-point decimal: value = units / 10^scale. Currency fields use scale 4.
class Decimal {
public:
    Decimal() = default;
    Decimal(int64_t units, int scale) : units_(units), scale_(scale) {}
    static Decimal fromInt(int64_t v) { return Decimal(v, 0); }
    static Decimal currency(int64_t tenThousandths) { return Decimal(tenThousandths, 4); }
    // Parses "-12.5", " 3", "1,234.50" is refused (returns false). Blank is zero.
    static bool parse(const std::string &text, Decimal &out);
    int64_t units() const { return units_; }
    int scale() const { return scale_; }
    // The same value at another scale, rounded half away from zero; a larger
    // scale that the units cannot hold throws DecimalOverflow, as do the operators.
    Decimal rescaled(int scale) const;
    double toDouble() const;
    // Plain text with exactly `decimals` places, e.g. "1234.50".
    std::string toString(int decimals) const;
    std::string toString() const { return toString(scale_); }
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;
    Decimal operator*(const Decimal &o) const; // scale is the larger of the two
    Decimal operator-() const
    {
        if (units_ == INT64_MIN)
            throw DecimalOverflow();
        return Decimal(-units_, scale_);
    }
    std::strong_ordering operator<=>(const Decimal &o) const;
    bool operator==(const Decimal &o) const { return (*this <=> o) == 0; }

private:
    int64_t units_ = 0;
    int scale_ = 0;
};

// One field value. Null is its own state, apart from blank: a blank character
// field is an empty string, a null one is std::monostate.
class Value {
public:
    using Variant = std::variant<std::monostate, QString, QByteArray, bool, int64_t, double,
                                 Decimal, Date, DateTime>;
    Value() = default;
    Value(const QString &s) : v_(s) {}
    Value(const char *s) : v_(QString::fromUtf8(s)) {}
    Value(const QByteArray &b) : v_(b) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(int64_t i) : v_(i) {}
    Value(long long i) : v_(int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(const Decimal &d) : v_(d) {}
    Value(const Date &d) : v_(d) {}
    Value(const DateTime &d) : v_(d) {}
    static Value null() { return Value(); }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isString() const { return std::holds_alternative<QString>(v_); }
    bool isBytes() const { return std::holds_alternative<QByteArray>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isDecimal() const { return std::holds_alternative<Decimal>(v_); }
    bool isDate() const { return std::holds_alternative<Date>(v_); }
    bool isDateTime() const { return std::holds_alternative<DateTime>(v_); }
    bool isNumber() const { return isInt() || isDouble() || isDecimal(); }

    // Lenient readers: a value of another kind converts where that is meaningful,
    // null gives the empty value of the asked kind.
    QString toString() const;
    QByteArray toBytes() const;
    bool toBool() const;
    int64_t toInt() const;
    double toDouble() const;
    Decimal toDecimal() const;
    Date toDate() const;
    DateTime toDateTime() const;

    const Variant &variant() const { return v_; }
    bool operator==(const Value &o) const { return v_ == o.v_; }

private:
    Variant v_;
};

// Orders two values as a sort does: null first, strings with trailing blanks
// ignored and compared by code point, numbers by value, dates by day.
int compare(const Value &a, const Value &b);

} // namespace platform::dbf
