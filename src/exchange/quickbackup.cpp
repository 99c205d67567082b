#include "exchange/quickbackup.h"

#include "common/messages.h"

namespace exchange {

namespace {
const char *kExplanation =
    "A quick backup creates a copy of the appraisal data to your hard disk.  A folder is created named backup in the "
    "appraisal folder and all appraisal data is copied to this folder.  Use the Restore Quick Backup from the Setup "
    "menu to restore a quick backup.";
const char *kWarning =
    "This is not a substitute for backing up your disk to removable storage or online backup service.  The Quick "
    "Backups are stored on your disk so to insure safety of all your appraisals, you should backup your hard disk as "
    "often as possible.";
} // namespace

void backup2(store::Session &session)
{
    const QString title = "Create quick backup for appraisal " + session.global;
    const common::Answer answer =
        common::ask(title,
                    QString("Do you want to backup the current appraisal before opening the next appraisal?") + "\n\n"
                        + kExplanation + "\n\n" + kWarning,
                    common::Buttons::YesNo);
    if (answer == common::Answer::Yes)
        common::warning(title, "Quick backup is not available yet, so no backup was made.");
}

} // namespace exchange
