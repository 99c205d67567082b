#include "shell/toolbar.h"

namespace shell {

const std::vector<ToolbarButton> &toolbarButtons()
{
    static const std::vector<ToolbarButton> buttons = {
        {"cmdAppraisal", "Open Appraisal Screen", 'O', "open.png",
         "Click here to add, change, or delete objects from this appraisal", kWorkspaceTool},
        {"cmdCreate", "Create new Appraisal", 'A', "create.png", "Click here to create a new appraisal",
         "appraisal_create"},
        {"cmdOpen", "Open Existing Appraisal", 'E', "open-toolbar.png", "Click here to select an appraisal to work with",
         "appraisal_open"},
        {"cmdTime", "Time Entry", 'T', "clock2.png", "Click here to enter time ", "time"},
        {"cmdExpense", "Expense Entry", 'p', "currency dollar.png", "Click here to enter expenses", "expense"},
        {"cmdClose", "Close Tavrell", 'C', "close.png", "Close Tavrell", "shutdown"},
        {"cmdClients", "View all Clients and Appraisals", 'V', "users.png", "", "clients-all"},
        {"cmdProspects", "Prospects", QChar(), "prospect.jpg", "", "prospects_contacts"},
    };
    return buttons;
}

QChar toolbarAccessLetter(const ToolbarButton &button, const std::vector<MenuPad> &bar)
{
    if (button.accessLetter.isNull())
        return {};
    for (const MenuPad &pad : bar)
        if (!pad.accessLetter.isNull() && pad.accessLetter.toLower() == button.accessLetter.toLower())
            return {};
    return button.accessLetter;
}

} // namespace shell
