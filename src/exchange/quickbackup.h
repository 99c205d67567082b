#pragma once
// Quick backups: a copy of what lies directly in the open appraisal's folder,
// made inside that folder's `backup` folder in a folder named after the
// moment ("Backup Created 20240305-00600"). Three writers make them; the
// prompts that ask first are questions of the messages service.

#include "store/places.h"
#include "store/session.h"

#include <QDateTime>
#include <QString>

namespace exchange {

// "Backup Created " + yyyymmdd + "-" + the seconds since midnight in five digits.
QString quickBackupName(const QDateTime &moment);

// The appraisal folder's `backup` folder (found without regard to case; the
// path it will have when it does not exist yet).
QString quickBackupsFolder(const QString &appraisalFolder);

enum class QuickWriter {
    OnClose,      // `quickbackup`: every file, no question or probe; the program ends after it
    Menu,         // `quickbackup1`: tables only, the multi-user question and the in-use probe; reopens
    BeforeImport, // `quickbackup_before_report`: every file, silent on success; reopens
};

enum class QuickOutcome {
    Made,
    Declined, // "No" to the multi-user question: nothing closed or changed
    InUse,    // another user holds the appraisal; no folder made
    Failed,   // a file could not be copied or there is nothing to back up; no folder remains
};

// Makes one quick backup of the open appraisal (`global`). The folder is
// named from the clock, read once; a name already taken moves on to the next
// free second. A backup is kept only when whole: on a failure its folder is
// removed and the failure said.
QuickOutcome quickBackup(store::Session &session, const store::Places &places, QuickWriter writer);

inline QuickOutcome quickbackup(store::Session &s, const store::Places &p)
{
    return quickBackup(s, p, QuickWriter::OnClose);
}
inline QuickOutcome quickbackup1(store::Session &s, const store::Places &p)
{
    return quickBackup(s, p, QuickWriter::Menu);
}
inline QuickOutcome quickbackup_before_report(store::Session &s, const store::Places &p)
{
    return quickBackup(s, p, QuickWriter::BeforeImport);
}

// The prompts, captioned "Create quick backup for appraisal " + `global`.
// `backup` (at shutdown) and `backup2` (before another appraisal opens) run
// their writer on "Yes"; `backup1` is the menu's.
void backup(store::Session &session, const store::Places &places);
void backup1(store::Session &session, const store::Places &places);
void backup2(store::Session &session, const store::Places &places);
// The reminder's question; true for "Yes".
bool backupReminderQuestion(const store::Session &session);

} // namespace exchange
