#include "shell/users/forms/loginwindow.h"

#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/shutdown.h"
#include "store/places.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::users::forms {

namespace {
constexpr int kHelpTopic = 5200;
}

QLineEdit *passwordBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("lineedit-password-character: 42"); // "*"
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

LoginWindow::LoginWindow(store::Session &session, const store::Places &places, Login::Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      login_(session, places, mode)
{
    const bool multi = mode == Login::Mode::Multi;
    setObjectName(multi ? "form1" : "Form1");
    setWindowTitle("Enter User ID and Password");
    setModal(true);
    const QString icon = store::joinPath(places.installation, "appraiser.ico");
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));
    new helpers::forms::HelpTopic(session, this, kHelpTopic);

    auto *picture = new QLabel(this);
    picture->setObjectName("imgLogo");
    const QString logo = store::joinPath(places.installation, "tavr.jpg");
    if (QFileInfo::exists(logo)) {
        picture->setPixmap(QPixmap(logo));
        picture->setScaledContents(true);
        picture->setFixedSize(320, 120);
    }
    auto *prompt = new QLabel("Enter your user id and password ", this);
    prompt->setObjectName("lblPrompt");

    user_ = new QLineEdit(this);
    user_->setObjectName("txtUserName");
    password_ = passwordBox(this, "txtPassword");
    auto *form = new QFormLayout;
    auto *userLabel = new QLabel("&User ID:", this);
    userLabel->setBuddy(user_);
    auto *passwordLabel = new QLabel("&Password:", this);
    passwordLabel->setBuddy(password_);
    form->addRow(userLabel, user_);
    form->addRow(passwordLabel, password_);

    choose_ = new QWidget(this);
    choose_->setObjectName("pnlNewPassword");
    newPassword_ = passwordBox(choose_, "txtNewPassword");
    confirm_ = passwordBox(choose_, "txtConfirmPassword");
    auto *chooseForm = new QFormLayout(choose_);
    chooseForm->setContentsMargins(0, 0, 0, 0);
    chooseForm->addRow(new QLabel("This account has no password yet. Choose its password:", choose_));
    chooseForm->addRow("New Password:", newPassword_);
    chooseForm->addRow("Confirm Password:", confirm_);
    choose_->hide();

    auto *okButton = new QPushButton(multi ? "Login" : "OK", this);
    okButton->setObjectName("cmdOK");
    okButton->setDefault(true); // Enter in the password box logs in
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, [this] { runAction(objectName(), "cmdOK.Click", [this] { ok(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(prompt);
    layout->addLayout(form);
    layout->addWidget(choose_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    user_->setFocus();
}

void LoginWindow::clearBoxes()
{
    user_->clear();
    password_->clear();
    newPassword_->clear();
    confirm_->clear();
}

void LoginWindow::ok()
{
    LoginOutcome outcome;
    if (login_.choosingPassword()) {
        outcome = login_.choosePassword(newPassword_->text(), confirm_->text());
        newPassword_->clear();
        confirm_->clear();
        if (outcome == LoginOutcome::MustChoosePassword) {
            newPassword_->setFocus();
            return;
        }
    } else {
        outcome = login_.attempt(user_->text(), password_->text());
        password_->clear(); // the typed password is not kept
    }
    switch (outcome) {
    case LoginOutcome::Accepted:
        clearBoxes();
        accept();
        return;
    case LoginOutcome::MustChoosePassword:
        user_->setEnabled(false);
        password_->setEnabled(false);
        choose_->show();
        newPassword_->setFocus();
        return;
    case LoginOutcome::Refused:
    case LoginOutcome::MustWait:
        clearBoxes();
        user_->setFocus();
        return;
    }
}

void runLogin(store::Session &session, const store::Places &places, Login::Mode mode)
{
    bool accepted = false;
    {
        LoginWindow window(session, places, mode, QApplication::activeWindow());
        accepted = window.exec() == QDialog::Accepted;
    }
    if (!accepted)
        shell::shutdown(session);
}

} // namespace shell::users::forms
