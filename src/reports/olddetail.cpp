#include "reports/olddetail.h"

#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <string>
#include <vector>

namespace reports {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// The column `from` of `object`, under another name.
FieldDef renamed(const Table &object, const std::string &from, const std::string &to)
{
    FieldDef f = object.structure().field(object.fieldIndex(from));
    f.name = to;
    f.offset = 0;
    f.nullBit = -1;
    f.varBit = -1;
    return f;
}

} // namespace

uint32_t comparableselect(store::Session &session)
{
    Cursor &object = session.area("object");
    Table &t = object.table();
    const std::vector<FieldDef> fields = {
        renamed(t, "id", "id"),           renamed(t, "id_own", "id_own"),    renamed(t, "cosource1", "source"),
        renamed(t, "codate1", "date"),    renamed(t, "covaluet1", "valtype"), renamed(t, "covalue1", "value"),
        renamed(t, "coimage1", "image"),
    };
    auto list = Table::createTemporary(fields, {{"id", "id"}, {"id_own", "UPPER(id_own)"}});
    uint32_t made = 0;
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
        if (t.isDeleted(r))
            continue;
        for (int g = 1; g <= 3; ++g) {
            const std::string n = std::to_string(g);
            if (!t.value(r, "p_co" + n).toBool())
                continue;
            list->append({{"id", t.value(r, "id")},
                          {"id_own", t.value(r, "id_own")},
                          {"source", t.value(r, "cosource" + n)},
                          {"date", t.value(r, "codate" + n)},
                          {"valtype", t.value(r, "covaluet" + n)},
                          {"value", t.value(r, "covalue" + n)},
                          {"image", t.value(r, "coimage" + n)}});
            ++made;
        }
    }
    if (session.isOpen(QStringLiteral("comparable1")))
        session.close(QStringLiteral("comparable1"));
    Cursor &cursor = session.adopt(list, QStringLiteral("comparable1"));
    cursor.setOrder(session.area("preferences").value("use_number").toBool() ? "id_own" : "id");
    cursor.goTop();
    return made;
}

int useAlternativeValues(store::Session &session)
{
    if (!session.area("preferences").value("use_alt").toBool())
        return 0;
    Cursor &object = session.area("object");
    Table &t = object.table();
    int changed = 0;
    for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
        if (t.isDeleted(r))
            continue;
        Decimal sum = Decimal::currency(0);
        for (int i = 1; i <= 4; ++i)
            sum = sum + t.value(r, "other_val" + std::to_string(i)).toDecimal();
        if (!(t.value(r, "value").toDecimal() == sum)) {
            t.setValue(r, "value", Value(sum));
            ++changed;
        }
    }
    return changed;
}

} // namespace reports
