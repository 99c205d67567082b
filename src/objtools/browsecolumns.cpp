#include "objtools/browsecolumns.h"

namespace objtools {

using platform::dbf::Decimal;

namespace {

QString label(const store::Session &session, const char *field, const char *standard)
{
    const QString own = session.area("labels").text(field).trimmed();
    return own.isEmpty() ? QString::fromLatin1(standard) : own;
}

} // namespace

std::vector<BrowseColumn> browseColumns(const store::Session &session, BrowseGrid grid)
{
    const bool objects = grid == BrowseGrid::Objects;
    // "Browse Objects" takes every header from the captions; the category
    // grid only those of the category and subcategory.
    auto header = [&](const char *field, const char *standard) {
        return objects ? label(session, field, standard) : QString::fromLatin1(standard);
    };
    const bool ownNumbers = session.area("preferences").value("use_number").toBool();
    const bool editable = !objects && !(session.multi && session.noadd);
    std::vector<BrowseColumn> c;
    c.push_back({QStringLiteral("Id"), ownNumbers ? "id_own" : "id"});
    c.push_back({label(session, "cat", "Category"), "category", 0, false, editable});
    c.push_back({label(session, "scat", "Subcategory"), "subcat", 0, false, editable});
    c.push_back({header("desc", "Description"), "descriptio", objects ? 40 : 25});
    c.push_back({QStringLiteral("Value"), "value", 0, true, editable});
    c.push_back({header("type", "Type"), "type", 25});
    const std::pair<const char *, const char *> plain[] = {
        {"origin", "Origin"},     {"material", "Material"},   {"measure", "Measurements"},  {"inscript", "Inscription"},
        {"features", "Features"}, {"title", "Title"},         {"subject", "Subject"},       {"date", "Date"},
        {"maker", "Maker"},       {"condition", "Condition"}, {"provenance", "Provenance"},
    };
    for (const auto &[field, standard] : plain) {
        // `measure` is captioned by `labels.measure`, and so on: the label
        // fields carry the object fields' names here.
        c.push_back({header(field, standard), field, 0, false, editable});
    }
    for (int i = 1; i <= 8; ++i) {
        const std::string flex = "flex" + std::to_string(i);
        const QString standard = objects ? QStringLiteral("Flex %1").arg(i) : QStringLiteral("Flex%1").arg(i);
        c.push_back({header(flex.c_str(), standard.toLatin1().constData()), flex, 0, false, editable});
    }
    return c;
}

QString byCategoryTitle(const store::Session &session)
{
    const QString own = session.area("labels").text("cat").trimmed();
    return own.isEmpty() ? QStringLiteral("Browse Objects by Category") : "Browse Objects by " + own;
}

QString byCategoryListCaption(const store::Session &session)
{
    return label(session, "cat", "Category") + " Click to View";
}

QString moneyText(const Decimal &amount)
{
    QString digits = QString::fromStdString(amount.rescaled(2).toString(2));
    const bool negative = digits.startsWith('-');
    if (negative)
        digits.remove(0, 1);
    const int point = int(digits.indexOf('.'));
    QString whole = digits.left(point);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, ',');
    return QString(negative ? "-$" : "$") + whole + digits.mid(point);
}

} // namespace objtools
