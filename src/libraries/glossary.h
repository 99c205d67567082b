#pragma once
// The glossary library (`glossarylib`, its types in `glossarylibtype`) and
// what the appraisal's own glossary hands to it. Types are matched by their
// leading characters, the way the stored libraries have always been read:
// a type stands for every longer type it begins (Art for Art Deco, Silver
// for Silverware), and an empty type for every type. Each test below says
// which side must begin the other and whether letter case counts.

#include "libraries/recordbook.h"
#include "platform/report/listener.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace libraries {

// The entry window over `glossarylib` in `typeterm` order; a new entry has
// `lockedType` when the type lock is on (an empty text otherwise).
BookSpec glossaryEntryBook(const std::function<QString()> &lockedType);
// The type window over `glossarylibtype` in `type` order.
BookSpec glossaryTypeBook();
// `glossarymaint` over the appraisal's `glossary` in `type` order (which it
// keeps after the window closes); a new entry is marked manual.
BookSpec appraisalGlossaryBook();

// The types of the type list, in its order, trimmed.
QStringList glossaryTypes(store::Session &session);

// `delconfirmglosslibtype`'s test: some library entry's type, trimmed and
// upper-cased, begins with `type` trimmed and upper-cased; so Art is in use
// while an entry has the type Art Deco, and an empty type while any entry
// is left.
bool typeInUse(store::Session &session, const QString &type);
// Some listed type, trimmed, begins with `type` trimmed, letters compared as
// they are: Art counts as listed while Art Deco is, art does not while only
// Art is, and an empty type always does.
bool typeListed(store::Session &session, const QString &type);
// The print window's choice: the two types, trimmed and upper-cased, agree
// over the length of the shorter; Silver takes Silverware, and an entry
// without a type goes with every choice.
bool printsWithType(const QString &entryType, const QString &chosen);

// Closing the type window: every type row left blank goes.
void removeBlankTypes(store::Session &session);

// `delconfirm10`'s yes-action: every library entry is marked deleted. In
// multi-user mode an entry another user edits is passed over; the number
// of those is returned.
int deleteAllTerms(store::Session &session);
// After the delete-all confirmation: in single-user mode (the library held
// exclusively) the rows marked deleted are removed for good.
void packGlossaryLibrary(store::Session &session);

// The appraisal entry's "Add to Library" choice: a library entry with its
// type, term and definition, and its type added to the list (its use flag
// off) when `typeListed` does not find it.
void addGlossaryToLibrary(store::Session &session, const QString &type, const QString &term, const QString &define);

// `tempglossarylib`: `type`, `term` and `define` of the library entries that
// `printsWithType` matches to `type` (all entries when none is given), by type, entries of one type in
// the order they were added.
std::shared_ptr<platform::dbf::Table> glossaryPrintRows(store::Session &session, const std::optional<QString> &type);
// `glossaryprint`'s "Preview": the shipped layout `glossarylib` over those
// rows, previewed (printing asks for the printer); `tempglossarylib` is
// closed again however the run ends.
void previewGlossaryLibrary(store::Session &session, const std::optional<QString> &type,
                            platform::report::ListenerOptions options = {});
QString glossaryLibraryLayout();

} // namespace libraries
