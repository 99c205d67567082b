#pragma once
// Replacing and swapping field values across the objects of the open
// appraisal: one value into one field of every object, the contents of two
// text fields exchanged, and a piece of text replaced by another in all 21
// text fields. Each acts on the objects the table shows, in its order
// (deleted ones never, filtered-out ones not), each object once, all or
// nothing; own numbers that change are carried into the set details and
// comparables, and a new quantity into the valuations worked out from it.

#include "objtools/bulkchange.h"
#include "platform/dbf/value.h"
#include "store/session.h"

#include <QDate>
#include <QString>

#include <string>
#include <vector>

namespace objtools {

enum class EntryKind { Text, OwnId, Quantity, Date, Weight };

struct FieldEntry {
    QString caption;   // shown in the lists and the questions (at most 20 characters)
    std::string field; // the object field
    QString notice;    // what " updated....." follows, for the text fields
    EntryKind kind = EntryKind::Text;
};
// The replace dialog's list (24 entries, 25 with "Own ID" first under own
// numbering) and the swap dialog's (21 or 22: no quantity, date or weight).
std::vector<FieldEntry> replaceList(store::Session &session);
std::vector<FieldEntry> swapList(store::Session &session);

// The questions, with the captions trimmed.
QString replaceQuestion(const FieldEntry &entry);
QString swapQuestion(const FieldEntry &first, const FieldEntry &second);
QString findReplaceQuestion(const QString &find);

struct ReplaceValue {
    QString text;                       // as typed, not trimmed
    int64_t quantity = 0;
    QDate date;                         // invalid: the empty date
    platform::dbf::Decimal weight;
};

// The objects a bulk tool changes, in the table's current order.
std::vector<uint32_t> objectsToChange(store::Session &session);

// "Go" of the replace dialog after Yes; shows its notice and makes the first object current.
BulkResult replaceFieldWithValue(store::Session &session, const FieldEntry &entry, const ReplaceValue &value);
// "Swap" after Yes: each field takes the other's text without its outer blanks.
BulkResult swapFieldValues(store::Session &session, const FieldEntry &first, const FieldEntry &second);
// "Go" of the find-and-replace dialog after Yes: every occurrence of `find`
// (trimmed; letter case and every character as typed) in the 21 text fields
// becomes `replace` (trimmed), from left to right, never overlapping. An
// empty `find` changes nothing.
BulkResult findReplaceFieldValue(store::Session &session, const QString &find, const QString &replace);

// `removeblanklines`: every description without its leading and trailing blanks.
void removeblanklines(store::Session &session);

} // namespace objtools
