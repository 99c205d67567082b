#include "exchange/glossaryimport.h"

#include "platform/dbf/cursor.h"

#include <QSet>

namespace exchange {

using platform::dbf::Table;
using platform::dbf::Value;

ImportGlossary::ImportGlossary(store::Session &session) : session_(session) {}

int listGlossaryTypes(Table &library, Table &types)
{
    QSet<QString> listed;
    for (uint32_t r = 1; r <= types.recordCount(); ++r)
        if (!types.isDeleted(r))
            listed.insert(types.value(r, "type").toString().trimmed().toUpper());
    int added = 0;
    for (uint32_t r = 1; r <= library.recordCount(); ++r) {
        if (library.isDeleted(r))
            continue;
        const QString type = library.value(r, "type").toString().trimmed();
        if (type.isEmpty() || listed.contains(type.toUpper()))
            continue;
        types.append({{"type", type}});
        listed.insert(type.toUpper());
        ++added;
    }
    return added;
}

int ImportGlossary::import()
{
    platform::dbf::Cursor &library = session_.area("glossarylib");
    AppendRequest request;
    request.path = file;
    request.delimiter = ',';
    request.appender = Appender::Glossary;
    request.conversions = conversions;
    request.limits = limits;
    request.askSource = askSource;
    request.beep = beep;
    const std::optional<Appended> read = appendFile(library.table(), request);
    listGlossaryTypes(library.table(), session_.area("glossarylibtype").table());
    library.goTop();
    return read ? read->rows : 0;
}

} // namespace exchange
