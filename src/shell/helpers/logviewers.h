#pragma once
// The update log viewer `updatelog` ("View Update Log", the table `updlog`)
// and the search log viewer `sqllog` ("View Search Log", the table
// `sql_log`). Each finds its log in `sharedfiles`, creates it when it is
// missing, holds it for itself while it is open and hands its files to the
// mail program. The update log can be printed, the search log cleared. The
// windows bind a grid to LogViewer; the rules are here.

#include "common/errors.h"
#include "shell/logtable.h"

namespace shell::helpers {

// The log is open elsewhere (another user, or another program) and cannot be
// had for the viewer alone.
class LogInUse : public common::Error {
public:
    using common::Error::Error;
};

class LogViewer : public shell::LogTable {
public:
    enum class Log {
        Update, // `updlog`
        Search, // `sql_log`
    };

    LogViewer(store::Session &session, Log log);

    Log log() const { return log_; }
    // The table's alias: "updlog" or "sql_log".
    QString table() const { return alias(); }
    const std::vector<Column> &columns() const override;
    QString caption() const;

    // On load: the log opened exclusively (created with its tags when it is
    // missing). A log that a search of this run left open shared is closed
    // first; one held elsewhere throws LogInUse. The update log shows an
    // existing table in entry order, the search log by `date`, oldest first.
    void load();
    // "Clear Log" (search log; LogTable::clear): the numbering goes on after
    // the highest number given.
    // "Email Log": the log's files handed to the mail program; afterwards the
    // log is open again, in entry order. Returns whether the mail program took it.
    bool mail();
    // "Print" (update log): the layout `updatelog` previewed over the log.
    void print();

private:
    void readRows();

    Log log_;
};

// The path of the layout `updatelog`, which ships inside the program.
QString updateLogLayout();

} // namespace shell::helpers
