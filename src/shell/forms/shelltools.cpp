#include "shell/forms/shelltools.h"

#include "shell/forms/errorlogwindow.h"
#include "shell/probes.h"
#include "shell/shutdown.h"
#include "shell/tools.h"

#include <QApplication>

namespace shell::forms {

void registerShellTools(store::Session &session)
{
    registerTool("shutdown", [&session] { shutdown(session); });
    registerTool("shutdown2", [&session] { shutdown2(session); });
    registerTool("errorlog", [&session] {
        ErrorLogWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    registerTool("register_msmapi", [] { register_msmapi(); });
}

} // namespace shell::forms
