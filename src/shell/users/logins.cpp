#include "shell/users/logins.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "shell/users/passwords.h"
#include "store/opening.h"

#include <algorithm>

namespace shell::users {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

constexpr int kFreeFailures = 2;
constexpr qint64 kLongestDelayMs = 60000;

const char *tableOf(Login::Mode mode)
{
    return mode == Login::Mode::Multi ? "appraiserinfo" : "login";
}

} // namespace

// ---------------------------------------------------------------- throttle

qint64 LoginThrottle::delayMs(int failures)
{
    if (failures <= kFreeFailures)
        return 0;
    const int doublings = std::min(failures - kFreeFailures, 16);
    return std::min<qint64>(qint64(1000) << doublings, kLongestDelayMs);
}

qint64 LoginThrottle::remainingMs(const QDateTime &now) const
{
    if (!until_.isValid())
        return 0;
    return std::max<qint64>(0, now.msecsTo(until_));
}

void LoginThrottle::failed(const QDateTime &now)
{
    ++failures_;
    const qint64 delay = delayMs(failures_);
    until_ = delay > 0 ? now.addMSecs(delay) : QDateTime();
}

void LoginThrottle::succeeded()
{
    failures_ = 0;
    until_ = QDateTime();
}

// ---------------------------------------------------------------- login

Login::Login(store::Session &session, store::Places places, Mode mode)
    : session_(session), places_(std::move(places)), mode_(mode)
{
    session_.setVar("_userid", false);
    if (mode_ == Mode::Multi) {
        session_.setVar("_useradmin", false);
        session_.setVar("_appraiserid", false);
        session_.setVar("_appraisername", false);
    }
}

Cursor &Login::accounts()
{
    if (Cursor *open = session_.find(tableOf(mode_)))
        return *open;
    return store::openShared(session_, tableOf(mode_), session_.multi ? OpenMode::Shared : OpenMode::Exclusive);
}

const char *Login::userField() const
{
    return mode_ == Mode::Multi ? "username" : "userid";
}

uint32_t Login::findAccount(const QString &userId)
{
    const QString wanted = userId.trimmed();
    if (wanted.isEmpty())
        return 0;
    // A cursor of our own, so the session's work area keeps its row and order.
    Cursor walk(accounts().tablePtr());
    walk.setOrder(mode_ == Mode::Multi ? "id" : "");
    for (walk.goTop(); walk.atRow(); walk.skip())
        if (walk.text(userField()).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return walk.recno();
    return 0;
}

LoginOutcome Login::refuse()
{
    throttle_.failed(common::clock().now());
    common::status("The user name or password is incorrect. Please try again.", 1500);
    return LoginOutcome::Refused;
}

int Login::waitSeconds() const
{
    const qint64 ms = throttle_.remainingMs(common::clock().now());
    return int((ms + 999) / 1000);
}

LoginOutcome Login::attempt(const QString &userId, const QString &password)
{
    pending_ = 0;
    pendingUser_.clear();
    if (throttle_.remainingMs(common::clock().now()) > 0) {
        common::status("Too many failed attempts. Please wait " + QString::number(waitSeconds()) +
                           " seconds and try again.",
                       1500);
        return LoginOutcome::MustWait;
    }
    const uint32_t recno = findAccount(userId);
    if (recno == 0)
        return refuse();
    Table &table = accounts().table();
    switch (checkPassword(table.value(recno, "password").toString(), password)) {
    case PasswordCheck::NotSet:
        pending_ = recno;
        pendingUser_ = userId.trimmed();
        return LoginOutcome::MustChoosePassword;
    case PasswordCheck::Wrong:
        return refuse();
    case PasswordCheck::MatchesPlain:
        // The old plain row is stored hashed from now on; a column an older
        // folder has not widened yet keeps it as it is until it is.
        storePassword(table, recno, password);
        break;
    case PasswordCheck::Matches:
        break;
    }
    return accept(recno, userId);
}

LoginOutcome Login::choosePassword(const QString &password, const QString &again)
{
    if (pending_ == 0)
        throw common::Error("No account is waiting for its first password");
    if (password.trimmed().isEmpty()) {
        common::status("The password cannot be blank....try again", 3000);
        return LoginOutcome::MustChoosePassword;
    }
    if (password.trimmed() != again.trimmed()) {
        common::status("The passwords do not match....try again", 3000);
        return LoginOutcome::MustChoosePassword;
    }
    Table &table = accounts().table();
    if (!storePassword(table, pending_, password))
        throw common::Error("The password column of " + std::string(tableOf(mode_)) +
                            " is too narrow to hold a password; run the schema upgrades first");
    const uint32_t recno = pending_;
    pending_ = 0;
    return accept(recno, pendingUser_);
}

LoginOutcome Login::accept(uint32_t recno, const QString &userId)
{
    throttle_.succeeded();
    session_.setVar("_userid", userId.trimmed());
    if (mode_ == Mode::Single)
        return LoginOutcome::Accepted;

    Table &table = accounts().table();
    const QString name = table.value(recno, "name").toString().trimmed();
    session_.setVar("_appraisername", name);
    session_.setVar("_appraiserfname", name);
    session_.setVar("_useradmin", table.value(recno, "admin").toBool());
    session_.setVar("_appraiserid", qlonglong(table.value(recno, "id").toInt()));

    const QString lastdb = table.value(recno, "lastdb").toString().trimmed();
    if (lastdb.isEmpty()) {
        session_.global = QStringLiteral("Sample");
        table.setValue(recno, "lastdb", session_.global);
    } else {
        session_.global = lastdb;
    }
    // Every table reopened on the appraiser's own appraisal; a folder that
    // is gone is handled there.
    store::reopen(session_, places_);
    return LoginOutcome::Accepted;
}

} // namespace shell::users
