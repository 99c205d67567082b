#pragma once
// The workspace's "Attachments" tab (`Page1`): documents attached to the
// appraisal as a whole, kept in `attach`. Leaving the tab saves, as its
// "Save" does.

#include "workspace/frame/forms/workspacepage.h"

namespace workspace::objects::forms {
class AttachmentsPanel;
}

namespace workspace::reportpages::forms {

class AttachmentsPage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit AttachmentsPage(store::Rows &rows, QWidget *parent = nullptr);
    void left() override;
    objects::forms::AttachmentsPanel *panel() const { return panel_; }

private:
    objects::forms::AttachmentsPanel *panel_ = nullptr;
};

// Puts the tab in place of the workspace's empty "Attachments" page.
void registerAttachmentsPage();

} // namespace workspace::reportpages::forms
