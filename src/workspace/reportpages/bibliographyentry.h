#pragma once
// The appraisal's bibliography (`customer.biblio`) takes entries from the
// shared bibliography library one at a time, each written as one line.

#include "store/session.h"

#include <QString>

namespace workspace::reportpages {

// The line for one library work: author ". ", title ". ", subtitle ", ",
// place ": ", publisher ", ", the year (followed by ", " when the work has
// notes switched on) and then the notes; each value trimmed, and a blank one
// left out with the separator after it.
QString bibliographyEntry(const QString &author, const QString &title, const QString &subtitle, const QString &place,
                          const QString &publisher, const QString &year, bool note, const QString &notes);

// "Copy Selected To Bibliography" for the current row of `biblio`: appended
// to the bibliography while `_addbiblio` is 1, else in place of it, always
// followed by a line end and an empty line; `_addbiblio` is 1 afterwards.
void copyToBibliography(store::Session &session);

// "Clear Bibliography".
void clearBibliography(store::Session &session);

} // namespace workspace::reportpages
