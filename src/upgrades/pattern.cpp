#include "upgrades/pattern.h"

#include "platform/os/files.h"
#include "store/places.h"

#include <QFileInfo>

namespace upgrades {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

Table *openForStep(StepContext &context, const QString &folder, const QString &name, bool onlyWhenPresent)
{
    const QString path = store::tablePath(folder, name);
    if (onlyWhenPresent && !QFileInfo(path).isFile())
        return nullptr;
    return &context.session.open(path, OpenMode::Exclusive, {}, name).table();
}

bool addColumn(StepContext &, Table &table, const FieldDef &field)
{
    if (table.structure().indexOf(field.name) >= 0)
        return false;
    table.addColumn(field);
    return true;
}

bool addColumn(StepContext &context, Table &table, const FieldDef &field, const Value &start, StartRows rows)
{
    if (!addColumn(context, table, field))
        return false;
    const int column = table.fieldIndex(field.name);
    if (rows == StartRows::FirstRow) {
        if (table.recordCount() > 0)
            table.setValue(1, column, start);
        return true;
    }
    forEachRow(context, table, [&](uint32_t r) { table.setValue(r, column, start); });
    return true;
}

bool createTable(const QString &folder, const QString &name, const std::vector<FieldDef> &fields,
                 const std::vector<platform::dbf::TagDef> &tags)
{
    if (QFileInfo(store::tablePath(folder, name)).isFile())
        return false;
    Table::create(store::joinPath(folder, name + ".dbf"), fields, tags)->close();
    return true;
}

void rebuildTags(Table &table, const std::vector<platform::dbf::TagDef> &tags)
{
    table.setTags(tags);
}

void forEachRow(const StepContext &context, Table &table, const std::function<void(uint32_t)> &work)
{
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (context.seesDeletedRows || !table.isDeleted(r))
            work(r);
}

} // namespace upgrades
