#include "shell/users/passwords.h"

#include "common/errors.h"

#include <sodium.h>

#include <QByteArray>

namespace shell::users {

namespace {

// The width of the plain passwords earlier versions stored.
constexpr int kPlainWidth = 10;

HashCost &currentCost()
{
    static HashCost cost = defaultHashCost();
    return cost;
}

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw common::Error("The password library could not be started");
}

// The typed password as UTF-8, wiped when it goes out of scope.
class Secret {
public:
    explicit Secret(const QString &typed) : bytes_(typed.trimmed().toUtf8()) {}
    ~Secret() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;
    const char *data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }
    bool empty() const { return bytes_.isEmpty(); }
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace

HashCost defaultHashCost()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashCost lowestHashCost()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

HashCost hashCost()
{
    return currentCost();
}

void setHashCost(const HashCost &cost)
{
    currentCost() = cost;
}

QString hashPassword(const QString &typed)
{
    initSodium();
    const Secret secret(typed);
    if (secret.empty())
        throw common::Error("An empty password has no stored form");
    char out[crypto_pwhash_STRBYTES];
    const HashCost cost = currentCost();
    if (crypto_pwhash_str(out, secret.data(), secret.size(), cost.opslimit, cost.memlimit) != 0)
        throw common::Error("The password could not be hashed (not enough memory)");
    return QString::fromLatin1(out);
}

bool isHashed(const QString &stored)
{
    const QString s = stored.trimmed();
    return s.size() > kPlainWidth && s.startsWith(QLatin1String("$argon2"));
}

PasswordCheck checkPassword(const QString &stored, const QString &typed)
{
    const QString s = stored.trimmed();
    if (s.isEmpty())
        return PasswordCheck::NotSet;
    const Secret secret(typed);
    if (isHashed(s)) {
        initSodium();
        const QByteArray hash = s.toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) == 0 ? PasswordCheck::Matches
                                                                                             : PasswordCheck::Wrong;
    }
    const QByteArray plain = s.toUtf8();
    const bool same = plain.size() == secret.bytes().size() &&
                      sodium_memcmp(plain.constData(), secret.data(), size_t(plain.size())) == 0;
    return same ? PasswordCheck::MatchesPlain : PasswordCheck::Wrong;
}

bool storePassword(platform::dbf::Table &table, uint32_t recno, const QString &typed)
{
    const int field = table.fieldIndex("password");
    if (table.structure().field(field).width < int(crypto_pwhash_STRBYTES) - 1)
        return false;
    table.setValue(recno, field, hashPassword(typed));
    return true;
}

} // namespace shell::users
