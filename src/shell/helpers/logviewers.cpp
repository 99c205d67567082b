#include "shell/helpers/logviewers.h"

#include "platform/dbf/errors.h"
#include "platform/os/files.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorlogviewer.h"
#include "store/places.h"
#include "store/schema.h"

#include <QFileInfo>

static void initHelpersReports()
{
    Q_INIT_RESOURCE(helpersreports);
}

namespace shell::helpers {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

QString logPath(const store::Session &session, const QString &table)
{
    const QString folder = store::joinPath(session.datafolder(), "sharedfiles");
    return platform::os::resolveCaseInsensitive(store::joinPath(folder, table + ".dbf"));
}

} // namespace

QString updateLogLayout()
{
    initHelpersReports();
    return QStringLiteral(":/shell/helpers/reports/updatelog.tvl");
}

LogViewer::LogViewer(store::Session &session, Log log)
    : LogTable(session, log == Log::Update ? QStringLiteral("updlog") : QStringLiteral("sql_log"),
               log == Log::Update ? QStringLiteral("updatelog") : QStringLiteral("sqllog")),
      log_(log)
{
}

QString LogViewer::caption() const
{
    return log_ == Log::Update ? QStringLiteral("View Update Log") : QStringLiteral("View Search Log");
}

const std::vector<LogViewer::Column> &LogViewer::columns() const
{
    static const std::vector<Column> update = {
        {"Date/Time", "date", 0, false},
        {"Message", "filename", 100, false},
    };
    static const std::vector<Column> search = {
        {"ID", "pk", 0, true},
        {"Date", "date", 0, true},
        {"Query", "query", 0, true},
        {"Subquery", "subquery", 0, true},
        {"Search Statement", "sql", 200, false},
        {"Veririzev", "appraiser", 0, true},
        {"Variable 1 ", "var1", 0, true},
        {"Variable 2", "var2", 0, true},
        {"Variable 3", "var3", 0, true},
    };
    return log_ == Log::Update ? update : search;
}

void LogViewer::load()
{
    const store::schema::TableDef &def = store::schema::require(table());
    // A search of this run leaves the log open shared; the viewer needs it alone.
    session_.close(table());
    const QString path = logPath(session_, table());
    const bool existed = QFileInfo::exists(path);
    try {
        Cursor &c = existed ? session_.open(path, OpenMode::Exclusive, def.tags, def.name)
                            : session_.adopt(Table::create(path, def.fields, def.tags, OpenMode::Exclusive), def.name);
        if (log_ == Log::Search)
            c.setOrder("date");
        else
            c.setOrder(existed ? "" : "datetime");
        c.goTop();
    } catch (const platform::dbf::LockError &) {
        throw LogInUse("The " + table().toStdString() + " log is in use by another user");
    }
    readRows();
}

void LogViewer::readRows()
{
    rows_.clear();
    Cursor &c = session_.area(table());
    const uint32_t at = c.atRow() ? c.recno() : 0;
    for (c.goTop(); c.atRow(); c.skip())
        rows_.push_back(c.recno());
    if (at)
        c.go(at);
    else
        c.goTop();
}

bool LogViewer::mail()
{
    const bool ok = mailLog(session_, table());
    Cursor &c = session_.area(table());
    c.setOrder("");
    c.goTop();
    readRows();
    return ok;
}

void LogViewer::print()
{
    Cursor &c = session_.area(table());
    const uint32_t at = c.atRow() ? c.recno() : 0;
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, session_,
                                        platform::report::callbacks());
    listener.queue(updateLogLayout(), QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
    if (at)
        c.go(at);
}

} // namespace shell::helpers
