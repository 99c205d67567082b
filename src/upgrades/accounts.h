#pragma once
// The administrator account an upgrade adds to the appraisers' accounts. Its
// password is chosen by the user while the upgrade runs and stored the way
// the login stores one; the login's hashing lives above this folder, so the
// program hands it in at start-up.

#include <QString>

#include <functional>

namespace upgrades {

// The stored form of a typed password (never empty for a typed one).
using PasswordHasher = std::function<QString(const QString &typed)>;
// Whether a stored text is a hasher's output rather than a password itself.
using HashedTest = std::function<bool(const QString &stored)>;
void setPasswordHasher(PasswordHasher hasher, HashedTest isHashed = {});

// The stored form of `typed` through the installed hasher; throws
// common::Error when none is installed, so nothing is stored in clear.
QString hashStoredPassword(const QString &typed);
// Whether `stored` is already a hash: the installed test, or else the form
// of the login's hashes (starting "$argon2", longer than the 10 characters
// an old clear password had).
bool isStoredHash(const QString &stored);

// Asks for the administrator's password twice through the messages service,
// until the two agree and are not blank. Returns its stored form, or empty
// when the user cancelled or no hasher is installed: the account then
// chooses its password at its first log-in, since an empty password never
// lets anyone in.
QString askAdministratorPassword();

} // namespace upgrades
