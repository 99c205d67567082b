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
void setPasswordHasher(PasswordHasher hasher);

// Asks for the administrator's password twice through the messages service,
// until the two agree and are not blank. Returns its stored form, or empty
// when the user cancelled or no hasher is installed: the account then
// chooses its password at its first log-in, since an empty password never
// lets anyone in.
QString askAdministratorPassword();

} // namespace upgrades
