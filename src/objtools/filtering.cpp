#include "objtools/filtering.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/errors.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// The descriptive fields with their shadow columns, in the order both lists use.
struct Shadowed {
    const char *field;
    const char *shadow;
};
const Shadowed kShadowed[] = {
    {"type", "itype"},           {"material", "imat"},     {"date", "idate"},         {"origin", "iorigin"},
    {"maker", "imaker"},         {"inscript", "iinsc"},    {"title", "ititle"},       {"subject", "isubject"},
    {"descriptio", "idesc"},     {"features", "ifeature"}, {"provenance", "iprov"},   {"condition", "icond"},
    {"measure", "imeas"},        {"flex1", "iflex1"},      {"flex2", "iflex2"},       {"flex3", "iflex3"},
    {"flex4", "iflex4"},         {"flex5", "iflex5"},      {"flex6", "iflex6"},       {"flex7", "iflex7"},
    {"flex8", "iflex8"},
};
constexpr int kShadowWidth = 200;
constexpr int kOrderCaption = 30;

QString labelOf(store::Session &session, const char *field)
{
    Cursor *labels = session.find(QStringLiteral("labels"));
    if (!field || !labels || !labels->atRow())
        return QString();
    return labels->text(field).trimmed();
}

QString orDefault(const QString &caption, const char *fallback)
{
    return caption.isEmpty() ? QString::fromLatin1(fallback) : caption;
}

int allFlag(const store::Session &session, const char *name)
{
    const QVariant v = session.var(QString::fromLatin1(name));
    return v.isValid() ? v.toInt() : 1;
}

} // namespace

const std::vector<FilterField> &filterFields()
{
    static const std::vector<FilterField> rows = [] {
        std::vector<FilterField> r = {
            {"category", "cat", "All Categories", "Select Category", "_allcat", "_rcatfilter", true},
            {"subcat", "scat", "All Subcategories", "Select Subcategory", "_allscat", "_rscatfilter", true},
            {"idxentry", nullptr, "Index", nullptr, "_allindex", "_index", false},
            {"type", "type", "All Types", "Select Type", "_alltype", "_type", false},
            {"material", "material", "All Materials", "Enter Material", "_allmaterial", "_material", false},
            {"date", "date", "All  Dates", "Enter Date", "_alldate", "_date", false},
            {"origin", "origin", "All Origins", "Enter Origin", "_allorigin", "_origin", false},
            {"maker", "maker", "All Makers", "Enter Maker", "_allmaker", "_maker", false},
            {"inscript", "inscript", "All Inscriptions", "Enter Inscription", "_allinscription", "_inscription",
             false},
            {"title", "title", "All Titles", "Enter Title", "_alltitle", "_title", false},
            {"subject", "subject", "All Subjects", "Enter Subject", "_allsubject", "_subject", false},
            {"descriptio", "desc", "All Deescriptions", "Enter Description", "_alldescription", "_description",
             false},
            {"features", "features", "All Features", "Enter Features", "_allfeatures", "_features", false},
            {"provenance", "provenance", "All Provenance", "Enter Provenance", "_allprovenance", "_provenance",
             false},
            {"condition", "condition", "All Conditions", "Enter Condition", "_allcondition", "_condition", false},
            {"measure", "measure", "All Measurements", "Enter Measurements", "_allmeasurements", "_measurements",
             false},
        };
        static const char *flexAll[] = {"All Flex 1", "All Flex 2", "All Flex 3", "All Flex 4",
                                        "All Flex 5", "All Flex 6", "All Flex 7", "All Flex 8"};
        static const char *flexEntry[] = {"Enter Flex 1", "Enter Flex 2", "Enter Flex 3", "Enter Flex 4",
                                          "Enter Flex 5", "Enter Flex 6", "Enter Flex 7", "Enter Flex 8"};
        static const char *flexFlag[] = {"_allflex1", "_allflex2", "_allflex3", "_allflex4",
                                         "_allflex5", "_allflex6", "_allflex7", "_allflex8"};
        static const char *flexValue[] = {"_flex1", "_flex2", "_flex3", "_flex4",
                                          "_flex5", "_flex6", "_flex7", "_flex8"};
        static const char *flexField[] = {"flex1", "flex2", "flex3", "flex4", "flex5", "flex6", "flex7", "flex8"};
        for (int i = 0; i < 8; ++i)
            r.push_back({flexField[i], flexField[i], flexAll[i], flexEntry[i], flexFlag[i], flexValue[i], false});
        return r;
    }();
    return rows;
}

FilterCaptions filterCaptions(store::Session &session, const FilterField &row)
{
    const QString caption = labelOf(session, row.labels);
    FilterCaptions c;
    if (caption.isEmpty()) {
        c.all = QString::fromLatin1(row.all);
        c.entry = row.entry ? QString::fromLatin1(row.entry) : QString();
        return c;
    }
    c.all = QStringLiteral("All ") + caption;
    c.entry = (row.equals ? QStringLiteral("Select ") : QStringLiteral("Enter ")) + caption;
    return c;
}

std::vector<OrderChoice> orderList(store::Session &session)
{
    auto cut = [](const QString &s) { return s.left(kOrderCaption); };
    const QString category = orDefault(labelOf(session, "cat"), "Category");
    const QString subcategory = orDefault(labelOf(session, "scat"), "SubCategory");
    std::vector<OrderChoice> list = {
        {QStringLiteral("ID"), "id"},
        {cut(category), "category"},
        {cut(subcategory), "subcat"},
        {cut(category + QStringLiteral(" and ") + subcategory), "catsub"},
        {QStringLiteral("Index"), "idxentry"},
    };
    static const std::tuple<const char *, const char *, const char *> described[] = {
        {"type", "Type", "type"},
        {"material", "Material", "material"},
        {"date", "Date", "date"},
        {"origin", "Origin", "origin"},
        {"maker", "Maker", "maker"},
        {"inscript", "Inscription", "inscript"},
        {"title", "Title", "title"},
        {"subject", "Subject", "subject"},
        {"desc", "Description", "descriptio"},
        {"features", "Features", "feature"},
        {"provenance", "Provenance", "provenance"},
        {"condition", "Condition", "condition"},
        {"measure", "Measurements", "measure"},
    };
    for (const auto &[labels, fallback, tag] : described)
        list.push_back({cut(orDefault(labelOf(session, labels), fallback)), tag});
    for (int i = 1; i <= 8; ++i) {
        const std::string flex = "flex" + std::to_string(i);
        list.push_back({cut(orDefault(labelOf(session, flex.c_str()), QStringLiteral("Flex %1").arg(i).toLatin1())),
                        flex});
    }
    return list;
}

Cursor::Predicate filterCondition(const Table &object, std::vector<FieldTest> tests)
{
    struct Bound {
        int field;
        QString value;
        bool equals;
    };
    std::vector<Bound> bound;
    for (FieldTest &t : tests)
        bound.push_back({object.fieldIndex(t.field), t.value.trimmed(), t.equals});
    if (bound.empty())
        return {};
    return [bound = std::move(bound)](Cursor &c) {
        Table &t = c.table();
        const uint32_t r = c.recno();
        for (const Bound &b : bound) {
            const QString have = t.value(r, b.field).toString().trimmed();
            if (b.value.isEmpty()) {
                if (!have.isEmpty())
                    return false;
            } else if (b.equals) {
                if (have.compare(b.value, Qt::CaseInsensitive) != 0)
                    return false;
            } else if (!have.startsWith(b.value, Qt::CaseInsensitive)) {
                return false;
            }
        }
        return true;
    };
}

void openFilter(store::Session &session)
{
    session.area("object").goTop();
    for (const FilterField &row : filterFields()) {
        session.setVar(QString::fromLatin1(row.allFlag), 1);
        session.setVar(QString::fromLatin1(row.value), QString());
    }
    session.setVar(QStringLiteral("_orderby"), QStringLiteral("id"));
    session.setVar(QStringLiteral("_ordername"), QString());
    session.setVar(QStringLiteral("_isfilterset"), 0);
}

std::vector<FieldTest> filterTests(store::Session &session)
{
    std::vector<FieldTest> tests;
    for (const FilterField &row : filterFields()) {
        if (allFlag(session, row.allFlag) == 1)
            continue;
        const QString value = session.var(QString::fromLatin1(row.value)).toString().left(kFilterValueLength);
        tests.push_back({row.field, value.trimmed(), row.equals});
    }
    return tests;
}

void indextemp(store::Session &session)
{
    Cursor &object = session.area("object");
    Table &t = object.table();
    std::vector<std::pair<int, int>> columns; // field, shadow
    for (const Shadowed &s : kShadowed)
        columns.emplace_back(t.fieldIndex(s.field), t.fieldIndex(s.shadow));
    for (uint32_t r : visibleRows(object, std::string())) {
        std::vector<std::pair<int, Value>> changed;
        for (const auto &[field, shadow] : columns) {
            const QString wanted = t.value(r, field).toString().left(kShadowWidth);
            // Trailing blanks are a character column's padding.
            QString trimmedWanted = wanted;
            while (trimmedWanted.endsWith(' '))
                trimmedWanted.chop(1);
            if (t.value(r, shadow).toString() != trimmedWanted)
                changed.emplace_back(shadow, trimmedWanted);
        }
        if (changed.empty())
            continue;
        try {
            t.setValues(r, changed);
        } catch (const platform::dbf::LockError &) {
            // Another workstation is editing the object; its copies only sort.
        }
    }
}

void setObjectFilter(store::Session &session)
{
    Cursor &object = session.area("object");
    const std::vector<FieldTest> tests = filterTests(session);
    indextemp(session);
    Cursor::Predicate condition = filterCondition(object.table(), tests);
    if (condition)
        object.setFilter(std::move(condition));
    else
        object.clearFilter();
    std::string order = session.var(QStringLiteral("_orderby")).toString().trimmed().toStdString();
    if (order.empty() || !object.table().tag(order))
        order = "id";
    object.setOrder(order);
    object.goTop();
    session.setVar(QStringLiteral("_isfilterset"), 1);
    common::status(QStringLiteral("Filter set....Click Release Filter to release"), 1500);
}

void closeFilter(store::Session &session)
{
    session.setVar(QStringLiteral("_isfilterset"), 0);
}

void setFiltersetFilter(store::Session &session, const FiltersetChoice &choice)
{
    Cursor &object = session.area("object");
    std::vector<FieldTest> tests;
    if (choice.category)
        tests.push_back({"category", choice.categoryValue.trimmed(), true});
    if (choice.subcategory)
        tests.push_back({"subcat", choice.subcategoryValue.trimmed(), true});
    if (choice.appraiser)
        tests.push_back({"appraiser", choice.appraiserValue.trimmed(), true});
    // Here an empty choice asks for an empty field, as the equal tests of set_filter do.
    Cursor::Predicate text = filterCondition(object.table(), tests);
    Cursor::Predicate condition = text;
    if (choice.dates) {
        const int field = object.table().fieldIndex("acq_date");
        const Date from = Date::fromQDate(choice.from), through = Date::fromQDate(choice.through);
        condition = [text, field, from, through](Cursor &c) {
            const Date d = c.table().value(c.recno(), field).toDate();
            if (d.empty() || (!from.empty() && d < from) || (!through.empty() && d > through))
                return false;
            return !text || text(c);
        };
    }
    session.setVar(QStringLiteral("_rcat"), choice.categoryValue);
    session.setVar(QStringLiteral("_rscat"), choice.subcategoryValue);
    session.setVar(QStringLiteral("_rapp"), choice.appraiserValue);
    session.setVar(QStringLiteral("_bacqdate"), choice.from);
    session.setVar(QStringLiteral("_eacqdate"), choice.through);
    if (condition)
        object.setFilter(std::move(condition));
    else
        object.clearFilter();
    object.setOrder(session.area("preferences").value("use_number").toBool() ? "id_own" : "id");
    object.goTop();
    common::status(QStringLiteral("Filter set....Click Release Filter to release"), 2000);
}

} // namespace objtools
