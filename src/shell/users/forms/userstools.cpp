#include "shell/users/forms/userstools.h"

#include "shell/tools.h"
#include "shell/users/admingates.h"
#include "shell/users/forms/appraiserwindow.h"
#include "shell/users/forms/loginsetupwindow.h"
#include "shell/users/forms/loginwindow.h"
#include "shell/users/statistics.h"

#include <QApplication>

namespace shell::users::forms {

void registerTools(store::Session &session, const store::Places &places)
{
    registerTool("login", [&session, places] { runLogin(session, places, Login::Mode::Multi); });
    registerTool("loginsingle", [&session, places] { runLogin(session, places, Login::Mode::Single); });
    registerTool("usersetup", [&session] {
        LoginSetupWindow window(session, QApplication::activeWindow());
        window.exec();
    });
    registerTool("appraiserinfo", [&session, places] {
        AppraiserWindow window(session, places, QApplication::activeWindow());
        window.exec();
    });
    registerTool("stats", [&session] { stats(session); });
    registerAdminGates(session);
}

} // namespace shell::users::forms
