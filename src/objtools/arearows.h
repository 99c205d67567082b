#pragma once
// The rows a work area shows, listed without moving it: its order, its
// filter, deleted rows left out. Grids and lists over a work area read their
// rows here and make a row current only when the user picks it.

#include "platform/dbf/cursor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace objtools {

// The visible rows of `area`, in `order` (the area's own order when empty
// is not asked for: pass area.order()), passing `also` when given.
std::vector<uint32_t> visibleRows(platform::dbf::Cursor &area, const std::string &order,
                                  const std::function<bool(platform::dbf::Table &, uint32_t)> &also = {});
inline std::vector<uint32_t> visibleRows(platform::dbf::Cursor &area)
{
    return visibleRows(area, area.order());
}

// Every row of a table that is not marked deleted, in row order, whatever
// filter a work area over it has.
std::vector<uint32_t> liveRows(platform::dbf::Table &table);

} // namespace objtools
