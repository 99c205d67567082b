#include "helpers.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/steps.h"
#include "datafolder.h"
#include "oldlayout.h"
#include "platform/os/files.h"
#include "shell/errorhandler.h"
#include "shell/shutdown.h"
#include "store/opening.h"
#include "store/schema.h"
#include "upgrades/accounts.h"
#include "upgrades/allsteps.h"
#include "upgrades/runner.h"
#include "upgrades/steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using shelltest::ScriptedPresenter;

// A fresh data folder with the process-wide session pointed at it (the handler
// works on the session the event handlers use).
class ErrorHandling : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.firstRun();
        home.messages.clear();
        oldSession = store::setSession(&home.session);
        oldClock = common::setClock(&clock);
        shell::resetShutdown();
    }
    void TearDown() override
    {
        common::setClock(oldClock);
        store::setSession(oldSession);
        shell::resetShutdown();
    }
    QString logFile() const { return home.data("sharedfiles/errorlog.dbf"); }
    std::shared_ptr<Table> readLog() { return Table::open(logFile(), OpenMode::ReadOnly); }

    testsupport::ScratchHome home;
    common::FixedClock clock{QDateTime(QDate(2024, 3, 9), QTime(14, 5, 30))};
    store::Session *oldSession = nullptr;
    common::Clock *oldClock = nullptr;
};

TEST_F(ErrorHandling, EachFailureAppendsOneRowWithTheFiveValuesAndTheNote)
{
    ScriptedPresenter form;
    form.steps = {{"  saving the cover page  "}, {""}};
    shelltest::PresenterScope scope(&form);

    ASSERT_FALSE(QFileInfo::exists(logFile())) << "the first failure is the one that makes the log";
    shell::errhand(home.session, {1234, "File is in use", "replace what with x", "appraisal_open", 42});
    {
        auto log = readLog();
        ASSERT_EQ(log->recordCount(), 1u);
        const auto &def = store::schema::require("errorlog");
        ASSERT_EQ(log->structure().count(), int(def.fields.size())) << "the log is made with exactly its structure";
        for (int i = 0; i < log->structure().count(); ++i) {
            EXPECT_EQ(log->structure().field(i).name, def.fields[size_t(i)].name);
            EXPECT_EQ(log->structure().field(i).width, def.fields[size_t(i)].width);
        }
        EXPECT_EQ(log->value(1, "datetime").toDateTime().toQDateTime(), clock.now());
        EXPECT_EQ(log->value(1, "error").toString(), "1234");
        EXPECT_EQ(log->value(1, "message").toString(), "File is in use");
        EXPECT_EQ(log->value(1, "message1").toString(), "replace what with x");
        EXPECT_EQ(log->value(1, "program").toString(), "appraisal_open");
        EXPECT_EQ(log->value(1, "lineno").toString(), "42");
        EXPECT_EQ(log->value(1, "what").toString(), "saving the cover page") << "the note is stored trimmed";
    }
    EXPECT_FALSE(home.session.isOpen("errorlog")) << "the form closes the log when it closes";

    clock.advance(1000);
    shell::errhand(home.session, {7, "second", "", "time", 0});
    auto log = readLog();
    ASSERT_EQ(log->recordCount(), 2u) << "later failures append to the same log";
    EXPECT_EQ(log->value(2, "what").toString(), "") << "no note leaves `what` empty";
    EXPECT_EQ(form.shown.size(), 2u);
}

TEST_F(ErrorHandling, TheNoteKeepsAtMost254Characters)
{
    const QString full(254, 'n');
    struct Case {
        const char *guards;
        QString typed;
        QString stored;
    } cases[] = {
        {"a note of 254 characters is stored whole", full, full},
        {"a longer note is cut where the box stops typing", full + "xyz", full},
    };
    for (const Case &c : cases) {
        ScriptedPresenter form;
        form.steps = {{c.typed}};
        shelltest::PresenterScope scope(&form);
        shell::errhand(home.session, {1, "m", "", "p", 1});
        auto log = readLog();
        EXPECT_EQ(log->value(log->recordCount(), "what").toString(), c.stored) << c.guards;
    }
}

TEST_F(ErrorHandling, CloseTavrellCompletelyEndsTheProgramThroughShutdown)
{
    ScriptedPresenter form;
    form.steps = {{"quitting", shell::ErrorChoice::CloseProgram}};
    shelltest::PresenterScope scope(&form);
    store::use(home.session, home.places);
    EXPECT_THROW(shell::errhand(home.session, {5, "m", "", "p", 3}), common::ShutdownRequested);
    EXPECT_TRUE(home.session.aliases().isEmpty()) << "every table is closed on the way out";
    EXPECT_EQ(readLog()->value(1, "what").toString(), "quitting") << "the note is kept before the program ends";
}

TEST_F(ErrorHandling, FailuresInsideGuardedRoutinesGoToTheHandlerAndTheUserGoesOn)
{
    ScriptedPresenter form;
    shelltest::PresenterScope scope(&form);
    bool after = false;
    EXPECT_FALSE(shell::guarded("appraisal_open", "File > Open Existing Appraisal",
                                [] { throw common::TableError("object.dbf", "Cannot open", 1705); }));
    after = true;
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_EQ(form.shown[0].number, 1705);
    EXPECT_EQ(form.shown[0].program, "appraisal_open");
    EXPECT_EQ(form.shown[0].codeLine, "File > Open Existing Appraisal");
    EXPECT_EQ(form.shown[0].message, "Cannot open: object.dbf");
    EXPECT_TRUE(after);
    EXPECT_EQ(readLog()->recordCount(), 1u);

    EXPECT_THROW(shell::guarded("x", "y", [] { throw common::ShutdownRequested("bye"); }), common::ShutdownRequested)
        << "a shutdown is not a failure to report";
    EXPECT_EQ(form.shown.size(), 1u);
}

TEST_F(ErrorHandling, TheLineIsWhereTheFailureWasRaisedOrNone)
{
    ScriptedPresenter form;
    shelltest::PresenterScope scope(&form);
    struct Case {
        std::function<void()> routine;
        int line;
        QString logged;
        const char *guards;
    };
    const int first = __LINE__ + 2;
    const Case cases[] = {
        {[] { throw common::Error("raised here", 7); }, first, QString::number(first), "the throw of a program failure"},
        {[] { throw common::TableError("object.dbf", "Cannot open"); }, first + 1, QString::number(first + 1),
         "a table failure raised in the program"},
        {[] { throw std::runtime_error("a library's failure"); }, 0, "", "a failure that does not say where: empty"},
    };
    for (const Case &c : cases) {
        form.shown.clear();
        shell::guarded("p", "c", c.routine);
        ASSERT_EQ(form.shown.size(), 1u) << c.guards;
        EXPECT_EQ(form.shown[0].lineno, c.line) << c.guards;
        EXPECT_EQ(shell::lineText(form.shown[0]), c.logged) << c.guards;
    }
    auto log = readLog();
    EXPECT_EQ(log->value(1, "lineno").toString().trimmed(), QString::number(first));
    EXPECT_EQ(log->value(3, "lineno").toString().trimmed(), "") << "never the handler's own line";
}

TEST_F(ErrorHandling, AFailedStepOfAMultiStepRoutineGoesOnWithTheNextStepOnContinue)
{
    ScriptedPresenter form;
    shelltest::PresenterScope scope(&form);
    shell::installErrorHandler();
    QStringList ran;
    EXPECT_FALSE(common::runStep("copydata", [] { throw common::Error("Cannot copy company.dbf"); }));
    EXPECT_TRUE(common::runStep("copydata", [&] { ran << "next step"; }));
    EXPECT_EQ(ran, QStringList{"next step"});
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_EQ(form.shown[0].program, "copydata");
    common::setStepHandler(nullptr);
}

// A damaged table met by an upgrade step at start-up: the form names the
// step as the program and the table's file as the line it was running.
TEST_F(ErrorHandling, ADamagedTableInAnUpgradeNamesTheStepAndTheTableFile)
{
    home.session.closeAll();
    const QString root = QDir::cleanPath(home.session.datafolder());
    QDir(root).removeRecursively();
    upgradetest::writeOldestLayout(root);
    const QString damaged = platform::os::resolveCaseInsensitive(root + "/SMITH/customer.dbf");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(20); // shorter than any header
    }
    home.session.global = "ESTATE";
    upgrades::registerUpgradeSteps();
    upgrades::setPasswordHasher([](const QString &typed) { return "hashed:" + typed; });
    home.messages.answerText(QString("s3cret"));
    home.messages.answerText(QString("s3cret"));
    ScriptedPresenter form;
    shelltest::PresenterScope scope(&form);
    shell::installErrorHandler();
    upgrades::runupdates(home.session, home.places);
    common::setStepHandler(nullptr);
    upgrades::setPasswordHasher({});
    upgrades::clearSteps();

    ASSERT_FALSE(form.shown.empty());
    const QString file = QDir::toNativeSeparators(QFileInfo(damaged).path() + "/customer");
    bool named = false;
    for (const shell::Failure &f : form.shown) {
        if (!f.message.contains("customer.dbf"))
            continue;
        named = true;
        EXPECT_TRUE(f.codeLine.startsWith(file)) << f.codeLine.toStdString();
        EXPECT_FALSE(f.program.contains("customer")) << "the program is the step: " << f.program.toStdString();
        EXPECT_TRUE(f.program.startsWith("upto") || f.program == "runupdates") << f.program.toStdString();
    }
    EXPECT_TRUE(named) << "a failure names the damaged table";
}

TEST_F(ErrorHandling, ALogThatCannotBeWrittenStillShowsTheFailure)
{
    ScriptedPresenter form;
    shelltest::PresenterScope scope(&form);
    // Another program holds the log for itself.
    const auto &def = store::schema::require("errorlog");
    auto holder = Table::create(logFile(), def.fields, def.tags, OpenMode::Exclusive);
    shell::errhand(home.session, {9, "disk full", "", "p", 1});
    ASSERT_EQ(form.shown.size(), 1u) << "the user still learns what failed";
    EXPECT_FALSE(home.session.isOpen("errorlog"));
    holder->close();
    EXPECT_EQ(readLog()->recordCount(), 0u);
}

TEST_F(ErrorHandling, AFailureWhileTheFormIsUpIsAPlainMessageNotASecondForm)
{
    struct FailingPresenter : shell::ErrorPresenter {
        int shown = 0;
        shell::ErrorChoice present(shell::ErrorReport &) override
        {
            ++shown;
            shell::guarded("errorform", "cmdEmail.Click", [] { throw common::Error("mail layer broke"); });
            return shell::ErrorChoice::Continue;
        }
    } form;
    shelltest::PresenterScope scope(&form);
    shell::errhand(home.session, {1, "first", "", "p", 1});
    EXPECT_EQ(form.shown, 1);
    EXPECT_TRUE(testsupport::texts(home.messages).contains("mail layer broke"));
}

class MailLink : public ErrorHandling {};

TEST_F(MailLink, TheBodyHasTheTenLinesAndUserTextStaysText)
{
    QSettings().setValue("support/email", "help@tavrell.example");
    home.session.global = "Smith";
    const shell::Failure f{1429, "OLE error & more", "do form x?", "errorform", 42};
    const QString note = "saving # 3 & then ? quit";

    const QStringList lines = shell::errorMailBodyLines(f, "5.0.0", "  " + note + "  ", home.session);
    const QStringList expected = {
        "Below are details of an error message:",
        "Error number: 1429",
        "Error message: OLE error & more",
        "Line of code with error: do form x?",
        "Line number of error: 42",
        "Program with error: errorform",
        "Version of Tavrell: 5.0.0",
        "What user was doing: " + note,
        "Appraisal Open is : Smith",
        "Location of appraisals is : " + home.session.datafolder(),
    };
    EXPECT_EQ(lines, expected);

    const QUrl link = shell::errorMailLink(f, "5.0.0", note, home.session);
    const QString encoded = QString::fromLatin1(link.toEncoded());
    EXPECT_TRUE(encoded.startsWith("mailto:help@tavrell.example?subject=")) << encoded.toStdString();
    EXPECT_LT(encoded.indexOf("subject="), encoded.indexOf("&body=")) << "subject, then body";
    EXPECT_EQ(encoded.count('&'), 1) << "the only bare & separates the two fields: " << encoded.toStdString();
    EXPECT_EQ(encoded.count('#'), 0) << "a # in the note must not start a fragment";
    EXPECT_EQ(encoded.count('?'), 1) << "a ? in the note must not start a second query";
    EXPECT_TRUE(encoded.contains("saving%20%23%203%20%26%20then%20%3F%20quit"));
    EXPECT_EQ(encoded.count("%0D%0A"), 9) << "ten lines, nine line breaks";

    // What the mail program reads back is the text as written.
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), expected.join("\r\n"));
    QSettings().remove("support/email");
}

TEST_F(MailLink, TheSubjectNamesTheCompanyOrSaysThereIsNone)
{
    EXPECT_EQ(shell::errorMailSubject(home.session), "Tavrell Error Report From No Company Name");
    store::use(home.session, home.places);
    const QString org = home.session.area("company").text("orgname").trimmed();
    EXPECT_EQ(shell::errorMailSubject(home.session), "Tavrell Error Report From " + org);
}

TEST_F(MailLink, EmailTwiceOpensTwoLinksAndKeepsTheLastNote)
{
    shelltest::RecordingDesktop desktop;
    shelltest::DesktopScope desktopScope(&desktop);
    ScriptedPresenter form;
    form.steps = {{"note", shell::ErrorChoice::Continue, 2}};
    shelltest::PresenterScope scope(&form);
    shell::errhand(home.session, {3, "m", "c", "p", 4});
    EXPECT_EQ(desktop.links.size(), 2u);
    EXPECT_EQ(readLog()->value(1, "what").toString(), "note");
    EXPECT_TRUE(testsupport::texts(home.messages).isEmpty()) << "a link handed over is not reported as anything";
}

TEST_F(MailLink, AMailLinkTheDesktopRefusesIsReportedNotSent)
{
    shelltest::RecordingDesktop desktop;
    desktop.succeed = false;
    shelltest::DesktopScope desktopScope(&desktop);
    ScriptedPresenter form;
    form.steps = {{"", shell::ErrorChoice::Continue, 1}};
    shelltest::PresenterScope scope(&form);
    shell::errhand(home.session, {3, "m", "c", "p", 4});
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].text, "Email not sent........");
    EXPECT_EQ(home.messages.shown()[0].title, "Message not sent");
}

} // namespace
