#include "modal.h"
#include "usershome.h"

#include "common/errors.h"
#include "shell/shutdown.h"
#include "common/tools.h"
#include "shell/users/admingates.h"
#include "shell/users/forms/appraiserwindow.h"
#include "shell/users/forms/loginsetupwindow.h"
#include "shell/users/forms/loginwindow.h"
#include "shell/users/forms/userstools.h"
#include "shell/users/passwords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell::users;
using namespace shell::users::forms;
using platform::dbf::Table;
using testsupport::UsersHome;

namespace {

template <typename T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget &w, const char *button)
{
    QPushButton *b = child<QPushButton>(w, button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Typing into a password box and leaving it.
void typePassword(QWidget &w, const char *box, const QString &text)
{
    QLineEdit *e = child<QLineEdit>(w, box);
    QTest::keyClicks(e, text);
    emit e->editingFinished();
}

class LoginForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        users.editShared("login", [](Table &t) {
            t.zap();
            t.append({{"userid", "admin"}, {"password", hashPassword("pw1")}});
            t.append({{"userid", "fresh"}});
        });
    }
    UsersHome users;
};

TEST_F(LoginForms, TheSingleUserWindowLogsInWithTheTypedBoxes)
{
    LoginWindow w(users.session(), users.home.places, Login::Mode::Single);
    EXPECT_EQ(w.objectName(), "Form1");
    EXPECT_EQ(w.windowTitle(), "Enter User ID and Password");
    EXPECT_EQ(child<QPushButton>(w, "cmdOK")->text(), "OK");
    EXPECT_EQ(child<QLineEdit>(w, "txtPassword")->echoMode(), QLineEdit::Password) << "never shown in clear";
    w.show();

    QTest::keyClicks(child<QLineEdit>(w, "txtUserName"), "admin");
    QTest::keyClicks(child<QLineEdit>(w, "txtPassword"), "wrong");
    click(w, "cmdOK");
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.isVisible()) << "the window stays open";
    EXPECT_TRUE(child<QLineEdit>(w, "txtUserName")->text().isEmpty()) << "both boxes are emptied";
    EXPECT_TRUE(child<QLineEdit>(w, "txtPassword")->text().isEmpty());
    EXPECT_EQ(users.shown(), QStringList({"The user name or password is incorrect. Please try again."}));

    QTest::keyClicks(child<QLineEdit>(w, "txtUserName"), " ADMIN ");
    QTest::keyClicks(child<QLineEdit>(w, "txtPassword"), "pw1");
    QTest::keyClick(child<QLineEdit>(w, "txtPassword"), Qt::Key_Return); // Enter does what OK does
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(users.session().var("_userid").toString(), "ADMIN");
}

TEST_F(LoginForms, TheMultiUserWindowIsTheOneWithLogin)
{
    users.setMultiUser(true);
    LoginWindow w(users.session(), users.home.places, Login::Mode::Multi);
    EXPECT_EQ(w.objectName(), "form1");
    EXPECT_EQ(child<QPushButton>(w, "cmdOK")->text(), "Login");
}

TEST_F(LoginForms, AnAccountWithoutPasswordChoosesItInTheWindow)
{
    LoginWindow w(users.session(), users.home.places, Login::Mode::Single);
    w.show();
    QWidget *panel = child<QWidget>(w, "pnlNewPassword");
    EXPECT_FALSE(panel->isVisible());
    QTest::keyClicks(child<QLineEdit>(w, "txtUserName"), "fresh");
    click(w, "cmdOK");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected) << "not let in before a password is chosen";

    QTest::keyClicks(child<QLineEdit>(w, "txtNewPassword"), "rose");
    QTest::keyClicks(child<QLineEdit>(w, "txtConfirmPassword"), "rose");
    click(w, "cmdOK");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QString stored = users.onDisk("sharedfiles/login.dbf")->value(2, "password").toString();
    EXPECT_EQ(checkPassword(stored, "rose"), PasswordCheck::Matches);
}

TEST_F(LoginForms, CancelEndsTheProgram)
{
    common::clearTools();
    registerTools(users.session(), users.home.places);
    auto answered = testsupport::answerModal([](QWidget *w) {
        EXPECT_EQ(w->objectName(), "Form1");
        if (auto *cancel = w->findChild<QPushButton *>("cmdCancel"))
            QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_THROW(common::runTool("loginsingle"), common::ShutdownRequested);
    EXPECT_TRUE(*answered);
    shell::resetShutdown();
    common::clearTools();
}

TEST_F(LoginForms, RegistersTheToolsTheMenusAndStartUpCall)
{
    common::clearTools();
    registerTools(users.session(), users.home.places);
    for (const char *tool : {"login", "loginsingle", "usersetup", "appraiserinfo", "stats"})
        EXPECT_TRUE(common::hasTool(tool)) << tool;
    // A gate is offered once the tool behind it is there.
    for (const shell::users::AdminGate &gate : shell::users::adminGates()) {
        EXPECT_FALSE(common::hasTool(gate.name)) << gate.name << " before " << gate.tool;
        common::registerTool(gate.tool, [] {});
        EXPECT_TRUE(common::hasTool(gate.name)) << gate.name;
    }
    common::clearTools();
}

TEST_F(LoginForms, TheSetupWindowAddsAnAccountWithAHashedPassword)
{
    LoginSetupWindow w(users.session());
    w.show();
    EXPECT_EQ(w.windowTitle(), "Setup Logins");
    EXPECT_EQ(child<QLineEdit>(w, "txtUserId")->text(), "admin");
    EXPECT_TRUE(child<QLineEdit>(w, "txtPassword")->text().isEmpty()) << "the stored password is never shown";
    EXPECT_FALSE(child<QPushButton>(w, "cmdSave")->isEnabled());

    click(w, "cmdAdd");
    EXPECT_FALSE(child<QPushButton>(w, "cmdNext")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "cmdCancel")->isEnabled());
    QTest::keyClicks(child<QLineEdit>(w, "txtUserId"), "carl b");
    click(w, "cmdSave");
    EXPECT_EQ(w.setup().state(), EditState::Adding) << "no password yet";
    EXPECT_EQ(users.shown(), QStringList({"User ID or password cannot be blank....try again"}));
    typePassword(w, "txtPassword", "carl-pw");
    EXPECT_TRUE(child<QLineEdit>(w, "txtPassword")->text().isEmpty());
    QTest::keyClicks(child<QLineEdit>(w, "txtName"), "Carl Brown");
    click(w, "cmdSave");
    EXPECT_EQ(w.setup().state(), EditState::Browsing);
    w.close();

    auto login = users.onDisk("sharedfiles/login.dbf");
    ASSERT_EQ(login->recordCount(), 3u);
    EXPECT_EQ(login->value(3, "userid").toString().trimmed(), "carl b") << "typed as it is, blank included";
    EXPECT_EQ(login->value(3, "name").toString().trimmed(), "Carl Brown");
    EXPECT_EQ(checkPassword(login->value(3, "password").toString(), "carl-pw"), PasswordCheck::Matches);
}

class AppraiserForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        users.editShared("appraiserinfo", [](Table &t) {
            t.zap();
            t.append({{"name", "Jane Doe"}, {"username", "jane"}, {"password", hashPassword("j")}, {"admin", true},
                      {"workphone", "(555) 123-4567"}});
            t.append({{"name", "Ann"}});
        });
        users.editAppraisal("sample", "object", [](Table &t) {
            t.setValue(1, "appraiser", "JANE DOE");
            t.setValue(2, "appraiser", "Ann");
        });
    }
    UsersHome users;
};

TEST_F(AppraiserForms, ShowsTheRowAndWritesWhatIsTyped)
{
    QString picked;
    SignaturePicker old = setSignaturePicker([&picked](QWidget *, const QString &) { return picked; });
    {
        AppraiserWindow w(users.session(), users.home.places);
        w.show();
        EXPECT_EQ(w.windowTitle(), "Veririzev Information");
        EXPECT_EQ(child<QLineEdit>(w, "txtName")->text(), "Jane Doe");
        EXPECT_EQ(child<QLineEdit>(w, "txtWorkphone")->text(), "(555) 123-4567");
        EXPECT_TRUE(child<QCheckBox>(w, "chkAdmin")->isChecked());
        EXPECT_TRUE(child<QLineEdit>(w, "txtPassword")->text().isEmpty());
        EXPECT_TRUE(child<QLineEdit>(w, "txtId")->isReadOnly());

        click(w, "cmdNext");
        EXPECT_EQ(child<QLineEdit>(w, "txtName")->text(), "Ann");
        QTest::keyClicks(child<QLineEdit>(w, "txtState"), "ny");
        typePassword(w, "txtPassword", "ann-pw");
        picked = QString(); // the dialog is cancelled
        click(w, "cmdSelectSignature");
        picked = "/pictures/ann-sig.png";
        click(w, "cmdSelectSignature");
        EXPECT_EQ(child<QLineEdit>(w, "txtSignatureFile")->text(), "/pictures/ann-sig.png");
        click(w, "cmdNext");
        EXPECT_EQ(users.shown(), QStringList({"You are on the last Veririzev ..."}));
        w.close();
    }
    setSignaturePicker(old);
    auto info = users.onDisk("sharedfiles/appraiserinfo.dbf");
    EXPECT_EQ(info->value(2, "state").toString(), "NY");
    EXPECT_EQ(info->value(2, "sig").toString(), "/pictures/ann-sig.png");
    EXPECT_EQ(checkPassword(info->value(2, "password").toString(), "ann-pw"), PasswordCheck::Matches);
}

TEST_F(AppraiserForms, TheLastAdministratorIsNotOfferedForDeletion)
{
    AppraiserWindow w(users.session(), users.home.places);
    w.show();
    click(w, "cmdDelete");
    ASSERT_EQ(users.home.messages.shown().size(), 1u);
    EXPECT_EQ(users.home.messages.shown().front().text, "You cannot delete the last administrator.");
    EXPECT_FALSE(users.session().area("appraiserinfo").table().isDeleted(1));
}

TEST_F(AppraiserForms, TheConfirmationReassignsTheObjects)
{
    // Another administrator, so Jane Doe is not the last one; the confirmation acts on the current row.
    users.editShared("appraiserinfo", [](Table &t) {
        t.setValue(2, "admin", true);
        t.setValue(2, "username", "ann");
    });
    {
        DeleteAppraiserDialog d(users.session());
        d.show();
        EXPECT_EQ(d.windowTitle(), "Delete Veririzev Confirmation");
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "Jane Doe");
        QComboBox *names = child<QComboBox>(d, "cboAssign");
        EXPECT_FALSE(names->isVisible());
        child<QCheckBox>(d, "chkReassign")->setChecked(true);
        EXPECT_TRUE(names->isVisible());
        names->setCurrentText("Ann");
        click(d, "cmdYes");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    auto object = users.onDisk("sample/object.dbf");
    EXPECT_EQ(object->value(1, "appraiser").toString().trimmed(), "Ann");
}

} // namespace
