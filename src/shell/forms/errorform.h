#pragma once
// The error form `errorform` (window `frmErrorOccurred`): the failure, a note
// from the user and the three ways on. It binds controls to an ErrorReport;
// what each button does to the log and the mail is the report's.

#include "shell/errorhandler.h"

#include <QDialog>

class QLineEdit;

namespace shell::forms {

class ErrorForm : public QDialog {
    Q_OBJECT
public:
    explicit ErrorForm(ErrorReport &report, QWidget *parent = nullptr);
    ErrorChoice choice() const { return choice_; }

public slots:
    // Without a control box the form is left only by its buttons: Escape does nothing.
    void reject() override {}

private:
    ErrorReport &report_;
    ErrorChoice choice_ = ErrorChoice::Continue;
    QLineEdit *note_ = nullptr;
};

// Shows the form modally over the active window.
class FormErrorPresenter : public ErrorPresenter {
public:
    ErrorChoice present(ErrorReport &report) override;
};

} // namespace shell::forms
