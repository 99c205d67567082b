#include "objtools/comparablelibrary.h"

#include "objtools/arearows.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/places.h"

#include <QFileInfo>

#include <algorithm>

namespace objtools {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

void gather(Table &comparable, const QString &appraisal, Library &library, int &uid)
{
    const int id = comparable.fieldIndex("id");
    const int idOwn = comparable.fieldIndex("id_own");
    const int serialno = comparable.fieldIndex("serialno");
    const int name = comparable.fieldIndex("name");
    const int desc = comparable.fieldIndex("desc");
    const int valuetype = comparable.fieldIndex("valuetype");
    const int value = comparable.fieldIndex("value");
    const int date = comparable.fieldIndex("date");
    const int image = comparable.fieldIndex("image");
    // Read whole first, so a table that fails halfway adds nothing.
    std::vector<LibraryRow> rows;
    for (uint32_t r : liveRows(comparable)) {
        LibraryRow row;
        row.appraisal = appraisal;
        row.id = comparable.value(r, id).toInt();
        row.idOwn = comparable.value(r, idOwn).toString().trimmed();
        row.serialno = comparable.value(r, serialno).toInt();
        row.name = comparable.value(r, name).toString().trimmed();
        row.desc = comparable.value(r, desc).toString();
        row.valuetype = comparable.value(r, valuetype).toString().trimmed();
        row.value = comparable.value(r, value).toDecimal();
        row.date = comparable.value(r, date).toDate();
        row.image = comparable.value(r, image).toString().trimmed();
        rows.push_back(std::move(row));
    }
    for (LibraryRow &row : rows) {
        row.uid = ++uid;
        library.rows.push_back(std::move(row));
    }
}

} // namespace

bool isSampleAppraisal(const QString &name)
{
    return name.trimmed().startsWith(QStringLiteral("SAMPLE"), Qt::CaseInsensitive);
}

Library buildLibrary(store::Session &session)
{
    Library library;
    int uid = 0;
    const QString open = session.global.trimmed();
    for (const store::CatalogueRow &row : store::catalogueRows(session.area("database").table())) {
        if (row.name.isEmpty() || isSampleAppraisal(row.name))
            continue;
        // The open appraisal's table is the session's, exclusive in single-user
        // mode: read through it, by row number, without moving it.
        if (row.name.compare(open, Qt::CaseInsensitive) == 0 && session.isOpen(QStringLiteral("comparable"))) {
            gather(session.area("comparable").table(), row.name, library, uid);
            continue;
        }
        if (!store::refusalForExistingFolder(session.datafolder(), row.name).isEmpty())
            continue;
        const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), row.name));
        const QString path = store::tablePath(folder, QStringLiteral("comparable"));
        if (!QFileInfo(path).isFile())
            continue;
        try {
            std::shared_ptr<Table> comparable = Table::open(path, OpenMode::ReadOnly);
            gather(*comparable, row.name, library, uid);
        } catch (const std::exception &) {
            library.unreadable << row.name;
        }
    }
    std::stable_sort(library.rows.begin(), library.rows.end(), [](const LibraryRow &a, const LibraryRow &b) {
        return a.appraisal.compare(b.appraisal, Qt::CaseInsensitive) < 0;
    });
    return library;
}

std::vector<int> searchLibrary(const std::vector<LibraryRow> &rows, const QString &text)
{
    const QString wanted = text.trimmed();
    std::vector<int> found;
    if (wanted.isEmpty())
        return found;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].desc.contains(wanted, Qt::CaseInsensitive))
            found.push_back(i);
    std::stable_sort(found.begin(), found.end(),
                     [&rows](int a, int b) { return rows[size_t(a)].id < rows[size_t(b)].id; });
    return found;
}

ComparableCopy libraryCopy(const LibraryRow &row)
{
    ComparableCopy c;
    c.name = row.name;
    c.desc = row.desc;
    c.valuetype = row.valuetype;
    c.value = row.value;
    c.date = row.date;
    c.image = row.image;
    c.print = true;
    return c;
}

std::vector<FieldDef> libraryFields()
{
    return {FieldDef::integer("uid"),          FieldDef::character("appraisal", 30), FieldDef::integer("id"),
            FieldDef::character("id_own", 20), FieldDef::numeric("serialno", 10),    FieldDef::character("name", 30),
            FieldDef::memo("desc"),            FieldDef::character("valuetype", 20), FieldDef::currency("value"),
            FieldDef::date("date"),            FieldDef::memo("image")};
}

std::shared_ptr<Table> libraryRowTable(const LibraryRow &row)
{
    std::shared_ptr<Table> t = Table::createTemporary(libraryFields());
    t->append({{"uid", Value(int64_t(row.uid))},
               {"appraisal", row.appraisal.left(30)},
               {"id", Value(row.id)},
               {"id_own", row.idOwn.left(20)},
               {"serialno", Value(row.serialno)},
               {"name", row.name.left(30)},
               {"desc", row.desc},
               {"valuetype", row.valuetype.left(20)},
               {"value", row.value},
               {"date", row.date},
               {"image", row.image}});
    return t;
}

} // namespace objtools
