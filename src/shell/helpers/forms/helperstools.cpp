#include "shell/helpers/forms/helperstools.h"

#include "shell/helpers/forms/aboutwindow.h"
#include "shell/helpers/forms/calendarwindow.h"
#include "shell/helpers/forms/editmenu.h"
#include "shell/helpers/forms/logwindow.h"
#include "shell/helpers/forms/webviewer.h"
#include "shell/helpers/web.h"
#include "shell/tools.h"

#include <QApplication>

namespace shell::helpers::forms {

void registerTools(store::Session &session)
{
    registerTool("updatelog", [&session] { showLog(session, LogViewer::Log::Update); });
    registerTool("sqllog", [&session] { showLog(session, LogViewer::Log::Search); });
    registerTool("about", [&session] {
        AboutWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    registerTool("diags", [&session] {
        DiagsWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    registerTool("cal", [&session] { cal(session); });
    registerTool("tavrweb", [] { tavrweb(); });
    registerTool("webviewer", [&session] { webviewer(session); });
    installEditMenus(session);
}

} // namespace shell::helpers::forms
