#include "tools.h"

#include "exchange/forms/backuptools.h"
#include "exchange/forms/importwindows.h"
#include "exchange/forms/transferwindows.h"
#include "images/forms/imagetools.h"
#include "images/forms/mediaplayer.h"
#include "libraries/forms/librarytools.h"
#include "libraries/forms/spellwindows.h"
#include "objtools/forms/objecttools.h"
#include "practice/forms/practicetools.h"
#include "quick/forms/quickwindow.h"
#include "quick/printout.h"
#include "reports/forms/detailroutines.h"
#include "reports/forms/history.h"
#include "reports/forms/startpage.h"
#include "reports/run.h"
#include "research/forms/researchtools.h"
#include "shell/forms/shelltools.h"
#include "shell/helpers/forms/helperstools.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/helpers/help.h"
#include "shell/users/forms/userstools.h"
#include "store/forms/catalogtools.h"
#include "store/forms/dialogs.h"
#include "store/places.h"
#include "store/rows.h"
#include "store/session.h"
#include "upgrades/forms/upgradetools.h"
#include "workspace/frame/forms/registration.h"
#include "workspace/objects/forms/attachmentstab.h"
#include "workspace/objects/forms/objectspage.h"
#include "workspace/reportpages/forms/addendumbuildpages.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/attachmentspage.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/documentpage.h"
#include "workspace/reportpages/forms/glossarybuildwindow.h"
#include "workspace/reportpages/forms/imagemanagertab.h"
#include "workspace/reportpages/forms/reporttabs.h"

namespace appraiser {

void registerProgramTools(store::Session &session, const store::Places &places, QWidget *mainWindow)
{
    shell::forms::registerShellTools(session, places);
    store::forms::registerCatalogueTools(session, places);
    exchange::forms::registerBackupTools(session, places);
    exchange::forms::registerTransferTools(session, places);
    exchange::forms::registerImportTools(session, places);
    upgrades::forms::registerUpgradeTools(session, places);
    shell::users::forms::registerTools(session, places);
    shell::helpers::forms::registerTools(session);
    shell::helpers::setHelpFolder(store::joinPath(places.installation, "help"));
    // The catalogue's dialogs open their help links through the same help.
    store::forms::setHelpTopicHandler([&session](int topic) { shell::helpers::forms::openHelp(session, topic); });
    workspace::objects::forms::registerObjectsPage();
    workspace::reportpages::forms::registerImageManager();
    workspace::objects::forms::registerObjectAttachments();
    workspace::reportpages::forms::registerAttachmentsPage();
    workspace::reportpages::forms::registerCoverDocsTab();
    workspace::reportpages::forms::registerAddendumsTab();
    workspace::reportpages::forms::registerDocumentPages();
    workspace::reportpages::forms::registerAddendumBuildPages();
    workspace::reportpages::forms::registerReportTabs();
    objtools::forms::registerObjectTools(store::rows(session), mainWindow);
    libraries::forms::registerLibraryTools(store::rows(session), mainWindow);
    workspace::reportpages::forms::registerGlossaryBuild(store::rows(session), mainWindow);
    research::forms::registerResearchTools(store::rows(session), places, mainWindow);
    images::forms::registerImageTools(store::rows(session), mainWindow);
    images::forms::registerMediaTools(store::rows(session), mainWindow);
    workspace::forms::registerWorkspace(mainWindow);
    practice::forms::registerPracticeTools(session, places);
    libraries::forms::registerLibraryTools(session, places);
    quick::forms::registerQuickTools(session);
    reports::forms::registerReportTools(session);
    reports::forms::registerSingleObjectTool(session);
    reports::forms::registerHistoryTool(session, places);
    reports::forms::registerDetailRoutines(session);
    // The quick appraisal's printout ends with the appraisal report's own closing layout.
    quick::setClosingLayout(reports::closingLayout());
}

} // namespace appraiser
