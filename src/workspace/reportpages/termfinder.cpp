#include "workspace/reportpages/termfinder.h"

namespace workspace::reportpages {

namespace {

// Terms are indexed by at most this many leading letters: enough to make
// each bucket small, few enough that a position costs a handful of lookups.
constexpr int kPrefix = 4;

} // namespace

TermFinder::TermFinder(const QStringList &terms)
{
    terms_.reserve(terms.size());
    for (const QString &t : terms)
        terms_ << t.trimmed().toUpper();
    for (int i = 0; i < terms_.size(); ++i) {
        const QString &t = terms_[i];
        if (t.isEmpty())
            continue;
        const int k = std::min<int>(kPrefix, int(t.size()));
        byPrefix_[QStringView(t).left(k)].push_back(i);
        prefixLengths_ |= 1u << k;
    }
}

void TermFinder::scan(const QString &text, Match rule, std::vector<char> &found) const
{
    if (byPrefix_.isEmpty() || text.isEmpty())
        return;
    const QString upper = text.toUpper();
    const QStringView view(upper);
    const qsizetype n = view.size();
    for (qsizetype pos = 0; pos < n; ++pos) {
        if (rule == Match::WordStart && pos > 0 && view[pos - 1] != QLatin1Char(' '))
            continue;
        for (int k = 1; k <= kPrefix && pos + k <= n; ++k) {
            if (!(prefixLengths_ & (1u << k)))
                continue;
            const auto bucket = byPrefix_.constFind(view.mid(pos, k));
            if (bucket == byPrefix_.constEnd())
                continue;
            for (int i : *bucket) {
                if (found[size_t(i)])
                    continue;
                const QString &t = terms_[i];
                if (pos + t.size() <= n && view.mid(pos, t.size()) == t)
                    found[size_t(i)] = 1;
            }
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
