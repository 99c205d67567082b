#include "exchange/glossaryimport.h"

#include "common/messages.h"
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
    Table &target = library.table();
    // The file is read apart first, so lines it could not take as written
    // are named before any of them is kept in the shared library.
    std::shared_ptr<Table> read = Table::createTemporary(target.structure().fields());
    AppendRequest request;
    request.path = file;
    request.delimiter = ',';
    request.appender = Appender::Glossary;
    request.conversions = conversions;
    request.limits = limits;
    request.askSource = askSource;
    request.beep = beep;
    const std::optional<Appended> appended = appendFile(*read, request);
    int kept = 0;
    if (appended
        && (appended->flagged.empty()
            || common::ask("Lines Not As Expected",
                           oddLinesQuestion(*appended, read->structure().count(), ',', oddLinesListing(*appended, 20),
                                            false))
                   == common::Answer::Yes)) {
        std::vector<uint32_t> added;
        try {
            const std::vector<platform::dbf::FieldDef> &fields = read->structure().fields();
            for (uint32_t r = 1; r <= read->recordCount(); ++r) {
                std::vector<std::pair<std::string, Value>> values;
                for (size_t c = 0; c < fields.size(); ++c)
                    values.emplace_back(fields[c].name, read->value(r, int(c)));
                added.push_back(target.append(values));
            }
        } catch (...) {
            deleteAdded(target, added);
            throw;
        }
        kept = int(added.size());
    }
    listGlossaryTypes(target, session_.area("glossarylibtype").table());
    library.goTop();
    return kept;
}

} // namespace exchange
