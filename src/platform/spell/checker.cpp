#include "platform/spell/checker.h"

#include "common/messages.h"

namespace platform::spell {

Questioner::~Questioner() = default;
WordStore::~WordStore() = default;

Checker::Checker(Dictionary &dictionary, Questioner &questioner, WordStore *store)
    : dictionary_(dictionary), questioner_(questioner), store_(store)
{
    if (store_)
        for (const QString &w : store_->words())
            dictionary_.add(w);
}

bool Checker::check(QString &text, bool showDone, bool *okToSave)
{
    QString work = text;
    int from = 0;
    for (;;) {
        WordSpan next{-1, 0};
        for (const WordSpan &w : checkedWords(work))
            if (w.start >= from) {
                next = w;
                break;
            }
        if (next.start < 0)
            break;
        const QString word = work.mid(next.start, next.length);
        from = next.start + next.length;
        if (ignored_.contains(word) || dictionary_.correct(word))
            continue;
        if (auto change = changes_.constFind(word); change != changes_.constEnd()) {
            work.replace(next.start, next.length, *change);
            from = next.start + int(change->size());
            continue;
        }
        Question q{work, next, word, dictionary_.suggestions(word), okToSave != nullptr};
        const Reply reply = questioner_.ask(q);
        switch (reply.action) {
        case Reply::Action::ChangeAll:
            changes_.insert(word, reply.replacement);
            [[fallthrough]];
        case Reply::Action::Change:
            work.replace(next.start, next.length, reply.replacement);
            from = next.start + int(reply.replacement.size());
            break;
        case Reply::Action::IgnoreAll:
            ignored_.insert(word);
            break;
        case Reply::Action::Ignore:
            break;
        case Reply::Action::Add:
            dictionary_.add(word);
            if (store_)
                store_->add(word);
            break;
        case Reply::Action::Cancel:
            return false;
        case Reply::Action::Skip:
            if (okToSave) {
                *okToSave = false;
                return true;
            }
            break; // not offered in the one-field form: taken as Ignore
        }
    }
    text = work;
    if (showDone)
        common::status(QStringLiteral("Spell check complete"), 1000);
    return true;
}

} // namespace platform::spell
