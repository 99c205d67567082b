#pragma once
// Label sheets: one label per object for a range of object numbers, through
// `8167label` (80 a sheet) or `5160` / `5160-noimage` (30 a sheet), with the
// value in plain digits or in a letter code (`codevalues`).

#include "reports/run.h"

#include <QString>

namespace reports {

enum class LabelSheet { Avery8167, Avery5160 };

// Labels a sheet holds; "# of labels already used:" goes to one less.
int labelsPerSheet(LabelSheet sheet);

// The label window's variables: the range from the first to the last object
// of the object table in its order, nothing used, values printed uncoded.
void labelValues(store::Session &session, LabelSheet sheet);
void releaseLabelValues(store::Session &session);

// The ten capitals that stand for 0 to 9: the setting `reports/codeletters`
// when it is ten distinct capitals, else "ABCDEFGHIJ".
QString codeLetters();
// A value in letter code: rounded to a whole amount (half away from zero),
// each digit replaced by its letter, a minus sign kept.
QString codedValue(const platform::dbf::Decimal &value, const QString &letters);

// `codevalues`: `coded` of every live object, filter or not, so a label
// never shows a code of an older value. A row another user holds keeps its
// stored code; returns how many were left so.
int codevalues(store::Session &session, const QString &letters);

// Own numbers compare as people read them: runs of digits by their number
// ("2" before "10"), the rest without regard to case.
int compareNatural(const QString &a, const QString &b);

// `label`: every live object whose number lies in `_startid` .. `_endid`
// (`id`, or `id_own` compared naturally when `use_number` is on), in that
// order, filter or not.
void labelCursor(store::Session &session);

// Preview: the coding when asked, the label cursor, the sheet's layout over
// it with the used labels left blank; the cursor closed afterwards.
void printLabels(store::Session &session, LabelSheet sheet, const ReportOutput &output = {});

} // namespace reports
