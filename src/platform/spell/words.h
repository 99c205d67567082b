#pragma once
// The words of a text that a spell check asks the dictionary about. Merge
// codes ("<firstname>"), web and mail addresses and words that hold a digit
// ("A12", "1920s") are never questioned: they are not words of the language.

#include <QString>

#include <vector>

namespace platform::spell {

struct WordSpan {
    int start = 0;
    int length = 0;
};

// The words of `text` in order, each a run of letters with apostrophes
// inside it; the spans are positions in `text`.
std::vector<WordSpan> checkedWords(const QString &text);

// The sentence around a span (up to the full stops, question and
// exclamation marks or line breaks on either side, at most about 200
// characters each way), for showing a word where it stands.
struct Context {
    QString sentence;
    int start = 0; // the word's place in `sentence`
};
Context contextOf(const QString &text, const WordSpan &word);

} // namespace platform::spell
