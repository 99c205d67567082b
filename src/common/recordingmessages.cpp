#include "common/recordingmessages.h"

#include "common/errors.h"

namespace common {

static std::string describe(const Message &message)
{
    return "\"" + message.title.toStdString() + "\": \"" + message.text.toStdString() + "\"";
}

Answer RecordingMessages::show(const Message &message)
{
    shown_.push_back(message);
    if (!isQuestion(message))
        return Answer::Ok;

    if (answers_.empty())
        throw Error("question asked with no scripted answer: " + describe(message));
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (!canAnswer(message, answer))
        throw Error("scripted answer is not one this question offers: " + describe(message));
    return answer;
}

std::optional<QString> RecordingMessages::askText(const TextRequest &request)
{
    const Message asked{Kind::Question, request.title, request.text, 0, Buttons::OkCancel};
    shown_.push_back(asked);
    if (texts_.empty())
        throw Error("text asked for with no scripted answer: " + describe(asked));
    const std::optional<QString> text = texts_.front();
    texts_.pop_front();
    return text;
}

void RecordingMessages::answerText(const std::optional<QString> &text)
{
    texts_.push_back(text);
}

void RecordingMessages::answer(Answer answer)
{
    answers_.push_back(answer);
}

void RecordingMessages::clear()
{
    shown_.clear();
    answers_.clear();
    texts_.clear();
}

} // namespace common
