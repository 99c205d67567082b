#include "shell/users/passwords.h"

#include "common/errors.h"
#include "platform/dbf/table.h"

#include <gtest/gtest.h>

using namespace shell::users;
using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

TEST(Passwords, TheStoredFormIsASaltedHashNeverTheText)
{
    const QString a = hashPassword("secret");
    const QString b = hashPassword("secret");
    EXPECT_NE(a, "secret");
    EXPECT_FALSE(a.contains("secret"));
    EXPECT_TRUE(a.startsWith("$argon2id$")) << a.toStdString();
    EXPECT_TRUE(isHashed(a));
    EXPECT_LE(a.size(), 127) << "fits the 128-character password column";
    EXPECT_NE(a, b) << "each hash has its own salt, so two accounts with one password differ";
    EXPECT_EQ(checkPassword(a, "secret"), PasswordCheck::Matches);
    EXPECT_EQ(checkPassword(b, "secret"), PasswordCheck::Matches);
}

TEST(Passwords, AnEmptyPasswordHasNoStoredForm)
{
    EXPECT_THROW(hashPassword(""), common::Error);
    EXPECT_THROW(hashPassword("   "), common::Error) << "blanks around a password do not count";
}

TEST(Passwords, ChecksByStoredForm)
{
    const QString hashed = hashPassword(" Tea Pot ");
    struct Case {
        const char *guards;
        QString stored;
        QString typed;
        PasswordCheck expected;
    };
    const Case cases[] = {
        {"nothing stored never matches an empty password", "", "", PasswordCheck::NotSet},
        {"nothing stored never matches any password", "", "anything", PasswordCheck::NotSet},
        {"a column of blanks is nothing stored", "          ", "", PasswordCheck::NotSet},
        {"a hash matches its password, trimmed", hashed, "Tea Pot", PasswordCheck::Matches},
        {"blanks typed around it do not count", hashed, "  Tea Pot  ", PasswordCheck::Matches},
        {"letter case counts for a hash", hashed, "tea pot", PasswordCheck::Wrong},
        {"an empty password does not match a hash", hashed, "", PasswordCheck::Wrong},
        {"an old plain row matches its text", "bobpw     ", "bobpw", PasswordCheck::MatchesPlain},
        {"an old plain row is compared trimmed", " bobpw", " bobpw ", PasswordCheck::MatchesPlain},
        {"letter case counts for a plain row", "bobpw", "BOBPW", PasswordCheck::Wrong},
        {"a plain row is not matched by a part of it", "bobpw", "bob", PasswordCheck::Wrong},
        {"a ten-character plain password that looks like a hash prefix stays plain", "$argon2id$", "$argon2id$",
         PasswordCheck::MatchesPlain},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkPassword(c.stored, c.typed), c.expected) << c.guards;
}

TEST(Passwords, StoringNeedsAColumnWideEnoughForAHash)
{
    auto wide = Table::createTemporary({FieldDef::character("password", 128)});
    auto narrow = Table::createTemporary({FieldDef::character("password", 10)});
    wide->append({{"password", "old"}});
    narrow->append({{"password", "old"}});

    EXPECT_TRUE(storePassword(*wide, 1, "new one"));
    EXPECT_EQ(checkPassword(wide->value(1, "password").toString(), "new one"), PasswordCheck::Matches);
    EXPECT_FALSE(storePassword(*narrow, 1, "new one")) << "an older folder's column cannot hold a hash";
    EXPECT_EQ(narrow->value(1, "password").toString().trimmed(), "old") << "nothing cut into the narrow column";
}

} // namespace
