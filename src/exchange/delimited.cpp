#include "exchange/delimited.h"

#include "common/messages.h"
#include "platform/dbf/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cerrno>
#include <limits>

namespace exchange {

using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;
namespace Type = platform::dbf::Type;

QString fileErrorMessage(int code, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (code) {
    case 2:
        return "File not found: " + file;
    case 4:
        return "Unable to open " + file + ". Too many files open";
    case 5:
        return "File access denied: " + file;
    case 6:
        return "Error: Invalid file handle given";
    case 8:
        return "Error: Out of memory";
    case 25:
        return "Seek error (can't seek before start of file)";
    case 29:
        return "Error: Disk is full";
    default:
        return "Error opening file: " + file;
    }
}

namespace {

QString thousands(qint64 n)
{
    return QLocale(QLocale::English).toString(n);
}

int codeOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return 2;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
        return 5;
    case EBADF:
        return 6;
    case ENOMEM:
        return 8;
    case ESPIPE:
        return 25;
    case ENOSPC:
        return 29;
    default:
        return 31;
    }
}

} // namespace

QByteArray readImportFile(const QString &path, const ReadLimits &limits)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw ImportFileError(2, fileErrorMessage(2, path));
    if (!info.isFile())
        throw ImportFileError(31, fileErrorMessage(31, path));
    if (info.size() > limits.maxFileBytes)
        throw ImportFileError(0, "The file " + QDir::toNativeSeparators(path) + " is larger than "
                                     + thousands(limits.maxFileBytes) + " bytes, so it was not read.");
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        const int code = f.error() == QFileDevice::PermissionsError ? 5 : codeOf(errno);
        throw ImportFileError(code, fileErrorMessage(code, path));
    }
    // One more byte than allowed tells a file that grew since it was looked at.
    QByteArray bytes = f.read(limits.maxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw ImportFileError(31, fileErrorMessage(31, path));
    if (bytes.size() > limits.maxFileBytes)
        throw ImportFileError(0, "The file " + QDir::toNativeSeparators(path) + " is larger than "
                                     + thousands(limits.maxFileBytes) + " bytes, so it was not read.");
    return bytes;
}

std::vector<Line> parseDelimited(const QByteArray &bytes, char delimiter, const ReadLimits &limits)
{
    const char *p = bytes.constData();
    qsizetype n = bytes.size();
    qsizetype i = 0;
    if (n >= 3 && uchar(p[0]) == 0xEF && uchar(p[1]) == 0xBB && uchar(p[2]) == 0xBF)
        i = 3; // a byte-order mark is no data

    // Valid UTF-8 is read as UTF-8; anything else is the tables' own code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString whole = utf8.decode(QByteArrayView(p + i, n - i)); // decoded only to be judged
    const bool isUtf8 = !utf8.hasError();
    const platform::dbf::CodePage cp1252;
    auto text = [&](qsizetype from, qsizetype to) {
        if (isUtf8)
            return QString::fromUtf8(p + from, to - from);
        return cp1252.decode(p + from, int(to - from));
    };

    std::vector<Line> lines;
    int number = 0;
    while (i < n) {
        ++number;
        const qsizetype start = i;
        while (i < n && p[i] != '\r' && p[i] != '\n')
            ++i;
        const qsizetype end = i;
        if (i < n && p[i] == '\r')
            ++i;
        if (i < n && p[i] == '\n' && (i == end || p[i - 1] == '\r'))
            ++i;
        // An end-of-file mark or a zero byte right after a line end is no data.
        if (i > end)
            while (i < n && (p[i] == 26 || p[i] == 0))
                ++i;
        if (end - start > limits.maxLineBytes)
            throw ImportFileError(0, "Line " + thousands(number) + " is longer than "
                                         + thousands(limits.maxLineBytes) + " characters, so the file was not read.");
        if (end == start)
            continue;
        Line line;
        line.number = number;
        qsizetype from = start;
        for (qsizetype at = start; at <= end; ++at) {
            if (at < end && p[at] != delimiter)
                continue;
            if (line.fields.size() >= limits.maxFields)
                throw ImportFileError(0, "Line " + thousands(number) + " holds more than "
                                             + thousands(limits.maxFields) + " fields, so the file was not read.");
            line.fields << text(from, at);
            from = at + 1;
        }
        line.endsAt = i;
        lines.push_back(std::move(line));
    }
    return lines;
}

Conversions Conversions::system()
{
    const QLocale locale = QLocale::system();
    Conversions c;
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy"))
        format.replace("yy", "yyyy");
    c.dateFormat = format;
    if (!locale.decimalPoint().isEmpty())
        c.decimalPoint = locale.decimalPoint().at(0);
    if (!locale.groupSeparator().isEmpty())
        c.groupSeparator = locale.groupSeparator().at(0);
    if (c.groupSeparator == c.decimalPoint)
        c.groupSeparator = c.decimalPoint == ',' ? '.' : ',';
    return c;
}

bool readAmount(const QString &text, const Conversions &c, Decimal &out)
{
    static const QString currencies = QStringLiteral("$\u00a3\u20ac\u00a5");
    out = Decimal();
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    auto sign = [&] {
        if (i < n && (text[i] == '-' || text[i] == '+')) {
            negative = text[i] == '-';
            ++i;
        }
    };
    sign();
    if (i < n && currencies.contains(text[i])) {
        ++i;
        sign();
    }
    // Eighteen digits are the most a 64-bit amount holds whatever its scale.
    constexpr int kMaxDigits = 18;
    int64_t units = 0;
    int digits = 0;
    int scale = 0;
    bool fraction = false;
    for (; i < n; ++i) {
        const QChar ch = text[i];
        if (ch.isDigit() && ch.unicode() < 128) {
            if (units == 0 && ch == '0' && !fraction) {
                continue; // leading zeros hold nothing
            }
            if (++digits > kMaxDigits)
                return false;
            units = units * 10 + (ch.unicode() - '0');
            if (fraction)
                ++scale;
        } else if (ch == c.decimalPoint && !fraction) {
            fraction = true;
        } else if (ch == c.groupSeparator && !fraction && i + 1 < n && text[i + 1].isDigit()) {
            continue;
        } else {
            break;
        }
    }
    out = Decimal(negative ? -units : units, scale);
    return true;
}

Date readDate(const QString &text, const Conversions &c)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, c.dateFormat);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return Date::fromQDate(d);
}

namespace {

// Whether a number fits a numeric column, as the engine writes it.
bool fitsNumeric(const Decimal &d, const FieldDef &f)
{
    return int(d.rescaled(f.decimals).toString(f.decimals).size()) <= f.width;
}

// The text as the table's code page keeps it; `lossy` when a character had to become '?'.
QString storable(const QString &text, const platform::dbf::CodePage &cp, bool &lossy)
{
    lossy = false;
    const std::string bytes = cp.encode(text, &lossy);
    return lossy ? cp.decode(bytes.data(), int(bytes.size())) : text;
}

} // namespace

Appended appendLines(Table &target, const std::vector<Line> &lines, const Conversions &conversions,
                     const std::function<void(int done, int total)> &progress)
{
    const std::vector<FieldDef> &columns = target.structure().fields();
    const int total = int(lines.size());
    Appended out;
    std::vector<uint32_t> added;
    try {
        for (const Line &line : lines) {
            if (line.fields.size() < qsizetype(columns.size()))
                out.flagged.push_back({line.number, QString("%1 of %2 fields; the last columns are empty")
                                                        .arg(line.fields.size())
                                                        .arg(columns.size())});
            else if (line.fields.size() > qsizetype(columns.size()))
                out.flagged.push_back({line.number, QString("%1 fields, %2 more than the %3 columns; they were left out")
                                                        .arg(line.fields.size())
                                                        .arg(line.fields.size() - qsizetype(columns.size()))
                                                        .arg(columns.size())});
            std::vector<std::pair<std::string, Value>> values;
            for (size_t c = 0; c < columns.size() && qsizetype(c) < line.fields.size(); ++c) {
                const FieldDef &f = columns[c];
                const QString &field = line.fields[qsizetype(c)];
                auto flag = [&](const QString &what) {
                    out.flagged.push_back({line.number, QString::fromStdString(f.name) + ": " + what});
                };
                switch (f.type) {
                case Type::Numeric:
                case Type::Float:
                case Type::Currency:
                case Type::Integer: {
                    Decimal d;
                    if (!readAmount(field, conversions, d)) {
                        flag("\"" + field.left(40) + "\" has too many digits; 0 was taken");
                        d = Decimal();
                    }
                    if (f.type == Type::Integer) {
                        d = d.rescaled(0);
                        if (d.units() > std::numeric_limits<int32_t>::max()
                            || d.units() < std::numeric_limits<int32_t>::min()) {
                            flag("\"" + field.left(40) + "\" does not fit the column; 0 was taken");
                            d = Decimal();
                        }
                        values.push_back({f.name, Value(d.units())});
                        break;
                    }
                    if (f.type == Type::Currency) {
                        d = d.rescaled(4);
                    } else if (!fitsNumeric(d, f)) {
                        flag("\"" + field.left(40) + "\" does not fit the column; 0 was taken");
                        d = Decimal();
                    }
                    values.push_back({f.name, Value(d.rescaled(f.type == Type::Currency ? 4 : f.decimals))});
                    break;
                }
                case Type::Date:
                    values.push_back({f.name, Value(readDate(field, conversions))});
                    break;
                case Type::DateTime: {
                    const Date d = readDate(field, conversions);
                    Value when;
                    if (!d.empty())
                        when = Value(platform::dbf::DateTime(d.julianDay(), 0));
                    values.push_back({f.name, when});
                    break;
                }
                case Type::Logical: {
                    const QString t = field.trimmed().toUpper();
                    values.push_back({f.name, t == "T" || t == "Y" || t == ".T." || t == "TRUE" || t == "YES"
                                                  || t == "1"});
                    break;
                }
                case Type::Character:
                case Type::Varchar:
                case Type::Memo: {
                    bool lossy = false;
                    QString kept = storable(field, target.codePage(), lossy);
                    if (lossy)
                        flag("characters the tables cannot keep were stored as ?");
                    if (f.type != Type::Memo && kept.size() > f.width)
                        kept = kept.left(f.width);
                    values.push_back({f.name, Value(kept)});
                    break;
                }
                default:
                    break; // pictures and documents are never read from text
                }
            }
            added.push_back(target.append(values));
            ++out.rows;
            if (progress)
                progress(out.rows, total);
        }
    } catch (...) {
        // Nothing half-appended: the rows this call added go again.
        for (auto r = added.rbegin(); r != added.rend(); ++r)
            try {
                target.deleteRow(*r);
            } catch (const std::exception &) {
            }
        throw;
    }
    return out;
}

std::optional<Appended> appendFile(Table &target, const AppendRequest &request)
{
    const bool objects = request.appender == Appender::Objects;
    QString path = request.path;
    if (!QFileInfo::exists(path)) {
        path = request.askSource ? request.askSource(request.appender) : QString();
        if (path.isEmpty()) {
            if (request.beep)
                request.beep();
            common::status("No Text File Selected to Append From!", 0);
            return std::nullopt;
        }
    }
    std::vector<Line> lines;
    qint64 size = 0;
    try {
        const QByteArray bytes = readImportFile(path, request.limits);
        size = bytes.size();
        lines = parseDelimited(bytes, request.delimiter, request.limits);
    } catch (const ImportFileError &e) {
        if (request.beep)
            request.beep();
        common::status(QString::fromStdString(e.what()), 0);
        return std::nullopt;
    }
    auto show = [&](int done, bool last) {
        if (!objects) {
            common::status(last ? " Records Appended " : " Records Appended: ", last ? 1000 : 0);
            return;
        }
        const int percent = last || size == 0 ? 100 : int(lines[size_t(done - 1)].endsAt * 100 / size);
        // The last figures go after a second; those on the way stay until the next.
        common::status(" Records Appended: " + QString::number(done) + "\n Percent Completed: " + QString::number(percent),
                       last ? 1000 : 0);
    };
    if (objects)
        common::status(" Records Appended: 0\n Percent Completed: 0", 0);
    else
        show(0, false);
    // The progress is refreshed every so many rows: a window per field would
    // take longer than the import.
    Appended out = appendLines(target, lines, request.conversions, [&](int done, int total) {
        if (objects && done < total && done % 250 == 0)
            show(done, false);
    });
    show(out.rows, true);
    return out;
}

} // namespace exchange
