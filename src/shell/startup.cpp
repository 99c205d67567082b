#include "shell/startup.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "shell/errorhandler.h"
#include "shell/probes.h"
#include "common/tools.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"
#include "upgrades/migration.h"
#include "upgrades/runner.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace shell {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;

namespace {

QString sharedFile(const store::Session &session, const QString &name)
{
    return platform::os::resolveCaseInsensitive(
        store::joinPath(store::joinPath(session.datafolder(), "sharedfiles"), name));
}

bool companyFlag(const store::Session &session, const char *field)
{
    const Cursor *company = session.find("company");
    return company && company->atRow() && company->value(field).toBool();
}

// Step 8: the schema upgrades run in single-user mode, once the data folder
// has a `company` table (on a first run it has none yet).
void schemaUpgrades(store::Session &session, const store::Places &places)
{
    if (!QFileInfo::exists(sharedFile(session, "company.dbf")))
        return;
    bool multi = false;
    {
        // A `company` older than the multi-user switch is single-user.
        Cursor &company = store::openShared(session, "company", OpenMode::Shared);
        multi = company.table().structure().indexOf("multi") >= 0 && company.value("multi").toBool();
    }
    if (multi) {
        session.close("company");
        return;
    }
    upgrades::runupdates(session, places);
}

// Step 11: the current appraisal.
void openCurrentAppraisal(store::Session &session, const store::Places &places)
{
    session.closeAll();
    QString lastdb;
    {
        Cursor &company = store::openShared(session, "company", OpenMode::Shared);
        session.multi = company.value("multi").toBool();
        lastdb = company.text("lastdb").trimmed();
    }
    if (session.multi) {
        // The login switches to the appraiser's own last appraisal.
        session.global = "Sample";
        store::usemulti(session, places);
        return;
    }
    session.global = lastdb.isEmpty() ? QStringLiteral("Sample") : lastdb;
    store::reopen(session, places, true);
}

void setAppraiserNames(store::Session &session)
{
    const Cursor &company = session.area("company");
    const QString first = company.text("firstname").trimmed();
    session.setVar("_appraisername", first + ' ' + company.text("lastname").trimmed());
    session.setVar("_appraiserfname", first);
}

} // namespace

QString loginTool(bool multi)
{
    return multi ? QStringLiteral("login") : QStringLiteral("loginsingle");
}

void setCategoryLabels(store::Session &session)
{
    const Cursor *labels = session.find("labels");
    const QString cat = labels && labels->atRow() ? labels->text("cat").trimmed() : QString();
    const QString scat = labels && labels->atRow() ? labels->text("scat").trimmed() : QString();
    session.setVar("_catlabel", cat.isEmpty() ? QStringLiteral("Categories") : cat);
    session.setVar("_scatlabel", scat.isEmpty() ? QStringLiteral("Subcategories") : scat);
}

StartResult startForCheckData(StartupUi &ui, store::Session &session, const store::Places &places)
{
    if (!ui.claimSingleInstance())
        return StartResult::AnotherInstance;
    setHost(&ui);
    installErrorHandler();
    session.setVar("_mydocumentsfolder", places.documents.trimmed());
    store::choosedatafolder(session, places);
    return StartResult::Running;
}

namespace {

// How far start-up came: a failure past the login may leave the program
// running; one before it may not.
struct Progress {
    bool loginAnswered = false;
};

StartResult runStart(StartupUi &ui, store::Session &session, const store::Places &places, Progress &progress)
{
    // 1. Before anything else: a second instance touches nothing.
    if (!ui.claimSingleInstance())
        return StartResult::AnotherInstance;
    setHost(&ui);

    // 3-5. What the desktop offers, the global handler, the known folders.
    check_ocx();
    installErrorHandler();
    session.setVar("_mydocumentsfolder", places.documents.trimmed());

    // 6-9. The data folder, an older version's data moved into it, its
    // upgrades and, on a first run, the data tree.
    store::choosedatafolder(session, places);
    upgrades::migrateOldDataFolder(session, places);
    schemaUpgrades(session, places);
    store::atest(session, places);

    // 10-11. The current appraisal.
    session.setVar("_p1", QString());
    session.setVar("_p2", QString());
    session.setVar("_p3", QString());
    openCurrentAppraisal(session, places);

    // 12. Qt makes the program DPI-aware by itself, whatever `high_dpi` says.
    // 13. The start-up sound.
    const QString sound = sharedFile(session, "tvstart.wav");
    if (companyFlag(session, "playsound") && QFileInfo::exists(sound))
        ui.playSound(sound);

    // 14-16. The public variables every window reads.
    setCategoryLabels(session);
    if (!session.multi)
        setAppraiserNames(session);
    session.setVar("_autocomptablename", store::joinPath(store::joinPath(session.datafolder(), "sharedfiles"),
                                                         "autocomp.dbf"));
    session.setVar("_isfilterset", 0);
    session.setVar("_bcget", QColor(208, 241, 249));
    session.setVar("_bclost", QColor(255, 255, 255));

    // 17-20. The program-wide settings, the report components and the office probes.
    ui.applySettings();
    // The report writer's output and preview are part of the program itself.
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    session.setVar("_reportoutput", program);
    session.setVar("_reportpreview", program);
    session.setVar("sw", QString());
    officeProbes(session);

    // 22-23. Splash, then the login when `company` asks for one.
    ui.showSplash(kSplashMs);
    if (companyFlag(session, "uselog")) {
        const QString login = loginTool(session.multi);
        if (common::hasTool(login))
            common::runTool(login);
    }
    progress.loginAnswered = true;

    // 24-27. Menu bar, toolbar, placement and caption; from here on the
    // caption follows the session's title.
    ui.showMenus(session.multi);
    ui.openToolbar();
    const Cursor *company = session.find("company");
    const WindowPlacement stored = company && company->atRow() ? storedPlacement(*company) : WindowPlacement{};
    ui.applyPlacement(restoredPlacement(stored, session.multi));
    session.setTitle(store::mainTitle(session));
    ui.setCaption(session.title());
    session.onTitleChanged = [&ui](const QString &title) { ui.setCaption(title); };

    // 30. The appraisal workspace.
    ui.openWorkspace();
    return StartResult::Running;
}

} // namespace

StartResult start(StartupUi &ui, store::Session &session, const store::Places &places)
{
    Progress progress;
    return runStart(ui, session, places, progress);
}

StartResult startProgram(StartupUi &ui, store::Session &session, const store::Places &places)
{
    Progress progress;
    try {
        return runStart(ui, session, places, progress);
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &e) {
        // The global handler reports it; "Close Tavrell Completely" ends here.
        errhand(session, failureOf(e, "start", "start", 0));
    }
    if (!progress.loginAnswered) {
        // The steps after the failed one never ran: the tables may not be
        // open and nobody has logged in, so nothing past here is safe.
        session.closeAll();
        common::stop("Tavrell cannot start",
                     "Tavrell could not finish starting and will now close.  The problem has been written to the "
                     "error log.");
        throw common::ShutdownRequested("start-up did not finish");
    }
    ui.showMenus(session.multi);
    ui.openToolbar();
    const Cursor *company = session.find("company");
    const WindowPlacement stored = company && company->atRow() ? storedPlacement(*company) : WindowPlacement{};
    ui.applyPlacement(restoredPlacement(stored, session.multi));
    return StartResult::Running;
}

} // namespace shell
