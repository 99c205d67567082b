#pragma once
// The tab "Client Info" (`pgClient`): the open appraisal's one `customer`
// row, every field bound, with the map of the client's address, the two
// calendar buttons, the client printout and the help link.

#include "workspace/frame/forms/workspacepage.h"

namespace workspace::forms {

class ClientInfoTab : public WorkspacePage {
    Q_OBJECT
public:
    ClientInfoTab(store::Rows &rows, QWidget *parent = nullptr);

private:
    void pickDate(const char *field);
    store::Rows &rows_;
};

} // namespace workspace::forms
