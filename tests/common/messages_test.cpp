#include "common/errors.h"
#include "common/messages.h"
#include "common/recordingmessages.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// Installs a recording service for the test and puts back whatever was there.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setMessages(&recorder); }
    void TearDown() override { setMessages(previous_); }

    RecordingMessages recorder;

private:
    Messages *previous_ = nullptr;
};

TEST_F(MessagesTest, RecordsEveryMessageInOrderAsShown)
{
    recorder.answer(Answer::Cancel);
    info("Appraisal", "Saved.", 2000);
    warning("Picture", "The picture file is missing.");
    status("Reindexing...", 1500);
    EXPECT_EQ(ask("Delete", "Delete this item?", Buttons::OkCancel), Answer::Cancel);
    stop("Error", "The table could not be opened.");

    struct Expected {
        Kind kind;
        const char *title;
        const char *text;
        int timeoutMs;
        Buttons buttons;
    };
    const Expected expected[] = {
        {Kind::Information, "Appraisal", "Saved.", 2000, Buttons::Ok},
        {Kind::Warning, "Picture", "The picture file is missing.", 0, Buttons::Ok},
        {Kind::Status, "", "Reindexing...", 1500, Buttons::Ok},
        {Kind::Question, "Delete", "Delete this item?", 0, Buttons::OkCancel},
        {Kind::Stop, "Error", "The table could not be opened.", 0, Buttons::Ok},
    };

    const auto &shown = recorder.shown();
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].kind, expected[i].kind);
        EXPECT_EQ(shown[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(shown[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(shown[i].timeoutMs, expected[i].timeoutMs);
        EXPECT_EQ(shown[i].buttons, expected[i].buttons);
    }
}

// Messages that only inform must not use up an answer meant for a later
// question, or every question after them would get the wrong one.
TEST_F(MessagesTest, ScriptedAnswersGoToQuestionsInOrder)
{
    recorder.answer(Answer::Yes);
    recorder.answer(Answer::No);
    recorder.answer(Answer::Cancel);

    info("Backup", "Backup complete.");
    status("Copying...", 500);
    EXPECT_EQ(ask("Save", "Save changes?"), Answer::Yes);
    warning("Save", "Some pictures were not found.");
    EXPECT_EQ(ask("Save", "Replace the existing file?", Buttons::YesNoCancel), Answer::No);
    EXPECT_EQ(ask("Print", "Print the report?", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(recorder.unanswered(), 0u);
}

TEST_F(MessagesTest, TypedTextsAnswerTextRequestsInOrderAndAreRecordedAsQuestions)
{
    recorder.answerText(QString("first"));
    recorder.answerText(std::nullopt);
    EXPECT_EQ(askText("Password", "Type it:", true), std::optional<QString>("first"));
    EXPECT_EQ(askText("Password", "Again:", true), std::nullopt) << "Cancel";
    ASSERT_EQ(recorder.shown().size(), 2u);
    EXPECT_EQ(recorder.shown()[1].text, "Again:");
    EXPECT_TRUE(isQuestion(recorder.shown()[1]));
    EXPECT_THROW(askText("Password", "Once more:"), Error) << "nothing scripted";

    // A service that cannot ask for a text says so instead of answering.
    struct Boxes : Messages {
        Answer show(const Message &) override { return Answer::Ok; }
    } boxes;
    setMessages(&boxes);
    EXPECT_THROW(askText("Password", "Type it:"), Error);
    setMessages(&recorder);
}

TEST_F(MessagesTest, QuestionWithoutScriptedAnswerThrowsNamingIt)
{
    try {
        ask("Restore", "Replace the current appraisal?");
        FAIL() << "an unanswered question must throw";
    } catch (const Error &e) {
        EXPECT_NE(std::string(e.what()).find("Replace the current appraisal?"), std::string::npos)
            << e.what();
    }
    // Recorded all the same, so the test's failure output can show it.
    ASSERT_EQ(recorder.shown().size(), 1u);
}

// A script that answers with a button the question does not have is a broken
// test, not a user's choice; so is a time-out on a box that never times out.
TEST_F(MessagesTest, AnswerTheQuestionDoesNotOfferThrows)
{
    struct Case {
        const char *guards;
        Buttons buttons;
        int timeoutMs;
        Answer answer;
        bool accepted;
    };
    const Case cases[] = {
        {"Yes on Ok/Cancel", Buttons::OkCancel, 0, Answer::Yes, false},
        {"Ok on Yes/No", Buttons::YesNo, 0, Answer::Ok, false},
        {"Cancel on Yes/No", Buttons::YesNo, 0, Answer::Cancel, false},
        {"Cancel on Yes/No/Cancel", Buttons::YesNoCancel, 0, Answer::Cancel, true},
        {"Ok on Ok/Cancel", Buttons::OkCancel, 0, Answer::Ok, true},
        {"time-out on an untimed question", Buttons::YesNo, 0, Answer::TimedOut, false},
        {"time-out on a timed question", Buttons::YesNo, 5000, Answer::TimedOut, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.guards);
        recorder.clear();
        recorder.answer(c.answer);
        const Message question{Kind::Question, "Title", "Text", c.timeoutMs, c.buttons};
        if (c.accepted)
            EXPECT_EQ(messages().show(question), c.answer);
        else
            EXPECT_THROW(messages().show(question), Error);
    }
}

TEST(MessagesService, NoServiceInstalledThrowsInsteadOfDroppingTheMessage)
{
    Messages *previous = setMessages(nullptr);
    EXPECT_THROW(info("Title", "Text"), Error);
    setMessages(previous);
}

} // namespace
} // namespace common
