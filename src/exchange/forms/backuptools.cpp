#include "exchange/forms/backuptools.h"

#include "common/messages.h"
#include "common/tools.h"
#include "exchange/backuptimer.h"
#include "exchange/forms/quickbackupwindows.h"
#include "exchange/forms/setbackupwindows.h"
#include "exchange/forms/viewerwindows.h"
#include "exchange/setbackup.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "exchange/probe.h"
#include "exchange/quickbackup.h"
#include "shell/errorhandler.h"
#include "shell/launcher.h"
#include "store/opening.h"

#include <QApplication>

// Resources are named outside any namespace.
static void initExchangeReports()
{
    Q_INIT_RESOURCE(exchangereports);
}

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

// A quick backup leaves the appraisal as it was: the workspace comes back
// on the tab and object it showed.
shell::Launch keepingPlace()
{
    shell::Launch how;
    how.keepsPlace = true;
    return how;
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
            shell::launch(session, keepingPlace(), [&] { quickbackup1(session, places); });
    });
    return true;
}

// The failed rows of a backup's log, previewed with printing offered.
void previewFailures(store::Session &session, const QString &layout, std::shared_ptr<platform::dbf::Table> rows)
{
    initExchangeReports();
    session.adopt(rows, "backuplog").goTop();
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, session,
                                        platform::report::callbacks());
    listener.queue(":/exchange/reports/" + layout + ".tvl", "TO PRINTER PROMPT");
    listener.run();
    session.close("backuplog");
}

// The multi-user question of the set launchers; true to go on.
bool othersOut(const store::Session &session, const QString &question)
{
    return !session.multi || goAheadWithOthersOut(question);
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
        shell::launch(*s, keepingPlace(), [&] { backup1(*s, where); });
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
    setFailureReport([s](const QString &layout, std::shared_ptr<platform::dbf::Table> rows) {
        previewFailures(*s, layout, std::move(rows));
    });
    common::registerTool("backupappraisal", [s, where] {
        if (!othersOut(*s, "Backing up this apprasial will require all users to be logged out of this apprasial or "
                           "the backup may fail.  Do you want to continue?"))
            return;
        shell::launch(*s, {}, [&] {
            BackupAppraisalWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("restoreappraisal", [s, where] {
        if (!othersOut(*s, "Restoring up this apprasial will require all users to be logged out of this apprasial "
                           "or the backup may fail.  Do you want to continue?"))
            return;
        shell::launch(*s, {false, true, false}, [&] {
            RestoreBackupWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("backupallappraisals", [s, where] {
        if (!othersOut(*s, "Backing up all apprasials will require all users to be logged out of Tavrell or the "
                           "backup may fail.  Do you want to continue?"))
            return;
        shell::launch(*s, {}, [&] {
            BackupAllWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("createviewercd", [s, where] { createviewercd(*s, where); });
    common::registerTool("deletebackup", [s] {
        DeleteBackupWindow window(*s, QApplication::activeWindow());
        window.exec();
    });
}

} // namespace exchange::forms
