#include "shell/forms/shelltools.h"

#include "shell/forms/errorlogwindow.h"
#include "shell/forms/networkwindow.h"
#include "shell/probes.h"
#include "shell/shutdown.h"
#include "common/tools.h"

#include <QApplication>

namespace shell::forms {

void registerShellTools(store::Session &session)
{
    common::registerTool("shutdown", [&session] { shutdown(session); });
    common::registerTool("shutdown2", [&session] { shutdown2(session); });
    common::registerTool("errorlog", [&session] {
        ErrorLogWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool("register_msmapi", [] { register_msmapi(); });
}

void registerShellTools(store::Session &session, const store::Places &places)
{
    registerShellTools(session);
    common::registerTool("network", [&session, places] { network(session, places); });
}

} // namespace shell::forms
