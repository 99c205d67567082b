#pragma once
// "Appraisal Information", the first inner tab of "Appraisal Setup": the
// valuations, the dates, the picture folder, numbering, sorting and draft
// mode, the research switch and, in multi-user mode, the primary appraiser.

#include "workspace/frame/forms/workspacepage.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace workspace::forms {

class AppraisalInfoPage : public WorkspacePage {
    Q_OBJECT
public:
    AppraisalInfoPage(store::Rows &rows, AppraisalWindow *window, QWidget *parent = nullptr);
    // The rules of the calculate switches, the other-type box and the draft switch.
    void applyRules();

private:
    void valuationTypeChosen();
    void useSwitched(int n);
    void calcSwitched(int n);
    void ownNumberingSwitched();
    void chooseFolder();
    void pickDate(const char *field);
    void tellPages(Rule rule);

    store::Rows &rows_;
    AppraisalWindow *window_;
    QLineEdit *otherType_ = nullptr;
    std::array<QCheckBox *, 5> use_{};
    std::array<QCheckBox *, 5> calc_{};
    QCheckBox *draft_ = nullptr;
};

} // namespace workspace::forms
