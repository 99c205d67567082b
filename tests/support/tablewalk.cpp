#include "tablewalk.h"

#include "platform/dbf/cursor.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

void walkTable(const QString &file, platform::dbf::OpenMode mode, bool pack, uint32_t maxRows, size_t maxTags)
{
    using namespace platform::dbf;
    auto t = Table::open(file, mode);
    const uint32_t n = std::min(t->recordCount(), maxRows);
    const int columns = t->structure().count();
    for (uint32_t r = 1; r <= n; ++r) {
        t->isDeleted(r);
        for (int i = 0; i < columns; ++i) {
            t->value(r, i);
            t->expressionValue(r, i);
        }
    }
    std::vector<TagDef> tags;
    for (int i = 0; i < columns && tags.size() < maxTags; ++i) {
        const FieldDef &f = t->structure().field(i);
        if (!isMemoType(f.type) && f.name.size() <= 10)
            tags.push_back({"t" + std::to_string(i), f.name});
    }
    t->setTags(tags);
    for (const TagDef &tag : tags) {
        Cursor c(t);
        c.setOrder(tag.name);
        for (c.goTop(); !c.eof(); c.skip())
            c.value(0);
        c.seek(Value("A"));
    }
    if (mode == OpenMode::Exclusive) {
        t->needsPack();
        t->appendBlank();
        if (pack)
            t->pack();
    }
}

} // namespace testsupport
