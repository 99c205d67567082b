#pragma once
// What the program lends the report writer: its error log, for failures that
// do not stop a report, and the placeholder printed for a picture that cannot
// be read. The program installs both at start-up; the writer knows neither the
// log's table nor the data folder.

#include <QDateTime>
#include <QString>

#include <functional>

namespace platform::report {

// One row for the error log (`errorlog`). The log itself belongs to the
// program's error handling; the report writer only hands rows to a sink.
struct ErrorRecord {
    QDateTime when;
    QString number;    // the error number as text
    QString message;
    QString statement; // what was being done
    QString program;
    QString line;      // as text
};
using ErrorSink = std::function<void(const ErrorRecord &)>;

// The program's error log; without one installed, rows are dropped.
void setErrorSink(ErrorSink sink);
const ErrorSink &errorSink();

// The picture printed in place of one that is missing or unreadable; empty
// when none was installed (the frame then stays empty).
void setMissingPicture(std::function<QString()> source);
QString missingPicture();

} // namespace platform::report
