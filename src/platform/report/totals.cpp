#include "platform/report/totals.h"

#include "platform/report/workareas.h"

namespace platform::report {

QString add_separator(const QString &amount)
{
    const QString text = amount.trimmed();
    qsizetype start = text.startsWith('-') ? 1 : 0;
    qsizetype dot = text.indexOf('.');
    qsizetype end = dot < 0 ? text.size() : dot;
    if (end == start)
        return amount;
    for (qsizetype i = start; i < text.size(); ++i)
        if (i != dot && !text[i].isDigit())
            return amount;
    QString out = text.left(start);
    const qsizetype digits = end - start;
    for (qsizetype i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0)
            out += ',';
        out += text[start + i];
    }
    out += text.mid(end);
    return out;
}

void add_separator(WorkAreas &areas)
{
    for (const char *name : {"_ctotalvalue", "_ctotalvalue1", "_ctotalvalue2", "_ctotalvalue3", "_ctotalvalue4"}) {
        const QString var = QLatin1String(name);
        if (areas.hasVar(var))
            areas.setVar(var, add_separator(areas.var(var).toString()));
    }
}

} // namespace platform::report
