#include "exchange/delimited.h"

#include "common/messages.h"
#include "platform/dbf/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

namespace {

constexpr qsizetype kChunk = 1 << 16;

const platform::dbf::CodePage &windows1252()
{
    static const platform::dbf::CodePage cp;
    return cp;
}

} // namespace

void Utf8Judge::feed(const char *data, qsizetype n)
{
    const auto *p = reinterpret_cast<const uchar *>(data);
    const auto *end = p + n;
    while (p < end && valid_) {
        if (pending_ > 0) {
            if (*p < low_ || *p > high_) {
                valid_ = false;
                return;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            ++p;
            continue;
        }
        // Plain ASCII eight bytes at a time: most of an import file.
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const uchar c = *p++;
        if (c < 0x80)
            continue;
        // The second byte's range rules out overlong forms, surrogates and
        // code points past U+10FFFF, as a strict decoder does.
        low_ = 0x80;
        high_ = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            pending_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            pending_ = 2;
            if (c == 0xE0)
                low_ = 0xA0;
            else if (c == 0xED)
                high_ = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            pending_ = 3;
            if (c == 0xF0)
                low_ = 0x90;
            else if (c == 0xF4)
                high_ = 0x8F;
        } else {
            valid_ = false; // a continuation byte without its lead, or no lead byte of UTF-8
        }
    }
}

DelimitedReader::DelimitedReader(QIODevice &in, char delimiter, const ReadLimits &limits, bool utf8)
    : in_(in), delimiter_(delimiter), limits_(limits), utf8_(utf8)
{
    // The bytes that end a run of a field's plain bytes, outside and inside quotation marks.
    for (const int c : {int(uchar(delimiter)), int('\r'), int('\n'), 0})
        stopsPlain_[c] = true;
    for (const int c : {int('"'), int('\r'), int('\n'), 0})
        stopsQuoted_[c] = true;
}

bool DelimitedReader::refill()
{
    buffer_.resize(kChunk);
    const qint64 n = in_.read(buffer_.data(), kChunk);
    if (n < 0)
        throw ImportFileError(31, "The file could not be read to its end, so nothing was imported.");
    at_ = 0;
    end_ = qsizetype(n);
    if (!started_) {
        started_ = true;
        const auto b = [&](int i) { return i < end_ ? uchar(buffer_[i]) : 0; };
        if ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))
            throw ImportFileError(0, "The file is saved as UTF-16 (Unicode) text, which the import does not read.  "
                                     "Save it again as UTF-8 text and import that.");
        if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
            at_ = 3; // a byte-order mark is no data
            consumed_ = 3;
        }
    }
    if (judge_ && end_ > at_)
        judge_->feed(buffer_.constData() + at_, end_ - at_);
    return end_ > at_;
}

void DelimitedReader::tally(qsizetype bytes)
{
    recordBytes_ += bytes;
    if (recordBytes_ > limits_.maxLineBytes)
        throw ImportFileError(0, "Line " + thousands(recordStart_) + " is longer than "
                                     + thousands(limits_.maxLineBytes) + " characters, so the file was not read.");
}

qsizetype DelimitedReader::takeRun(const bool (&stops)[256], bool decode)
{
    const char *from = buffer_.constData() + at_;
    const char *p = from;
    const char *end = buffer_.constData() + end_;
    while (p < end && !stops[uchar(*p)])
        ++p;
    const qsizetype n = p - from;
    if (n > 0) {
        tally(n);
        if (decode)
            field_.append(from, n);
        at_ += n;
        consumed_ += n;
    }
    return n;
}

void DelimitedReader::endField(Line &line, bool decode)
{
    if (fields_ >= limits_.maxFields)
        throw ImportFileError(0, "Line " + thousands(recordStart_) + " holds more than " + thousands(limits_.maxFields)
                                     + " fields, so the file was not read.");
    ++fields_;
    if (decode)
        line.fields << (utf8_ ? QString::fromUtf8(field_.constData(), field_.size())
                              : windows1252().decode(field_.constData(), int(field_.size())));
    field_.resize(0);
}

bool DelimitedReader::record(Line &line, bool decode)
{
    for (;;) {
        line.fields.erase(line.fields.begin(), line.fields.end()); // its storage kept for the next record
        line.zeroBytes = line.strayQuote = false;
        field_.resize(0);
        fields_ = 0;
        recordBytes_ = 0;
        recordStart_ = physicalLine_;
        bool any = false;        // more than an empty line
        bool fieldStart = true;  // nothing of the field in hand read yet
        bool afterQuote = false; // the field in hand was quoted and its closing mark read
        for (;;) {
            if (!fieldStart || peek() != '"') {
                if (takeRun(stopsPlain_, decode) > 0) {
                    any = true;
                    if (afterQuote)
                        line.strayQuote = true;
                    fieldStart = false;
                    continue; // the run ended at a stop or at the end of the buffer
                }
            }
            const int c = get();
            if (c < 0 || c == '\r' || c == '\n') {
                if (c == '\r' && peek() == '\n')
                    get();
                if (c >= 0) {
                    ++physicalLine_;
                    // An end-of-file mark or a zero byte right after a line end is no data.
                    while (peek() == 26 || peek() == 0)
                        get();
                }
                if (!any) {
                    if (c < 0)
                        return false;
                    break; // an empty line gives no row
                }
                endField(line, decode);
                line.number = recordStart_;
                return true;
            }
            if (c == delimiter_) {
                tally(1);
                endField(line, decode);
                any = fieldStart = true;
                afterQuote = false;
                continue;
            }
            if (c == 0) {
                line.zeroBytes = true;
                continue;
            }
            any = true;
            if (!fieldStart || c != '"') {
                // A plain byte just past the end of the buffer's run.
                tally(1);
                if (decode)
                    field_.append(char(c));
                if (afterQuote)
                    line.strayQuote = true;
                fieldStart = false;
                continue;
            }
            fieldStart = false;
            for (;;) {
                if (takeRun(stopsQuoted_, decode) > 0)
                    continue;
                const int q = get();
                if (q < 0)
                    throw ImportFileError(0, "The quoted field that begins on line " + thousands(recordStart_)
                                                 + " is never closed, so the file was not read.");
                if (q == '"') {
                    if (peek() != '"')
                        break;
                    get(); // "" is one mark
                } else if (q == 0) {
                    line.zeroBytes = true;
                    continue;
                } else if (q == '\n' || (q == '\r' && peek() != '\n')) {
                    ++physicalLine_;
                }
                tally(1);
                if (decode)
                    field_.append(char(q));
            }
            afterQuote = true;
        }
    }
}

DelimitedReader::Survey DelimitedReader::survey(QIODevice &in, char delimiter, const ReadLimits &limits)
{
    DelimitedReader reader(in, delimiter, limits, false);
    reader.judge_.emplace();
    Survey out;
    Line line;
    while (reader.record(line, false))
        if (++out.records > limits.maxRecords)
            throw ImportFileError(0, "The file holds more than " + thousands(limits.maxRecords)
                                         + " lines, so it was not read.");
    out.utf8 = reader.judge_->valid();
    return out;
}

Conversions Conversions::system()
{
    const QLocale locale; // the system's, unless the program was given another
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

namespace {

// A date in the order of a numeric date format (d, dd, M, MM and a year of
// yy or yyyy between separators) with a two-digit year. Qt would take such a
// year as 19yy and so refuse 29 February of 2000, so the digits are read here.
QDate twoDigitYearDate(const QString &text, const QString &format)
{
    QString pattern;
    QList<QChar> order;
    for (qsizetype i = 0; i < format.size();) {
        const QChar ch = format[i];
        qsizetype n = 1;
        while (i + n < format.size() && format[i + n] == ch)
            ++n;
        if (ch == 'd' || ch == 'M') {
            if (n > 2)
                return {}; // a month or day name
            pattern += "(\\d{1,2})";
            order << ch;
        } else if (ch == 'y') {
            pattern += "(\\d{2})";
            order << ch;
        } else {
            pattern += QRegularExpression::escape(format.mid(i, n));
        }
        i += n;
    }
    if (order.size() != 3)
        return {};
    const QRegularExpressionMatch m = QRegularExpression("^" + pattern + "$").match(text);
    if (!m.hasMatch())
        return {};
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const int v = m.captured(k + 1).toInt();
        (order[k] == 'd' ? day : order[k] == 'M' ? month : year) = v;
    }
    year += year < 30 ? 2000 : 1900;
    return QDate(year, month, day);
}

} // namespace

Date readDate(const QString &text, const Conversions &c)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, c.dateFormat);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = twoDigitYearDate(t, c.dateFormat);
    return Date::fromQDate(d);
}

QString oddLinesListing(const Appended &read, int maxLines, bool skipFirst)
{
    QStringList lines;
    int left = read.unlisted;
    for (const Flag &f : read.flagged) {
        if (skipFirst && f.line == read.firstLine)
            continue;
        if (int(lines.size()) == maxLines)
            ++left;
        else
            lines << "Line " + QString::number(f.line) + ": " + f.what;
    }
    const int more = left;
    if (more > 0)
        lines << QString("and %1 more").arg(more);
    return lines.join('\n');
}

QString oddLinesQuestion(const Appended &read, int columns, char delimiter, const QString &listing, bool tabOffered)
{
    QString text;
    const QString where = listing.isEmpty() ? "in the preview" : "below";
    if (read.misfits == 1)
        text = QString("One line of the file does not hold %1 fields, so some of its values may be in the wrong "
                       "columns or left out.  It is listed %2.").arg(columns).arg(where);
    else if (read.misfits > 1)
        text = QString("%1 lines of the file do not hold %2 fields, so some of their values may be in the wrong "
                       "columns or left out.  They are listed %3.").arg(read.misfits).arg(columns).arg(where);
    else
        text = "Some values of the file cannot be kept as they are written.  They are listed " + where + ".";
    if (read.separatedBy) {
        const QString chosen = delimiter == '\t' ? "tabs" : "commas";
        if (*read.separatedBy == '\t')
            text += "\n\nThe lines look separated by tabs, not by " + chosen + "."
                  + (tabOffered ? "  Choose Tab as the Delimiter and preview the file again."
                                : "  Save the file again with commas between the fields and import that.");
        else
            text += "\n\nThe lines look separated by semicolons, not by " + chosen
                  + ".  Save the file again with commas between the fields"
                  + (tabOffered ? ", or as tab-separated text (.txt)," : "") + " and import that.";
    }
    if (!listing.isEmpty())
        text += "\n\n" + listing;
    return text + "\n\nImport the file anyway?";
}

namespace {

// Whether a number fits a numeric column, as the engine writes it.
// The amount at `places` decimals, or nothing when it has too many digits
// before the point to be held there: eighteen digits read as a whole number
// are already too many at two places.
std::optional<Decimal> atPlaces(const Decimal &d, int places)
{
    try {
        return d.rescaled(places);
    } catch (const platform::dbf::DecimalOverflow &) {
        return std::nullopt;
    }
}

bool fitsNumeric(const Decimal &d, const FieldDef &f)
{
    const std::optional<Decimal> at = atPlaces(d, f.decimals);
    return at && int(at->toString(f.decimals).size()) <= f.width;
}

// The text as the table's code page keeps it; `lossy` when a character had to become '?'.
QString storable(const QString &text, const platform::dbf::CodePage &cp, bool &lossy)
{
    lossy = false;
    const std::string bytes = cp.encode(text, &lossy);
    return lossy ? cp.decode(bytes.data(), int(bytes.size())) : text;
}

// The semicolon or tab (not `delimiter`) on which every record of the file
// splits into the same number of fields, more than one: a spreadsheet saved
// with another separator than the one the import was told.
std::optional<char> evenlySplitBy(QIODevice &in, qint64 start, char delimiter, const ReadLimits &limits)
{
    for (const char other : {';', '\t'}) {
        if (other == delimiter || !in.seek(start))
            continue;
        try {
            DelimitedReader reader(in, other, limits, true);
            Line line;
            qsizetype fields = -1;
            bool even = true;
            while (even && reader.next(line)) {
                if (fields < 0)
                    fields = line.fields.size();
                even = line.fields.size() == fields;
            }
            if (even && fields > 1)
                return other;
        } catch (const ImportFileError &) {
            // Past the bounds with this separator: not the file's.
        }
    }
    return std::nullopt;
}

} // namespace

Appended appendDelimited(Table &target, QIODevice &in, char delimiter, const Conversions &conversions,
                         const ReadLimits &limits, const std::function<void(int rows, qint64 consumed)> &progress,
                         const std::map<std::string, Value> &whenEmpty)
{
    const qint64 start = in.pos();
    const DelimitedReader::Survey survey = DelimitedReader::survey(in, delimiter, limits);
    if (!in.seek(start))
        throw ImportFileError(25, fileErrorMessage(25, {}));
    DelimitedReader reader(in, delimiter, limits, survey.utf8);

    const std::vector<FieldDef> &columns = target.structure().fields();
    const qsizetype width = qsizetype(columns.size());
    Appended out;
    auto note = [&](int line, const QString &what) {
        if (int(out.flagged.size()) < limits.maxFlags)
            out.flagged.push_back({line, what});
        else
            ++out.unlisted;
    };
    std::vector<uint32_t> added;
    std::vector<std::pair<std::string, Value>> values;
    Line line;
    try {
        while (reader.next(line)) {
            if (out.rows >= limits.maxRecords) // the file grew since the survey
                throw ImportFileError(0, "The file holds more than " + thousands(limits.maxRecords)
                                             + " lines, so it was not read.");
            if (out.rows == 0)
                out.firstLine = line.number;
            if (line.fields.size() != width)
                ++out.misfits;
            if (line.fields.size() < width)
                note(line.number,
                     QString("%1 of %2 fields; the last columns are empty").arg(line.fields.size()).arg(width));
            else if (line.fields.size() > width)
                note(line.number, QString("%1 fields, %2 more than the %3 columns; they were left out")
                                      .arg(line.fields.size())
                                      .arg(line.fields.size() - width)
                                      .arg(width));
            if (line.zeroBytes)
                note(line.number, "zero bytes were left out");
            if (line.strayQuote)
                note(line.number, "a quoted field goes on after its closing quotation mark; the rest was kept as "
                                  "written");
            values.clear();
            for (size_t c = 0; c < columns.size(); ++c) {
                const FieldDef &f = columns[c];
                const bool given = qsizetype(c) < line.fields.size();
                if (!given || line.fields[qsizetype(c)].trimmed().isEmpty()) {
                    if (const auto e = whenEmpty.find(f.name); e != whenEmpty.end()) {
                        values.push_back({f.name, e->second});
                        continue;
                    }
                }
                if (!given)
                    continue;
                const QString &field = line.fields[qsizetype(c)];
                auto flag = [&](const QString &what) { note(line.number, QString::fromStdString(f.name) + ": " + what); };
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
                        if (const std::optional<Decimal> at = atPlaces(d, 4)) {
                            d = *at;
                        } else {
                            flag("\"" + field.left(40) + "\" does not fit the column; 0 was taken");
                            d = Decimal();
                        }
                    } else if (!fitsNumeric(d, f)) {
                        flag("\"" + field.left(40) + "\" does not fit the column; 0 was taken");
                        d = Decimal();
                    }
                    values.push_back({f.name, Value(d.rescaled(f.type == Type::Currency ? 4 : f.decimals))});
                    break;
                }
                case Type::Date:
                case Type::DateTime: {
                    // The date stays empty, as the preview shows it; the line is listed.
                    const Date d = readDate(field, conversions);
                    if (d.empty() && !field.trimmed().isEmpty())
                        flag("\"" + field.trimmed().left(40) + "\" is not a date that can be read; the date was left "
                                                             "empty");
                    if (f.type == Type::Date) {
                        values.push_back({f.name, Value(d)});
                        break;
                    }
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
                    if (f.type != Type::Memo && kept.size() > f.width) {
                        kept = kept.left(f.width);
                        flag(QString("\"%1\" is longer than the column's %2 characters; \"%3\" was kept")
                                 .arg(field.left(60))
                                 .arg(f.width)
                                 .arg(kept));
                    }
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
                progress(out.rows, reader.consumed());
        }
    } catch (...) {
        // Nothing half-appended: the rows this call added go again.
        deleteAdded(target, added);
        throw;
    }
    if (out.misfits > 0)
        out.separatedBy = evenlySplitBy(in, start, delimiter, limits);
    return out;
}

void deleteAdded(Table &table, const std::vector<uint32_t> &added)
{
    for (auto r = added.rbegin(); r != added.rend(); ++r)
        try {
            table.deleteRow(*r);
        } catch (const std::exception &) {
        }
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
    QFile file(path);
    const QFileInfo info(path);
    errno = 0;
    int code = 0;
    if (!info.exists())
        code = 2;
    else if (!info.isFile())
        code = 31;
    else if (!file.open(QIODevice::ReadOnly))
        code = file.error() == QFileDevice::PermissionsError ? 5 : codeOf(errno);
    auto refuse = [&](const QString &why) {
        if (request.beep)
            request.beep();
        common::status(why, 0);
        return std::nullopt;
    };
    if (code)
        return refuse(fileErrorMessage(code, path));
    const qint64 size = file.size();
    if (size > request.limits.maxFileBytes)
        return refuse("The file " + QDir::toNativeSeparators(path) + " is larger than "
                      + thousands(request.limits.maxFileBytes) + " bytes, so it was not read.");
    auto show = [&](int done, qint64 consumed, bool last) {
        if (!objects) {
            common::status(last ? " Records Appended " : " Records Appended: ", last ? 1000 : 0);
            return;
        }
        const int percent = last ? 100 : size == 0 ? 0 : int(std::min<qint64>(consumed, size) * 100 / size);
        // The last figures go after a second; those on the way stay until the next.
        common::status(" Records Appended: " + QString::number(done) + "\n Percent Completed: " + QString::number(percent),
                       last ? 1000 : 0);
    };
    show(0, 0, false);
    // The progress is refreshed every so many rows: a window per field would
    // take longer than the import.
    Appended out;
    try {
        out = appendDelimited(target, file, request.delimiter, request.conversions, request.limits,
                              [&](int done, qint64 consumed) {
                                  if (objects && done % 250 == 0)
                                      show(done, consumed, false);
                              },
                              request.whenEmpty);
    } catch (const ImportFileError &e) {
        return refuse(QString::fromStdString(e.what()));
    }
    show(out.rows, size, true);
    return out;
}

} // namespace exchange
