#pragma once
// The two login windows, "Enter User ID and Password": `login` (form
// `form1`, button "Login") in multi-user mode and `loginsingle` (form
// `Form1`, button "OK") in single-user mode. An account without a password
// shows the boxes `txtNewPassword` and `txtConfirmPassword` for choosing it.
// The rules are Login's.

#include "shell/users/logins.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

namespace shell::users::forms {

class LoginWindow : public QDialog {
    Q_OBJECT
public:
    LoginWindow(store::Session &session, const store::Places &places, Login::Mode mode, QWidget *parent = nullptr);

    const Login &login() const { return login_; }

private:
    void ok();
    void clearBoxes();

    Login login_;
    QLineEdit *user_ = nullptr;
    QLineEdit *password_ = nullptr;
    QWidget *choose_ = nullptr;
    QLineEdit *newPassword_ = nullptr;
    QLineEdit *confirm_ = nullptr;
};

// The tools `login` and `loginsingle`: the window run modally; "Cancel" ends
// the program through `shutdown`.
void runLogin(store::Session &session, const store::Places &places, Login::Mode mode);

// A password box: one "*" per character typed, at most `maxLength` characters.
QLineEdit *passwordBox(QWidget *parent, const char *name, int maxLength = 0);

} // namespace shell::users::forms
