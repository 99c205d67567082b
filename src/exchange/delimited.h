#pragma once
// The delimited text reader the object import and the glossary import share:
// a comma- or tab-separated file read into the rows of a table, each field
// into the next column by position and converted by the column's type.
//
// An import file is outside input. It is streamed, never held whole, within
// bounds on its size, its number of records, a record's length and its
// field count; a first pass over it checks them, so a file past them is
// refused with a typed error before anything is appended.
//
// Records are lines: LF, CR LF or a lone CR ends one, and an empty line
// gives no row. A field that begins with a quotation mark is quoted, as
// spreadsheets write a field holding a delimiter, a quotation mark or a line
// break: up to the closing mark, "" is one mark and a delimiter or line break
// belongs to the field. Anywhere else a quotation mark is ordinary data. A
// short record leaves its last columns empty and a long one keeps its surplus
// to itself; both are listed by the line they start on, as are zero bytes
// (left out) and an undoubled mark inside a quoted field. The text is UTF-8
// when the whole file is valid UTF-8, else Windows-1252.

#include "common/errors.h"
#include "platform/dbf/table.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace exchange {

// The bounds a file must keep, and how many of its odd lines are listed.
struct ReadLimits {
    qint64 maxFileBytes = qint64(64) << 20;
    int maxRecords = 250'000;
    int maxLineBytes = 1 << 20; // a record's bytes, the line breaks of its quoted fields included
    int maxFields = 1000;
    int maxFlags = 200; // beyond them the odd lines are only counted
};

// A file that could not be read: the low-level error code of the platform's
// table (2 not found, 4 too many files open, 5 access denied, 6 invalid handle,
// 8 out of memory, 25 seek, 29 disk full, 31 any other open failure; 0 for a
// file past the bounds) and the message the user is shown.
class ImportFileError : public common::Error {
public:
    ImportFileError(int code, const QString &message) : common::Error(message.toStdString(), code) {}
};

// The message for a file error code, as the reader shows it.
QString fileErrorMessage(int code, const QString &path);

// One record of the file: the line it starts on (from 1) and its fields.
struct Line {
    int number = 0;
    QStringList fields;
    bool zeroBytes = false;  // zero bytes were left out of it
    bool strayQuote = false; // a quoted field went on after its closing mark
};

// Whether bytes fed to it piece by piece are UTF-8 as a whole.
class Utf8Judge {
public:
    void feed(const char *data, qsizetype n);
    // A sequence cut off by the end of the file counts as valid: its
    // character is lost either way.
    bool valid() const { return valid_; }

private:
    bool valid_ = true;
    int pending_ = 0; // continuation bytes still due
    uchar low_ = 0x80, high_ = 0xBF; // the range of the next one
};

// Reads the records of a file one at a time, holding only the record in
// hand. Throws ImportFileError for a record past the limits or a quoted
// field that is never closed.
class DelimitedReader {
public:
    // `in` is open for reading and read from where it stands; `utf8` says
    // how the bytes are decoded (see survey()).
    DelimitedReader(QIODevice &in, char delimiter, const ReadLimits &limits, bool utf8);
    // The next record into `line` (its storage used again); false at the end.
    bool next(Line &line) { return record(line, true); }
    // The bytes of the file read so far.
    qint64 consumed() const { return consumed_; }

    struct Survey {
        bool utf8 = true;
        int records = 0;
    };
    // The first pass: every bound checked and the encoding judged, without a
    // field decoded. Leaves `in` at its end; throws ImportFileError.
    static Survey survey(QIODevice &in, char delimiter, const ReadLimits &limits);

private:
    bool refill();
    int get()
    {
        if (at_ == end_ && !refill())
            return -1;
        ++consumed_;
        return uchar(buffer_[at_++]);
    }
    int peek()
    {
        if (at_ == end_ && !refill())
            return -1;
        return uchar(buffer_[at_]);
    }
    bool record(Line &line, bool decode);
    void endField(Line &line, bool decode);
    // Counts bytes of the record in hand against its bound.
    void tally(qsizetype bytes);
    // Takes the bytes of the buffer up to the next of `stops` into the field; how many.
    qsizetype takeRun(const bool (&stops)[256], bool decode);

    QIODevice &in_;
    char delimiter_;
    ReadLimits limits_;
    bool utf8_;
    QByteArray buffer_;
    qsizetype at_ = 0, end_ = 0;
    qint64 consumed_ = 0;
    bool started_ = false;
    int physicalLine_ = 1;
    int recordStart_ = 1;
    qsizetype recordBytes_ = 0;
    QByteArray field_;
    int fields_ = 0;
    bool stopsPlain_[256] = {};
    bool stopsQuoted_[256] = {};
    // The survey judges the encoding over every chunk it reads.
    std::optional<Utf8Judge> judge_;
};

// A line the preview lists: too few or too many fields, or a value that
// could not be kept as it was written.
struct Flag {
    int line = 0;
    QString what;
};

// How texts become values.
struct Conversions {
    // The date format of the system's short dates with a four-digit year;
    // dates written as yyyy-mm-dd are read as well.
    QString dateFormat;
    QChar decimalPoint = '.';
    QChar groupSeparator = ',';
    // The system's regional settings.
    static Conversions system();
};

// The number at the start of a text: leading blanks, a sign and a currency
// symbol skipped, thousands separators between digits read past, one
// decimal point; reading stops at the first character that cannot go on.
// False when the number has more digits than a fixed-point amount holds.
bool readAmount(const QString &text, const Conversions &conversions, platform::dbf::Decimal &out);
// The date a text holds, or the empty date. Besides the four-digit year of
// `dateFormat` and yyyy-mm-dd, the same order with a two-digit year is read,
// as spreadsheets show dates by default; its century is the one that puts it
// in 1930 to 2029, as theirs does.
platform::dbf::Date readDate(const QString &text, const Conversions &conversions);

struct Appended {
    int rows = 0;
    // The first odd lines, at most ReadLimits::maxFlags of them, and how
    // many more there were.
    std::vector<Flag> flagged;
    int unlisted = 0;
    // The records with fewer or more fields than the table has columns.
    int misfits = 0;
    // When there are misfits and every record splits into the same number
    // of fields on a semicolon or a tab instead: that character.
    std::optional<char> separatedBy;
    // The line the first record starts on: a heading's, when the file has one.
    int firstLine = 0;
};

// "Lines Not As Expected": the question an import asks before it keeps the
// lines of `read` that it could not take as they were written. `columns` is
// the number of fields a line should hold and `delimiter` the one it was
// read with; `listing` the odd lines, or empty where a preview lists them;
// `tabOffered` whether the import can read tab-separated files.
QString oddLinesQuestion(const Appended &read, int columns, char delimiter, const QString &listing, bool tabOffered);
// The odd lines of `read` as the imports list them, one a line; those of
// the first record left out when `skipFirst` (a heading).
QString oddLinesListing(const Appended &read, int maxLines = 200, bool skipFirst = false);

// Appends one row per record of `in` (open for reading at its start; read
// twice, see DelimitedReader::survey) to `target`, the fields into its
// columns in order. Rows already in the table are not touched; a failure
// takes the rows of this call away again. `progress` is told the rows done
// and the bytes read after each row. A column named in `whenEmpty` takes
// that value where its field is empty or missing, instead of the blank.
Appended appendDelimited(platform::dbf::Table &target, QIODevice &in, char delimiter, const Conversions &conversions,
                         const ReadLimits &limits = {},
                         const std::function<void(int rows, qint64 consumed)> &progress = {},
                         const std::map<std::string, platform::dbf::Value> &whenEmpty = {});

// Deletes the rows `added` from `table`, the newest first, going on past
// any that fails: what an import that broke off had appended, taken back.
void deleteAdded(platform::dbf::Table &table, const std::vector<uint32_t> &added);

// The two appenders' ways of telling the user how far they are.
enum class Appender {
    Objects,  // `appendobjects`: rows and percent; the file asked for again as .csv or .txt
    Glossary, // `appendglossary`: " Records Appended: "; asked for again as .csv
};

struct AppendRequest {
    QString path;
    char delimiter = ',';
    Appender appender = Appender::Objects;
    Conversions conversions = Conversions::system();
    ReadLimits limits;
    // The file dialog "Source:" with the appender's file types, for a file
    // that is not there (any more); empty when none was chosen.
    std::function<QString(Appender)> askSource;
    // The beep before a message of the reader.
    std::function<void()> beep;
    // Values for columns whose field is empty (see appendDelimited).
    std::map<std::string, platform::dbf::Value> whenEmpty;
};

// `appendobjects` and `appendglossary`: the file read and appended to
// `target`. Nothing when no file was chosen or the file could not be read;
// the reader's message has been shown and the table is unchanged.
std::optional<Appended> appendFile(platform::dbf::Table &target, const AppendRequest &request);

} // namespace exchange
