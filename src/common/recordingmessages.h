#pragma once
// The messages service for tests: it keeps every message in the order shown
// and answers questions from answers the test scripted beforehand. A question
// nobody scripted an answer for, or a scripted answer the question does not
// offer, throws common::Error: a test never hangs on a box and never passes
// because a question went unnoticed.

#include "common/messages.h"

#include <deque>
#include <vector>

namespace common {

class RecordingMessages : public Messages {
public:
    Answer show(const Message &message) override;
    // Recorded as a question with OK and Cancel; answered from answerText().
    std::optional<QString> askText(const TextRequest &request) override;

    // Queues the answer for the next question still to come.
    void answer(Answer answer);
    // Queues the text typed into the next text request (nullopt: Cancel).
    void answerText(const std::optional<QString> &text);

    const std::vector<Message> &shown() const { return shown_; }
    // Scripted answers no question has used yet.
    std::size_t unanswered() const { return answers_.size() + texts_.size(); }
    void clear();

private:
    std::vector<Message> shown_;
    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> texts_;
};

} // namespace common
