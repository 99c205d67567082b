// Looking tables up by name, and the data dictionary generated from them.

#include "store/schema.h"

#include "common/errors.h"

namespace store::schema {

bool TableDef::hasMemo() const
{
    for (const auto &f : fields)
        if (platform::dbf::isMemoType(f.type))
            return true;
    return false;
}

const TableDef *find(const QString &name)
{
    for (const auto *list : {&sharedTables(), &appraisalTables()})
        for (const TableDef &t : *list)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
    if (networkTable().name.compare(name, Qt::CaseInsensitive) == 0)
        return &networkTable();
    return nullptr;
}

const TableDef &require(const QString &name)
{
    if (const TableDef *t = find(name))
        return *t;
    throw common::Error("No table is defined under the name " + name.toStdString());
}

namespace {
// The types whose width is the definition's own choice; the others have the
// width their type fixes, which the repair knows without being told.
bool widthIsChosen(char type)
{
    using namespace platform::dbf::Type;
    return type == Character || type == Varchar || type == Numeric || type == Float || type == Varbinary;
}
} // namespace

std::vector<MasterRow> masterStructureRows()
{
    // The network configuration table lies outside the data folder, so the
    // repair of the data folder never covers it.
    std::vector<MasterRow> rows;
    for (const auto *list : {&sharedTables(), &appraisalTables()})
        for (const TableDef &t : *list)
            for (const auto &f : t.fields) {
                const bool chosen = widthIsChosen(f.type);
                rows.push_back({t.name, t.location == Location::Shared, QString::fromStdString(f.name), f.type,
                                chosen ? f.width : 0, chosen ? f.decimals : 0, f.autoincrement ? int(f.step) : 0});
            }
    return rows;
}

} // namespace store::schema
