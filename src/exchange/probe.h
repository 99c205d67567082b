#pragma once
// The in-use probe every backup and restore makes before it copies or
// replaces an appraisal's files: with the program's own tables closed, the
// appraisal's object table is opened exclusively through the table engine and
// closed at once. Another program or user holding the table refuses that
// open; a plain file open would not notice, since file opens never fail on
// files in use here.

#include <QString>

namespace exchange {

enum class Probe {
    Free,    // nobody else has the appraisal open
    InUse,   // another program or user holds its object table
    Missing, // the folder holds no object table
};

Probe probeAppraisal(const QString &appraisalFolder);

// "This appraisal is open by another user and cannot be backed up at this
// time. " and "Have the other user close the appraisal or try later."
// (stop icon, title "Appraisal is open").
void appraisalIsOpen();

// The multi-user warning of the backups and restores (Yes and No, stop icon,
// title "Warning"); true for "Yes".
bool goAheadWithOthersOut(const QString &question);

} // namespace exchange
