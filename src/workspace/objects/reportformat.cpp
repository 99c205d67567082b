#include "workspace/objects/reportformat.h"

namespace workspace::objects {

namespace {

// The letter of "Use Report Format X", or 0.
char formatLetter(const QString &reportFormat)
{
    static const QString prefix = QStringLiteral("Use Report Format ");
    const QString f = reportFormat.trimmed();
    if (!f.startsWith(prefix) || f.size() != prefix.size() + 1)
        return 0;
    return f.back().toLatin1();
}

} // namespace

std::optional<ReportFormatRule> reportFormatRule(const QString &reportFormat)
{
    auto only = [](std::initializer_list<int> boxes) {
        ReportFormatRule r;
        for (int box : boxes)
            r.enabled[size_t(box - 1)] = true;
        r.noteShown = true;
        return r;
    };
    switch (formatLetter(reportFormat)) {
    case 'A':
    case 'B':
    case 'C':
    case 'D': {
        ReportFormatRule r;
        r.enabled.fill(true);
        return r;
    }
    case 'I': {
        ReportFormatRule r;
        r.enabled.fill(true);
        r.noteShown = true;
        return r;
    }
    case 'E': return only({9});
    case 'F': return only({2, 5, 7, 13});
    case 'G': return only({7, 9, 11, 12, 13});
    case 'H': return only({1, 9, 11, 12, 13});
    default: return std::nullopt;
    }
}

bool reportNoteShown(const QString &reportFormat)
{
    switch (formatLetter(reportFormat)) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'K': return false;
    default: return true;
    }
}

} // namespace workspace::objects
