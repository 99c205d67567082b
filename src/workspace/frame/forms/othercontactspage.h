#pragma once
// "Add Other Contacts": nine role pages, each a block of columns of the
// appraisal's `customer` row (the parties of a lawsuit, a shipper, an estate,
// a donation, a damage claim, an insurance claim, a divorce, another place).

#include "workspace/frame/forms/workspacepage.h"

namespace workspace::forms {

class OtherContactsPage : public WorkspacePage {
    Q_OBJECT
public:
    OtherContactsPage(store::Rows &rows, QWidget *parent = nullptr);
};

} // namespace workspace::forms
