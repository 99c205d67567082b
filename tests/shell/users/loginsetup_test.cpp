#include "usershome.h"

#include "shell/users/loginsetup.h"
#include "shell/users/passwords.h"

#include <gtest/gtest.h>

using namespace shell::users;
using platform::dbf::Table;
using testsupport::UsersHome;

namespace {

class LoginSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        users.editShared("login", [](Table &t) {
            t.zap();
            t.append({{"userid", "carol"}, {"password", hashPassword("c")}, {"name", "Carol"}});
            t.append({{"userid", "alice"}, {"password", hashPassword("a")}, {"name", "Alice"}});
            t.append({{"userid", "bob"}, {"password", hashPassword("b")}, {"name", "Bob"}});
        });
    }
    UsersHome users;
};

TEST_F(LoginSetupTest, ShowsTheAccountsByUserIdAndWrapsOnlyForward)
{
    LoginSetup setup(users.session());
    EXPECT_EQ(setup.userId(), "alice") << "ordered by the tag userid, at the first row";
    setup.prev();
    EXPECT_EQ(setup.userId(), "alice") << "Prev on the first row stays";
    setup.next();
    EXPECT_EQ(setup.userId(), "bob");
    setup.last();
    EXPECT_EQ(setup.userId(), "carol");
    setup.next();
    EXPECT_EQ(setup.userId(), "alice") << "Next on the last row shows the first";
    setup.last();
    setup.first();
    EXPECT_EQ(setup.userId(), "alice");
}

TEST_F(LoginSetupTest, ButtonsFollowTheState)
{
    using B = LoginSetup::Button;
    LoginSetup setup(users.session());
    const B browsing[] = {B::First, B::Prev, B::Next, B::Last, B::Edit, B::AddNew, B::Delete, B::Close};
    for (B b : browsing)
        EXPECT_TRUE(setup.enabled(b)) << int(b);
    EXPECT_FALSE(setup.enabled(B::Save));
    EXPECT_FALSE(setup.enabled(B::Cancel));

    ASSERT_TRUE(setup.edit());
    for (B b : browsing)
        EXPECT_FALSE(setup.enabled(b)) << "editing: " << int(b);
    EXPECT_TRUE(setup.enabled(B::Save));
    EXPECT_FALSE(setup.enabled(B::Cancel)) << "an edit cannot be cancelled";
    ASSERT_TRUE(setup.save());

    setup.addNew();
    for (B b : browsing)
        EXPECT_FALSE(setup.enabled(b)) << "adding: " << int(b);
    EXPECT_TRUE(setup.enabled(B::Save));
    EXPECT_TRUE(setup.enabled(B::Cancel));
}

TEST_F(LoginSetupTest, SaveRefusesABlankUserIdOrAMissingPassword)
{
    struct Case {
        const char *guards;
        QString userId;
        QString password;
        bool saved;
    };
    const Case cases[] = {
        {"nothing typed", "", "", false},
        {"a user id without password", "dave", "", false},
        {"a password without user id", "   ", "secret", false},
        {"both", "dave", "secret", true},
    };
    for (const Case &c : cases) {
        users.home.messages.clear();
        LoginSetup setup(users.session());
        setup.addNew();
        setup.setUserId(c.userId);
        setup.passwordEntered(c.password);
        EXPECT_EQ(setup.save(), c.saved) << c.guards;
        if (c.saved) {
            EXPECT_EQ(setup.state(), EditState::Browsing) << c.guards;
            EXPECT_TRUE(users.shown().isEmpty()) << c.guards;
        } else {
            EXPECT_EQ(setup.state(), EditState::Adding) << c.guards << ": the state does not change";
            ASSERT_EQ(users.home.messages.shown().size(), 1u) << c.guards;
            EXPECT_EQ(users.home.messages.shown().front().text, "User ID or password cannot be blank....try again");
            EXPECT_EQ(users.home.messages.shown().front().timeoutMs, 3000);
            setup.cancel();
        }
    }
    auto login = users.onDisk("sharedfiles/login.dbf");
    int live = 0;
    for (uint32_t r = 1; r <= login->recordCount(); ++r)
        live += login->isDeleted(r) ? 0 : 1;
    EXPECT_EQ(live, 4) << "the refused rows were cancelled, the saved one stays";
}

TEST_F(LoginSetupTest, ATypedPasswordIsStoredHashedAndNeverShown)
{
    {
        LoginSetup setup(users.session());
        setup.next(); // bob
        ASSERT_TRUE(setup.edit());
        setup.passwordEntered("  "); // leaving an empty box changes nothing
        setup.passwordEntered("new secret");
        setup.setName("Robert the Appraiser of Old Silver"); // cut to the box's 25 characters
        ASSERT_TRUE(setup.save());
    }
    auto login = users.onDisk("sharedfiles/login.dbf");
    const QString stored = login->value(3, "password").toString().trimmed();
    EXPECT_TRUE(isHashed(stored));
    EXPECT_EQ(checkPassword(stored, "new secret"), PasswordCheck::Matches);
    EXPECT_EQ(login->value(3, "name").toString().trimmed(), "Robert the Appraiser of O");
}

TEST_F(LoginSetupTest, DeletingTheOnlyRowLeavesNothingToEditOrDelete)
{
    users.editShared("login", [](Table &t) {
        t.zap();
        t.append({{"userid", "solo"}, {"password", hashPassword("s")}});
    });
    LoginSetup setup(users.session());
    setup.remove();
    EXPECT_EQ(users.shown(), QStringList({"Login deleted.......one moment"}));
    EXPECT_FALSE(setup.hasRow());
    EXPECT_FALSE(setup.edit());
    EXPECT_EQ(setup.state(), EditState::Browsing);
    users.home.messages.clear();
    setup.remove();
    EXPECT_TRUE(users.shown().isEmpty()) << "Delete does nothing on an empty table";
}

} // namespace
