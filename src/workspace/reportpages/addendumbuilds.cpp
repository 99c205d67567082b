#include "workspace/reportpages/addendumbuilds.h"

#include "common/messages.h"
#include "workspace/frame/templates.h"
#include "workspace/reportpages/termfinder.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <functional>
#include <vector>

namespace workspace::reportpages {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

constexpr int kStatusMs = 2000;

// The object fields both builds search: the descriptive texts and the first
// four flexible ones, not the category, subcategory or index name.
const char *const kObjectFields[] = {"descriptio", "type",      "material",   "measure", "inscript", "features",
                                     "title",      "subject",   "date",       "maker",   "condition", "provenance",
                                     "origin",     "flex1",     "flex2",      "flex3",   "flex4"};
const char *const kCoverFields[] = {"cert", "scope", "cover1", "cover2", "cover3", "cover4", "cover5"};
const char *const kAddendumFields[] = {"biblio", "resources", "addendum1", "addendum2", "addendum3", "limit", "privacy"};

QString key(const QString &text)
{
    return text.trimmed().toUpper();
}

bool isOn(const store::Session &session, const char *name)
{
    return session.var(QString::fromLatin1(name)).toInt() == 1;
}

// Every live row of `alias`, whatever filter or order its work area has.
void eachRow(store::Session &session, const char *alias, const std::function<void(Table &, uint32_t)> &visit)
{
    Table &table = session.area(QString::fromLatin1(alias)).table();
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!table.isDeleted(r))
            visit(table, r);
}

template <size_t N>
void scanCustomer(store::Session &session, const char *const (&fields)[N], const TermFinder &finder,
                  std::vector<char> &found)
{
    Cursor &customer = session.area(QStringLiteral("customer"));
    if (!customer.atRow() || customer.deleted())
        return;
    for (const char *f : fields)
        finder.scan(customer.text(f), Match::Anywhere, found);
}

void scanColumn(store::Session &session, const char *alias, const char *field, const TermFinder &finder,
                std::vector<char> &found)
{
    eachRow(session, alias, [&](Table &t, uint32_t r) {
        finder.scan(t.value(r, field).toString(), Match::Anywhere, found);
    });
}

// One step of a build: when it runs, what it says, which texts it searches.
struct Step {
    bool objects;
    bool runs;
    const char *opening;
    const char *closing;
    std::function<void(const TermFinder &, std::vector<char> &)> scan;
};

// The steps in their order; the objects step searches the objects that
// `objectCounts` lets through.
std::vector<Step> steps(store::Session &session, const SearchOptions &o, const char *const (&texts)[12],
                        const std::function<bool(Table &, uint32_t)> &objectCounts)
{
    store::Session *s = &session;
    return {
        {true, true, texts[0], texts[1],
         [s, objectCounts](const TermFinder &finder, std::vector<char> &found) {
             eachRow(*s, "object", [&](Table &t, uint32_t r) {
                 if (!objectCounts(t, r))
                     return;
                 for (const char *f : kObjectFields)
                     finder.scan(t.value(r, f).toString(), Match::WordStart, found);
             });
         }},
        {false, o.transmittal, texts[2], texts[3],
         [s](const TermFinder &finder, std::vector<char> &found) {
             const char *const fields[] = {"uspap"};
             scanCustomer(*s, fields, finder, found);
         }},
        {false, o.setDetails, texts[4], texts[5],
         [s](const TermFinder &finder, std::vector<char> &found) { scanColumn(*s, "objectset", "desc", finder, found); }},
        {false, o.cover, texts[6], texts[7],
         [s](const TermFinder &finder, std::vector<char> &found) { scanCustomer(*s, kCoverFields, finder, found); }},
        {false, o.addendum, texts[8], texts[9],
         [s](const TermFinder &finder, std::vector<char> &found) { scanCustomer(*s, kAddendumFields, finder, found); }},
        {false, o.comparables, texts[10], texts[11],
         [s](const TermFinder &finder, std::vector<char> &found) {
             scanColumn(*s, "comparable", "desc", finder, found);
         }},
    };
}

// What a build writes, applied as one change: rows removed and rows added.
// A failing write takes back what was written before it and passes the
// failure on.
struct Changes {
    std::vector<uint32_t> remove;
    std::vector<std::vector<std::pair<std::string, Value>>> add;

    void apply(Table &table)
    {
        std::vector<uint32_t> removed, added;
        try {
            for (const auto &row : add)
                added.push_back(table.append(row));
            for (uint32_t r : remove) {
                table.deleteRow(r);
                removed.push_back(r);
            }
        } catch (...) {
            try {
                for (uint32_t r : added)
                    table.deleteRow(r);
                for (uint32_t r : removed)
                    table.recall(r);
            } catch (...) {
                // The first failure is the one to report.
            }
            throw;
        }
    }
};

struct LibraryEntry {
    uint32_t recno;
    QString term; // trimmed, in capitals
    QString type; // likewise (glossary only)
};

// The library in its `term` order: upper-cased term, equal terms as stored.
std::vector<LibraryEntry> libraryInTermOrder(store::Session &session, const char *alias, bool typed)
{
    std::vector<LibraryEntry> out;
    Cursor walk(session.area(QString::fromLatin1(alias)).tablePtr());
    walk.setOrder("term");
    for (walk.goTop(); !walk.eof(); walk.skip())
        out.push_back({walk.recno(), key(walk.text("term")), typed ? key(walk.text("type")) : QString()});
    return out;
}

QStringList termsOf(const std::vector<LibraryEntry> &library)
{
    QStringList terms;
    terms.reserve(qsizetype(library.size()));
    for (const LibraryEntry &e : library)
        terms << e.term;
    return terms;
}

void packWhenHeld(store::Session &session, Table &table)
{
    if (!session.multi && table.mode() == OpenMode::Exclusive)
        table.pack();
}

} // namespace

SearchOptions searchOptions(const store::Session &session)
{
    return {isOn(session, "_searchcert"), isOn(session, "_searchset"), isOn(session, "_searchcover"),
            isOn(session, "_searchaddendum"), isOn(session, "_searchcomparable")};
}

BuildResult buildGlossary(store::Session &session, const SearchOptions &options)
{
    static const char *const texts[12] = {
        "Building glossary for objects....stand by....",
        "Finished building glossary for objects....",
        "Building glossary for transmittal....stand by....",
        "Finished building glossary for transmittal....",
        "Building glossary for object set details....stand by....",
        "Finished building glossary for set details....",
        "Building glossary for cover documents....stand by....",
        "Finished building glossary for cover documents....",
        "Building glossary for addendum documents....stand by....",
        "Finished building glossary for addendums....",
        "Building glossary for comparables....stand by....",
        "Finished building glossary for comparables....",
    };
    common::status(QString::fromLatin1(texts[0]), kStatusMs);

    Table &glossary = session.area(QStringLiteral("glossary")).table();
    Changes changes;
    QSet<QString> present; // type + "\n" + term of the entries there are
    BuildResult result;
    eachRow(session, "glossary", [&](Table &t, uint32_t r) {
        if (t.value(r, "manual").toBool()) {
            present.insert(key(t.value(r, "type").toString()) + QLatin1Char('\n') + key(t.value(r, "term").toString()));
            ++result.kept;
        } else {
            changes.remove.push_back(r);
        }
    });

    // The first type row of each type says whether that type takes part.
    QHash<QString, bool> use;
    eachRow(session, "glossarylibtype", [&](Table &t, uint32_t r) {
        const QString type = key(t.value(r, "type").toString());
        if (!use.contains(type))
            use.insert(type, t.value(r, "use").toBool());
    });

    Table &libraryTable = session.area(QStringLiteral("glossarylib")).table();
    const std::vector<LibraryEntry> library = libraryInTermOrder(session, "glossarylib", true);
    QHash<QString, std::vector<uint32_t>> sameEntry; // type + "\n" + term: library rows in term order
    for (const LibraryEntry &e : library)
        sameEntry[e.type + QLatin1Char('\n') + e.term].push_back(e.recno);
    const TermFinder finder(termsOf(library));

    for (const Step &step : steps(session, options, texts, [](Table &, uint32_t) { return true; })) {
        if (!step.runs)
            continue;
        if (!step.objects)
            common::status(QString::fromLatin1(step.opening), kStatusMs);
        std::vector<char> found(library.size(), 0);
        step.scan(finder, found);
        for (size_t i = 0; i < library.size(); ++i) {
            const LibraryEntry &e = library[i];
            if (!found[i])
                continue;
            const QString both = e.type + QLatin1Char('\n') + e.term;
            if (present.contains(both))
                continue;
            const auto typeUse = use.constFind(e.type);
            if (typeUse == use.constEnd() || !*typeUse)
                continue;
            present.insert(both);
            if (step.objects) {
                changes.add.push_back({{"type", libraryTable.value(e.recno, "type").toString().trimmed()},
                                       {"term", libraryTable.value(e.recno, "term").toString().trimmed()},
                                       {"define", libraryTable.value(e.recno, "define").toString().trimmed()},
                                       {"manual", false}});
            } else {
                for (uint32_t r : sameEntry.value(both))
                    changes.add.push_back({{"type", libraryTable.value(r, "type")},
                                           {"term", libraryTable.value(r, "term")},
                                           {"define", libraryTable.value(r, "define")},
                                           {"manual", false}});
            }
        }
        common::status(QString::fromLatin1(step.closing), kStatusMs);
    }

    changes.apply(glossary);
    packWhenHeld(session, glossary);
    session.area(QStringLiteral("glossary")).goTop();
    result.added = int(changes.add.size());
    return result;
}

BuildResult buildMakers(store::Session &session, const SearchOptions &options)
{
    static const char *const texts[12] = {
        "Building maker report for objects....stand by....",
        "Finished building maker report for objects...",
        "Building maker report for transmittal....stand by....",
        "Finished building maker report for transmittal....",
        "Building maker report for set details....stand by....",
        "Finished building maker report for set details....",
        "Building maker report for cover documents....stand by....",
        "Finished building maker report for cover documents....",
        "Building maker report for addendum documents....stand by....",
        "Finished building maker report for addendums....",
        "Building maker report for comparables....stand by....",
        "Finished building maker report for comparables....",
    };
    Table &maker = session.area(QStringLiteral("maker")).table();
    Changes changes;
    // The entry each name finds: a row entered by hand (its number), or one
    // this build adds (0).
    struct Present {
        uint32_t manualRow;
    };
    QHash<QString, Present> present;
    int manualRows = 0;
    {
        Cursor walk(session.area(QStringLiteral("maker")).tablePtr());
        walk.setOrder("term");
        for (walk.goTop(); !walk.eof(); walk.skip()) {
            if (!walk.value("manual").toBool()) {
                changes.remove.push_back(walk.recno());
                continue;
            }
            ++manualRows;
            const QString name = key(walk.text("term"));
            if (!present.contains(name))
                present.insert(name, {walk.recno()});
        }
    }

    Table &libraryTable = session.area(QStringLiteral("makerlib")).table();
    const std::vector<LibraryEntry> library = libraryInTermOrder(session, "makerlib", false);
    const TermFinder finder(termsOf(library));
    const auto addFromLibrary = [&](uint32_t r) {
        changes.add.push_back({{"term", libraryTable.value(r, "term")},
                               {"date", libraryTable.value(r, "date")},
                               {"define", libraryTable.value(r, "define")},
                               {"image", libraryTable.value(r, "image")},
                               {"manual", false}});
    };
    int replaced = 0;
    const auto flagged = [](Table &t, uint32_t r) { return t.value(r, "inc_maker").toBool(); };
    for (const Step &step : steps(session, options, texts, flagged)) {
        if (!step.runs)
            continue;
        common::status(QString::fromLatin1(step.opening), kStatusMs);
        std::vector<char> found(library.size(), 0);
        step.scan(finder, found);
        for (size_t i = 0; i < library.size(); ++i) {
            const LibraryEntry &e = library[i];
            if (!found[i] || e.term.isEmpty())
                continue;
            const auto there = present.constFind(e.term);
            if (there == present.constEnd()) {
                addFromLibrary(e.recno);
                present.insert(e.term, {0});
                continue;
            }
            if (there->manualRow == 0 || !step.objects)
                continue;
            const common::Answer answer = common::messages().show(
                {common::Kind::Plain, QStringLiteral("Artist/Maker Exists"),
                 QStringLiteral("Artist/Maker Bio for ") + e.term +
                     QStringLiteral(" already entered as a manual entry.  Do you want to replace it with the entry "
                                    "from the Artist/Maker library?"),
                 0, common::Buttons::YesNo});
            if (answer != common::Answer::Yes)
                continue;
            changes.remove.push_back(there->manualRow);
            ++replaced;
            addFromLibrary(e.recno);
            present.insert(e.term, {0});
        }
        common::status(QString::fromLatin1(step.closing), kStatusMs);
    }

    changes.apply(maker);
    session.area(QStringLiteral("maker")).goTop();
    return {int(changes.add.size()), manualRows - replaced};
}

QString glossaryCompleteText(const BuildResult &result)
{
    return QStringLiteral("Glossary build is complete. %1 Glossary entries added to this appraisal. %2 entries "
                          "entered by hand kept. Click ok to continue")
        .arg(result.added)
        .arg(result.kept);
}

QString makerCompleteText(const BuildResult &result)
{
    return QStringLiteral("Artist/Maker build is complete. %1 Artist/Maker entries added to this appraisal. %2 entries "
                          "entered by hand kept. Click ok to continue")
        .arg(result.added)
        .arg(result.kept);
}

const std::vector<AddendumOrder> &addendumOrders()
{
    static const std::vector<AddendumOrder> rows = {
        {"Bibliography", "biblio_ord"},      {"Resources", "resour_ord"},
        {"Addendum 1", "add1_ord"},          {"Addendum 2", "add2_ord"},
        {"Privacy Statement", "priv_ord"},   {"Limiting Conditions", "limit_ord"},
        {"Professional Profile", "profil_ord"},
    };
    return rows;
}

void addendumOrderAsDefaults(store::Session &session)
{
    Cursor &customer = session.area(QStringLiteral("customer"));
    std::vector<std::pair<std::string, Value>> values;
    for (const AddendumOrder &o : addendumOrders())
        values.emplace_back(o.field, customer.value(o.field));
    frame::setTemplateValues(session, QStringLiteral("customer"), values);
    common::status(QStringLiteral("These values set as default for future appraisals....."), kStatusMs);
}

} // namespace workspace::reportpages
