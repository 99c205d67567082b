#include "workspace/reportpages/termfinder.h"

namespace workspace::reportpages {

TermFinder::TermFinder(const QStringList &terms) : ending_(1), count_(int(terms.size()))
{
    for (int i = 0; i < terms.size(); ++i) {
        const QString t = terms[i].trimmed().toUpper();
        if (t.isEmpty())
            continue;
        int node = 0;
        for (const QChar c : t) {
            const quint64 edge = quint64(node) << 16 | c.unicode();
            auto next = edges_.constFind(edge);
            if (next == edges_.constEnd()) {
                next = edges_.insert(edge, int(ending_.size()));
                ending_.emplace_back();
            }
            node = *next;
        }
        ending_[size_t(node)].push_back(i);
    }
}

void TermFinder::scan(const QString &text, Match rule, std::vector<char> &found) const
{
    if (edges_.isEmpty() || text.isEmpty())
        return;
    const QString upper = text.toUpper();
    const qsizetype n = upper.size();
    const QChar *data = upper.constData();
    for (qsizetype pos = 0; pos < n; ++pos) {
        if (rule == Match::WordStart && pos > 0 && data[pos - 1] != QLatin1Char(' '))
            continue;
        int node = 0;
        for (qsizetype at = pos; at < n; ++at) {
            const auto next = edges_.constFind(quint64(node) << 16 | data[at].unicode());
            if (next == edges_.constEnd())
                break;
            node = *next;
            for (int i : ending_[size_t(node)])
                found[size_t(i)] = 1;
        }
    }
}

bool termFound(const QString &text, const QString &term, Match rule)
{
    const TermFinder finder({term});
    std::vector<char> found(1, 0);
    finder.scan(text, rule, found);
    return found[0] != 0;
}

} // namespace workspace::reportpages
