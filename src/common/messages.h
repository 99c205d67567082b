#pragma once
// Every message box, timed status window and confirmation goes through the one
// service installed here. Logic code never touches a widget to tell the user
// something, so it runs headless, and a test answers its questions instead of
// a person (see RecordingMessages).
//
// A time-out is part of the message, not a sleep: the widget service closes
// the box on a timer, a test simply scripts the answer TimedOut.

#include <QString>

#include <optional>

namespace common {

// Plain: a message box without an icon.
enum class Kind { Information, Warning, Stop, Question, Status, Plain };

// The buttons a message offers. Anything but Ok makes it a question.
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };

enum class Answer { Ok, Yes, No, Cancel, TimedOut };

struct Message {
    Kind kind = Kind::Information;
    QString title;
    QString text;
    int timeoutMs = 0;              // 0: waits for the user
    Buttons buttons = Buttons::Ok;
};

// True when the message asks the user to choose rather than to acknowledge.
bool isQuestion(const Message &message);

// True when a user could give this answer to this message: one of its buttons,
// or TimedOut when it has a time-out.
bool canAnswer(const Message &message, Answer answer);

// A line the user types in answer (a password: `secret` hides it as typed).
struct TextRequest {
    QString title;
    QString text;
    bool secret = false;
};

class Messages {
public:
    virtual ~Messages();
    // Shows the message and returns how it was closed. A status window does not
    // wait: it answers Ok at once and goes away on its own.
    virtual Answer show(const Message &message) = 0;
    // Asks for a line of text with OK and Cancel; nullopt on Cancel. A service
    // that cannot ask throws common::Error rather than answer for the user.
    virtual std::optional<QString> askText(const TextRequest &request);
};

// The current service. Throws common::Error when none is installed, so a
// message shown before start-up (or by a test that did not expect one) is
// never lost silently.
Messages &messages();

// Installs the current service (nullptr uninstalls) and returns the one it
// replaces, so a caller can put it back. Does not take ownership.
Messages *setMessages(Messages *service);

void info(const QString &title, const QString &text, int timeoutMs = 0);
void warning(const QString &title, const QString &text, int timeoutMs = 0);
void stop(const QString &title, const QString &text, int timeoutMs = 0);
Answer ask(const QString &title, const QString &text, Buttons buttons = Buttons::YesNo);
std::optional<QString> askText(const QString &title, const QString &text, bool secret = false);

// A transient status window that closes itself after durationMs (0: it stays
// until clicked or replaced by the next status text).
void status(const QString &text, int durationMs);

} // namespace common
