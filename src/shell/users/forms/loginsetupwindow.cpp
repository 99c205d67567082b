#include "shell/users/forms/loginsetupwindow.h"

#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/users/forms/loginwindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::users::forms {

using Button = LoginSetup::Button;

LoginSetupWindow::LoginSetupWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), setup_(session)
{
    setObjectName("frmUserLoginSetup");
    setWindowTitle("Setup Logins");
    setModal(true);
    new helpers::forms::HelpTopic(session, this, 5200);

    user_ = new QLineEdit(this);
    user_->setObjectName("txtUserId");
    user_->setMaxLength(LoginSetup::kUserIdLength);
    password_ = passwordBox(this, "txtPassword", LoginSetup::kPasswordLength);
    name_ = new QLineEdit(this);
    name_->setObjectName("txtName");
    name_->setMaxLength(LoginSetup::kNameLength);
    // What is typed goes to the row at once; a password when its box is left.
    connect(user_, &QLineEdit::textEdited, this, [this](const QString &t) {
        act("txtUserId.InteractiveChange", [&] { setup_.setUserId(t); }, false);
    });
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString &t) { act("txtName.InteractiveChange", [&] { setup_.setName(t); }, false); });
    connect(password_, &QLineEdit::editingFinished, this, [this] {
        const QString typed = password_->text();
        password_->clear();
        act("txtPassword.LostFocus", [&] { setup_.passwordEntered(typed); }, false);
    });

    auto *form = new QFormLayout;
    form->addRow("User ID:", user_);
    form->addRow("Password:", password_);
    form->addRow("Name:", name_);

    const std::tuple<Button, const char *, const char *> specs[] = {
        {Button::First, "cmdFirst", "First"},   {Button::Prev, "cmdPrev", "Prev"},
        {Button::Next, "cmdNext", "Next"},      {Button::Last, "cmdLast", "Last"},
        {Button::Edit, "cmdEdit", "Edit"},      {Button::AddNew, "cmdAdd", "Add New"},
        {Button::Delete, "cmdDelete", "Delete"}, {Button::Save, "cmdSave", "Save"},
        {Button::Cancel, "cmdCancel", "Cancel"}, {Button::Close, "cmdClose", "Close"},
    };
    auto *row = new QHBoxLayout;
    for (const auto &[which, name, caption] : specs) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons_[which] = b;
        row->addWidget(b);
    }
    auto focusUser = [this] { user_->setFocus(); };
    connect(buttons_[Button::First], &QPushButton::clicked, this, [this] { act("cmdFirst.Click", [this] { setup_.first(); }); });
    connect(buttons_[Button::Prev], &QPushButton::clicked, this, [this] { act("cmdPrev.Click", [this] { setup_.prev(); }); });
    connect(buttons_[Button::Next], &QPushButton::clicked, this, [this] { act("cmdNext.Click", [this] { setup_.next(); }); });
    connect(buttons_[Button::Last], &QPushButton::clicked, this, [this] { act("cmdLast.Click", [this] { setup_.last(); }); });
    connect(buttons_[Button::Edit], &QPushButton::clicked, this, [this, focusUser] {
        act("cmdEdit.Click", [this, focusUser] {
            if (setup_.edit())
                focusUser();
        });
    });
    connect(buttons_[Button::AddNew], &QPushButton::clicked, this, [this, focusUser] {
        act("cmdAdd.Click", [this] { setup_.addNew(); });
        focusUser();
    });
    connect(buttons_[Button::Delete], &QPushButton::clicked, this,
            [this] { act("cmdDelete.Click", [this] { setup_.remove(); }); });
    connect(buttons_[Button::Save], &QPushButton::clicked, this, [this, focusUser] {
        act("cmdSave.Click", [this, focusUser] {
            if (!setup_.save())
                focusUser();
        });
    });
    connect(buttons_[Button::Cancel], &QPushButton::clicked, this,
            [this] { act("cmdCancel.Click", [this] { setup_.cancel(); }); });
    connect(buttons_[Button::Close], &QPushButton::clicked, this, &LoginSetupWindow::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row);
    refresh(true);
}

void LoginSetupWindow::act(const char *control, const std::function<void()> &step, bool showRow)
{
    runAction("usersetup", control, step);
    refresh(showRow);
}

void LoginSetupWindow::refresh(bool showRow)
{
    // The boxes follow the row; the password box never shows the stored password.
    if (showRow) {
        user_->setText(setup_.userId());
        name_->setText(setup_.name());
        password_->clear();
    }
    for (const auto &[which, b] : buttons_)
        b->setEnabled(setup_.enabled(which));
}

void LoginSetupWindow::reject()
{
    if (setup_.enabled(Button::Close))
        QDialog::reject();
}

} // namespace shell::users::forms
