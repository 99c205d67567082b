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
// puts the terms once into a tree of their letters and walks each text once:
// from each position it follows the tree only as far as the letters there
// agree with some term, however many terms share a beginning.

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace workspace::reportpages {

enum class Match { WordStart, Anywhere };

class TermFinder {
public:
    // The terms are trimmed and compared in capitals; an empty term is never found.
    explicit TermFinder(const QStringList &terms);

    int size() const { return count_; }
    // Marks found[i] for every term i that `text` holds by `rule`; `found`
    // has size() entries and keeps what earlier texts marked.
    void scan(const QString &text, Match rule, std::vector<char> &found) const;

private:
    // Node 0 is the root; the edge from node n by letter c is edges_[n << 16 | c].
    QHash<quint64, int> edges_;
    std::vector<std::vector<int>> ending_; // per node: the terms that end there
    int count_ = 0;
};

// Whether `text` holds `term` by `rule`: the finder's rule for one term.
bool termFound(const QString &text, const QString &term, Match rule);

} // namespace workspace::reportpages
