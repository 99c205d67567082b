#include "research/criteria.h"

#include "common/errors.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringMatcher>

#include <algorithm>
#include <functional>
#include <memory>

namespace research {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Table;

namespace {

QString folded(const QString &field)
{
    return field.trimmed().toLower();
}

bool isValuation(const QString &f)
{
    return f == QLatin1String("value") || f == QLatin1String("val1") || f == QLatin1String("val2")
           || f == QLatin1String("val3") || f == QLatin1String("val4");
}

// A test of one row of the searched table.
using RowTest = std::function<bool(Table &, uint32_t)>;

template <typename T> bool compared(const T &field, Operator op, const T &term)
{
    switch (op) {
    case Operator::Equal: return field == term;
    case Operator::NotEqual: return field != term;
    case Operator::Greater: return field > term;
    case Operator::Less: return field < term;
    case Operator::Contains: break;
    }
    return false;
}

// A text found anywhere in another without regard to case. The matcher
// keeps its skip table, so a long field is not compared letter by letter.
// The field's text is read into one string kept from row to row, so a scan
// allocates nothing per field.
class Containment {
public:
    explicit Containment(const QString &text) : matcher_(text, Qt::CaseInsensitive) {}
    bool in(Table &t, uint32_t r, int field)
    {
        t.text(r, field, text_);
        return matcher_.indexIn(text_) >= 0;
    }

private:
    QStringMatcher matcher_;
    QString text_;
};

RowTest containment(int field, const QString &text)
{
    if (text.isEmpty())
        return [](Table &, uint32_t) { return false; };
    auto match = std::make_shared<Containment>(text);
    return [field, match](Table &t, uint32_t r) { return match->in(t, r, field); };
}

RowTest testOf(const Prepared &p, Table &table)
{
    const int field = table.fieldIndex(p.field);
    switch (p.term.kind) {
    case TermKind::Text: return containment(field, p.term.text);
    case TermKind::Date: {
        // The empty date is day 0, before every real day.
        const int64_t day = p.term.date.julianDay();
        const Operator op = p.op;
        return [field, day, op](Table &t, uint32_t r) { return compared(t.value(r, field).toDate().julianDay(), op, day); };
    }
    case TermKind::Number: {
        const Decimal amount = p.term.amount;
        const Operator op = p.op;
        return [field, amount, op](Table &t, uint32_t r) { return compared(t.value(r, field).toDecimal(), op, amount); };
    }
    }
    return {};
}

void requireWellFormed(const Search &search)
{
    if (search.criteria.empty() || search.criteria.size() > 4)
        throw common::Error("A search takes one to four criteria");
    if (search.joins.size() + 1 != search.criteria.size())
        throw common::Error("A search needs one join between each two criteria");
    for (const Criterion &c : search.criteria) {
        if (!isSearchable(c.field))
            throw common::Error("The field " + c.field.toStdString() + " cannot be searched");
        if (!operatorFrom(c.op))
            throw common::Error("The operator " + c.op.toStdString() + " is not one a search offers");
        if (isAllText(c.field) && search.criteria.size() > 1)
            throw common::Error("All Text Fields is searched only on its own");
    }
}

QString quoted(const QString &text)
{
    return '"' + text + '"';
}

QString clauseText(const Prepared &p, const QString &dateFormat)
{
    const QString field = QString::fromStdString(p.field);
    switch (p.term.kind) {
    case TermKind::Text: return "AT(" + quoted(p.term.text) + ", UPPER(" + field + ")) > 0";
    case TermKind::Date: {
        const QDate d = p.term.date.toQDate();
        const QString shown = d.isValid() ? QLocale().toString(d, dateFormat) : QString();
        return field + ' ' + operatorText(p.op) + " {" + shown + '}';
    }
    case TermKind::Number:
        return field + ' ' + operatorText(p.op) + ' ' + QString::fromStdString(p.term.amount.rescaled(2).toString(2));
    }
    return {};
}

int caseNumber(const std::vector<TermKind> &kinds)
{
    auto first = [](TermKind k) { return k == TermKind::Text ? 0 : k == TermKind::Date ? 1 : 2; };
    auto second = [](TermKind k) { return k == TermKind::Text ? 0 : k == TermKind::Number ? 1 : 2; };
    auto ofFour = [](TermKind k) { return k == TermKind::Number ? 0 : k == TermKind::Date ? 1 : 2; };
    switch (kinds.size()) {
    case 2: return 3 * first(kinds[0]) + second(kinds[1]) + 1;
    case 3: {
        static const QStringList order = {"CCC", "CCD", "CCN", "CDD", "CDN", "CNN", "DDD", "DDN", "DNN",
                                          "NNN", "CDC", "CND", "CNC", "NCD", "NDC", "NND", "NNC", "NCC",
                                          "NDN", "NDD", "NCN", "DCD", "DNC", "DDC", "DND", "DCC", "DCN"};
        QString letters;
        for (TermKind k : kinds)
            letters += typeLetter(k);
        return int(order.indexOf(letters)) + 1;
    }
    case 4: return 27 * ofFour(kinds[0]) + 9 * ofFour(kinds[1]) + 3 * ofFour(kinds[2]) + ofFour(kinds[3]) + 1;
    default: return 0;
    }
}

} // namespace

TermKind kindOf(const QString &field)
{
    const QString f = folded(field);
    if (f == QLatin1String("acq_date"))
        return TermKind::Date;
    if (isValuation(f))
        return TermKind::Number;
    return TermKind::Text;
}

QChar typeLetter(TermKind kind)
{
    switch (kind) {
    case TermKind::Date: return 'D';
    case TermKind::Number: return 'N';
    case TermKind::Text: break;
    }
    return 'C';
}

bool isAllText(const QString &field)
{
    return folded(field) == QLatin1String(kAllTextField);
}

const QStringList &allOperators()
{
    static const QStringList ops = {"Contains", "=", "<>", ">", "<"};
    return ops;
}

QStringList operatorsFor(TermKind kind)
{
    if (kind == TermKind::Text)
        return {QStringLiteral("Contains")};
    return allOperators().mid(1);
}

std::optional<Operator> operatorFrom(const QString &text)
{
    static const Operator ops[] = {Operator::Contains, Operator::Equal, Operator::NotEqual, Operator::Greater,
                                   Operator::Less};
    const int i = int(allOperators().indexOf(text.trimmed()));
    if (i < 0)
        return std::nullopt;
    return ops[i];
}

QString operatorText(Operator op)
{
    return allOperators().at(int(op));
}

QString joinText(Join join)
{
    return join == Join::And ? QStringLiteral("AND") : QStringLiteral("OR");
}

std::optional<Join> joinFrom(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("AND"))
        return Join::And;
    if (t == QLatin1String("OR"))
        return Join::Or;
    return std::nullopt;
}

Term Term::ofText(const QString &text)
{
    Term t;
    t.text = text;
    return t;
}

Term Term::ofDate(const Date &date)
{
    Term t;
    t.kind = TermKind::Date;
    t.date = date;
    return t;
}

Term Term::ofAmount(const Decimal &amount)
{
    Term t;
    t.kind = TermKind::Number;
    t.amount = amount;
    return t;
}

Prepared prepare(const Criterion &criterion)
{
    Prepared p;
    p.field = folded(criterion.field).toStdString();
    p.op = operatorFrom(criterion.op).value_or(Operator::Contains);
    p.term = criterion.term;
    // Text is only ever searched for, whatever operator was left on the row.
    if (p.term.kind == TermKind::Text) {
        p.op = Operator::Contains;
        p.term.text = p.term.text.trimmed().toUpper();
    }
    return p;
}

bool Search::allText() const
{
    return criteria.size() == 1 && isAllText(criteria.front().field);
}

const std::vector<std::string> &allTextFields()
{
    static const std::vector<std::string> fields = {
        "descriptio", "category", "subcat",  "type",   "material", "measure", "inscript", "features",
        "title",      "subject",  "date",    "maker",  "condition", "provenance", "origin", "flex1",
        "flex2",      "flex3",    "flex4",   "flex5",  "flex6",    "flex7",   "flex8"};
    return fields;
}

bool isSearchable(const QString &field)
{
    const QString f = folded(field);
    if (f == QLatin1String(kAllTextField) || f == QLatin1String("acq_date") || f == QLatin1String("guid")
        || isValuation(f))
        return true;
    const std::string name = f.toStdString();
    const auto &text = allTextFields();
    return std::find(text.begin(), text.end(), name) != text.end();
}

Cursor::Predicate condition(const Search &search, Table &table)
{
    requireWellFormed(search);
    if (search.allText()) {
        const QString text = prepare(search.criteria.front()).term.text;
        if (text.isEmpty())
            return [](Cursor &) { return false; };
        std::vector<int> fields;
        for (const std::string &f : allTextFields())
            fields.push_back(table.fieldIndex(f));
        auto match = std::make_shared<Containment>(text);
        return [fields, match](Cursor &c) {
            for (int f : fields)
                if (match->in(c.table(), c.recno(), f))
                    return true;
            return false;
        };
    }
    // AND before OR: the rows are split at every OR into groups whose tests
    // must all hold; a row is found when one group holds.
    std::vector<std::vector<RowTest>> groups(1);
    for (size_t i = 0; i < search.criteria.size(); ++i) {
        if (i > 0 && search.joins[i - 1] == Join::Or)
            groups.emplace_back();
        groups.back().push_back(testOf(prepare(search.criteria[i]), table));
    }
    return [groups](Cursor &c) {
        Table &t = c.table();
        const uint32_t r = c.recno();
        return std::any_of(groups.begin(), groups.end(), [&](const std::vector<RowTest> &group) {
            return std::all_of(group.begin(), group.end(), [&](const RowTest &test) { return test(t, r); });
        });
    };
}

QString statementText(const Search &search, const QString &table, const QString &dateFormat)
{
    requireWellFormed(search);
    QStringList parts;
    if (search.allText()) {
        const Prepared p = prepare(search.criteria.front());
        for (const std::string &f : allTextFields()) {
            Prepared one = p;
            one.field = f;
            parts << clauseText(one, dateFormat);
        }
        parts = QStringList{parts.join(QStringLiteral(" OR "))};
    } else {
        for (size_t i = 0; i < search.criteria.size(); ++i) {
            if (i > 0)
                parts << joinText(search.joins[i - 1]);
            parts << clauseText(prepare(search.criteria[i]), dateFormat);
        }
    }
    return "SELECT * FROM " + table + " WHERE " + parts.join(' ') + " ORDER BY app_id INTO CURSOR results";
}

QString queryLabel(const Search &search)
{
    return search.criteria.size() <= 1 ? QStringLiteral("Query 1") : QStringLiteral("Query 2");
}

QString caseLabel(const std::vector<TermKind> &kinds)
{
    if (kinds.size() == 1)
        return "Subquery " + QString::number(kinds.front() == TermKind::Text ? 1 : kinds.front() == TermKind::Date ? 2 : 3);
    const int n = caseNumber(kinds);
    return n > 0 ? "Subcase " + QString::number(n) : QString();
}

QString caseLabel(const Search &search)
{
    if (search.allText())
        return QStringLiteral("All Text");
    std::vector<TermKind> kinds;
    for (const Criterion &c : search.criteria)
        kinds.push_back(c.term.kind);
    return caseLabel(kinds);
}

QString searchDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

} // namespace research
