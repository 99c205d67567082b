#pragma once
// "Add Other Appraisers": the names and signature pictures of up to three
// further appraisers, kept in the appraisal's `preferences` row.

#include "workspace/frame/forms/workspacepage.h"

#include <array>

class QLabel;

namespace workspace::forms {

class OtherAppraisersPage : public WorkspacePage {
    Q_OBJECT
public:
    OtherAppraisersPage(store::Rows &rows, QWidget *parent = nullptr);
    // Shows the pictures `appraisalsetuptabsetup` found (on selecting "Appraisal Setup").
    void showSignatures();

private:
    void show(int slot, const QString &path);
    store::Rows &rows_;
    std::array<QLabel *, 3> pictures_{};
};

} // namespace workspace::forms
