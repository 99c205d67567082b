// The appraiser: start-up in its fixed order, then the one event loop.

#include "tools.h"

#include "common/errors.h"
#include "common/forms/widgetmessages.h"
#include "shell/errorhandler.h"
#include "shell/forms/application.h"
#include "shell/forms/errorform.h"
#include "shell/forms/mainwindow.h"
#include "shell/forms/shelltools.h"
#include "shell/helpers/settings.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "store/places.h"
#include "store/session.h"
#include "shell/users/passwords.h"
#include "upgrades/accounts.h"
#include "upgrades/allsteps.h"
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
    // The launcher's entry the build writes beside the installation folder.
    app.setDesktopFileName(QStringLiteral("tavrell-appraiser"));
    shell::helpers::applyTableSettings(); // before any table opens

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
    upgrades::setPasswordHasher(shell::users::hashPassword, shell::users::isHashed);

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

    // The subsystems register their tools (apps/appraiser/tools.cpp) before
    // the menus are built.
    appraiser::registerProgramTools(session, places, &window);

    try {
        if (shell::startProgram(window, session, places) == shell::StartResult::AnotherInstance)
            return 0;
    } catch (const common::ShutdownRequested &) {
        letStatusMessagesFinish();
        return 0;
    }
    if (quitAsked)
        return 0;
    return app.exec();
}
