// The spell-check package over Debian's American English dictionary: which
// words it questions, what each answer does to the text in both call forms,
// and the user's own words kept from one run to the next.

#include "common/recordingmessages.h"
#include "platform/spell/checker.h"
#include "platform/spell/wordtable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

using platform::spell::Checker;
using platform::spell::Dictionary;
using platform::spell::Question;
using platform::spell::Reply;
using Action = platform::spell::Reply::Action;

namespace {

// Answers each question with the next scripted reply and keeps what it was asked.
struct Script : platform::spell::Questioner {
    std::deque<Reply> replies;
    std::vector<Question> asked;
    Reply ask(const Question &q) override
    {
        asked.push_back(q);
        if (replies.empty()) {
            ADD_FAILURE() << "unexpected question about " << q.questioned.toStdString();
            return {Action::Cancel, {}};
        }
        Reply r = replies.front();
        replies.pop_front();
        return r;
    }
};

struct Package : ::testing::Test {
    std::unique_ptr<Dictionary> dictionary = Dictionary::installed();
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);
    ~Package() override { common::setMessages(previous); }
    void SetUp() override { ASSERT_NE(dictionary, nullptr) << "hunspell-en-us is installed by scripts/deps.sh"; }
};

TEST_F(Package, QuestionsMisspeltWordsWithSuggestionsButNeverCodesAddressesOrWordsWithDigits)
{
    Script script;
    script.replies = {{Action::Ignore, {}}};
    Checker checker(*dictionary, script, nullptr);
    QString text = "Dear <firstname>, we recieve lot A12 of 1920s pieces; see http://x.org, www.example.com or "
                   "mail ann@example.org. It didn’t arrive.";
    const QString before = text;
    EXPECT_TRUE(checker.check(text, true, nullptr));
    ASSERT_EQ(script.asked.size(), 1u) << "only the one misspelt word";
    EXPECT_EQ(script.asked[0].questioned, "recieve");
    EXPECT_TRUE(script.asked[0].suggestions.contains("receive"));
    EXPECT_FALSE(script.asked[0].loopForm) << "no Skip in the one-field form";
    EXPECT_EQ(text, before);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Spell check complete") << "the show-done flag";
}

struct AnswerCase {
    const char *guards;
    std::vector<Reply> replies;
    bool loopForm;
    bool result;
    const char *after; // the text as the caller finds it
    bool okToSave;     // loop form only
};

TEST_F(Package, EachAnswerLeavesTheTextAsItsCallFormSays)
{
    const char *text = "We recieve the chiars and recieve the tabel.";
    const AnswerCase cases[] = {
        {"Change replaces the one word, and the check goes on",
         {{Action::Change, "receive"}, {Action::Ignore, {}}, {Action::Ignore, {}}, {Action::Ignore, {}}},
         false, true, "We receive the chiars and recieve the tabel.", true},
        {"Change All replaces the later ones without asking",
         {{Action::ChangeAll, "receive"}, {Action::Change, "chairs"}, {Action::Change, "table"}},
         false, true, "We receive the chairs and receive the table.", true},
        {"Ignore All asks no more about that word",
         {{Action::IgnoreAll, {}}, {Action::Ignore, {}}, {Action::Ignore, {}}},
         false, true, "We recieve the chiars and recieve the tabel.", true},
        {"Cancel gives false and the text as it was handed over",
         {{Action::Change, "receive"}, {Action::Cancel, {}}},
         false, false, "We recieve the chiars and recieve the tabel.", true},
        {"Skip in the loop form: true, the text unchanged, ok-to-save cleared",
         {{Action::Change, "receive"}, {Action::Skip, {}}},
         true, true, "We recieve the chiars and recieve the tabel.", false},
        {"the loop form run to its end keeps ok-to-save",
         {{Action::ChangeAll, "receive"}, {Action::Ignore, {}}, {Action::Change, "table"}},
         true, true, "We receive the chiars and receive the table.", true},
    };
    for (const AnswerCase &c : cases) {
        Script script;
        script.replies.assign(c.replies.begin(), c.replies.end());
        Checker checker(*dictionary, script, nullptr);
        QString t = QString::fromLatin1(text);
        bool ok = true;
        EXPECT_EQ(checker.check(t, false, c.loopForm ? &ok : nullptr), c.result) << c.guards;
        EXPECT_EQ(t.toStdString(), c.after) << c.guards;
        EXPECT_EQ(ok, c.okToSave) << c.guards;
        EXPECT_TRUE(script.replies.empty()) << c.guards << ": every scripted answer was asked for";
        if (c.loopForm)
            EXPECT_TRUE(script.asked.front().loopForm) << c.guards;
    }
    EXPECT_TRUE(messages.shown().empty()) << "without the show-done flag nothing is shown";
}

TEST_F(Package, AWordAddedInOneRunIsAcceptedInTheNext)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("words1.dbf");
    platform::spell::WordTable words(path);
    {
        Script script;
        script.replies = {{Action::Add, {}}};
        Checker first(*dictionary, script, &words);
        QString text = "A Tavrellish chest.";
        EXPECT_TRUE(first.check(text, false, nullptr));
        EXPECT_EQ(script.asked.size(), 1u);
        first.check(text, false, nullptr); // known for the rest of this run
        EXPECT_EQ(script.asked.size(), 1u);
    }
    EXPECT_EQ(words.words(), QStringList{"Tavrellish"}) << "kept in the table, once";
    words.add("tavrellish");
    EXPECT_EQ(words.words(), QStringList{"Tavrellish"}) << "in any letter case";

    std::unique_ptr<Dictionary> nextRun = Dictionary::installed();
    Script script;
    Checker second(*nextRun, script, &words);
    QString text = "A Tavrellish chest.";
    EXPECT_TRUE(second.check(text, false, nullptr));
    EXPECT_TRUE(script.asked.empty());

    platform::spell::createWordTable(dir.filePath("words2.dbf"));
    EXPECT_TRUE(platform::spell::WordTable(dir.filePath("words2.dbf")).words().isEmpty());
    EXPECT_TRUE(platform::spell::WordTable(dir.filePath("missing.dbf")).words().isEmpty());
}

} // namespace
