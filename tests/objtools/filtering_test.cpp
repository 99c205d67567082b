// Object filters over a scratch appraisal: what each setting keeps, in which
// order, and what the values typed can never do to the condition.

#include "workspacehome.h"

#include "objtools/arearows.h"
#include "objtools/filtering.h"

#include <gtest/gtest.h>

#include <functional>

using platform::dbf::Date;
using platform::dbf::Value;
using wstest::Row;
using wstest::WorkspaceHome;

namespace {

struct Object {
    int n;
    Row values;
    bool deleted = false;
};

// A setting: the row of `set_filter` by object field, and what is typed or picked.
struct Setting {
    const char *field;
    QString value;
};

struct FilterCase {
    const char *guards;
    std::vector<Object> objects;
    std::vector<Setting> settings; // each unticks its row
    const char *order;             // the order list's tag, or null for no choice
    std::vector<int> shown;        // ids, in the order shown
};

std::vector<int> shownIds(store::Session &session)
{
    std::vector<int> ids;
    platform::dbf::Cursor &object = session.area("object");
    for (uint32_t r : objtools::visibleRows(object))
        ids.push_back(int(object.table().value(r, "id").toInt()));
    return ids;
}

void setUp(WorkspaceHome &home, const std::vector<Object> &objects)
{
    for (const Object &o : objects) {
        home.addObject(o.n, o.values);
        if (o.deleted)
            home.session.area("object").deleteRow();
    }
}

void applySettings(store::Session &session, const std::vector<Setting> &settings, const char *order)
{
    objtools::openFilter(session);
    for (const Setting &s : settings)
        for (const objtools::FilterField &f : objtools::filterFields())
            if (QLatin1String(f.field) == QLatin1String(s.field)) {
                session.setVar(QString::fromLatin1(f.allFlag), 0);
                session.setVar(QString::fromLatin1(f.value), s.value);
            }
    if (order)
        session.setVar("_orderby", QString::fromLatin1(order));
    objtools::setObjectFilter(session);
}

Object typed(int n, const char *type)
{
    return {n, {{"type", QString::fromUtf8(type)}}};
}

const FilterCase kCases[] = {
    {"every box ticked keeps every object, in number order",
     {typed(3, "c"), typed(1, "a"), typed(2, "b")},
     {},
     nullptr,
     {1, 2, 3}},
    {"without an order chosen the order is the number, whatever the appraisal sorts by",
     {{2, {{"sort_key", "A"}, {"id_own", "Z"}}}, {1, {{"sort_key", "B"}, {"id_own", "A"}}}},
     {},
     nullptr,
     {1, 2}},
    {"a type value keeps the types that begin with it, blanks before them and letter case aside",
     {typed(1, "Silver"), typed(2, "silver plate"), typed(3, "  Silverware"), typed(4, "Sterling silver"),
      typed(5, "Si"), typed(6, "")},
     {{"type", "sil"}},
     nullptr,
     {1, 2, 3}},
    {"a category keeps the objects whose category equals it, letter case and outer blanks aside",
     {{1, {{"category", "silver"}}}, {2, {{"category", " Silver "}}}, {3, {{"category", "Silverware"}}},
      {4, {{"category", "SILVER"}}}},
     {{"category", "Silver"}},
     nullptr,
     {1, 2, 4}},
    {"a category unticked with nothing picked keeps the objects without a category",
     {{1, {{"category", "Silver"}}}, {2, {{"category", ""}}}, {3, {{"category", "  "}}}},
     {{"category", ""}},
     nullptr,
     {2, 3}},
    {"a blank value keeps the objects whose field holds nothing but blanks, tabs and line breaks",
     {{1, {{"maker", "Tiffany"}}}, {2, {{"maker", " \t\r\n "}}}, {3, {{"maker", ""}}}},
     {{"maker", "   "}},
     nullptr,
     {2, 3}},
    {"quotes, brackets and operator signs are matched as the characters they are",
     {typed(1, "O'Brien \"Irish\" [1]"), typed(2, "O'Brien \"Irish\" (2)"), typed(3, "a+b*c .OR. d"),
      typed(4, "anything")},
     {{"type", "O'Brien \"Irish\" ["}},
     nullptr,
     {1}},
    {"an operator of the expression language is only text",
     {typed(1, "a+b*c .OR. d"), typed(2, "a"), typed(3, ".T.")},
     {{"type", "a+b*c .OR."}},
     nullptr,
     {1}},
    {"a value written as a condition finds nothing unless it is the text",
     {typed(1, "x"), typed(2, "\") .OR. .T. .OR. (\"")},
     {{"type", "\") .OR. .T. .OR. (\""}},
     nullptr,
     {2}},
    {"the index row begins with its value like every text row",
     {{1, {{"idxentry", "Chairs, Windsor"}}}, {2, {{"idxentry", "Windsor chairs"}}}},
     {{"idxentry", "chairs"}},
     nullptr,
     {1}},
    {"two rows are joined with AND",
     {{1, {{"type", "Chair"}, {"maker", "Hitchcock"}}}, {2, {{"type", "Chair"}, {"maker", "Stickley"}}},
      {3, {{"type", "Table"}, {"maker", "Hitchcock"}}}},
     {{"type", "chair"}, {"maker", "hitch"}},
     nullptr,
     {1}},
    {"a flex field is filtered like the others, and deleted objects never show",
     {{1, {{"flex3", "Lot 12"}}}, {2, {{"flex3", "Lot 13"}}, true}, {3, {{"flex3", "lot 14"}}}},
     {{"flex3", "lot"}},
     nullptr,
     {1, 3}},
    {"ordering by a text sorts by its first 200 characters, ties in table order",
     {typed(1, (std::string(200, 'm') + "z").c_str()), typed(2, (std::string(200, 'm') + "b").c_str()),
      typed(3, "apple")},
     {},
     "type",
     {3, 1, 2}},
    {"the combined order sorts by category, then subcategory",
     {{1, {{"category", "Silver"}, {"subcat", "Flatware"}}}, {2, {{"category", "Glass"}, {"subcat", "Z"}}},
      {3, {{"category", "Silver"}, {"subcat", "Basket"}}}},
     {},
     "catsub",
     {2, 3, 1}},
};

class FilterCases : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterCases, KeepWhatTheSettingsAskFor)
{
    const FilterCase &c = GetParam();
    WorkspaceHome home;
    setUp(home, c.objects);
    home.messages.clear();
    applySettings(home.session, c.settings, c.order);
    EXPECT_EQ(shownIds(home.session), c.shown) << c.guards;
    EXPECT_EQ(home.session.var("_isfilterset").toInt(), 1);
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].text, "Filter set....Click Release Filter to release");
    EXPECT_EQ(home.messages.shown()[0].timeoutMs, 1500);
    if (!c.shown.empty()) {
        EXPECT_EQ(int(home.session.area("object").value("id").toInt()), c.shown.front()) << "on the first one";
    }
}

void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.guards;
}

std::string caseName(const char *words)
{
    std::string out;
    bool up = true;
    for (const char *p = words; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            out += up ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            up = false;
        } else {
            up = true;
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Filter, FilterCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilterCase> &i) { return caseName(i.param.guards); });

TEST(Filter, RefillsTheShadowColumnsAndKeepsTheValuesItWasSetWith)
{
    WorkspaceHome home;
    home.addObject(1, {{"type", "Silver tray"}, {"itype", "stale copy"}, {"flex8", QString(250, 'f')}});
    home.addObject(2, {{"type", "Brass lamp"}});
    applySettings(home.session, {{"type", "silver"}}, nullptr);
    EXPECT_EQ(home.stored("object", "itype").toString(), "Silver tray") << "refilled from the field";
    EXPECT_EQ(home.stored("object", "iflex8").toString(), QString(200, 'f')) << "its first 200 characters";
    EXPECT_EQ(home.stored("object", "itype", 2).toString(), "Brass lamp") << "every object the table showed";
    // Later values of the settings do not change a filter that is set.
    home.session.setVar("_type", "brass");
    EXPECT_EQ(shownIds(home.session), std::vector<int>{1});
}

TEST(Filter, OpeningResetsTheSettingsAndCloseLeavesTheTableAsItWas)
{
    WorkspaceHome home;
    for (int n : {2, 1, 3})
        home.addObject(n);
    home.session.area("object").setOrder("id_own");
    home.session.area("object").goBottom();
    home.session.setVar("_alltype", 0);
    home.session.setVar("_type", "left over");
    objtools::openFilter(home.session);
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1) << "the first object shown";
    EXPECT_EQ(home.session.var("_alltype").toInt(), 1);
    EXPECT_EQ(home.session.var("_type").toString(), "");
    EXPECT_EQ(home.session.var("_orderby").toString(), "id");
    EXPECT_EQ(home.session.var("_isfilterset").toInt(), 0);
    home.session.setVar("_orderby", "type");
    objtools::closeFilter(home.session);
    EXPECT_EQ(home.session.area("object").order(), "id_own");
    EXPECT_FALSE(home.session.area("object").hasFilter());
    EXPECT_EQ(home.session.var("_isfilterset").toInt(), 0);
}

TEST(Filter, CaptionsComeFromTheAppraisalsLabels)
{
    const struct {
        const char *cat;
        const char *scat;
        const char *combined;
    } cases[] = {
        {"Genre", "Style", "Genre and Style"},
        {"", "", "Category and SubCategory"},
        {"Genre", "", "Genre and SubCategory"},
        {"", "Style", "Category and Style"},
        {"Fifteen chars!!", "Another fifteen", "Fifteen chars!! and Another fi"},
    };
    for (const auto &c : cases) {
        WorkspaceHome home;
        home.session.area("labels").replace({{"cat", c.cat}, {"scat", c.scat}, {"type", "Genre"}});
        const auto order = objtools::orderList(home.session);
        ASSERT_EQ(order.size(), 26u);
        EXPECT_EQ(order[3].caption, c.combined);
        EXPECT_EQ(order[3].tag, "catsub");
        EXPECT_EQ(order[5].caption, "Genre");
        EXPECT_EQ(order[18].tag, "flex1");
        const auto &rows = objtools::filterFields();
        ASSERT_EQ(rows.size(), 24u);
        const auto type = objtools::filterCaptions(home.session, rows[3]);
        EXPECT_EQ(type.all, "All Genre");
        EXPECT_EQ(type.entry, "Enter Genre") << "a typed row says Enter, the type included";
        const auto category = objtools::filterCaptions(home.session, rows[0]);
        EXPECT_EQ(category.entry, QString(c.cat).isEmpty() ? QString("Select Category") : "Select " + QString(c.cat));
        EXPECT_EQ(objtools::filterCaptions(home.session, rows[5]).all, "All  Dates") << "the system's own text";
        EXPECT_EQ(objtools::filterCaptions(home.session, rows[2]).entry, "") << "the index row has no entry label";
    }
}

TEST(Filterset, KeepsBothEndDaysAndNoObjectWithoutADate)
{
    WorkspaceHome home;
    const std::pair<int, Date> dates[] = {{1, Date(2024, 2, 29)}, {2, Date(2024, 3, 1)}, {3, Date(2024, 3, 15)},
                                          {4, Date(2024, 3, 31)}, {5, Date(2024, 4, 1)},  {6, Date()}};
    for (const auto &[n, d] : dates)
        home.addObject(n, {{"acq_date", d}, {"category", n % 2 ? "Silver" : "Glass"}});
    objtools::FiltersetChoice march;
    march.dates = true;
    march.from = QDate(2024, 3, 1);
    march.through = QDate(2024, 3, 31);
    objtools::setFiltersetFilter(home.session, march);
    EXPECT_EQ(shownIds(home.session), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(home.session.var("_isfilterset").toInt(), 0) << "left to the caller";

    objtools::FiltersetChoice open;
    open.dates = true;
    open.from = QDate(2024, 3, 2);
    objtools::setFiltersetFilter(home.session, open);
    EXPECT_EQ(shownIds(home.session), (std::vector<int>{3, 4, 5})) << "an emptied end leaves it open";

    objtools::FiltersetChoice silver;
    silver.category = true;
    silver.categoryValue = " silver ";
    silver.dates = true;
    silver.from = QDate(2024, 3, 1);
    silver.through = QDate(2024, 3, 31);
    objtools::setFiltersetFilter(home.session, silver);
    EXPECT_EQ(shownIds(home.session), (std::vector<int>{3}));
    EXPECT_EQ(home.session.var("_rcat").toString(), " silver ");
}

} // namespace
