#pragma once
// Finding library terms (glossary terms, artist/maker names) in the
// appraisal's texts. Both builds decide "is this term in these texts" with
// the one rule here, letter case ignored:
//
//   WordStart  the term begins the text or follows a blank (a space): word
//              beginnings, so CHAIR is found in "two chairs" but not in
//              "armchair", nor after a line break, a tab or a punctuation mark;
//   Anywhere   the term occurs anywhere in the text.
//
// A build looks for thousands of terms in thousands of texts, so the finder
// indexes the terms once by their first letters and walks each text once,
// trying at each position only the terms that begin with what stands there.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace workspace::reportpages {

enum class Match { WordStart, Anywhere };

class TermFinder {
public:
    // The terms are trimmed and compared in capitals; an empty term is never found.
    explicit TermFinder(const QStringList &terms);

    int size() const { return int(terms_.size()); }
    // Marks found[i] for every term i that `text` holds by `rule`; `found`
    // has size() entries and keeps what earlier texts marked.
    void scan(const QString &text, Match rule, std::vector<char> &found) const;

private:
    QStringList terms_; // trimmed, in capitals
    QHash<QStringView, std::vector<int>> byPrefix_;
    unsigned prefixLengths_ = 0; // bit k: some term is indexed by a prefix of k letters
};

// Whether `text` holds `term` by `rule`: the finder's rule for one term.
bool termFound(const QString &text, const QString &term, Match rule);

} // namespace workspace::reportpages
