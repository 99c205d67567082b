#include "workspace/reportpages/valuechart.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/table.h"
#include "store/places.h"

#include <QFileInfo>

#include <algorithm>
#include <map>

namespace workspace::reportpages {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

const QString kAlias = QStringLiteral("tempsumchart");
const QString kNoCategory = QStringLiteral("No Category");

// Wide enough for any appraisal's totals: a value box takes at most nine
// digits before the point, and a list of 99,999 objects still fits.
std::vector<FieldDef> chartFields()
{
    return {FieldDef::character("category", 40), FieldDef::numeric("value", 18, 2), FieldDef::numeric("count", 10),
            FieldDef::numeric("value1", 18, 2), FieldDef::numeric("value2", 18, 2)};
}

bool sameLayout(const Table &t)
{
    const std::vector<FieldDef> want = chartFields();
    const auto &have = t.structure();
    if (have.count() != int(want.size()))
        return false;
    for (int i = 0; i < have.count(); ++i) {
        const FieldDef &h = have.field(i);
        const FieldDef &w = want[size_t(i)];
        if (QString::fromStdString(h.name).compare(QString::fromStdString(w.name), Qt::CaseInsensitive) != 0 ||
            h.type != w.type || h.width != w.width || h.decimals != w.decimals)
            return false;
    }
    return true;
}

// The scratch table, open under its alias and emptied. A file of an older,
// narrower layout is made anew (it holds nothing worth keeping); a file
// another workstation holds open gives way to a scratch table of this
// program alone, so one user's chart never waits for another's.
Cursor &openScratch(store::Session &session)
{
    if (Cursor *open = session.find(kAlias)) {
        if (sameLayout(open->table()) && open->table().mode() == OpenMode::Exclusive) {
            open->table().zap();
            return *open;
        }
        session.close(kAlias);
    }
    const QString path = store::joinPath(session.datafolder() + QStringLiteral("sharedfiles"),
                                         QStringLiteral("tempsumchart.dbf"));
    try {
        std::shared_ptr<Table> table;
        if (QFileInfo::exists(path)) {
            table = Table::open(path, OpenMode::Exclusive);
            if (!sameLayout(*table)) {
                table->close();
                table.reset();
            }
        }
        if (!table) {
            platform::dbf::CreateOptions options;
            options.replaceExisting = true;
            table = Table::create(path, chartFields(), {}, OpenMode::Exclusive, options);
        }
        table->zap();
        return session.adopt(table, kAlias);
    } catch (const platform::dbf::LockError &) {
        return session.adopt(Table::createTemporary(chartFields()), kAlias);
    }
}

Decimal cents(const Decimal &d)
{
    return d.rescaled(2);
}

QString fold(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

} // namespace

ChartResult buildValueChart(store::Session &session, std::vector<ChartRow> *out)
{
    Cursor &categories = session.area("category");
    if (objtools::liveRows(categories.table()).empty()) {
        common::warning(QStringLiteral("No Categories to Chart"), QStringLiteral("There are no categories setup to chart"));
        return ChartResult::NoCategories;
    }

    // The list's entries in its order, as far as its filter shows them.
    std::vector<ChartRow> listed;
    std::map<QString, size_t> byName;
    for (uint32_t r : objtools::visibleRows(categories)) {
        const QString name = categories.table().value(r, "category").toString().trimmed();
        // An entry without a name would take the objects without a category
        // a second time: they are "No Category".
        if (name.isEmpty() || byName.count(fold(name)))
            continue;
        byName[fold(name)] = listed.size();
        listed.push_back({name, {}, {}, {}, 0});
    }
    std::map<QString, ChartRow> unlisted;
    ChartRow none{kNoCategory, {}, {}, {}, 0};

    Cursor &object = session.area("object");
    Table &objects = object.table();
    for (uint32_t r : objtools::visibleRows(object)) {
        const QString name = objects.value(r, "category").toString().trimmed();
        ChartRow *row = &none;
        if (!name.isEmpty()) {
            auto it = byName.find(fold(name));
            if (it != byName.end()) {
                row = &listed[it->second];
            } else {
                auto [u, added] = unlisted.try_emplace(fold(name));
                if (added)
                    u->second.category = name;
                row = &u->second;
            }
        }
        row->value = cents(row->value + objects.value(r, "value").toDecimal());
        row->value1 = cents(row->value1 + objects.value(r, "val1").toDecimal());
        row->value2 = cents(row->value2 + objects.value(r, "val2").toDecimal());
        ++row->count;
    }

    std::vector<ChartRow> rows;
    for (const ChartRow &row : listed)
        if (row.count > 0)
            rows.push_back(row);
    for (const auto &[key, row] : unlisted)
        rows.push_back(row);
    if (none.count > 0)
        rows.push_back(none);

    Cursor &chart = openScratch(session);
    ChartRow total{QString(), cents(Decimal()), cents(Decimal()), cents(Decimal()), 0};
    for (const ChartRow &row : rows) {
        chart.append({{"category", row.category},
                      {"value", row.value},
                      {"count", int64_t(row.count)},
                      {"value1", row.value1},
                      {"value2", row.value2}});
        total.value = total.value + row.value;
        total.value1 = total.value1 + row.value1;
        total.value2 = total.value2 + row.value2;
        total.count += row.count;
    }
    chart.goTop();
    frame::setAmount(session, QStringLiteral("_chartvalue"), total.value);
    frame::setAmount(session, QStringLiteral("_chartvalue1"), total.value1);
    frame::setAmount(session, QStringLiteral("_chartvalue2"), total.value2);
    frame::setCount(session, QStringLiteral("_chartcount"), total.count);
    if (out)
        *out = rows;
    if (rows.empty()) {
        common::warning(QStringLiteral("No Objects to Chart"),
                        QStringLiteral("There are no objects assigned to any categories to chart"));
        return ChartResult::NoObjects;
    }
    return ChartResult::Ready;
}

std::vector<ChartRow> chartRows(store::Session &session)
{
    std::vector<ChartRow> rows;
    Cursor *chart = session.find(kAlias);
    if (!chart)
        return rows;
    Table &t = chart->table();
    for (uint32_t r : objtools::visibleRows(*chart))
        rows.push_back({t.value(r, "category").toString().trimmed(), t.value(r, "value").toDecimal(),
                        t.value(r, "value1").toDecimal(), t.value(r, "value2").toDecimal(),
                        t.value(r, "count").toInt()});
    return rows;
}

} // namespace workspace::reportpages
