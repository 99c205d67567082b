#include "workspace/reportpages/quality.h"

#include "binding/variables.h"
#include "common/clock.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table.h"

#include <QFileInfo>

#include <set>

namespace workspace::reportpages {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// The object texts the trim reaches, in its order (not flex fields 5 to 8,
// not the captions of pictures 4 to 6).
const char *const kTrimmed[] = {"descriptio", "type",     "material", "measure",   "inscript",
                                "features",   "title",    "subject",  "date",      "maker",
                                "condition",  "provenance", "origin", "flex1",     "flex2",
                                "flex3",      "flex4",    "image1c",  "image2c",   "image3c"};
// The appraisal's addendum texts, trimmed whatever the options.
const char *const kCustomerTexts[] = {"addendum1", "addendum2", "biblio", "addendum3", "resources"};

bool option(const store::Session &session, const char *name)
{
    const QVariant v = session.var(QString::fromLatin1(name));
    return !v.isValid() || v.toLongLong() != 0;
}

bool missingFile(const QString &path)
{
    const QString p = path.trimmed();
    return !p.isEmpty() && !frame::fileExists(p);
}

// The names of a list without regard to case and surrounding blanks: every
// entry counts, whether or not it is offered in the objects page's list, so
// a hidden entry in use is not added a second time.
class ListNames {
public:
    ListNames(Cursor &list) : list_(list)
    {
        Table &t = list.table();
        for (uint32_t r : objtools::liveRows(t))
            names_.insert(key(t.value(r, "category").toString()));
    }
    // True when the name had to be added.
    bool addMissing(const QString &name)
    {
        if (!names_.insert(key(name)).second)
            return false;
        list_.table().append({{"category", name.trimmed()}, {"show", true}});
        return true;
    }

private:
    static QString key(const QString &s) { return s.trimmed().toCaseFolded(); }
    Cursor &list_;
    std::set<QString> names_;
};

} // namespace

QualityOptions qualityOptions(const store::Session &session)
{
    return {option(session, "_category"), option(session, "_value"), option(session, "_images"),
            option(session, "_blank")};
}

QString trimTrailing(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0) {
        const QChar c = text.at(n - 1);
        if (c != QLatin1Char(' ') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            break;
        --n;
    }
    return text.left(n);
}

int checkQuality(store::Session &session, const QualityOptions &options)
{
    std::shared_ptr<Table> verify = Table::createTemporary(
        {FieldDef::numeric("id", 9), FieldDef::character("id_own", 20), FieldDef::character("error", 150)});
    session.adopt(verify, QStringLiteral("verify"));
    int issues = 0;
    auto report = [&](const Value &id, const QString &idOwn, const QString &error) {
        verify->append({{"id", id}, {"id_own", idOwn}, {"error", error}});
        ++issues;
    };

    const Cursor &prefs = session.area("preferences");
    const bool useAlt = prefs.value("use_alt").toBool();
    const bool useSub = prefs.value("use_sub").toBool();
    const bool ownNumbers = prefs.value("use_number").toBool();
    ListNames categories(session.area("category"));
    ListNames subcategories(session.area("scategory"));

    Cursor &object = session.area("object");
    object.setOrder("id");
    Table &t = object.table();
    for (uint32_t r : objtools::visibleRows(object)) {
        const Value id = t.value(r, "id");
        const QString idOwn = t.value(r, "id_own").toString().trimmed();
        std::vector<std::pair<int, Value>> writes;
        Decimal value = t.value(r, "value").toDecimal();
        if (useAlt) {
            Decimal sum = Decimal::currency(0);
            for (int i = 1; i <= 4; ++i)
                sum = sum + t.value(r, "other_val" + std::to_string(i)).toDecimal();
            if (!(sum == value))
                writes.emplace_back(t.fieldIndex("value"), sum.rescaled(4));
            value = sum;
        }
        if (options.images)
            for (int slot = 1; slot <= 6; ++slot)
                if (missingFile(t.value(r, "image" + std::to_string(slot)).toString()))
                    report(id, idOwn, QStringLiteral("Object Image %1 file is not found").arg(slot));
        const QString category = t.value(r, "category").toString();
        const QString subcat = t.value(r, "subcat").toString();
        if (options.category && category.trimmed().isEmpty())
            report(id, idOwn, QStringLiteral("No Category Assigned to this Object"));
        if (useSub && options.category && subcat.trimmed().isEmpty())
            report(id, idOwn, QStringLiteral("No Subcategory Assigned to this Object"));
        if (options.value && value == Decimal())
            report(id, idOwn, QStringLiteral("Value is $0.00 for this Object"));
        if (!category.trimmed().isEmpty() && categories.addMissing(category))
            report(id, idOwn, QStringLiteral("Category missing-was added"));
        if (useSub && !subcat.trimmed().isEmpty() && subcategories.addMissing(subcat))
            report(id, idOwn, QStringLiteral("Subcategory missing-was added"));
        if (ownNumbers && idOwn.isEmpty())
            report(id, idOwn, QStringLiteral("Object ID is empty..."));
        if (options.blank)
            for (const char *f : kTrimmed) {
                const QString text = t.value(r, f).toString();
                const QString cut = trimTrailing(text);
                if (cut != text)
                    writes.emplace_back(t.fieldIndex(f), cut);
            }
        if (writes.empty())
            continue;
        // Another workstation editing the object keeps it as it is; the
        // check goes on and says so, so nothing is lost either way.
        try {
            t.setValues(r, writes);
        } catch (const platform::dbf::LockError &) {
            report(id, idOwn, QStringLiteral("Object is being edited by another user-its values and texts were not "
                                             "updated"));
        }
    }

    Cursor &customer = session.area("customer");
    if (customer.atRow()) {
        std::vector<std::pair<std::string, Value>> texts;
        for (const char *f : kCustomerTexts) {
            const QString text = customer.text(f);
            const QString cut = trimTrailing(text);
            if (cut != text)
                texts.emplace_back(f, cut);
        }
        if (!texts.empty())
            customer.replace(texts);
    }

    Table &pictures = session.area("appraisalimages").table();
    for (uint32_t r : objtools::liveRows(pictures))
        if (missingFile(pictures.value(r, "image_loc").toString()))
            report(int64_t(0), QString(),
                   QStringLiteral("More Image file is not found-Check More Images image #") +
                       QString::number(pictures.value(r, "id").toInt()));

    if (customer.atRow())
        customer.replace("last_ver", platform::dbf::DateTime::fromQDateTime(common::clock().now()));
    object.goTop();
    session.area("verify").goTop();
    return issues;
}

bool announceQuality(store::Session &session, int issues)
{
    const QString name = frame::text(session, QStringLiteral("_appraisername"));
    if (issues == 0) {
        common::warning(QStringLiteral("Good news...no quality issues"),
                        QStringLiteral("Good news....") + name + QStringLiteral(", No Quality Issues Found"));
        return false;
    }
    common::warning(QStringLiteral("Some quality issues found"),
                    name + QStringLiteral(", We found one or more quality issues...click OK to see a report."));
    return true;
}

QString lastChecked(const store::Session &session)
{
    const Cursor *customer = session.find(QStringLiteral("customer"));
    const platform::dbf::DateTime when =
        customer && customer->atRow() ? customer->value("last_ver").toDateTime() : platform::dbf::DateTime();
    if (when.empty())
        return QStringLiteral("Never");
    return when.toQDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace workspace::reportpages
