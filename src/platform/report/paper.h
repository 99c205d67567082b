#pragma once
// The paper a report is laid out and printed on when the user has not
// chosen one: the printer's own, and without a printer the paper of the
// user's country (Letter in North and Central America and a few countries
// beside, A4 elsewhere).

#include <QLocale>
#include <QPageSize>

class QPrinter;

namespace platform::report {

// The paper used where `locale` is. A locale that names no country (the C
// locale) keeps Letter, the paper the layouts are drawn for.
QPageSize localePaper(const QLocale &locale = QLocale());

// The default printer's paper; the locale's when there is no printer.
QPageSize defaultPaper();

// A printer just made takes its device's paper; one that stands for no
// device (no printer installed, printing to a file) takes the locale's.
void givePaper(QPrinter &printer);

} // namespace platform::report
