#pragma once
// Autotext: standard phrases kept per object field in the shared table
// `stdtext` (`itxtpk`, `ctxtcode`, `ctxttext`), inserted at the cursor of a
// field's box or extended from the text selected in it. The code that picks
// a field's phrases is a value: it is compared with the stored codes and
// stored with a new phrase, never made into query text, and so is the phrase.

#include "store/session.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace libraries {

// Where a box's phrases come from: the table, the column holding an entry's
// code and the code a box of this field keeps, and the column of the phrase.
struct AutotextSource {
    QString table;         // the alias; empty: the box has no autotext list
    std::string codeField; // empty: every row is listed and a new row gets no code
    QString code;
    std::string textField = "ctxttext";
    bool has() const { return !table.isEmpty(); }
};

// The phrases of the field whose code is `code` ("TYP", "DES", ...).
AutotextSource fieldAutotext(const QString &code);

// The field codes of the objects page and their legend lines.
struct AutotextCode {
    const char *code;
    const char *field; // of `object`
    const char *legend;
};
const std::vector<AutotextCode> &autotextCodes();
// The code of an object field's box; empty for a field without one.
QString autotextCodeOf(const std::string &field);

// The longest phrase `stdtext` keeps.
constexpr int kAutotextWidth = 120;

// `curText`: the phrases the source offers now (read afresh each time, so
// another workstation's additions show), ordered by their text.
QStringList autotextEntries(store::Session &session, const AutotextSource &source);

// The selection as the autotext action takes it: its carriage returns, line
// feeds and tabs removed (a selection of nothing else is no selection).
QString autotextSelection(const QString &selected);

enum class AutotextAdded { Added, TooLong, Failed };
// "Add Selected Text to Autotext List": refuses a selection longer than 120
// characters; otherwise the left typographic double quote becomes an
// apostrophe, the right one goes, trailing blanks go, and the phrase is
// stored with the source's code. Shows the outcome.
AutotextAdded addAutotext(store::Session &session, const AutotextSource &source, const QString &selection);

// `inserttext`: `phrase` put into `value` at `cursor`, blanks between; the
// text of the box and where its cursor goes afterwards.
struct Insertion {
    QString text;
    int cursor = 0;
};
Insertion insertAutotext(const QString &value, int cursor, const QString &phrase);

} // namespace libraries
