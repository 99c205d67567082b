#include "research/fieldlist.h"

using platform::dbf::Cursor;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;

namespace research {

namespace {

struct Labelled {
    const char *field;   // of the searched table
    const char *label;   // of `labels`
    const char *builtIn; // the caption when the label is empty
};

// In the order the entries are added.
const Labelled kLabelled[] = {
    {"type", "type", "Type"},
    {"material", "material", "Material"},
    {"condition", "condition", "Condition"},
    {"date", "date", "Date"},
    {"origin", "origin", "Origin"},
    {"maker", "maker", "Maker"},
    {"inscript", "inscript", "Inscription"},
    {"title", "title", "Title"},
    {"subject", "subject", "Subject"},
    {"descriptio", "desc", "Description"},
    {"features", "features", "Features"},
    {"provenance", "provenance", "Provenance"},
    {"measure", "measure", "Measurements"},
    {"category", "cat", "Category"},
    {"subcat", "scat", "SubCategory"},
    {"flex1", "flex1", "Flex Field 1"},
    {"flex2", "flex2", "Flex Field 2"},
    {"flex3", "flex3", "Flex Field 3"},
    {"flex4", "flex4", "Flex Field 4"},
    {"flex5", "flex5", "Flex Field 5"},
    {"flex6", "flex6", "Flex Field 6"},
    {"flex7", "flex7", "Flex Field 7"},
    {"flex8", "flex8", "Flex Field 8"},
};

QString trimmedText(const RowValue &row, const char *field)
{
    return row(field).toString().trimmed();
}

QString orDefault(const QString &own, const char *builtIn)
{
    return own.isEmpty() ? QString::fromLatin1(builtIn) : own;
}

} // namespace

RowValue rowOf(Cursor &area)
{
    Cursor *a = &area;
    return [a](const std::string &field) { return a->value(field); };
}

RowValue firstRowOf(Table &table)
{
    uint32_t first = 0;
    for (uint32_t r = 1, n = table.recordCount(); r <= n && !first; ++r)
        if (!table.isDeleted(r))
            first = r;
    Table *t = &table;
    return [t, first](const std::string &field) { return first ? t->value(first, field) : Value(QString()); };
}

RowValue blankRow()
{
    return [](const std::string &) { return Value(QString()); };
}

std::shared_ptr<Table> createfieldcursor(const RowValue &labels, const RowValue &preferences)
{
    auto list = Table::createTemporary(
        {FieldDef::character("fieldname", kCaptionWidth), FieldDef::character("orgfield", 30), FieldDef::logical("show")},
        {{"fieldname", "fieldname"}});
    auto add = [&](const QString &caption, const char *field, bool show = true) {
        list->append({{"fieldname", caption.trimmed().left(kCaptionWidth)}, {"orgfield", field}, {"show", show}});
    };
    add(QStringLiteral("All Text Fields"), "all", false);
    for (const Labelled &l : kLabelled)
        add(orDefault(trimmedText(labels, l.label), l.builtIn), l.field);
    if (preferences("use_val").toBool()) {
        const QString type = trimmedText(preferences, "appr_type");
        // Only the valuation type "Other" begins so; it is named by its own text.
        add(type.toUpper().startsWith(QLatin1String("OTHER")) ? trimmedText(preferences, "appr_typeo") : type, "value");
    }
    static const char *const others[] = {"val1", "val2", "val3", "val4"};
    for (int i = 0; i < 4; ++i)
        if (preferences("use_" + std::string(others[i])).toBool())
            add(orDefault(trimmedText(preferences, others[i]), ("Other Value " + std::to_string(i + 2)).c_str()),
                others[i]);
    add(QStringLiteral("Value Date"), "acq_date");
    add(QStringLiteral("Unique ID"), "guid");
    return list;
}

std::vector<FieldEntry> entriesOf(const std::shared_ptr<Table> &fieldlabels)
{
    std::vector<FieldEntry> entries;
    Cursor c(fieldlabels);
    c.setOrder("fieldname");
    for (c.goTop(); !c.eof(); c.skip())
        entries.push_back({c.text("fieldname").trimmed(), c.text("orgfield").trimmed(), c.value("show").toBool()});
    return entries;
}

} // namespace research
