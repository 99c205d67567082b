#include "usershome.h"

#include "shell/users/logins.h"
#include "shell/users/passwords.h"
#include "store/opening.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace shell::users;
using platform::dbf::Table;
using testsupport::UsersHome;

namespace {

const QString kIncorrect = "The user name or password is incorrect. Please try again.";

class SingleUserLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        users.editShared("login", [](Table &t) {
            t.zap();
            t.append({{"userid", "admin"}, {"password", hashPassword("pw1")}, {"name", "Administrator"}});
            t.append({{"userid", "Bob"}, {"password", "bobpw"}, {"name", "Bob Plain"}}); // an older version's row
            t.append({{"userid", "twin"}, {"password", hashPassword("first")}});
            t.append({{"userid", "twin"}, {"password", hashPassword("second")}});
            t.append({{"userid", "gone"}, {"password", hashPassword("old")}});
            t.deleteRow(5);
            t.append({{"userid", "gone"}, {"password", hashPassword("new")}});
            t.append({{"userid", "fresh"}, {"name", "No password yet"}});
        });
    }
    QString storedPassword(uint32_t recno)
    {
        return users.onDisk("sharedfiles/login.dbf")->value(recno, "password").toString().trimmed();
    }
    UsersHome users;
};

TEST_F(SingleUserLogin, DeclaresTheUserIdFalseUntilALoginSucceeds)
{
    Login login(users.session(), users.home.places, Login::Mode::Single);
    EXPECT_EQ(users.session().var("_userid"), QVariant(false));
    EXPECT_FALSE(users.session().hasVar("_useradmin")) << "the administrator flag belongs to the multi-user login";
}

TEST_F(SingleUserLogin, MatchesTheFirstAccountByTrimmedUserIdIgnoringCase)
{
    struct Case {
        const char *guards;
        QString user;
        QString password;
        LoginOutcome expected;
    };
    const Case cases[] = {
        {"user id in capitals with blanks around it", " ADMIN ", "pw1", LoginOutcome::Accepted},
        {"blanks around the password do not count", "admin", " pw1 ", LoginOutcome::Accepted},
        {"a password in another letter case is refused", "admin", "PW1", LoginOutcome::Refused},
        {"a wrong password is refused", "admin", "nope", LoginOutcome::Refused},
        {"an unknown user id is refused", "nobody", "pw1", LoginOutcome::Refused},
        {"a blank user id matches no account", "", "", LoginOutcome::Refused},
        {"the first of two accounts with one user id logs in", "twin", "first", LoginOutcome::Accepted},
        {"the second one's password is never tried", "TWIN", "second", LoginOutcome::Refused},
        {"a deleted account does not count", "gone", "old", LoginOutcome::Refused},
        {"the live account after a deleted one logs in", "gone", "new", LoginOutcome::Accepted},
        {"an account without a password does not log in with an empty one", "fresh", "",
         LoginOutcome::MustChoosePassword},
    };
    for (const Case &c : cases) {
        users.home.messages.clear();
        Login login(users.session(), users.home.places, Login::Mode::Single);
        EXPECT_EQ(login.attempt(c.user, c.password), c.expected) << c.guards;
        if (c.expected == LoginOutcome::Accepted) {
            EXPECT_EQ(users.session().var("_userid").toString(), c.user.trimmed()) << c.guards;
            EXPECT_TRUE(users.shown().isEmpty()) << c.guards;
        } else {
            EXPECT_EQ(users.session().var("_userid"), QVariant(false)) << c.guards << ": no identity is set";
        }
        if (c.expected == LoginOutcome::Refused) {
            ASSERT_EQ(users.home.messages.shown().size(), 1u) << c.guards;
            const common::Message &m = users.home.messages.shown().front();
            EXPECT_EQ(m.text, kIncorrect) << c.guards;
            EXPECT_EQ(m.kind, common::Kind::Status) << c.guards;
            EXPECT_EQ(m.timeoutMs, 1500) << c.guards;
        }
    }
}

TEST_F(SingleUserLogin, AnOldPlainRowLogsInOnceAndIsThenStoredHashed)
{
    {
        Login login(users.session(), users.home.places, Login::Mode::Single);
        ASSERT_EQ(login.attempt("bob", "bobpw"), LoginOutcome::Accepted);
    }
    const QString stored = storedPassword(2);
    EXPECT_NE(stored, "bobpw");
    EXPECT_TRUE(isHashed(stored));
    EXPECT_EQ(checkPassword(stored, "bobpw"), PasswordCheck::Matches) << "the next login compares hashes";

    users.reopen();
    Login again(users.session(), users.home.places, Login::Mode::Single);
    EXPECT_EQ(again.attempt("bob", "bobpw"), LoginOutcome::Accepted);
    EXPECT_EQ(storedPassword(2), stored) << "a hashed row is not hashed again";
}

TEST_F(SingleUserLogin, AnAccountWithoutPasswordChoosesOneBeforeItIsLetIn)
{
    Login login(users.session(), users.home.places, Login::Mode::Single);
    ASSERT_EQ(login.attempt(" Fresh", ""), LoginOutcome::MustChoosePassword);
    EXPECT_TRUE(login.choosingPassword());

    EXPECT_EQ(login.choosePassword("  ", "  "), LoginOutcome::MustChoosePassword) << "a blank password is refused";
    EXPECT_EQ(login.choosePassword("tulip", "tulips"), LoginOutcome::MustChoosePassword) << "the two must agree";
    EXPECT_EQ(users.session().var("_userid"), QVariant(false));
    EXPECT_EQ(users.shown(), QStringList({"The password cannot be blank....try again",
                                          "The passwords do not match....try again"}));

    EXPECT_EQ(login.choosePassword("tulip", " tulip"), LoginOutcome::Accepted);
    EXPECT_EQ(users.session().var("_userid").toString(), "Fresh");
    const QString stored = storedPassword(7);
    EXPECT_TRUE(isHashed(stored));
    EXPECT_EQ(checkPassword(stored, "tulip"), PasswordCheck::Matches);

    users.reopen();
    Login next(users.session(), users.home.places, Login::Mode::Single);
    EXPECT_EQ(next.attempt("fresh", ""), LoginOutcome::Refused) << "once chosen, an empty password no longer does";
    EXPECT_EQ(next.attempt("fresh", "tulip"), LoginOutcome::Accepted);
}

TEST(LoginThrottle, TheDelayGrowsWithEveryFailureAfterTheSecond)
{
    const std::pair<int, qint64> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 2000}, {4, 4000}, {5, 8000},
                                            {7, 32000}, {8, 60000}, {40, 60000}};
    for (const auto &[failures, ms] : cases)
        EXPECT_EQ(LoginThrottle::delayMs(failures), ms) << failures << " failures";
}

TEST_F(SingleUserLogin, FailedAttemptsMakeTheNextOneWaitByTheClock)
{
    Login login(users.session(), users.home.places, Login::Mode::Single);
    EXPECT_EQ(login.attempt("admin", "x1"), LoginOutcome::Refused);
    EXPECT_EQ(login.attempt("admin", "x2"), LoginOutcome::Refused);
    EXPECT_EQ(login.attempt("admin", "x3"), LoginOutcome::Refused) << "the first failures are not slowed";
    users.home.messages.clear();

    EXPECT_EQ(login.attempt("admin", "pw1"), LoginOutcome::MustWait) << "even the right password waits";
    EXPECT_EQ(users.session().var("_userid"), QVariant(false));
    EXPECT_EQ(users.shown(), QStringList({"Too many failed attempts. Please wait 2 seconds and try again."}));

    users.clock.advance(1999);
    EXPECT_EQ(login.attempt("admin", "pw1"), LoginOutcome::MustWait);
    users.clock.advance(1);
    EXPECT_EQ(login.attempt("admin", "x4"), LoginOutcome::Refused);
    users.clock.advance(2000);
    EXPECT_EQ(login.attempt("admin", "pw1"), LoginOutcome::MustWait) << "the fourth failure doubled the wait";
    users.clock.advance(2000);
    EXPECT_EQ(login.attempt("admin", "pw1"), LoginOutcome::Accepted);
}

class MultiUserLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        users.addAppraisal("Smith");
        users.editShared("appraiserinfo", [](Table &t) {
            t.zap();
            t.append({{"name", "Ann Admin  "}, {"username", "ann"}, {"password", hashPassword("ann-pw")},
                      {"admin", true}});
            t.append({{"name", "Bob Field"}, {"username", "Bob"}, {"password", hashPassword("bob-pw")},
                      {"lastdb", "Smith"}});
            t.append({{"name", "Cy Moved"}, {"username", "cy"}, {"password", hashPassword("cy-pw")},
                      {"lastdb", "Vanished"}});
        });
        users.setMultiUser(true);
    }
    std::shared_ptr<Table> info() { return users.onDisk("sharedfiles/appraiserinfo.dbf"); }
    UsersHome users;
};

TEST_F(MultiUserLogin, DeclaresTheIdentityFalseUntilALoginSucceeds)
{
    Login login(users.session(), users.home.places, Login::Mode::Multi);
    for (const char *var : {"_userid", "_useradmin", "_appraiserid", "_appraisername"})
        EXPECT_EQ(users.session().var(var), QVariant(false)) << var;
    EXPECT_EQ(login.attempt("bob", "wrong"), LoginOutcome::Refused);
    EXPECT_EQ(users.session().var("_useradmin"), QVariant(false));
}

TEST_F(MultiUserLogin, SetsTheIdentityAndOpensTheAppraisersLastAppraisal)
{
    const int64_t bobId = users.session().area("appraiserinfo").table().value(2, "id").toInt();
    Login login(users.session(), users.home.places, Login::Mode::Multi);
    ASSERT_EQ(login.attempt(" BOB ", "bob-pw"), LoginOutcome::Accepted);
    store::Session &s = users.session();
    EXPECT_EQ(s.var("_userid").toString(), "BOB");
    EXPECT_EQ(s.var("_appraisername").toString(), "Bob Field");
    EXPECT_EQ(s.var("_appraiserfname").toString(), "Bob Field");
    EXPECT_EQ(s.var("_useradmin"), QVariant(false));
    EXPECT_EQ(s.var("_appraiserid").toLongLong(), bobId);
    EXPECT_EQ(s.global, "Smith");
    ASSERT_TRUE(s.isOpen("object"));
    EXPECT_EQ(QFileInfo(s.area("object").table().path()).dir().dirName(), "Smith");
    EXPECT_EQ(s.area("object").table().mode(), platform::dbf::OpenMode::Shared) << "reopened the multi-user way";
}

TEST_F(MultiUserLogin, AnAppraiserWithoutLastAppraisalLandsInTheSample)
{
    Login login(users.session(), users.home.places, Login::Mode::Multi);
    ASSERT_EQ(login.attempt("ann", "ann-pw"), LoginOutcome::Accepted);
    EXPECT_EQ(users.session().var("_useradmin"), QVariant(true));
    EXPECT_EQ(users.session().var("_appraisername").toString(), "Ann Admin");
    EXPECT_EQ(users.session().global, "Sample");
    EXPECT_EQ(info()->value(1, "lastdb").toString().trimmed(), "Sample");
}

TEST_F(MultiUserLogin, ALastAppraisalThatIsGoneFallsBackToTheSample)
{
    Login login(users.session(), users.home.places, Login::Mode::Multi);
    ASSERT_EQ(login.attempt("cy", "cy-pw"), LoginOutcome::Accepted);
    EXPECT_EQ(users.session().global.toLower(), "sample");
    EXPECT_EQ(info()->value(3, "lastdb").toString().trimmed().toLower(), "sample");
}

} // namespace
