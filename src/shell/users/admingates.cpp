#include "shell/users/admingates.h"

#include "common/messages.h"
#include "shell/menus.h"
#include "common/tools.h"

namespace shell::users {

const std::vector<AdminGate> &adminGates()
{
    // Reindexing reopens the tables afterwards: the bare `reindexcurrentappraisal`
    // would leave the workspace over closed tables. The repair window runs
    // without the launcher the single-user menu puts around it.
    static const std::vector<AdminGate> gates = {
        {"admincheckcompany", "company"},
        {"admincheckappmaint", "appraisalmaint"},
        {"admincheckclone", "copytonewappraisal"},
        {"admincheckreindex", "reindexcurrentappraisal-run"},
        {"admincheckrepair", "frmRepairCurrentAppraisal"},
        {"admincheckrebuild", "fixdatabase"},
        {"admincheckcreate", "appraisal_create"},
    };
    return gates;
}

bool admincheck(store::Session &session)
{
    if (userIsAdmin(session))
        return true;
    common::stop("Administrator Required", "You must be logged in as administrator to use this feature", 6000);
    return false;
}

void registerAdminGates(store::Session &session)
{
    for (const AdminGate &gate : adminGates()) {
        const QString tool = QString::fromLatin1(gate.tool);
        // A gate in front of a tool nobody registered yet is not offered.
        common::registerTool(
            gate.name,
            [&session, tool] {
                if (admincheck(session))
                    common::runTool(tool);
            },
            {tool});
    }
}

} // namespace shell::users
