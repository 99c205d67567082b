#pragma once
// The tab "Appraisal Setup" (`pgAppraisal`) with its four inner tabs.

#include "workspace/frame/forms/workspacepage.h"

class QTabWidget;

namespace workspace::forms {

class AppraisalInfoPage;
class FieldLabelsPage;
class OtherAppraisersPage;

class AppraisalSetupTab : public WorkspacePage {
    Q_OBJECT
public:
    AppraisalSetupTab(store::Rows &rows, AppraisalWindow *window, QWidget *parent = nullptr);
    void selected() override;
    QTabWidget *pages() const { return pages_; }

private:
    void innerChanged(int index);
    store::Rows &rows_;
    AppraisalWindow *window_;
    QTabWidget *pages_ = nullptr;
    AppraisalInfoPage *info_ = nullptr;
    FieldLabelsPage *labels_ = nullptr;
    OtherAppraisersPage *appraisers_ = nullptr;
    int current_ = 0;
};

} // namespace workspace::forms
