#include "exchange/librarymerge.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/table.h"

#include <QSet>

#include <algorithm>

namespace exchange {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

enum class Extra {
    None,
    Shown,     // `show` set to true
    NextId,    // `id` the largest of the live rows plus one
    Types,     // the entry types listed in `glossarylibtype`
    Sample,    // an empty library first gets "Sample Author"
};

struct Member {
    LibraryMerge names;
    std::vector<std::string> keys;
    std::vector<std::string> copied;
    Extra extra;
    const char *before;
    const char *after; // %1: the number added
};

const std::vector<Member> &members()
{
    static const std::vector<Member> all = {
        {{"retrievetransfercategory", "category", "category"},
         {"category"},
         {"category", "cat_desc"},
         Extra::Shown,
         "Now adding any new categories in the transfer set to the category list....",
         "Added %1 new categories from the transfer set to the category list...."},
        {{"retrievetransfersubcategory", "scategory", "scategory"},
         {"category"},
         {"category", "cat_desc"},
         Extra::Shown,
         "Now adding any new subcategories in the transfer set to the subcategory list....",
         "Added %1 new subcategories from the transfer set to the subcategory list...."},
        {{"retrievetransferglossarylib", "tr_glossarylib", "glossarylib"},
         {"type", "term"},
         {"type", "term", "define"},
         Extra::Types,
         "Now adding any new glossary terms in the transfer set to the glossary library....",
         "Added %1 new glossary terms from the transfer set to the glossary library...."},
        {{"retrievetransfertemplate", "template", "template"},
         {"descriptio"},
         {"descriptio", "content", "type", "last_spell"},
         Extra::NextId,
         "Now adding any new library documents in the transfer set to the document library....",
         "Added %1 new document from the transfer set to the document library...."},
        {{"retrievetransferbiblio", "biblio", "biblio"},
         {"author", "title"},
         {"author", "pub_date", "title", "subtitle", "edition", "place", "publisher", "userdef01", "note"},
         Extra::Sample,
         "Now adding any new bibliography documents in the transfer set to the bibliography library....",
         "Added %1 new bibliography from the transfer set to the bibliography library...."},
        {{"retrievetransfermakerlib", "tr_makerlib", "makerlib"},
         {"term"},
         {"term", "define"},
         Extra::None,
         "Now adding any new artist/makers in the transfer set to the maker library....",
         "Added %1 new artist/makers transfer set to the maker library...."},
        {{"retrievetransferdocumentlib", "tr_template", "template"},
         {"type", "descriptio"},
         {"type", "descriptio", "content"},
         Extra::None,
         "Now adding any new documents in the transfer set to the document library....",
         "Added %1 new documents transfer set to the document library...."},
    };
    return all;
}

const Member &memberNamed(const QString &name)
{
    for (const Member &m : members())
        if (name == m.names.member)
            return m;
    throw common::Error("No library merge is named " + name.toStdString());
}

// A value as the key compares it. A column the table lacks (a set from an
// older layout) reads empty.
QString keyPart(Table &t, uint32_t r, const std::string &field)
{
    if (t.structure().indexOf(field) < 0)
        return {};
    return t.value(r, field).toString().trimmed().toUpper();
}

// The key fields joined with a separator no text holds, so that each field
// is compared with its own: "A" + "BC" never meets "AB" + "C". Empty when
// every key field is empty.
QString keyOf(Table &t, uint32_t r, const std::vector<std::string> &fields)
{
    QString key;
    bool any = false;
    for (const std::string &f : fields) {
        const QString part = keyPart(t, r, f);
        any = any || !part.isEmpty();
        key += part + QChar(0x1f);
    }
    return any ? key : QString();
}

QSet<QString> liveKeys(Table &t, const std::vector<std::string> &fields)
{
    QSet<QString> keys;
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t.isDeleted(r))
            if (const QString k = keyOf(t, r, fields); !k.isEmpty())
                keys.insert(k);
    return keys;
}

// A value copied as the set stores it; a character column of the library
// narrower than the set's takes what fits.
Value fitted(Table &library, const std::string &field, Value v)
{
    const int i = library.structure().indexOf(field);
    const platform::dbf::FieldDef &def = library.structure().field(i);
    if (def.type == platform::dbf::Type::Character && v.isString() && v.toString().size() > def.width)
        v = Value(v.toString().left(def.width));
    return v;
}

int64_t largestLiveId(Table &t)
{
    int64_t largest = 0;
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t.isDeleted(r))
            largest = std::max(largest, t.value(r, "id").toInt());
    return largest;
}

// The rows of the set a merge takes, not marked deleted, in record order;
// the bibliography in the order of its authors (ties in record order, as
// the author tag has them).
std::vector<uint32_t> incomingRows(Table &set, bool byAuthor)
{
    std::vector<uint32_t> rows;
    const uint32_t n = set.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!set.isDeleted(r))
            rows.push_back(r);
    if (byAuthor && set.structure().indexOf("author") >= 0)
        std::stable_sort(rows.begin(), rows.end(), [&](uint32_t a, uint32_t b) {
            return platform::dbf::compare(set.value(a, "author"), set.value(b, "author")) < 0;
        });
    return rows;
}

} // namespace

const std::vector<LibraryMerge> &libraryMerges()
{
    static const std::vector<LibraryMerge> all = [] {
        std::vector<LibraryMerge> out;
        for (const Member &m : members())
            out.push_back(m.names);
        return out;
    }();
    return all;
}

int runLibraryMerge(const QString &memberName, const QString &setTable, const QString &libraryPath,
                    const QString &typesPath)
{
    const Member &m = memberNamed(memberName);
    common::status(m.before, 1000);
    auto library = Table::open(libraryPath, OpenMode::Exclusive);
    auto set = Table::open(setTable, OpenMode::ReadOnly);
    std::shared_ptr<Table> types;
    QSet<QString> typeKeys;
    if (m.extra == Extra::Types) {
        types = Table::open(typesPath, OpenMode::Exclusive);
        typeKeys = liveKeys(*types, {"type"});
    }
    if (m.extra == Extra::Sample && library->recordCount() == 0)
        library->append({{"author", "Sample Author"}});

    QSet<QString> present = liveKeys(*library, m.keys);
    int added = 0;
    for (uint32_t r : incomingRows(*set, m.extra == Extra::Sample)) {
        const QString key = keyOf(*set, r, m.keys);
        if (!key.isEmpty() && !present.contains(key)) {
            std::vector<std::pair<std::string, Value>> values;
            for (const std::string &f : m.copied)
                if (set->structure().indexOf(f) >= 0 && library->structure().indexOf(f) >= 0)
                    values.push_back({f, fitted(*library, f, set->value(r, f))});
            if (m.extra == Extra::Shown)
                values.push_back({"show", true});
            if (m.extra == Extra::NextId)
                values.push_back({"id", largestLiveId(*library) + 1});
            library->append(values);
            present.insert(key);
            ++added;
        }
        if (types) {
            const QString type = keyOf(*set, r, {"type"});
            if (!type.isEmpty() && !typeKeys.contains(type)) {
                types->append({{"type", fitted(*types, "type", set->value(r, "type"))}});
                typeKeys.insert(type);
            }
        }
    }
    library->close();
    if (types)
        types->close();
    common::status(QString(m.after).arg(added), 1000);
    return added;
}

int mergeFieldLabels(const QString &setParentPath, const QString &setChildPath, const QString &parentPath,
                     const QString &childPath)
{
    auto setParent = Table::open(setParentPath, OpenMode::ReadOnly);
    auto setChild = Table::open(setChildPath, OpenMode::ReadOnly);
    auto parent = Table::open(parentPath, OpenMode::Exclusive);
    auto child = Table::open(childPath, OpenMode::Exclusive);
    QSet<QString> present = liveKeys(*parent, {"name"});
    int added = 0;
    const uint32_t sets = setParent->recordCount();
    const uint32_t captions = setChild->recordCount();
    for (uint32_t r = 1; r <= sets; ++r) {
        const QString key = setParent->isDeleted(r) ? QString() : keyOf(*setParent, r, {"name"});
        if (key.isEmpty() || present.contains(key))
            continue;
        const uint32_t at = parent->append({{"name", fitted(*parent, "name", setParent->value(r, "name"))}});
        const int64_t pk = parent->value(at, "pk").toInt();
        const int64_t senderPk = setParent->value(r, "pk").toInt();
        for (uint32_t c = 1; c <= captions; ++c) {
            if (setChild->isDeleted(c) || setChild->value(c, "fk").toInt() != senderPk)
                continue;
            child->append({{"fk", pk},
                           {"old_name", fitted(*child, "old_name", setChild->value(c, "old_name"))},
                           {"new_name", fitted(*child, "new_name", setChild->value(c, "new_name"))}});
        }
        present.insert(key);
        ++added;
    }
    return added;
}

} // namespace exchange
