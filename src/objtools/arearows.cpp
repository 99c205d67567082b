#include "objtools/arearows.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Table;

std::vector<uint32_t> visibleRows(Cursor &area, const std::string &order,
                                  const std::function<bool(Table &, uint32_t)> &also)
{
    // A cursor of its own over the same table, so the area keeps its row.
    Cursor walk(area.tablePtr());
    walk.setOrder(order);
    walk.setFilter([&area, &also](Cursor &c) {
        const uint32_t r = c.recno();
        return area.visible(r) && (!also || also(c.table(), r));
    });
    std::vector<uint32_t> rows;
    for (walk.goTop(); !walk.eof(); walk.skip(1))
        rows.push_back(walk.recno());
    return rows;
}

std::vector<uint32_t> liveRows(Table &table)
{
    std::vector<uint32_t> rows;
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!table.isDeleted(r))
            rows.push_back(r);
    return rows;
}

} // namespace objtools
