#pragma once
// The global error handler `errhand`: every failure that reaches an event
// handler is logged as one `errorlog` row and shown in the error form, from
// which the user continues, mails the details to support, or closes the
// program. The form is a presenter installed by the main program; the rules
// (the row, the note, the mail link) are here so tests drive them directly.

#include "platform/report/services.h"
#include "store/session.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <exception>
#include <functional>
#include <source_location>

namespace shell {

// The five values the handler receives.
struct Failure {
    int number = 0;
    QString message;
    QString codeLine; // what the routine was running when it failed
    QString program;  // the routine: a tool, or a form's control and event
    int lineno = 0;   // the source line where the failure was raised; 0 when not known
};

// The values of a caught failure: common::Error's number (0 for other
// failures), message and the line that raised it (else `lineno`, a line the
// caller knows, such as a layout's; 0 for none).
Failure failureOf(const std::exception &failure, const QString &program, const QString &codeLine, int lineno);
// The line number as the log, the form and the mail show it: empty when not known.
QString lineText(const Failure &failure);

// The support e-mail address: the setting "support/email" (no address is
// built into the program; without one the user picks the recipient).
QString supportAddress();
// The program's version text (`_appversion`), empty when unknown.
QString appVersion();

// `errorlog` open under its alias: the open one, else the file opened
// shared, else the table created with its structure and tag.
platform::dbf::Cursor &useErrorLog(store::Session &session);
// Appends the row of a failure (date-time from the clock) and leaves it
// current; returns its row number.
uint32_t appendErrorRow(store::Session &session, const Failure &failure);

// The error log as the report writer reaches it: each row it hands over
// (a layout that is not one, a picture that cannot be printed) is appended.
platform::report::ErrorSink errorLogSink(store::Session &session);

// The mail of "Email this to Tavrell".
QString errorMailSubject(const store::Session &session);
QStringList errorMailBodyLines(const Failure &failure, const QString &appVersion, const QString &note,
                               const store::Session &session);
QUrl errorMailLink(const Failure &failure, const QString &appVersion, const QString &note,
                   const store::Session &session);

// "Email not sent........": the one report of a mail hand-off that failed.
void mailNotSent();

// What the error form works on: the failure, its log row and the user's note.
class ErrorReport {
public:
    // `recno` 0: the row could not be written (the form still shows the failure).
    ErrorReport(store::Session &session, Failure failure, uint32_t recno);
    ErrorReport(const ErrorReport &) = delete;
    ErrorReport &operator=(const ErrorReport &) = delete;

    const Failure &failure() const { return failure_; }
    uint32_t recno() const { return recno_; }
    const QString &appVersion() const { return appVersion_; }

    static constexpr int kNoteLength = 254;
    // `errordesc`: the note as typed, cut to 254 characters.
    void setNote(const QString &note);
    QString note() const;

    // Each button first writes the trimmed note into `what` of the row.
    void keepNote();
    // "Email this to Tavrell": the note, then the mail link handed to the
    // desktop; a failed hand-off is reported. The form stays open.
    bool email();
    // The form closes: `errorlog` is closed.
    void finish();

private:
    store::Session &session_;
    Failure failure_;
    uint32_t recno_;
    QString appVersion_;
};

enum class ErrorChoice { Continue, CloseProgram };

// The error form; the main program installs it. Without one the failure is
// shown as a stop message and the user continues.
class ErrorPresenter {
public:
    virtual ~ErrorPresenter() = default;
    virtual ErrorChoice present(ErrorReport &report) = 0;
};
ErrorPresenter *setErrorPresenter(ErrorPresenter *presenter);

// `errhand`: logs the failure and shows the error form. Returns when the user
// continues; "Close Tavrell Completely" ends the program through `shutdown`
// (common::ShutdownRequested). A failure while the form is already up is
// shown as a plain stop message, so the handler never runs into itself.
void errhand(store::Session &session, const Failure &failure);

// Runs one event's routine under the global handler: a failure goes to
// `errhand` and false is returned (the user chose to continue).
// common::ShutdownRequested goes through.
bool guarded(const QString &program, const QString &codeLine, const std::function<void()> &routine,
             std::source_location where = std::source_location::current());

// The outermost form of guarded(), for event handlers: a shutdown asked for
// inside the routine quits the program (see setQuitHandler) instead of
// unwinding through the event loop.
void runAction(const QString &program, const QString &codeLine, const std::function<void()> &routine,
               std::source_location where = std::source_location::current());

// What quitting means: QCoreApplication::exit(0) unless replaced (tests).
void setQuitHandler(std::function<void()> quit);
void quitProgram();

// Start-up installs the handler for multi-step routines too: a failed step
// shows the error form, and "continue" goes on with the next step. The report
// writer gets the error log and the shared folder's "imagemissing.jpg".
void installErrorHandler();

} // namespace shell
