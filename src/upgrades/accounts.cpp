#include "upgrades/accounts.h"

#include "common/errors.h"
#include "common/messages.h"

#include <optional>

namespace upgrades {

namespace {

PasswordHasher &hasher()
{
    static PasswordHasher h;
    return h;
}

HashedTest &hashedTest()
{
    static HashedTest t;
    return t;
}

const QString kTitle = QStringLiteral("Administrator Password");

} // namespace

void setPasswordHasher(PasswordHasher h, HashedTest isHashed)
{
    hasher() = std::move(h);
    hashedTest() = std::move(isHashed);
}

QString hashStoredPassword(const QString &typed)
{
    if (!hasher())
        throw common::Error("The passwords cannot be stored hashed: no password hasher is installed");
    return hasher()(typed);
}

bool isStoredHash(const QString &stored)
{
    if (hashedTest())
        return hashedTest()(stored);
    const QString s = stored.trimmed();
    return s.size() > 10 && s.startsWith(QLatin1String("$argon2"));
}

QString askAdministratorPassword()
{
    if (!hasher())
        return {};
    for (;;) {
        const std::optional<QString> typed = common::askText(
            kTitle,
            "The update adds the Administrator account (user name admin), which logs in to Tavrell when logins are "
            "used.\nType the password the account is to have:",
            true);
        if (!typed)
            break;
        if (typed->trimmed().isEmpty()) {
            common::status("The password cannot be blank....try again", 3000);
            continue;
        }
        const std::optional<QString> again = common::askText(kTitle, "Type the password again:", true);
        if (!again)
            break;
        if (again->trimmed() != typed->trimmed()) {
            common::status("The passwords do not match....try again", 3000);
            continue;
        }
        return hasher()(*typed);
    }
    common::info(kTitle, "The Administrator account has no password yet.  It chooses its password the first time it "
                         "logs in.");
    return {};
}

} // namespace upgrades
