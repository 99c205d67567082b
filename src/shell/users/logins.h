#pragma once
// The two logins: `loginsingle` checks the accounts of `login` (single-user
// mode), `login` the appraisers' accounts of `appraiserinfo` (multi-user
// mode). The windows bind their boxes to Login; every rule is here.
//
// Only the first account, in the order the table is open at start-up (entry
// order for `login`, `id` for `appraiserinfo`), whose trimmed user id equals
// the typed one without regard to case is tried. A blank user id matches no
// account. An account without a stored password does not log in with an
// empty password: its user chooses the password first (the administrator
// account a schema upgrade adds has none). Failed attempts are slowed: after
// the first two, each one makes the next wait longer, by the program clock.

#include "store/places.h"
#include "store/session.h"

#include <QDateTime>
#include <QString>

namespace shell::users {

// The growing delay after failed logins.
class LoginThrottle {
public:
    // The wait after `failures` failures in a row: none after the first two,
    // then 2, 4, 8 ... seconds, at most 60.
    static qint64 delayMs(int failures);

    // Milliseconds still to wait at `now` before the next attempt is checked.
    qint64 remainingMs(const QDateTime &now) const;
    void failed(const QDateTime &now);
    void succeeded();
    int failures() const { return failures_; }

private:
    int failures_ = 0;
    QDateTime until_;
};

enum class LoginOutcome {
    Accepted,           // the identity is set; the window closes
    Refused,            // wrong user id or password: the boxes are emptied
    MustWait,           // too soon after failed attempts; nothing was checked
    MustChoosePassword, // the account has no password yet: choosePassword() next
};

class Login {
public:
    enum class Mode {
        Single, // `loginsingle` over `login`
        Multi,  // `login` over `appraiserinfo`
    };

    // Declares the identity variables of the mode, false until a login
    // succeeds: `_userid` (both), `_useradmin`, `_appraiserid` and
    // `_appraisername` (multi-user).
    Login(store::Session &session, store::Places places, Mode mode);

    Mode mode() const { return mode_; }

    // `cmdOK`. A refusal says "The user name or password is incorrect. Please
    // try again." for 1.5 seconds; a wait says how long. The typed password is
    // not kept.
    LoginOutcome attempt(const QString &userId, const QString &password);

    // After MustChoosePassword: the password typed twice. A blank one, or two
    // that differ, is refused with a status message and nothing is stored;
    // otherwise its hash is stored and the login completes (Accepted).
    LoginOutcome choosePassword(const QString &password, const QString &again);
    bool choosingPassword() const { return pending_ != 0; }

    // Seconds still to wait before the next attempt, rounded up.
    int waitSeconds() const;

private:
    platform::dbf::Cursor &accounts();
    const char *userField() const;
    uint32_t findAccount(const QString &userId);
    LoginOutcome accept(uint32_t recno, const QString &userId);
    LoginOutcome refuse();

    store::Session &session_;
    store::Places places_;
    Mode mode_;
    LoginThrottle throttle_;
    uint32_t pending_ = 0;
    QString pendingUser_;
};

} // namespace shell::users
