#pragma once
// Small routines around the report windows: the name of the system's default
// printer, and the error trap under which the layouts' font is rewritten.

#include "platform/report/services.h"

#include <QString>

#include <functional>

namespace platform::report {

class WorkAreas;

// Error 15: a file in the `reports` folder that is not a layout.
inline constexpr int kNotALayout = 15;

// `skip`: the trap of the font rewrite. Error 15 is logged (one row, stamped
// by the program's clock) and flags the file (the result is what `_skip`
// tells the rewrite); every other error is passed over: nothing is logged.
bool skip(int number, const QString &message, const QString &statement, const QString &program, int line,
          const ErrorSink &log);

// Where the default printer's name comes from; the system's printers unless a
// test says otherwise.
using DefaultPrinterSource = std::function<QString()>;
QString systemDefaultPrinter();

// `getdefaultprinter`: sets `cprinter` to the default printer's name (empty
// when there is none, or when the name does not fit the 250-character buffer
// with its terminating zero) and `nbufsize` to 250.
void getdefaultprinter(WorkAreas &areas, const DefaultPrinterSource &source = systemDefaultPrinter);

} // namespace platform::report
