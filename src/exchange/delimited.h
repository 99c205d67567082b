#pragma once
// The delimited text reader the object import and the glossary import share:
// a comma- or tab-separated file read into the rows of a table, each field
// into the next column by position and converted by the column's type.
//
// An import file is outside input. It is read whole, within bounds on its
// size, its line length and its field count, and a file past them is refused
// with a typed error before anything is appended. Records are lines: LF,
// CR LF or a lone CR ends one, an empty line gives no row, a short line
// leaves its last columns empty and a long one keeps its surplus to itself;
// both are listed by line number. A quotation mark is ordinary data and a
// delimiter always ends a field. The text is UTF-8 when it is valid UTF-8,
// else Windows-1252.

#include "common/errors.h"
#include "platform/dbf/table.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace exchange {

// The bounds a file must keep.
struct ReadLimits {
    qint64 maxFileBytes = qint64(64) << 20;
    int maxLineBytes = 1 << 20;
    int maxFields = 1000;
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

// One line of the file that gives a row: its number (from 1) and its fields.
struct Line {
    int number = 0;
    QStringList fields;
    qint64 endsAt = 0; // the bytes of the file read once the line is
};

// Splits the bytes of a file into lines and fields. Throws ImportFileError
// when a line is longer or holds more fields than the limits allow.
std::vector<Line> parseDelimited(const QByteArray &bytes, char delimiter, const ReadLimits &limits = {});

// Reads a file whole within the limits; throws ImportFileError.
QByteArray readImportFile(const QString &path, const ReadLimits &limits = {});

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
// The date a text holds, or the empty date.
platform::dbf::Date readDate(const QString &text, const Conversions &conversions);

struct Appended {
    int rows = 0;
    std::vector<Flag> flagged;
};

// Appends one row per line to `target`, the fields into its columns in
// order. Rows already in the table are not touched. `progress` is told the
// rows done and the lines in all after each row.
Appended appendLines(platform::dbf::Table &target, const std::vector<Line> &lines, const Conversions &conversions,
                     const std::function<void(int done, int total)> &progress = {});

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
};

// `appendobjects` and `appendglossary`: the file read and appended to
// `target`. Nothing when no file was chosen or the file could not be read;
// the reader's message has been shown and the table is unchanged.
std::optional<Appended> appendFile(platform::dbf::Table &target, const AppendRequest &request);

} // namespace exchange
