#include "research/copying.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/cursor.h"
#include "platform/os/files.h"
#include "research/building.h"
#include "store/catalogue.h"
#include "store/places.h"

#include <QFileInfo>

namespace research {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

std::shared_ptr<Table> openCatalogue(store::Session &session)
{
    return Table::open(store::tablePath(store::joinPath(session.datafolder(), "sharedfiles"), "database"),
                       OpenMode::ReadOnly);
}

} // namespace

QStringList copyTargets(store::Session &session)
{
    auto catalogue = openCatalogue(session);
    QStringList names;
    for (const store::CatalogueRow &row : store::sortedByName(store::catalogueRows(*catalogue)))
        names << row.name;
    return names;
}

CopyResult copyToAppraisal(store::Session &session, const QString &typed)
{
    const QString name = typed.trimmed();
    if (const QString why = store::refusalForExistingFolder(session.datafolder(), name); !why.isEmpty())
        throw common::Error(why.toStdString());
    bool noadd = false;
    {
        auto catalogue = openCatalogue(session);
        for (const store::CatalogueRow &row : store::catalogueRows(*catalogue))
            if (row.name.compare(name, Qt::CaseInsensitive) == 0)
                noadd = noadd || row.noadd;
    }
    if (noadd) {
        common::info(
            QStringLiteral("Adding Objects Not Allowed"),
            QStringLiteral("This appraisal is set to not allow adding of objects.  Check with your administrator."));
        return {};
    }
    Cursor &research = session.area(kObjectArchive);
    if (!research.atRow())
        throw common::Error("There is no research object to copy");
    const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), name));
    const QString path = store::tablePath(folder, "object");
    if (!QFileInfo(path).isFile())
        throw common::TableError(path.toStdString(), "The appraisal " + name.toStdString() + " has no object table");
    auto object = Table::open(path, OpenMode::Shared);

    // Every field both have, memo fields included, from the research row.
    std::vector<std::pair<std::string, Value>> values;
    Table &source = research.table();
    const uint32_t from = research.recno();
    for (const platform::dbf::FieldDef &f : object->structure().fields()) {
        if (f.autoincrement || source.structure().indexOf(f.name) < 0)
            continue;
        values.emplace_back(f.name, source.value(from, f.name));
    }
    CopyResult result;
    object->appendComputed([&](Table &target) {
        int64_t id = 0, serial = 0;
        for (uint32_t r = 1, n = target.recordCount(); r <= n; ++r) {
            id = std::max(id, target.value(r, "id").toInt());
            serial = std::max(serial, target.value(r, "serialno").toInt());
        }
        result = {true, id + 1, serial + 1};
        auto row = values;
        auto put = [&](const char *field, const Value &v) {
            for (auto &entry : row)
                if (entry.first == field) {
                    entry.second = v;
                    return;
                }
            row.emplace_back(field, v);
        };
        put("id", result.id);
        put("serialno", result.serialno);
        put("app_id", name);
        put("cappserial", researchKey(name, result.serialno));
        put("quantity", 0);
        put("use_set", false);
        put("useweight", false);
        return row;
    });
    object->close();
    common::status("Object copied to " + name + " Appraisal", 1500);
    return result;
}

} // namespace research
