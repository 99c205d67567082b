#include "exchange/forms/backuptools.h"

#include "common/messages.h"
#include "common/tools.h"
#include "exchange/backuptimer.h"
#include "exchange/forms/quickbackupwindows.h"
#include "exchange/probe.h"
#include "exchange/quickbackup.h"
#include "shell/errorhandler.h"
#include "shell/launcher.h"
#include "store/opening.h"

#include <QApplication>

namespace exchange::forms {

namespace {

void restoreCurrent(store::Session &session, const store::Places &places)
{
    std::vector<QuickBackupEntry> entries = newestFirst(listQuickBackups(store::appraisalFolder(session)));
    if (entries.empty()) {
        common::warning("No Backups Found", "No quick backups found for this appraisal");
        return;
    }
    RestoreQuickBackupWindow window(session, places, std::move(entries), QApplication::activeWindow());
    window.exec();
}

// The reminder window: "Yes" makes the backup with the windows closed and
// reopens them. While another window is modal the reminder waits for it, so
// a backup never closes the tables under a tool that is working on them.
bool remind(store::Session &session, const store::Places &places)
{
    if (QApplication::activeModalWidget())
        return false;
    shell::runAction("backuptimer", "backuptimer", [&] {
        if (backupReminderQuestion(session))
            shell::launch(session, {}, [&] { quickbackup1(session, places); });
    });
    return true;
}

} // namespace

void registerBackupTools(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    const store::Places where = places;
    setBackupReminder([s, where] { return remind(*s, where); });

    common::registerTool("backuptimer", [s] { backuptimer(*s); });
    common::registerTool("backup", [s, where] { backup(*s, where); });
    common::registerTool("backup2", [s, where] { backup2(*s, where); });
    common::registerTool("createquickbackup", [s, where] {
        shell::launch(*s, {}, [&] { backup1(*s, where); });
    });
    common::registerTool("restorequickbackup", [s, where] {
        if (s->multi
            && !goAheadWithOthersOut("Restoring this apprasial will require all users to be logged out of this "
                                     "apprasial or the backup may fail.  Do you want to continue?"))
            return;
        shell::launch(*s, {}, [&] { restoreCurrent(*s, where); });
    });
    common::registerTool("quick_restore_other_appraisal", [s, where] {
        shell::launch(*s, {false, true, false}, [&] {
            QuickRestoreOtherWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("deletebackup", [s] {
        DeleteBackupWindow window(*s, QApplication::activeWindow());
        window.exec();
    });
}

} // namespace exchange::forms
