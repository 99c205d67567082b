#pragma once
// The login setup window `usersetup` (form `frmUserLoginSetup`, "Setup
// Logins") over the single-user accounts. The rules are LoginSetup's.

#include "shell/users/loginsetup.h"

#include <QDialog>

#include <map>

class QLineEdit;
class QPushButton;

namespace shell::users::forms {

class LoginSetupWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoginSetupWindow(store::Session &session, QWidget *parent = nullptr);

    const LoginSetup &setup() const { return setup_; }

public slots:
    // "Close" and Escape, while browsing.
    void reject() override;

private:
    // Runs a button's or box's step; `showRow` puts the row's values into the boxes.
    void act(const char *control, const std::function<void()> &step, bool showRow = true);
    void refresh(bool showRow);

    LoginSetup setup_;
    QLineEdit *user_ = nullptr;
    QLineEdit *password_ = nullptr;
    QLineEdit *name_ = nullptr;
    std::map<LoginSetup::Button, QPushButton *> buttons_;
};

} // namespace shell::users::forms
