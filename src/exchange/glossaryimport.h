#pragma once
// Glossary entries appended to the shared glossary library from a
// comma-separated file of three columns (entry type, term, definition), and
// every entry type of the library listed in `glossarylibtype` afterwards.
// Entries are added as they come: one already in the library is added again.

#include "exchange/delimited.h"
#include "store/session.h"

#include <QString>

#include <functional>
#include <optional>

namespace exchange {

class ImportGlossary {
public:
    explicit ImportGlossary(store::Session &session);

    QString file; // the chosen file
    Conversions conversions = Conversions::system();
    ReadLimits limits;
    std::function<QString(Appender)> askSource;
    std::function<void()> beep;

    // "Import": the entries appended (none when the file could not be read,
    // the reader has said why, or when the user would rather not keep lines
    // that were not as expected), then the type walk over the whole library,
    // which runs either way. Returns the entries appended.
    int import();

private:
    store::Session &session_;
};

// The type walk: every live entry's type, trimmed, that `glossarylibtype`
// does not list (compared whole, trimmed and without regard to case) is
// added to it; an empty type adds nothing. Returns the types added.
int listGlossaryTypes(platform::dbf::Table &library, platform::dbf::Table &types);

} // namespace exchange
