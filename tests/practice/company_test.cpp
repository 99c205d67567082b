// "Veririzev Information": the practice's block and settings as typed into
// the window reached from the menus, the logins notice, the restart notice,
// and switching multi-user mode, read back from the tables on disk.

#include "practicehome.h"

#include "binding/services.h"
#include "common/errors.h"
#include "common/tools.h"
#include "practice/company.h"
#include "shell/users/admingates.h"
#include "shell/users/passwords.h"
#include "store/schema.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace practicetest;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

const QString kLoginText = QStringLiteral(
    "The next time you start Tavrell you will be prompted for the login and password.The default login is admin. You "
    "choose its password the first time you log in with it. You can setup additional logins and passwords from the "
    "Setup menu at the top.");

void openCompany(PracticeHome &home, const std::function<void(QWidget *)> &act)
{
    withWindow("company", [&] { home.entry("Setup", "Setup Veririzev Information")->trigger(); }, act);
}

struct FolderPickerScope {
    workspace::binding::FolderPicker old;
    explicit FolderPickerScope(workspace::binding::FolderPicker p) : old(workspace::binding::setFolderPicker(std::move(p))) {}
    ~FolderPickerScope() { workspace::binding::setFolderPicker(old); }
};

TEST(Company, EntriesKeepTheirLimitsAndPatternAndACancelledFolderChangesNothing)
{
    PracticeHome home;
    home.setCompany({{"m_img_loc", "/pictures/makers"}});
    QStringList answers = {QString(), QStringLiteral("/pictures/new makers")};
    QStringList titles;
    FolderPickerScope picker([&](QWidget *, const QString &title, const QString &) {
        titles << title;
        return answers.takeFirst();
    });
    home.window();
    openCompany(home, [&](QWidget *w) {
        type(child<QLineEdit>(w, "txtFirstname"), "Bartholomewsmith"); // 16 characters
        type(child<QLineEdit>(w, "txtWorkphone"), "6135550123");
        press(w, "cmdImageFolder");
        EXPECT_EQ(home.stored("company", "m_img_loc").toString(), "/pictures/makers") << "a cancel keeps the folder";
        press(w, "cmdImageFolder");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible()) << "Escape saves and closes";
    });
    EXPECT_EQ(home.company("firstname").toString(), "Bartholomewsmit");
    EXPECT_EQ(home.company("workphone").toString(), "(613) 555-0123");
    EXPECT_EQ(home.company("m_img_loc").toString(), QDir::toNativeSeparators("/pictures/new makers"));
    EXPECT_EQ(titles, QStringList({"Select Artist/Maker Image Folder", "Select Artist/Maker Image Folder"}));
}

TEST(Company, TheLoginsNoticeNamesTheDefaultLoginAsItStands)
{
    struct Case {
        const char *guards;
        QString userid;
        QString password;
        QString expected;
    };
    const QString head = "The next time you start Tavrell you will be prompted for the login and password.";
    const QString tail = " You can setup additional logins and passwords from the Setup menu at the top.";
    const Case cases[] = {
        {"the default account without a password", "admin", "", kLoginText},
        {"its password chosen: nothing to choose", "ADMIN", "chosen1", head + "The default login is admin." + tail},
        {"no default account: none is named", "pat", "", head + tail},
    };
    for (const Case &c : cases) {
        auto login = Table::createTemporary(store::schema::require("login").fields);
        login->append({{"userid", c.userid}, {"name", "Someone"}});
        if (!c.password.isEmpty())
            ASSERT_TRUE(shell::users::storePassword(*login, 1, c.password));
        const QString text = practice::defaultLoginText(*login);
        EXPECT_EQ(text, c.expected) << c.guards;
        EXPECT_FALSE(text.contains(login->value(1, "password").toString().trimmed()) && !c.password.isEmpty())
            << c.guards << ": the stored hash is never shown";
        EXPECT_FALSE(text.contains(c.password) && !c.password.isEmpty()) << c.guards;
    }
}

TEST(Company, TickingUseLoginsTellsTheDefaultLoginEachTimeAndAnEmptyLoginTableRefusesIt)
{
    PracticeHome home;
    home.window();
    openCompany(home, [&](QWidget *w) {
        auto *box = child<QCheckBox>(w, "chkUselog");
        tick(box);
        tick(box);
        tick(box);
        EXPECT_TRUE(box->isChecked());
    });
    QStringList texts;
    for (const common::Message &m : home.messages.shown()) {
        texts << m.text;
        EXPECT_EQ(m.title, "Default login and password");
        EXPECT_EQ(m.kind, common::Kind::Information);
    }
    EXPECT_EQ(texts, QStringList({kLoginText, kLoginText})) << "each tick, never the clearing";
    EXPECT_TRUE(home.company("uselog").toBool());

    // Nobody could pass a login without an account.
    home.setCompany({{"uselog", false}});
    home.session.area("login").deleteRow();
    home.messages.clear();
    openCompany(home, [&](QWidget *w) {
        auto *box = child<QCheckBox>(w, "chkUselog");
        tick(box);
        EXPECT_FALSE(box->isChecked());
    });
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown().front().title, "Use Logins");
    EXPECT_FALSE(home.company("uselog").toBool());
}

TEST(Company, EveryClickOfTheThreeStartUpSettingsAsksForARestart)
{
    PracticeHome home;
    const bool sound = home.company("playsound").toBool();
    home.window();
    openCompany(home, [&](QWidget *w) {
        for (const char *name : {"chkHighDpi", "chkReportprev", "chkReporte"}) {
            tick(child<QCheckBox>(w, name));
            tick(child<QCheckBox>(w, name));
        }
        tick(child<QCheckBox>(w, "chkPlaysound")); // no restart needed
    });
    ASSERT_EQ(home.messages.shown().size(), 6u);
    for (const common::Message &m : home.messages.shown()) {
        EXPECT_EQ(m.title, "Restart Tavrell");
        EXPECT_EQ(m.text, "To enable this setting, please close and restart Tavrell");
    }
    EXPECT_FALSE(home.company("high_dpi").toBool()) << "ticked and cleared";
    EXPECT_EQ(home.company("playsound").toBool(), !sound);
}

TEST(Company, MultiUserIsOfferedOnlyWithTheLocationWindowAndTakenBackOnlyByAnAdministrator)
{
    PracticeHome home;
    home.window();
    openCompany(home, [&](QWidget *w) {
        EXPECT_FALSE(child<QPushButton>(w, "cmdEnableMulti")->isEnabled()) << "no location window yet";
        EXPECT_FALSE(child<QPushButton>(w, "cmdDisableMulti")->isEnabled());
        EXPECT_FALSE(child<QWidget>(w, "lblMultiEnabled")->isVisible());
        EXPECT_TRUE(child<QCheckBox>(w, "chkUselog")->isEnabled());
    });
    common::registerTool("network", [] {});
    home.window().refreshAvailability();
    openCompany(home, [&](QWidget *w) { EXPECT_TRUE(child<QPushButton>(w, "cmdEnableMulti")->isEnabled()); });

    // In multi-user mode the window is behind the administrator gate.
    home.setCompany({{"multi", true}, {"uselog", true}});
    shell::users::registerAdminGates(home.session);
    home.session.setVar("_useradmin", true);
    home.window().refreshAvailability();
    openCompany(home, [&](QWidget *w) {
        EXPECT_FALSE(child<QPushButton>(w, "cmdEnableMulti")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(w, "chkUselog")->isEnabled());
        EXPECT_TRUE(child<QWidget>(w, "lblMultiEnabled")->isVisible());
        press(w, "cmdDisableMulti");
    });
    EXPECT_FALSE(home.company("multi").toBool());
    EXPECT_FALSE(home.company("uselog").toBool());
    ASSERT_EQ(home.messages.shown().size(), 1u);
    const common::Message &m = home.messages.shown().front();
    EXPECT_EQ(m.kind, common::Kind::Plain) << "no icon";
    EXPECT_EQ(m.title, "Multi-user disabled");
    EXPECT_EQ(m.text, "Multi-user is now disabled, close and reopen Tavrell to finish");
}

TEST(Company, OnlyAnAdministratorSwitchesMultiUserOff)
{
    PracticeHome home;
    home.setCompany({{"multi", true}, {"uselog", true}});
    home.session.setVar("_useradmin", false);
    practice::PracticeInfo info(home.rows(), home.places);
    EXPECT_FALSE(info.disableMultiEnabled());
    EXPECT_FALSE(info.disableMultiUser());
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown().front().text, "You must be logged in as administrator to use this feature");
    EXPECT_TRUE(home.company("multi").toBool());
    EXPECT_TRUE(home.company("uselog").toBool());
}

TEST(Company, MultiUserIsSwitchedOnOnlyOnceALocationIsStored)
{
    enum class Before { None, WithLocation, Unwritable };
    struct Case {
        const char *guards;
        Before before;
        bool chooses; // the location window stores an existing folder
        bool tableAfter;
        bool flags;
    };
    const Case cases[] = {
        {"no table, a folder chosen: the table and both flags", Before::None, true, true, true},
        {"closed without a location: nothing changes", Before::None, false, false, false},
        {"an existing table with its location, closed without Set Location: kept, single-user stays",
         Before::WithLocation, false, true, false},
        {"an existing table, a folder chosen again: both flags", Before::WithLocation, true, true, true},
        {"a folder that cannot be made: reported, nothing set", Before::Unwritable, false, false, false},
    };
    for (const Case &c : cases) {
        PracticeHome home;
        const QString shared = home.path("network share");
        QDir().mkpath(shared);
        if (c.before == Before::Unwritable) {
            QFile blocker(home.path("blocker"));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
            home.places.networkConfig = home.path("blocker/Tavrell Configuration/network.dbf");
        }
        const QString config = home.places.networkConfig;
        QByteArray before;
        if (c.before == Before::WithLocation) {
            QDir().mkpath(QFileInfo(config).path());
            auto t = Table::create(config, store::schema::networkTable().fields);
            t->append({{"location", shared + '/'}});
            t->close();
            before = testsupport::readAll(config);
        }
        practice::PracticeInfo info(home.rows(), home.places);
        int windows = 0;
        bool flagsWhenStored = false;
        auto locationWindow = [&](const std::function<void()> &stored) {
            ++windows;
            if (c.chooses) {
                {
                    auto t = Table::open(config, OpenMode::Exclusive);
                    t->setValue(1, "location", shared + '/');
                }
                stored();
                flagsWhenStored = home.company("multi").toBool() && home.company("uselog").toBool();
            } else {
                EXPECT_FALSE(home.company("multi").toBool()) << c.guards << ": nothing written before a location";
            }
            home.session.closeAll(); // its Close ends the program
            throw common::ShutdownRequested("location window closed");
        };
        bool ended = false, failed = false;
        try {
            info.enableMultiUser(locationWindow);
        } catch (const common::ShutdownRequested &) {
            ended = true;
        } catch (const common::Error &) {
            failed = true;
        }
        EXPECT_EQ(QFileInfo::exists(config), c.tableAfter) << c.guards;
        EXPECT_EQ(home.company("multi").toBool(), c.flags) << c.guards;
        EXPECT_EQ(home.company("uselog").toBool(), c.flags) << c.guards;
        EXPECT_EQ(failed, c.before == Before::Unwritable) << c.guards;
        EXPECT_EQ(ended, !failed) << c.guards << ": the location window ends the program";
        EXPECT_EQ(windows, failed ? 0 : 1) << c.guards;
        EXPECT_EQ(flagsWhenStored, c.chooses && c.flags) << c.guards << ": written once the location is stored";
        if (!before.isEmpty() && !c.chooses)
            EXPECT_EQ(testsupport::readAll(config), before) << c.guards << ": never overwritten";
        if (c.tableAfter && c.before == Before::None) {
            auto t = Table::open(config, OpenMode::ReadOnly);
            EXPECT_EQ(t->recordCount(), 1u) << c.guards;
        }
    }
}

} // namespace
