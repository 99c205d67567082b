#include "shell/users/forms/userstools.h"

#include "common/tools.h"
#include "shell/users/admingates.h"
#include "shell/users/forms/appraiserwindow.h"
#include "shell/users/forms/loginsetupwindow.h"
#include "shell/users/forms/loginwindow.h"
#include "shell/users/statistics.h"

#include <QApplication>

namespace shell::users::forms {

void registerTools(store::Session &session, const store::Places &places)
{
    common::registerTool("login", [&session, places] { runLogin(session, places, Login::Mode::Multi); });
    common::registerTool("loginsingle", [&session, places] { runLogin(session, places, Login::Mode::Single); });
    common::registerTool("usersetup", [&session] {
        LoginSetupWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool("appraiserinfo", [&session, places] {
        AppraiserWindow window(session, places, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool("stats", [&session] { stats(session); });
    registerAdminGates(session);
}

} // namespace shell::users::forms
