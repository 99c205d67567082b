#pragma once
// More appraisals beside the open one, for the tools that read or write
// other appraisals: each made from the template folder with its catalogue
// row, its tables filled and read back through files of their own.

#include "workspacehome.h"

#include "platform/dbf/table.h"
#include "store/firstrun.h"

#include <QString>

#include <memory>
#include <vector>

namespace objtest {

// Every work area's table, order, filter and place, to prove a tool left them alone.
struct AreaState {
    QString alias;
    const platform::dbf::Table *table;
    std::string order;
    bool filtered;
    uint32_t recno;
    bool eof;
    bool operator==(const AreaState &) const = default;
};

inline std::vector<AreaState> areaStates(store::Session &session)
{
    std::vector<AreaState> out;
    for (const QString &alias : session.aliases()) {
        platform::dbf::Cursor &c = session.area(alias);
        out.push_back({alias.toLower(), &c.table(), c.order(), c.hasFilter(), c.recno(), c.eof()});
    }
    return out;
}

// A catalogue row and its folder made from the template; `folder` false
// leaves the folder out. Making the folder closes the tables; they are opened
// again on the open appraisal, so add appraisals before the open one's rows.
inline void addAppraisal(wstest::WorkspaceHome &home, const QString &name, bool noadd = false, bool folder = true)
{
    if (folder) {
        store::create(home.session, home.places, name);
        home.reopen();
    }
    auto db = platform::dbf::Table::open(home.data("sharedfiles/database.dbf"), platform::dbf::OpenMode::Shared);
    db->append({{"database", name}, {"show", true}, {"noadd", noadd}});
}

inline std::shared_ptr<platform::dbf::Table> tableOf(wstest::WorkspaceHome &home, const QString &appraisal,
                                                     const QString &table)
{
    return platform::dbf::Table::open(home.data(appraisal + '/' + table + ".dbf"), platform::dbf::OpenMode::Shared);
}

inline uint32_t addTo(wstest::WorkspaceHome &home, const QString &appraisal, const QString &table,
                      const wstest::Row &values)
{
    return tableOf(home, appraisal, table)->append(values);
}

// The live rows of a table of another appraisal, as the file holds them.
inline std::vector<uint32_t> liveRowsOf(wstest::WorkspaceHome &home, const QString &appraisal, const QString &table)
{
    auto t = tableOf(home, appraisal, table);
    std::vector<uint32_t> out;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        if (!t->isDeleted(r))
            out.push_back(r);
    return out;
}

// Makes `name` the open appraisal, its tables opened as the workspace finds them.
inline void openAppraisal(wstest::WorkspaceHome &home, const QString &name)
{
    home.session.global = name;
    home.reopen();
    home.messages.clear();
}

} // namespace objtest
