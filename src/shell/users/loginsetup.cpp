#include "shell/users/loginsetup.h"

#include "common/errors.h"
#include "common/messages.h"
#include "shell/users/passwords.h"
#include "store/opening.h"

namespace shell::users {

using platform::dbf::Cursor;

LoginSetup::LoginSetup(store::Session &session) : session_(session)
{
    if (!session_.isOpen("login"))
        store::openShared(session_, "login",
                          session_.multi ? platform::dbf::OpenMode::Shared : platform::dbf::OpenMode::Exclusive);
    Cursor &c = rows();
    c.setOrder("userid");
    c.goTop();
}

Cursor &LoginSetup::rows() const
{
    return session_.area("login");
}

bool LoginSetup::enabled(Button button) const
{
    switch (button) {
    case Button::Save:
        return state_ != EditState::Browsing;
    case Button::Cancel:
        return state_ == EditState::Adding;
    default:
        return state_ == EditState::Browsing;
    }
}

bool LoginSetup::hasRow() const
{
    return rows().atRow();
}

QString LoginSetup::userId() const
{
    return hasRow() ? rows().text("userid").trimmed() : QString();
}

QString LoginSetup::name() const
{
    return hasRow() ? rows().text("name").trimmed() : QString();
}

void LoginSetup::setUserId(const QString &text)
{
    if (hasRow())
        rows().replace("userid", text.left(kUserIdLength));
}

void LoginSetup::setName(const QString &text)
{
    if (hasRow())
        rows().replace("name", text.left(kNameLength));
}

void LoginSetup::passwordEntered(const QString &typed)
{
    if (!hasRow() || typed.trimmed().isEmpty())
        return;
    Cursor &c = rows();
    if (!storePassword(c.table(), c.recno(), typed))
        throw common::Error("The password column of login is too narrow to hold a password; run the schema "
                            "upgrades first");
}

void LoginSetup::first()
{
    rows().goTop();
}

void LoginSetup::prev()
{
    Cursor &c = rows();
    c.skip(-1);
    if (c.bof())
        c.goTop();
}

void LoginSetup::next()
{
    Cursor &c = rows();
    c.skip(1);
    if (c.eof())
        c.goTop();
}

void LoginSetup::last()
{
    rows().goBottom();
}

bool LoginSetup::edit()
{
    if (!hasRow())
        return false;
    state_ = EditState::Editing;
    return true;
}

void LoginSetup::addNew()
{
    rows().appendBlank();
    state_ = EditState::Adding;
}

void LoginSetup::remove()
{
    if (!hasRow())
        return;
    rows().deleteRow();
    common::status("Login deleted.......one moment", 2000);
    rows().goTop();
}

bool LoginSetup::save()
{
    const bool complete = hasRow() && !userId().isEmpty() && !rows().text("password").trimmed().isEmpty();
    if (!complete) {
        common::status("User ID or password cannot be blank....try again", 3000);
        return false;
    }
    state_ = EditState::Browsing;
    return true;
}

void LoginSetup::cancel()
{
    if (state_ != EditState::Adding)
        return;
    if (hasRow())
        rows().deleteRow();
    rows().goTop();
    state_ = EditState::Browsing;
}

} // namespace shell::users
