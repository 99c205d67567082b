#include "platform/spell/words.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform::spell {

namespace {

// The spans that are never words of the language.
const QRegularExpression &notWords()
{
    static const QRegularExpression re(
        QStringLiteral(R"(<[^<>\s]+>|(?:https?|ftp|file)://\S+|mailto:\S+|www\.\S+|[\w.+-]+@[\w-]+(?:\.[\w-]+)+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &tokens()
{
    static const QRegularExpression re(QStringLiteral(R"([\p{L}\p{M}\p{N}'’]+)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

} // namespace

std::vector<WordSpan> checkedWords(const QString &text)
{
    std::vector<std::pair<int, int>> skipped;
    for (auto it = notWords().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        skipped.emplace_back(int(m.capturedStart()), int(m.capturedEnd()));
    }
    auto inSkipped = [&skipped](int from, int to) {
        return std::any_of(skipped.begin(), skipped.end(),
                           [from, to](const auto &s) { return from < s.second && to > s.first; });
    };
    std::vector<WordSpan> out;
    for (auto it = tokens().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        int start = int(m.capturedStart());
        int end = int(m.capturedEnd());
        // Quotes around a word are not part of it.
        while (start < end && isApostrophe(text[start]))
            ++start;
        while (end > start && isApostrophe(text[end - 1]))
            --end;
        if (start == end || inSkipped(start, end))
            continue;
        bool digit = false;
        bool letter = false;
        for (int i = start; i < end; ++i) {
            digit = digit || text[i].isDigit() || text[i].isNumber();
            letter = letter || text[i].isLetter();
        }
        if (digit || !letter)
            continue;
        out.push_back({start, end - start});
    }
    return out;
}

Context contextOf(const QString &text, const WordSpan &word)
{
    constexpr int kReach = 200;
    auto ends = [](QChar c) {
        return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    };
    int from = word.start;
    while (from > 0 && word.start - from < kReach && !ends(text[from - 1]))
        --from;
    int to = word.start + word.length;
    while (to < text.size() && to - (word.start + word.length) < kReach && !ends(text[to]))
        ++to;
    if (to < text.size() && ends(text[to]) && text[to] != QLatin1Char('\n') && text[to] != QLatin1Char('\r'))
        ++to;
    // Leading blanks of the sentence are not shown.
    while (from < word.start && text[from].isSpace())
        ++from;
    return {text.mid(from, to - from), word.start - from};
}

} // namespace platform::spell
