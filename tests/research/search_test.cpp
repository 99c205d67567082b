// The criteria search without its window: the condition a search builds
// (precedence, each kind of test, values that look like query text), the
// field list, the labels and the search log, over the sample appraisal's
// tables with exactly the objects each test adds.

#include "workspacehome.h"

#include "common/clock.h"
#include "research/criteria.h"
#include "research/fieldlist.h"
#include "research/searching.h"
#include "research/searchlog.h"
#include "store/schema.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <set>

using namespace research;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

Criterion text(const char *field, const QString &value)
{
    return {QString::fromLatin1(field), QStringLiteral("Contains"), Term::ofText(value)};
}
Criterion date(const char *op, const QDate &d)
{
    return {QStringLiteral("acq_date"), QString::fromLatin1(op), Term::ofDate(Date::fromQDate(d))};
}
Criterion amount(const char *field, const char *op, int64_t whole)
{
    return {QString::fromLatin1(field), QString::fromLatin1(op), Term::ofAmount(Decimal(whole, 0))};
}

struct SearchHome : wstest::WorkspaceHome {
    common::FixedClock clock{QDateTime(QDate(2024, 5, 2), QTime(14, 30, 15, 500))};
    common::Clock *previous = common::setClock(&clock);
    ~SearchHome() { common::setClock(previous); }

    // The ids of the objects found, in the order of the results.
    std::vector<int> found(const Search &s, const std::array<QChar, 3> &letters = {'C', 'C', 'C'})
    {
        CriteriaSearch engine(session, Searched::Objects);
        engine.run(s, letters);
        std::vector<int> ids;
        platform::dbf::Cursor &r = session.area(kResults);
        for (r.goTop(); !r.eof(); r.skip())
            ids.push_back(int(r.value("id").toInt()));
        lastSql = engine.sql();
        return ids;
    }
    Table &log() { return session.area(kSearchLog).table(); }
    QString lastSql;
};

Search of(std::vector<Criterion> criteria, std::vector<Join> joins = {})
{
    return {std::move(criteria), std::move(joins)};
}

TEST(SearchPrecedence, AndBindsTighterThanOrInEitherPlace)
{
    SearchHome h;
    // A: maker ALPHA, B: material BETA, C: origin GAMMA, D: title DELTA.
    struct Object {
        int id;
        const char *maker, *material, *origin, *title;
    };
    const Object objects[] = {
        {1, "Alpha", "", "", ""},           // A alone
        {2, "", "Beta", "Gamma", ""},       // B and C
        {3, "", "Beta", "", ""},            // B alone
        {4, "Alpha", "Beta", "", ""},       // A and B
        {5, "", "", "Gamma", "Delta"},      // C and D
        {6, "Alpha", "", "Gamma", "Delta"}, // A, C and D
        {7, "", "Beta", "Gamma", "Delta"},  // B, C and D
        {8, "", "", "", "Delta"},           // D alone
    };
    for (const Object &o : objects)
        h.addObject(o.id, {{"maker", o.maker}, {"material", o.material}, {"origin", o.origin}, {"title", o.title}});
    const Criterion A = text("maker", "alpha"), B = text("material", "beta"), C = text("origin", "gamma"),
                    D = text("title", "delta");
    // Left to right, ((A or B) and C) would drop 1 and 4 and take nothing else.
    EXPECT_EQ(h.found(of({A, B, C}, {Join::Or, Join::And})), (std::vector<int>{1, 2, 4, 6, 7}));
    // Left to right, (((A and B) or C) and D) would drop 4 and take 5, 6, 7 only.
    EXPECT_EQ(h.found(of({A, B, C, D}, {Join::And, Join::Or, Join::And})), (std::vector<int>{4, 5, 6, 7}));
}

TEST(SearchLabels, EachCombinationOfKindsHasItsCase)
{
    auto kinds = [](const char *letters) {
        std::vector<TermKind> k;
        for (const char *c = letters; *c; ++c)
            k.push_back(*c == 'C' ? TermKind::Text : *c == 'D' ? TermKind::Date : TermKind::Number);
        return k;
    };
    const std::pair<const char *, const char *> cases[] = {
        {"C", "Subquery 1"},   {"D", "Subquery 2"},   {"N", "Subquery 3"},   {"CD", "Subcase 3"},
        {"DN", "Subcase 5"},   {"CC", "Subcase 1"},   {"ND", "Subcase 9"},   {"CCC", "Subcase 1"},
        {"NDD", "Subcase 20"}, {"DCN", "Subcase 27"}, {"NNNN", "Subcase 1"}, {"NNND", "Subcase 2"},
        {"DNNN", "Subcase 28"}, {"CNNN", "Subcase 55"}, {"DCCN", "Subcase 52"}, {"CDDC", "Subcase 69"},
        {"CCCC", "Subcase 81"},
    };
    for (const auto &[letters, label] : cases)
        EXPECT_EQ(caseLabel(kinds(letters)), label) << letters;

    // Every one of the 27 combinations of three has a case of its own.
    std::set<QString> three;
    const char k[] = {'C', 'D', 'N'};
    for (char a : k)
        for (char b : k)
            for (char c : k) {
                const char letters[] = {a, b, c, 0};
                three.insert(caseLabel(kinds(letters)));
            }
    EXPECT_EQ(three.size(), 27u);
    EXPECT_EQ(three.count(QString()), 0u);

    EXPECT_EQ(caseLabel(of({text("all", "oak")})), "All Text");
    EXPECT_EQ(queryLabel(of({text("all", "oak")})), "Query 1");
    for (size_t n = 2; n <= 4; ++n)
        EXPECT_EQ(queryLabel(of(std::vector<Criterion>(n, text("maker", "x")), std::vector<Join>(n - 1, Join::And))),
                  "Query 2");
}

TEST(SearchClauses, EachKindOfValueFindsWhatItSays)
{
    SearchHome h;
    const QDate may1(2024, 5, 1), june1(2024, 6, 1);
    h.addObject(1, {{"flex5", "Oak table"}, {"value", Decimal::currency(1005000)}, {"acq_date", Date::fromQDate(may1)}});
    h.addObject(2, {{"descriptio", "A velvet cloak"}, {"value", Decimal::currency(0)}});
    h.addObject(3, {{"image1c", "oak grain"}, {"id_own", "OAK7"}, {"guid", "{0AAE1234-OAK0-0000-0000-000000000000}"},
                    {"value", Decimal::currency(1000000)}, {"acq_date", Date::fromQDate(june1)}});
    h.addObject(4, {{"measure", "12\" high"}, {"value", Decimal::currency(2500000)},
                    {"acq_date", Date::fromQDate(QDate(2024, 5, 20))}});
    h.addObject(5, {{"type", "Two words on a tag"}, {"material", "') OR 1=1 --"}, {"value", Decimal::currency(5000000)},
                    {"acq_date", Date::fromQDate(QDate(2024, 5, 10))}});
    h.addObject(6, {{"type", "two  words"}});
    h.addObject(7, {{"flex1", "oak, deleted"}, {"value", Decimal::currency(0)}});
    h.session.area("object").deleteRow();

    struct Case {
        const char *what;
        Search search;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"oak anywhere in the text fields, inside a word too; not in a caption, id_own or guid",
         of({text("all", "oak")}), {1, 2}},
        {"blanks find nothing", of({text("all", "   ")}), {}},
        {"outer blanks go, the inner one stays", of({text("type", "  two words  ")}), {5}},
        {"an inch mark is searched as typed", of({text("measure", "12\"")}), {4}},
        {"query text is searched as typed", of({text("material", "') OR 1=1 --")}), {5}},
        {"= 0 finds the zero amounts, not the deleted one", of({amount("value", "=", 0)}), {2, 6}},
        {"stored cents count: 100.50 is above 100", of({amount("value", ">", 100)}), {1, 4, 5}},
        {"and not equal to it", of({amount("value", "=", 100)}), {3}},
        {"< a date takes the empty dates", of({date("<", june1)}), {1, 2, 4, 5, 6}},
        {"= an emptied term takes only empty dates", of({date("=", QDate())}), {2, 6}},
        {"an amount above 150 and a date strictly between two",
         of({amount("value", ">", 150), date(">", may1), date("<", june1)}, {Join::And, Join::And}), {4, 5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(h.found(c.search), c.ids) << c.what;

    h.found(of({text("type", "  two words  ")}));
    EXPECT_TRUE(h.lastSql.contains("\"TWO WORDS\"")) << h.lastSql.toStdString();
    h.found(of({text("all", "oak")}));
    EXPECT_EQ(h.lastSql.count(" OR "), 22) << "23 text tests joined by OR";
    h.found(of({amount("value", ">", 999999999)}));
    EXPECT_TRUE(h.lastSql.contains("value > 999999999.00")) << h.lastSql.toStdString();
}

TEST(SearchClauses, AFieldOutsideTheListOrAnOperatorOutsideTheSetIsRefused)
{
    SearchHome h;
    CriteriaSearch engine(h.session, Searched::Objects);
    const Search refused[] = {
        of({text("id_own", "A1")}),
        of({{QStringLiteral("value"), QStringLiteral(">="), Term::ofAmount(Decimal(1, 0))}}),
        of({text("all", "oak"), text("maker", "x")}, {Join::And}),
        of({text("maker", "x"), text("title", "y")}),
    };
    for (const Search &s : refused)
        EXPECT_THROW(engine.run(s, {'C', 'C', 'C'}), common::Error);
}

TEST(SearchResults, RunByAppraisalWithTiesInTheObjectsOrderAndEveryColumn)
{
    SearchHome h;
    h.addObject(2, {{"app_id", "a"}, {"maker", "Tiffany"}});
    h.addObject(3, {{"app_id", "b"}, {"maker", "Tiffany"}});
    h.addObject(1, {{"app_id", "a"}, {"maker", "Tiffany"}});
    EXPECT_EQ(h.found(of({text("maker", "tiffany")})), (std::vector<int>{1, 2, 3}));
    CriteriaSearch engine(h.session, Searched::Objects);
    engine.run(of({text("maker", "tiffany")}), {'C', 'C', 'C'});
    EXPECT_EQ(h.session.area(kResults).table().structure().count(),
              h.session.area("object").table().structure().count());
}

TEST(SearchHandBack, TheCurrentResultsSerialOrZero)
{
    SearchHome h;
    for (int n = 1; n <= 4; ++n)
        h.addObject(n, {{"maker", "Tiffany"}, {"serialno", 100 + n}});
    {
        CriteriaSearch engine(h.session, Searched::Objects);
        engine.handBack();
        EXPECT_EQ(h.session.var("_sn").toLongLong(), 0) << "no search";
        engine.run(of({text("maker", "tiffany")}), {'C', 'C', 'C'});
        h.session.area(kResults).go(3);
        engine.handBack();
        EXPECT_EQ(h.session.var("_sn").toLongLong(), 103);
        engine.startOver();
        engine.handBack();
        EXPECT_EQ(h.session.var("_sn").toLongLong(), 0) << "after Start Over";
    }
    EXPECT_FALSE(h.session.isOpen(kResults)) << "closing the search closes its results";
    EXPECT_TRUE(h.session.isOpen(kSearchLog)) << "the log stays open";
}

// The captions of the field list, from `labels` and `preferences`.
struct FieldListCase {
    const char *what;
    std::vector<std::pair<std::string, platform::dbf::Value>> labels, preferences;
    std::vector<std::pair<QString, QString>> expected; // caption, field, in list order (a prefix)
    std::vector<QString> absent;                       // fields with no entry
};

TEST(SearchFieldList, CaptionsDefaultsValuationsAndOrder)
{
    const QString longName = QString(35, 'Z');
    const FieldListCase cases[] = {
        {"blank captions give the built-in ones, by byte order",
         {},
         {{"use_val", false}},
         {{"All Text Fields", "all"}, {"Category", "category"}, {"Condition", "condition"}, {"Date", "date"},
          {"Description", "descriptio"}, {"Features", "features"}, {"Flex Field 1", "flex1"}},
         {"value", "val1", "val2", "val3", "val4"}},
        {"a caption sorting before All Text Fields comes first; a small letter after the capitals",
         {{"maker", "Age"}, {"type", "zebra"}},
         {},
         {{"Age", "maker"}, {"All Text Fields", "all"}},
         {}},
        {"an unnamed first valuation is an empty caption, first; unnamed others their defaults; cut to 30",
         {},
         {{"use_val", true}, {"appr_type", ""}, {"use_val1", true}, {"val1", longName}, {"use_val2", true},
          {"val2", ""}, {"use_val3", false}, {"use_val4", false}},
         {{"", "value"}, {"All Text Fields", "all"}},
         {"val3", "val4"}},
        {"the type Other is named by its own text",
         {},
         {{"use_val", true}, {"appr_type", "  other "}, {"appr_typeo", "Insurance Plus"}},
         {},
         {}},
    };
    for (const FieldListCase &c : cases) {
        auto row = [](const std::vector<std::pair<std::string, platform::dbf::Value>> &values) -> RowValue {
            return [values](const std::string &f) {
                for (const auto &[name, v] : values)
                    if (name == f)
                        return v;
                return platform::dbf::Value(QString());
            };
        };
        const std::vector<FieldEntry> list = entriesOf(createfieldcursor(row(c.labels), row(c.preferences)));
        ASSERT_GE(list.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(list[i].caption, c.expected[i].first) << c.what << " entry " << i;
            EXPECT_EQ(list[i].field, c.expected[i].second) << c.what << " entry " << i;
        }
        for (const QString &f : c.absent)
            EXPECT_TRUE(std::none_of(list.begin(), list.end(), [&](const FieldEntry &e) { return e.field == f; }))
                << c.what << ": " << f.toStdString();
        auto captionOf = [&](const char *field) {
            for (const FieldEntry &e : list)
                if (e.field == field)
                    return e.caption;
            return QStringLiteral("(none)");
        };
        EXPECT_EQ(captionOf("acq_date"), "Value Date") << c.what;
        EXPECT_EQ(captionOf("guid"), "Unique ID") << c.what;
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const FieldEntry &e) { return !e.show; }), 1) << c.what;
        if (QString(c.what).contains("Other")) {
            EXPECT_EQ(captionOf("value"), "Insurance Plus");
        }
        if (QString(c.what).contains("cut to 30")) {
            EXPECT_EQ(captionOf("val1"), longName.left(30));
            EXPECT_EQ(captionOf("val2"), "Other Value 3");
        }
        if (QString(c.what).contains("small letter")) {
            EXPECT_EQ(list.back().caption, "zebra");
        }
    }
}

TEST(SearchLog, RowsBeforeAndAfterTheQueryFromPkOne)
{
    SearchHome h;
    h.session.close(kSearchLog);
    for (const char *ext : {".dbf", ".fpt", ".cdx"})
        QFile::remove(h.data(QStringLiteral("sharedfiles/sql_log") + ext));
    h.session.setVar("_appraisername", QString(35, 'x'));
    h.addObject(1, {{"acq_date", Date::fromQDate(QDate(2024, 1, 1))}, {"value", Decimal::currency(10)}});

    const QDate day(2024, 4, 1);
    h.found(of({date("=", day), amount("value", ">", 5)}, {Join::Or}), {'D', 'N', 'C'});
    h.clock.advance(2000);
    h.found(of({text("all", "   ")}));
    Table &log = h.log();
    ASSERT_EQ(log.recordCount(), 2u);
    EXPECT_EQ(log.value(1, "pk").toInt(), 1) << "the first row of a new log";
    EXPECT_EQ(log.value(2, "pk").toInt(), 2);
    EXPECT_EQ(log.value(1, "query").toString().trimmed(), "Query 2");
    EXPECT_EQ(log.value(1, "subquery").toString().trimmed(), "Subcase 5");
    EXPECT_EQ(log.value(1, "var1").toString(), "D");
    EXPECT_EQ(log.value(1, "var2").toString().left(1), "N");
    EXPECT_EQ(log.value(1, "var3").toString(), "C") << "row 3's letter though it takes no part";
    EXPECT_EQ(log.value(1, "appraiser").toString(), QString(30, 'x')) << "cut to 30";
    EXPECT_EQ(log.value(1, "date").toDateTime().toQDateTime(), QDateTime(QDate(2024, 5, 2), QTime(14, 30, 15)))
        << "to the second";
    EXPECT_TRUE(log.value(1, "sql").toString().startsWith("SELECT * FROM object WHERE acq_date = {"));
    EXPECT_EQ(log.value(2, "query").toString().trimmed(), "Query 1");
    EXPECT_EQ(log.value(2, "subquery").toString().trimmed(), "All Text") << "a search that found nothing is logged";
}

TEST(SearchLog, ALogThatCannotBeOpenedCostsOnlyTheRecord)
{
    SearchHome h;
    h.session.close(kSearchLog);
    const QString path = h.data("sharedfiles/sql_log.dbf");
    QFile::remove(path);
    QFile damaged(path);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a table");
    damaged.close();
    h.addObject(1, {{"maker", "Tiffany"}});
    EXPECT_EQ(h.found(of({text("maker", "tiffany")})), std::vector<int>{1});
    EXPECT_FALSE(h.session.isOpen(kSearchLog));
}

TEST(SearchLog, TwoProgramsSearchingAtOnceGetTheirOwnNumbers)
{
    SearchHome h;
    h.session.close(kSearchLog);
    constexpr int kEach = 1000;
    QProcess first, second;
    for (QProcess *p : {&first, &second}) {
        p->setProgram(QStringLiteral(TV_RESEARCH_PEER));
        p->setArguments({h.session.datafolder(), QStringLiteral("log"), QString::number(kEach)});
    }
    first.start();
    second.start();
    for (QProcess *p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    auto log = Table::open(h.data("sharedfiles/sql_log.dbf"), OpenMode::ReadOnly);
    std::set<int64_t> keys;
    for (uint32_t r = 1; r <= log->recordCount(); ++r)
        keys.insert(log->value(r, "pk").toInt());
    EXPECT_EQ(log->recordCount(), uint32_t(2 * kEach));
    EXPECT_EQ(keys.size(), size_t(2 * kEach));
}

} // namespace
