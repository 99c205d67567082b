#include "store/command/editing.h"

#include <vector>

namespace store::command {

namespace {

struct Line {
    int start;
    int end; // just before its line break
};

std::vector<Line> linesOf(const QString &text)
{
    std::vector<Line> lines;
    const int n = int(text.size());
    int start = 0;
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back({start, i});
            const bool pair = i + 1 < n && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c;
            i += pair ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back({start, n});
    return lines;
}

QString withoutTrailingBlanks(QString s)
{
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t'))
        s.chop(1);
    return s;
}

bool goesOn(const QString &s)
{
    return withoutTrailingBlanks(s).endsWith(';');
}

} // namespace

Gathered gatherStatement(const QString &text, int cursor)
{
    const std::vector<Line> lines = linesOf(text);
    auto lineText = [&](size_t k) { return text.mid(lines[k].start, lines[k].end - lines[k].start); };
    size_t at = lines.size() - 1;
    for (size_t k = 0; k < lines.size(); ++k)
        if (cursor >= lines[k].start && cursor <= lines[k].end) {
            at = k;
            break;
        }
    size_t first = at;
    while (first > 0 && goesOn(lineText(first - 1)))
        --first;
    auto join = [&](size_t from, size_t to) {
        QString s = lineText(from);
        for (size_t k = from + 1; k <= to; ++k) {
            s = withoutTrailingBlanks(s);
            s.chop(1);
            s += ' ' + lineText(k);
        }
        return s;
    };
    size_t last = at;
    QString statement = join(first, last);
    while (goesOn(statement) && last + 1 < lines.size()) {
        ++last;
        statement = join(first, last);
    }
    Gathered g;
    g.statement = statement;
    g.end = lines[last].end;
    g.goesOn = goesOn(statement);
    int from = lines[first].start;
    while (from < g.end && (text[from] == ' ' || text[from] == '\t' || text[from] == '\r' || text[from] == '\n'))
        ++from;
    g.typed = text.mid(from, g.end - from);
    return g;
}

void History::clear()
{
    buffer_.clear();
    command_.clear();
    last_.clear();
}

bool History::record(const Gathered &ran)
{
    const QString statement = ran.statement.trimmed();
    command_ = statement;
    if (last_.startsWith(statement))
        return false;
    last_ = statement;
    buffer_ += ran.typed + '\n';
    return true;
}

} // namespace store::command
