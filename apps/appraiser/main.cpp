// The appraiser: start-up in its fixed order, then the one event loop.

#include "common/errors.h"
#include "common/forms/widgetmessages.h"
#include "exchange/forms/backuptools.h"
#include "exchange/forms/importwindows.h"
#include "exchange/forms/transferwindows.h"
#include "images/forms/mediaplayer.h"
#include "libraries/forms/spellwindows.h"
#include "shell/errorhandler.h"
#include "shell/forms/application.h"
#include "shell/forms/errorform.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/shelltools.h"
#include "shell/helpers/forms/helperstools.h"
#include "shell/users/forms/userstools.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "store/forms/catalogtools.h"
#include "objtools/forms/objecttools.h"
#include "research/forms/researchtools.h"
#include "images/forms/imagetools.h"
#include "libraries/forms/librarytools.h"
#include "practice/forms/practicetools.h"
#include "quick/forms/quickwindow.h"
#include "quick/printout.h"
#include "reports/forms/history.h"
#include "reports/forms/startpage.h"
#include "reports/run.h"
#include "store/rows.h"
#include "workspace/frame/forms/registration.h"
#include "workspace/objects/forms/attachmentstab.h"
#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/addendumbuildpages.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/documentpage.h"
#include "workspace/reportpages/forms/imagemanagertab.h"
#include "workspace/reportpages/forms/attachmentspage.h"
#include "workspace/reportpages/forms/reporttabs.h"
#include "store/places.h"
#include "store/session.h"
#include "shell/users/passwords.h"
#include "upgrades/accounts.h"
#include "upgrades/allsteps.h"
#include "upgrades/forms/upgradetools.h"
#include "upgrades/forms/upgradewindow.h"

#include <QDeadlineTimer>
#include <QWidget>

namespace {

// A status message shown just before start-up ends (an unusable network
// location) stays up for its time: the program waits until it has gone.
void letStatusMessagesFinish()
{
    QDeadlineTimer deadline(6000);
    while (!deadline.hasExpired()) {
        bool showing = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            showing = showing || w->isVisible();
        if (!showing)
            return;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    shell::forms::Application app(argc, argv);
    app.setOrganizationName("Tavrell Software Inc");
    app.setApplicationName("appraiser");
    app.setApplicationVersion(QStringLiteral(TAVRELL_VERSION));

    common::forms::WidgetMessages messages;
    common::setMessages(&messages);
    shell::forms::FormErrorPresenter errorForm;
    shell::setErrorPresenter(&errorForm);

    bool quitAsked = false;
    shell::setQuitHandler([&] {
        quitAsked = true;
        QApplication::exit(0);
    });

    // The upgrade steps, for the start-up runner, the data check and the
    // catch-up after a restore; an account they add is hashed as the login hashes.
    upgrades::registerUpgradeSteps();
    upgrades::setPasswordHasher(shell::users::hashPassword);

    store::Session &session = store::session();
    const store::Places places = store::systemPlaces();
    shell::forms::MainWindow window(session, places);

    // `appraiser --check-data`: the Check Appraisal Data window over the data
    // folder, instead of the program; it ends the program itself. The main
    // window never shows, so its placement is not stored at the end.
    if (QCoreApplication::arguments().contains(QStringLiteral("--check-data"))) {
        shell::setPlacementSource(nullptr);
        shell::forms::registerShellTools(session);
        try {
            if (shell::startForCheckData(window, session, places) == shell::StartResult::AnotherInstance)
                return 0;
            upgrades::forms::runCheckAppraisalData(session, places);
        } catch (const common::ShutdownRequested &) {
            letStatusMessagesFinish();
        }
        return 0;
    }

    // The subsystems register their tools here, before the menus are built.
    shell::forms::registerShellTools(session);
    store::forms::registerCatalogueTools(session, places);
    exchange::forms::registerBackupTools(session, places);
    exchange::forms::registerTransferTools(session, places);
    exchange::forms::registerImportTools(session, places);
    upgrades::forms::registerUpgradeTools(session, places);
    shell::users::forms::registerTools(session, places);
    shell::helpers::forms::registerTools(session);
    workspace::objects::forms::registerObjectsPage();
    workspace::reportpages::forms::registerImageManager();
    workspace::objects::forms::registerObjectAttachments();
    workspace::reportpages::forms::registerAttachmentsPage();
    workspace::reportpages::forms::registerCoverDocsTab();
    workspace::reportpages::forms::registerAddendumsTab();
    workspace::reportpages::forms::registerDocumentPages();
    workspace::reportpages::forms::registerAddendumBuildPages();
    workspace::reportpages::forms::registerReportTabs();
    objtools::forms::registerObjectTools(store::rows(session), &window);
    libraries::forms::registerLibraryTools(store::rows(session), &window);
    research::forms::registerResearchTools(store::rows(session), places, &window);
    images::forms::registerImageTools(store::rows(session), &window);
    images::forms::registerMediaTools(store::rows(session), &window);
    workspace::forms::registerWorkspace(&window);
    practice::forms::registerPracticeTools(session, places);
    libraries::forms::registerLibraryTools(session, places);
    quick::forms::registerQuickTools(session);
    reports::forms::registerReportTools(session);
    reports::forms::registerHistoryTool(session, places);
    // The quick appraisal's printout ends with the appraisal report's own closing layout.
    quick::setClosingLayout(reports::closingLayout());

    try {
        if (shell::start(window, session, places) == shell::StartResult::AnotherInstance)
            return 0;
    } catch (const common::ShutdownRequested &) {
        letStatusMessagesFinish();
        return 0;
    } catch (const std::exception &e) {
        // A step failed outside any local trap: the global handler reports it;
        // the user may continue with what start-up reached.
        try {
            shell::errhand(session, shell::failureOf(e, "start", "start", 0));
        } catch (const common::ShutdownRequested &) {
            return 0;
        }
        window.showMenus(session.multi);
        window.openToolbar();
        window.show();
    }
    if (quitAsked)
        return 0;
    return app.exec();
}
