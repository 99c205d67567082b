#pragma once
// Merge codes: the letter and section texts of a report hold codes such as
// "<firstname>" or "<totalvalue>", which are filled in with the client's, the
// practice's and the appraisal's values in a copy of the text just before the
// section prints. The stored texts keep their codes, so every run starts
// again from them.
//
// Each list of codes is a table of (code, source, rule): the report texts'
// 81 codes and the quick appraisal's cover letters' own. The merge reads
// every value afresh, then walks the text once: a value put in is never
// searched for codes again, so a client named "<lastname>" prints as typed.
// A title page is RTF: the values put into it are escaped, so a name such as
// "Smith {Jr.}" stays text and can never add or break markup.

#include "store/session.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace reports {

// What decides whether a code is replaced, and by what.
enum class MergeRule {
    Field,      // the field, trimmed, when it is not empty; else the code stays
    BothNames,  // `field` (first name), a blank and `other` (last name), when both are set
    LongDate,   // the date field as "March 05, 2024", when it is not empty
    Today,      // today's date of the program's clock in the long form; always
    Named,      // `field` when it is not empty, else `other`; always, empty when both are
    Switched,   // `field` while the logical `other` is on, else an empty text; always
    Total,      // "$" and the variable `field` while the logical `other` is on
    Pages,      // the whole-number variable `field` when it is not 0
    Count,      // the whole-number variable `field`; always
};

struct MergeCode {
    const char *code;
    const char *listText; // what the list of codes shows beside it; nullptr: not listed
    MergeRule rule;
    const char *table;    // the alias the value is read from; nullptr for a variable
    const char *field;    // the field, or the variable
    const char *other;    // the second field or the switch, by rule; else nullptr
};

// The 81 codes of the report texts, in their order.
const std::vector<MergeCode> &reportMergeCodes();
// The codes of the quick appraisal's cover letters: the 25 of the letters,
// with "<valuetype>" (as "<valuationtype>") and "<valuetype2>" (the second
// valuation's name) that the quick window's list offers.
const std::vector<MergeCode> &quickMergeCodes();

// The codes that are replaced now, with their values; a code missing here
// stays in the text as typed.
using MergeValues = QHash<QString, QString>;
MergeValues mergeValues(store::Session &session, const std::vector<MergeCode> &codes);

// `text` without its leading and trailing blanks, every code of `values`
// replaced wherever it stands exactly (lower case, with its brackets). With
// `rtf` each value is put in as RTF text.
QString merge(const QString &text, const MergeValues &values, bool rtf = false);

// "March 05, 2024": the English month, the day in two digits, the year in four.
QString longDate(const QDate &date);

// `merge_quick_cover`: the two cover letters of `covercur` (`mcover`, then
// `mcover2`, of its first row) merged with the quick appraisal that `quick`
// stands on and the practice, between its two one-second status messages.
// `quick` is never written.
void merge_quick_cover(store::Session &session);

} // namespace reports
