#pragma once
// The "E-Signature" sub-page of "Cover Docs": the practice's signature
// picture with its preview and location (single-user mode; in multi-user mode
// each appraiser's own signature is attached to the appraiser), and the
// disclaimer printed under it, which serves every appraisal.

#include "workspace/frame/forms/workspacepage.h"

class QPlainTextEdit;

namespace images::forms {
class PictureBox;
}

namespace workspace::reportpages::forms {

class SignaturePage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit SignaturePage(store::Rows &rows, QWidget *parent = nullptr);
    void selected() override;

private:
    void showSignature();
    void select();
    void remove();

    store::Rows &rows_;
    images::forms::PictureBox *preview_ = nullptr;
    QPlainTextEdit *location_ = nullptr;
};

} // namespace workspace::reportpages::forms
