#pragma once
// The update log viewer `updatelog` ("View Update Log", the table `updlog`)
// and the search log viewer `sqllog` ("View Search Log", the table
// `sql_log`). Each finds its log in `sharedfiles`, creates it when it is
// missing, holds it for itself while it is open and hands its files to the
// mail program. The update log can be printed, the search log cleared. The
// windows bind a grid to LogViewer; the rules are here.

#include "common/errors.h"
#include "store/session.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace shell::helpers {

// The log is open elsewhere (another user, or another program) and cannot be
// had for the viewer alone.
class LogInUse : public common::Error {
public:
    using common::Error::Error;
};

class LogViewer {
public:
    enum class Log {
        Update, // `updlog`
        Search, // `sql_log`
    };
    struct Column {
        QString header;
        const char *field;
        int shown;     // characters shown; 0: the whole value
        bool editable; // bound to the field: typing is stored as typed
    };

    LogViewer(store::Session &session, Log log);
    LogViewer(const LogViewer &) = delete;
    LogViewer &operator=(const LogViewer &) = delete;

    Log log() const { return log_; }
    // The table's alias: "updlog" or "sql_log".
    QString table() const;
    const std::vector<Column> &columns() const;
    QString caption() const;

    // On load: the log opened exclusively (created with its tags when it is
    // missing). A log that a search of this run left open shared is closed
    // first; one held elsewhere throws LogInUse. The update log shows an
    // existing table in entry order, the search log by `date`, oldest first.
    void load();
    int rowCount() const { return int(rows_.size()); }
    uint32_t recnoAt(int row) const { return rows_.at(size_t(row)); }
    // The cell as the grid shows it: text, a number, or a QDateTime.
    QVariant cell(int row, int column) const;
    // Stores what was typed into an editable cell; false when the column only shows.
    bool setCell(int row, int column, const QVariant &value);
    // "Clear Log" (search log): every row deleted and the table packed, at
    // once. The numbering goes on after the highest number given.
    void clear();
    // "Email Log": the log's files handed to the mail program; afterwards the
    // log is open again, in entry order. Returns whether the mail program took it.
    bool mail();
    // "Print" (update log): the layout `updatelog` previewed over the log.
    void print();
    // "Close": the log is closed.
    void close();

private:
    void readRows();

    store::Session &session_;
    Log log_;
    std::vector<uint32_t> rows_;
};

// The path of the layout `updatelog`, which ships inside the program.
QString updateLogLayout();

} // namespace shell::helpers
