#pragma once
// The spell-check package: one text checked interactively and corrected in
// place, in the program's two call forms.
//
//   one-field form: check(text, true, nullptr)  -- true when the check ran
//       to its end (the caller then writes the text back), false on Cancel.
//   loop form:      check(text, false, &okToSave) -- the caller sets okToSave
//       before each call; Skip leaves the text, returns true and clears it
//       (the caller goes on with the next text without writing this one);
//       false on Cancel stops the caller's run.
//
// On false, and on a Skip, `text` is left as it was handed over.
//
// Each questioned word goes to a Questioner (the dialog, or a test's script).
// "Ignore All" and "Change All" hold for as long as the checker lives (one
// run of the program); "Add" puts the word in the dictionary and in the
// WordStore, from which the next run's checker reads it again.

#include "platform/spell/dictionary.h"
#include "platform/spell/words.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform::spell {

struct Question {
    QString text;         // the whole text as it stands, earlier changes made
    WordSpan word;        // the questioned word in `text`
    QString questioned;   // that word
    QStringList suggestions;
    bool loopForm = false; // Skip is offered
};

struct Reply {
    enum class Action { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel, Skip };
    Action action = Action::Ignore;
    QString replacement; // Change and Change All
};

class Questioner {
public:
    virtual ~Questioner();
    virtual Reply ask(const Question &question) = 0;
};

// The user's own words, kept between runs.
class WordStore {
public:
    virtual ~WordStore();
    virtual QStringList words() = 0;
    virtual void add(const QString &word) = 0;
};

class Checker {
public:
    // The store's words are read once, here. `store` may be null (nothing kept).
    Checker(Dictionary &dictionary, Questioner &questioner, WordStore *store);

    bool check(QString &text, bool showDone, bool *okToSave);

private:
    Dictionary &dictionary_;
    Questioner &questioner_;
    WordStore *store_;
    QSet<QString> ignored_;
    QHash<QString, QString> changes_;
};

} // namespace platform::spell
