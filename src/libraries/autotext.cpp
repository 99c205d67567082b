#include "libraries/autotext.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/cursor.h"

#include <algorithm>

namespace libraries {

using platform::dbf::Table;

AutotextSource fieldAutotext(const QString &code)
{
    AutotextSource s;
    s.table = QStringLiteral("stdtext");
    s.codeField = "ctxtcode";
    s.code = code;
    return s;
}

const std::vector<AutotextCode> &autotextCodes()
{
    static const std::vector<AutotextCode> codes = {
        {"TYP", "type", "TYP = Type Field"},           {"MAT", "material", "MAT = Material Field"},
        {"DAT", "date", "DAT = Date Field"},           {"ORG", "origin", "ORG = Origin Field"},
        {"MAK", "maker", "MAK = Maker Field"},         {"INS", "inscript", "INS = Inscription Field"},
        {"TIT", "title", "TIT = Title Field"},         {"SUB", "subject", "SUB = Subject Field"},
        {"DES", "descriptio", "DES = Description Field"}, {"FEA", "features", "FEA = Features Field"},
        {"PRO", "provenance", "PRO = Provenance Field"}, {"CON", "condition", "CON = Condition Field"},
        {"MEA", "measure", "MEA = Measurements Field"},
    };
    return codes;
}

QString autotextCodeOf(const std::string &field)
{
    for (const AutotextCode &c : autotextCodes())
        if (field == c.field)
            return QString::fromLatin1(c.code);
    return QString();
}

QStringList autotextEntries(store::Session &session, const AutotextSource &source)
{
    QStringList out;
    if (!source.has() || !session.isOpen(source.table))
        return out;
    Table &table = session.area(source.table).table();
    const int text = table.fieldIndex(source.textField);
    const int code = source.codeField.empty() ? -1 : table.fieldIndex(source.codeField);
    for (uint32_t r : objtools::liveRows(table))
        if (code < 0 || table.value(r, code).toString().trimmed() == source.code.trimmed())
            out << table.value(r, text).toString().trimmed();
    std::stable_sort(out.begin(), out.end());
    return out;
}

QString autotextSelection(const QString &selected)
{
    QString s = selected;
    // A selection of a plain text edit ends its lines with the paragraph separator.
    s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t')).remove(QChar(0x2029));
    return s;
}

AutotextAdded addAutotext(store::Session &session, const AutotextSource &source, const QString &selection)
{
    if (selection.size() > kAutotextWidth) {
        common::info(QStringLiteral("Oops,Too many characters"),
                     QStringLiteral("Oops,Autotext is limited to 120 characters per entry..Try Again"));
        return AutotextAdded::TooLong;
    }
    QString text = selection;
    if (!source.codeField.empty()) {
        text.replace(QChar(0x201C), QLatin1Char('\''));
        text.remove(QChar(0x201D));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    }
    try {
        Table &table = session.area(source.table).table();
        std::vector<std::pair<std::string, platform::dbf::Value>> row = {{source.textField, text}};
        if (!source.codeField.empty())
            row.emplace_back(source.codeField, source.code);
        table.append(row);
    } catch (const std::exception &) {
        common::info(QStringLiteral("Unable to insert selected text"), QStringLiteral("Error-Text not added"));
        return AutotextAdded::Failed;
    }
    common::info(QStringLiteral("Selected text added..."), QStringLiteral("Selected text added"));
    return AutotextAdded::Added;
}

Insertion insertAutotext(const QString &value, int cursor, const QString &phrase)
{
    const QString t = phrase.trimmed();
    const QString c = value.trimmed();
    const int p = std::clamp(cursor, 0, int(c.size()));
    if (p == 0)
        return {t + ' ' + c, int(t.size()) + 1};
    if (p < c.size())
        return {c.left(p) + ' ' + t + ' ' + c.mid(p), p + 1 + int(t.size()) + 1};
    const QString text = c + ' ' + t;
    return {text, int(text.size())};
}

} // namespace libraries
