#include "shell/helpers/forms/helperstools.h"

#include "shell/helpers/forms/aboutwindow.h"
#include "shell/helpers/forms/calendarwindow.h"
#include "shell/helpers/forms/editmenu.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/helpers/help.h"
#include "shell/helpers/routines.h"
#include "shell/helpers/forms/logwindow.h"
#include "shell/helpers/forms/webviewer.h"
#include "shell/helpers/web.h"
#include "common/tools.h"

#include <QApplication>

namespace shell::helpers::forms {

void registerTools(store::Session &session)
{
    common::registerTool("updatelog", [&session] { showLog(session, LogViewer::Log::Update); });
    common::registerTool("sqllog", [&session] { showLog(session, LogViewer::Log::Search); });
    common::registerWindow("about", [&session] {
        AboutWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    // No menu entry opens the diagnostics: support asks for it by its name.
    common::registerWindow("diags", [&session] {
        DiagsWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool("cal", [&session] { cal(session); });
    common::registerRoutine("getdrives", [&session] { getdrives(session); });
    common::registerRoutine("clearresources", [] { clearresources(); });
    common::registerRoutine("combinertb", [] { combinertb(); });
    common::registerTool("tavrweb", [] { tavrweb(); });
    // The help of the window the user works in (F1, Help > Help).
    common::registerTool("help", [&session] { showHelp(currentHelpTopic(session)); });
    installHelpKey();
    common::registerTool("webviewer", [&session] { webviewer(session); });
    installEditMenus(session);
}

} // namespace shell::helpers::forms
