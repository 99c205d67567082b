#include "workspace/frame/templates.h"

#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/places.h"
#include "store/schema.h"

namespace workspace::frame {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

void setTemplateValues(store::Session &session, const QString &table,
                       const std::vector<std::pair<std::string, Value>> &values)
{
    const store::schema::TableDef &def = store::schema::require(table);
    const QString path = platform::os::resolveCaseInsensitive(store::joinPath(
        store::joinPath(session.datafolder(), QStringLiteral("default")), def.name + QStringLiteral(".dbf")));
    auto target = Table::open(path, OpenMode::Exclusive, def.tags);
    if (target->recordCount() == 0)
        target->appendBlank();
    std::vector<std::pair<int, Value>> indexed;
    for (const auto &[field, value] : values)
        indexed.emplace_back(target->fieldIndex(field), value);
    target->setValues(1, indexed);
    target->close();
}

} // namespace workspace::frame
