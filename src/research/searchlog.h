#pragma once
// The search log `sql_log`, a table of the shared folder that takes one row
// per object or research search: when, for whom, how many criteria, which
// combination of value kinds, the statement text and the kinds of the first
// three rows. The search windows open it shared (creating it when it is
// missing) under its own alias and leave it open; the log viewer of the
// shell lists and clears it. Every user of a data folder writes to the one
// table, so a row is appended after the rows other users appended have been
// counted, and each search only ever fills in its own row.

#include "store/session.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace research {

// The alias and file name.
inline const char *kSearchLog = "sql_log";
// The widest appraiser name a row keeps.
inline constexpr int kLogAppraiserWidth = 30;

// Opens the log shared, ordered by `date`, on its first row, creating the
// table with its tags when the file is missing; a log open already stays as
// it is. False when it cannot be had (damaged, held alone by another
// program): searches then run without being logged.
bool openSearchLog(store::Session &session);

// The row of one search, written before the query runs: `appraiser`
// (`_appraisername`, cut to 30), `date` (now, to the second) and `query`.
// Returns its row number, or 0 when the log is not open.
uint32_t logSearchStarted(store::Session &session, const QString &queryLabel);

// After the query ran: the statement text, the case label and the type
// letters of criteria rows 1 to 3 (row 2's field is two wide).
void logSearchFinished(store::Session &session, uint32_t row, const QString &sql, const QString &caseLabel,
                       const std::array<QChar, 3> &letters);

} // namespace research
