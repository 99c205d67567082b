#include "usershome.h"

#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "common/tools.h"
#include "shell/users/admingates.h"
#include "shell/users/appraisers.h"
#include "shell/users/passwords.h"
#include "shell/users/statistics.h"

#include <gtest/gtest.h>

using namespace shell::users;
using platform::dbf::Table;
using testsupport::UsersHome;

namespace {

class Appraisers : public ::testing::Test {
protected:
    void SetUp() override
    {
        users.editShared("appraiserinfo", [](Table &t) {
            t.zap();
            t.append({{"name", "Jane Doe"}, {"username", "jane"}, {"password", hashPassword("j")}, {"admin", true},
                      {"sig", "/pictures/jane-sig.png"}, {"image", "/pictures/jane.jpg"}});
            t.append({{"name", "Ann"}, {"username", "ann"}, {"password", hashPassword("a")}});
            t.append({{"name", "Ann Smith"}});
        });
    }
    int64_t idOf(uint32_t recno) { return users.session().area("appraiserinfo").table().value(recno, "id").toInt(); }
    // The `appraiser` of every object row, in row order.
    QStringList appraisersOn(const QString &appraisal)
    {
        QStringList out;
        {
            auto object = users.onDisk(appraisal + "/object.dbf");
            for (uint32_t r = 1; r <= object->recordCount(); ++r)
                out << object->value(r, "appraiser").toString().trimmed();
        }
        users.reopen();
        return out;
    }
    void putAppraisers(const QString &appraisal, const QStringList &names)
    {
        users.editAppraisal(appraisal, "object", [&](Table &t) {
            for (int i = 0; i < names.size(); ++i) {
                if (uint32_t(i) >= t.recordCount())
                    t.appendBlank();
                t.setValue(uint32_t(i + 1), "appraiser", names[i]);
            }
        });
    }
    UsersHome users;
};

TEST_F(Appraisers, NextStaysOnTheLastAndPreviousWrapsOnTheSecondClick)
{
    AppraiserBook book(users.session());
    EXPECT_EQ(book.text("name"), "Jane Doe");
    book.previous();
    EXPECT_EQ(book.text("name"), "Jane Doe") << "the first click on the first row stays";
    book.previous();
    EXPECT_EQ(book.text("name"), "Ann Smith") << "the next one goes to the last row";
    book.next();
    EXPECT_EQ(book.text("name"), "Ann Smith");
    EXPECT_EQ(users.shown(), QStringList({"You are on the last Veririzev ..."}));
    EXPECT_EQ(users.home.messages.shown().front().timeoutMs, 2000);
    book.first();
    book.next();
    EXPECT_EQ(book.text("name"), "Ann");
}

TEST_F(Appraisers, PicturesFollowTheRowAndTheWorkspaceSignatureComesBack)
{
    users.session().setVar("_sig", "/shared/company-sig.png");
    {
        AppraiserBook book(users.session());
        EXPECT_EQ(book.photo(), "/pictures/jane.jpg");
        EXPECT_EQ(book.signature(), "/pictures/jane-sig.png");
        book.setSignature(QString()); // the dialog was cancelled
        EXPECT_EQ(book.signature(), "/pictures/jane-sig.png");
        EXPECT_EQ(book.text("sig"), "/pictures/jane-sig.png") << "cancelling keeps the stored signature";
        book.next();
        EXPECT_EQ(book.photo(), "");
        book.setSignature("/pictures/ann-sig.png");
        EXPECT_EQ(book.text("sig"), "/pictures/ann-sig.png");
        book.first();
        book.removePhoto();
        EXPECT_EQ(book.photo(), "");
        EXPECT_EQ(book.text("image"), "");
    }
    EXPECT_FALSE(users.session().hasVar("_appimage"));
    EXPECT_EQ(users.session().var("_sig").toString(), "/shared/company-sig.png");
}

TEST_F(Appraisers, BoxesWriteAsTypedAndPasswordsAreStoredHashed)
{
    AppraiserBook book(users.session());
    book.next(); // Ann
    book.setText("state", "ma");
    book.setText("name", QString(40, 'x'));
    book.setText("id", "99"); // read only
    book.passwordEntered("shared pw");
    book.first();
    book.passwordEntered("shared pw");
    auto info = users.onDisk("sharedfiles/appraiserinfo.dbf");
    EXPECT_EQ(info->value(2, "state").toString(), "MA");
    EXPECT_EQ(info->value(2, "name").toString().trimmed().size(), 35) << "the box takes 35 characters";
    EXPECT_NE(info->value(2, "id").toInt(), 99);
    const QString ann = info->value(2, "password").toString().trimmed();
    const QString jane = info->value(1, "password").toString().trimmed();
    EXPECT_NE(ann, "shared pw");
    EXPECT_NE(ann, jane) << "the same password stored for two accounts differs";
    EXPECT_EQ(checkPassword(ann, "shared pw"), PasswordCheck::Matches);
    EXPECT_EQ(checkPassword(jane, "shared pw"), PasswordCheck::Matches);
}

TEST_F(Appraisers, SaveRefusesHalfALogin)
{
    struct Case {
        const char *guards;
        QString user;
        QString password;
        bool saved;
    };
    const Case cases[] = {
        {"an appraiser who does not log in", "", "", true},
        {"a user id without password", "newbie", "", false},
        {"a password without user id", "", "pw", false},
        {"a whole login", "newbie", "pw", true},
    };
    for (const Case &c : cases) {
        users.home.messages.clear();
        AppraiserBook book(users.session());
        book.addNew();
        EXPECT_FALSE(book.enabled(AppraiserBook::Button::Next)) << "adding: only Save";
        book.setText("name", "New One");
        book.setText("username", c.user);
        book.passwordEntered(c.password);
        EXPECT_EQ(book.save(), c.saved) << c.guards;
        EXPECT_EQ(book.state(), c.saved ? EditState::Browsing : EditState::Adding) << c.guards;
        if (!c.saved) {
            EXPECT_EQ(users.shown(), QStringList({"User ID or password cannot be blank....try again"})) << c.guards;
        }
    }
}

TEST_F(Appraisers, TheLoggedInAppraiserAndTheLastAdministratorCannotBeDeleted)
{
    struct Case {
        const char *guards;
        uint32_t row;
        QVariant loggedIn;
        bool refused;
    };
    const Case cases[] = {
        {"the last administrator who can log in", 1, QVariant(), true},
        {"the appraiser who is logged in", 2, QVariant(qlonglong(idOf(2))), true},
        {"an appraiser nobody is logged in as", 3, QVariant(qlonglong(idOf(2))), false},
        {"a login that never succeeded protects nobody", 3, QVariant(false), false},
    };
    for (const Case &c : cases) {
        users.session().releaseVar("_appraiserid");
        if (c.loggedIn.isValid())
            users.session().setVar("_appraiserid", c.loggedIn);
        AppraiserBook book(users.session());
        book.show(c.row);
        EXPECT_EQ(!book.deletionRefusal().isEmpty(), c.refused) << c.guards;
        users.home.messages.clear();
        AppraiserDeletion deletion(users.session());
        if (c.refused) {
            EXPECT_FALSE(deletion.confirm()) << c.guards;
            ASSERT_EQ(users.home.messages.shown().size(), 1u) << c.guards;
            EXPECT_EQ(users.home.messages.shown().front().kind, common::Kind::Stop) << c.guards;
            EXPECT_FALSE(users.session().area("appraiserinfo").table().isDeleted(c.row)) << c.guards;
        }
    }

    users.session().releaseVar("_appraiserid");
    users.editShared("appraiserinfo", [](Table &t) { t.setValue(2, "admin", true); });
    AppraiserBook book(users.session());
    EXPECT_TRUE(book.deletionRefusal().isEmpty()) << "an administrator can go while another one can log in";
}

TEST_F(Appraisers, DeleteWithReassignmentRewritesTheObjectsOfEveryAppraisalIgnoringCase)
{
    users.addAppraisal("Smith");
    putAppraisers("sample", {"Jane Doe", "JANE DOE", "Ann", "Jane Doe Jr"});
    putAppraisers("Smith", {"jane doe ", "Ann Smith"});
    // Another administrator, so Jane Doe is not the last one.
    users.editShared("appraiserinfo", [](Table &t) {
        t.setValue(2, "admin", true);
    });
    AppraiserBook book(users.session()); // on Jane Doe
    AppraiserDeletion deletion(users.session());
    EXPECT_EQ(deletion.name(), "Jane Doe");
    EXPECT_EQ(deletion.choices(), QStringList({"Jane Doe", "Ann", "Ann Smith"})) << "the one to delete included";
    deletion.setReassign(true);
    deletion.setAssignee(" Ann ");
    ASSERT_TRUE(deletion.confirm());
    EXPECT_EQ(users.shown(), QStringList({"Replacing appraiser on Objects", "Replacement complete.....",
                                          "Veririzev deleted......."}));
    EXPECT_TRUE(users.session().area("appraiserinfo").table().isDeleted(1));
    EXPECT_EQ(appraisersOn("sample").mid(0, 4), QStringList({"Ann", "Ann", "Ann", "Jane Doe Jr"}));
    EXPECT_EQ(appraisersOn("Smith"), QStringList({"Ann", "Ann Smith"})) << "an appraisal that is not open too";
}

TEST_F(Appraisers, DeleteWithoutANameLeavesTheObjectsWithoutAppraiser)
{
    users.editShared("appraiserinfo", [](Table &t) { t.setValue(2, "admin", true); });
    putAppraisers("sample", {"Jane Doe", "Ann"});
    for (bool ticked : {false, true}) {
        putAppraisers("sample", {"Jane Doe", "Ann"});
        users.editShared("appraiserinfo", [](Table &t) { t.recall(1); });
        AppraiserBook book(users.session());
        AppraiserDeletion deletion(users.session());
        deletion.setReassign(ticked); // ticked, but no name chosen
        ASSERT_TRUE(deletion.confirm()) << ticked;
        EXPECT_EQ(appraisersOn("sample").mid(0, 2), QStringList({"", "Ann"})) << ticked;
    }
}

TEST_F(Appraisers, StatisticsCountEachAppraiserOnItsOwn)
{
    putAppraisers("sample", {"Ann", "Ann Smith", "Ann", "", "Ann Smith"});
    users.editAppraisal("sample", "object", [](Table &t) {
        for (uint32_t r = 1; r <= t.recordCount(); ++r)
            t.setValue(r, "complete", false);
        t.setValue(1, "complete", true);
        t.setValue(2, "complete", true);
        t.setValue(4, "complete", true);
    });
    auto stats = buildStats(users.session());
    struct Row {
        QString appraiser;
        int64_t count;
        int64_t complete;
    };
    std::vector<Row> rows;
    for (uint32_t r = 1; r <= stats->recordCount(); ++r)
        rows.push_back({stats->value(r, "appraiser").toString().trimmed(), stats->value(r, "count").toInt(),
                        stats->value(r, "complete").toInt()});
    auto object = users.session().area("object").table().recordCount();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].appraiser, "") << "objects without appraiser make a row of their own";
    EXPECT_EQ(rows[0].count, int64_t(object) - 4);
    EXPECT_EQ(rows[0].complete, 1);
    EXPECT_EQ(rows[1].appraiser, "Ann");
    EXPECT_EQ(rows[1].count, 2) << "Ann does not count Ann Smith's objects";
    EXPECT_EQ(rows[1].complete, 1);
    EXPECT_EQ(rows[2].appraiser, "Ann Smith");
    EXPECT_EQ(rows[2].count, 2);
    EXPECT_EQ(rows[2].complete, 1);

    users.session().adopt(stats, "stats").goTop();
    platform::report::Listener count(platform::report::Listener::Mode::Counting, users.session(),
                                     platform::report::callbacks());
    count.queue(statsLayout());
    count.run();
    EXPECT_EQ(count.pageTotal(), 1) << "the layout stats2 lays out over the table";
}

TEST_F(Appraisers, DeletedObjectsAreLeftOutOfTheStatistics)
{
    putAppraisers("sample", {"Ann", "Ann"});
    users.editAppraisal("sample", "object", [](Table &t) { t.deleteRow(2); });
    auto stats = buildStats(users.session());
    int64_t ann = -1;
    for (uint32_t r = 1; r <= stats->recordCount(); ++r)
        if (stats->value(r, "appraiser").toString().trimmed() == "Ann")
            ann = stats->value(r, "count").toInt();
    EXPECT_EQ(ann, 1);
}

TEST(AdminGates, RunTheirToolOnlyForALoggedInAdministrator)
{
    struct Case {
        const char *guards;
        QVariant useradmin;
        bool runs;
    };
    const Case cases[] = {
        {"a flag never set counts as false", QVariant(), false},
        {"declared by the login, no login yet", QVariant(false), false},
        {"an appraiser who is no administrator", QVariant(false), false},
        {"an administrator", QVariant(true), true},
    };
    for (const Case &c : cases) {
        testsupport::ScratchHome home;
        if (c.useradmin.isValid())
            home.session.setVar("_useradmin", c.useradmin);
        common::clearTools();
        QStringList ran;
        for (const AdminGate &gate : adminGates()) {
            const QString tool = gate.tool;
            common::registerTool(tool, [&ran, tool] { ran << tool; });
        }
        registerAdminGates(home.session);
        for (const AdminGate &gate : adminGates()) {
            home.messages.clear();
            ASSERT_TRUE(common::hasTool(gate.name)) << gate.name;
            common::runTool(gate.name);
            if (c.runs) {
                EXPECT_TRUE(home.messages.shown().empty()) << c.guards << " " << gate.name;
            } else {
                ASSERT_EQ(home.messages.shown().size(), 1u) << c.guards << " " << gate.name;
                const common::Message &m = home.messages.shown().front();
                EXPECT_EQ(m.text, "You must be logged in as administrator to use this feature");
                EXPECT_EQ(m.title, "Administrator Required");
                EXPECT_EQ(m.kind, common::Kind::Stop);
                EXPECT_EQ(m.timeoutMs, 6000);
            }
        }
        EXPECT_EQ(ran.size(), c.runs ? int(adminGates().size()) : 0) << c.guards;
    }
    common::clearTools();
    EXPECT_EQ(adminGates().size(), 7u);
}

} // namespace
