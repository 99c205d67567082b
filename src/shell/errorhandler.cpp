#include "shell/errorhandler.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "common/steps.h"
#include "platform/mail/mail.h"
#include "platform/os/files.h"
#include "shell/shutdown.h"
#include "store/places.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace shell {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

ErrorPresenter *presenter = nullptr;
bool handling = false;

std::function<void()> &quitHandler()
{
    static std::function<void()> quit;
    return quit;
}

int widthOf(const char *field)
{
    for (const auto &f : store::schema::require("errorlog").fields)
        if (f.name == field)
            return f.width;
    return 0;
}

// A character column takes what fits; the whole text is in the memo fields.
QString fitted(const QString &text, const char *field)
{
    return text.left(widthOf(field));
}

class HandlingScope {
public:
    HandlingScope() { handling = true; }
    ~HandlingScope() { handling = false; }
};

} // namespace

QString lineText(const Failure &failure)
{
    return failure.lineno > 0 ? QString::number(failure.lineno) : QString();
}

Failure failureOf(const std::exception &failure, const QString &program, const QString &codeLine, int lineno)
{
    Failure f;
    f.lineno = lineno;
    if (const auto *e = dynamic_cast<const common::Error *>(&failure)) {
        f.number = e->number();
        if (e->line() > 0)
            f.lineno = e->line();
    }
    f.message = QString::fromStdString(failure.what());
    f.codeLine = codeLine;
    f.program = program;
    return f;
}

QString supportAddress()
{
    return QSettings("Tavrell Software Inc", "appraiser").value("support/email").toString().trimmed();
}

QString appVersion()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationVersion() : QString();
}

Cursor &useErrorLog(store::Session &session)
{
    if (Cursor *open = session.find("errorlog"))
        return *open;
    // Before a data folder is chosen there is no log to write to.
    if (session.datafolder().isEmpty())
        throw common::Error("The error log cannot be written before the data folder is chosen");
    const store::schema::TableDef &def = store::schema::require("errorlog");
    const QString folder = store::joinPath(session.datafolder(), "sharedfiles");
    const QString path = platform::os::resolveCaseInsensitive(store::joinPath(folder, "errorlog.dbf"));
    Cursor *log = nullptr;
    if (QFileInfo::exists(path))
        log = &session.open(path, OpenMode::Shared, def.tags, def.name);
    else
        log = &session.adopt(Table::create(path, def.fields, def.tags, OpenMode::Shared), def.name);
    log->setOrder("datetime");
    return *log;
}

uint32_t appendErrorRow(store::Session &session, const Failure &failure)
{
    Cursor &log = useErrorLog(session);
    const uint32_t recno = log.append({
        {"datetime", platform::dbf::DateTime::fromQDateTime(common::clock().now())},
        {"error", fitted(QString::number(failure.number), "error")},
        {"message", failure.message},
        {"message1", failure.codeLine},
        {"program", fitted(failure.program, "program")},
        {"lineno", fitted(lineText(failure), "lineno")},
        {"what", QString()},
    });
    log.go(recno);
    return recno;
}

QString errorMailSubject(const store::Session &session)
{
    const Cursor *company = session.find("company");
    const QString from = company ? company->text("orgname").trimmed() : QStringLiteral("No Company Name");
    return "Tavrell Error Report From " + from;
}

QStringList errorMailBodyLines(const Failure &failure, const QString &version, const QString &note,
                               const store::Session &session)
{
    return {
        "Below are details of an error message:",
        "Error number: " + QString::number(failure.number),
        "Error message: " + failure.message,
        "Line of code with error: " + failure.codeLine,
        "Line number of error: " + lineText(failure),
        "Program with error: " + failure.program,
        "Version of Tavrell: " + version,
        "What user was doing: " + note.trimmed(),
        "Appraisal Open is : " + session.global,
        "Location of appraisals is : " + session.datafolder(),
    };
}

QUrl errorMailLink(const Failure &failure, const QString &version, const QString &note,
                   const store::Session &session)
{
    return platform::mail::mailtoLink(
        supportAddress(), {{"subject", errorMailSubject(session)},
                           {"body", errorMailBodyLines(failure, version, note, session).join("\r\n")}});
}

void mailNotSent()
{
    common::info("Message not sent", "Email not sent........");
}

ErrorReport::ErrorReport(store::Session &session, Failure failure, uint32_t recno)
    : session_(session), failure_(std::move(failure)), recno_(recno), appVersion_(shell::appVersion())
{
    session_.setVar("errordesc", QString());
    session_.setVar("_appversion", appVersion_);
}

void ErrorReport::setNote(const QString &note)
{
    session_.setVar("errordesc", note.left(kNoteLength));
}

QString ErrorReport::note() const
{
    return session_.var("errordesc").toString();
}

void ErrorReport::keepNote()
{
    if (recno_ == 0)
        return;
    Cursor *log = session_.find("errorlog");
    if (!log)
        return;
    log->go(recno_);
    log->replace("what", note().trimmed());
}

bool ErrorReport::email()
{
    keepNote();
    const platform::mail::Result r =
        platform::mail::desktop().openLink(errorMailLink(failure_, appVersion_, note(), session_));
    if (!r.ok)
        mailNotSent();
    return r.ok;
}

void ErrorReport::finish()
{
    session_.close("errorlog");
}

ErrorPresenter *setErrorPresenter(ErrorPresenter *p)
{
    ErrorPresenter *old = presenter;
    presenter = p;
    return old;
}

void errhand(store::Session &session, const Failure &failure)
{
    if (handling || !presenter) {
        // No form to show it in (or the form itself failed): say what failed
        // and let the user go on.
        common::stop("Oops, an error has occurred", failure.message);
        return;
    }
    HandlingScope scope;
    uint32_t recno = 0;
    try {
        recno = appendErrorRow(session, failure);
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &) {
        // The log itself cannot be written (a locked or damaged file): the
        // failure is still shown, just not logged.
        session.close("errorlog");
    }
    ErrorReport report(session, failure, recno);
    ErrorChoice choice = ErrorChoice::Continue;
    try {
        choice = presenter->present(report);
        report.keepNote();
    } catch (const common::ShutdownRequested &) {
        report.finish();
        throw;
    } catch (const std::exception &) {
        // The note could not be written; the failure is logged all the same.
    }
    report.finish();
    if (choice == ErrorChoice::CloseProgram)
        shutdown(session);
}

bool guarded(const QString &program, const QString &codeLine, const std::function<void()> &routine,
             std::source_location where)
{
    try {
        routine();
        return true;
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (const std::exception &e) {
        // The line is where the failure was raised, never where this
        // handler was entered (the same line for every menu entry).
        errhand(store::session(), failureOf(e, program, codeLine, 0));
    } catch (...) {
        errhand(store::session(), Failure{0, "Unknown failure", codeLine, program, 0});
    }
    return false;
}

void setQuitHandler(std::function<void()> quit)
{
    quitHandler() = std::move(quit);
}

void quitProgram()
{
    if (quitHandler())
        quitHandler()();
    else if (QCoreApplication::instance())
        QCoreApplication::exit(0);
}

void runAction(const QString &program, const QString &codeLine, const std::function<void()> &routine,
               std::source_location where)
{
    if (shuttingDown())
        return;
    try {
        guarded(program, codeLine, routine, where);
    } catch (const common::ShutdownRequested &) {
        quitProgram();
    }
}

platform::report::ErrorSink errorLogSink(store::Session &session)
{
    return [&session](const platform::report::ErrorRecord &r) {
        Failure failure;
        failure.number = r.number.toInt();
        failure.message = r.message;
        failure.codeLine = r.statement;
        failure.program = r.program;
        failure.lineno = r.line.toInt();
        appendErrorRow(session, failure);
    };
}

void installErrorHandler()
{
    platform::report::setErrorSink(errorLogSink(store::session()));
    platform::report::setMissingPicture([] {
        const store::Session &session = store::session();
        if (session.datafolder().isEmpty())
            return QString();
        return platform::os::resolveCaseInsensitive(
            store::joinPath(store::joinPath(session.datafolder(), QStringLiteral("sharedfiles")), QStringLiteral("imagemissing.jpg")));
    });
    common::setStepHandler([](const std::exception &failure, const common::Step &step) {
        errhand(store::session(),
                failureOf(failure, step.routine, step.codeLine.isEmpty() ? step.routine : step.codeLine, 0));
        return common::StepChoice::Continue;
    });
}

} // namespace shell
