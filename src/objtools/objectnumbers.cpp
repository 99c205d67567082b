#include "objtools/objectnumbers.h"

#include <algorithm>

namespace objtools {

using platform::dbf::Table;

namespace {

int64_t highest(Table &table, const char *field)
{
    const int f = table.fieldIndex(field);
    int64_t top = 0;
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        top = std::max(top, table.value(r, f).toInt());
    return top;
}

} // namespace

Numbers nextNumbers(Table &object, Table *attachments)
{
    Numbers n;
    n.id = highest(object, "id") + 1;
    int64_t serial = highest(object, "serialno");
    if (attachments)
        serial = std::max(serial, highest(*attachments, "serialno"));
    n.serialno = serial + 1;
    return n;
}

} // namespace objtools
