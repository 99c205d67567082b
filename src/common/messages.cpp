#include "common/messages.h"

#include "common/errors.h"

#include <atomic>

namespace common {

namespace {
std::atomic<Messages *> current{nullptr};
}

Messages::~Messages() = default;

std::optional<QString> Messages::askText(const TextRequest &request)
{
    throw Error("this messages service cannot ask for a text: \"" + request.title.toStdString() + "\"");
}

bool isQuestion(const Message &message)
{
    return message.kind != Kind::Status && message.buttons != Buttons::Ok;
}

bool canAnswer(const Message &message, Answer answer)
{
    switch (answer) {
    case Answer::TimedOut:
        return message.timeoutMs > 0;
    case Answer::Ok:
        return message.buttons == Buttons::Ok || message.buttons == Buttons::OkCancel;
    case Answer::Yes:
    case Answer::No:
        return message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel;
    case Answer::Cancel:
        return message.buttons == Buttons::YesNoCancel || message.buttons == Buttons::OkCancel;
    }
    return false;
}

Messages &messages()
{
    Messages *service = current.load();
    if (!service)
        throw Error("no messages service is installed");
    return *service;
}

Messages *setMessages(Messages *service)
{
    return current.exchange(service);
}

static void tell(Kind kind, const QString &title, const QString &text, int timeoutMs)
{
    messages().show(Message{kind, title, text, timeoutMs, Buttons::Ok});
}

void info(const QString &title, const QString &text, int timeoutMs)
{
    tell(Kind::Information, title, text, timeoutMs);
}

void warning(const QString &title, const QString &text, int timeoutMs)
{
    tell(Kind::Warning, title, text, timeoutMs);
}

void stop(const QString &title, const QString &text, int timeoutMs)
{
    tell(Kind::Stop, title, text, timeoutMs);
}

Answer ask(const QString &title, const QString &text, Buttons buttons)
{
    return messages().show(Message{Kind::Question, title, text, 0, buttons});
}

std::optional<QString> askText(const QString &title, const QString &text, bool secret)
{
    return messages().askText(TextRequest{title, text, secret});
}

void status(const QString &text, int durationMs)
{
    messages().show(Message{Kind::Status, QString(), text, durationMs, Buttons::Ok});
}

} // namespace common
