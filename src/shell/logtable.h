#pragma once
// What the three log viewers share (the error log, the update log and the
// search log): a log table of `sharedfiles` held by the viewer, its rows in
// the viewer's order, the columns the grid shows and the cells that edit the
// fields they show. Each viewer says which table, which columns and in what
// order; one grid model shows any of them.

#include "store/session.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace shell {

class LogTable {
public:
    struct Column {
        QString header;
        const char *field;
        int shown;     // characters shown; 0: the whole value
        bool editable; // bound to the field: typing is stored as typed
    };

    LogTable(store::Session &session, QString alias, QString program);
    virtual ~LogTable() = default;
    LogTable(const LogTable &) = delete;
    LogTable &operator=(const LogTable &) = delete;

    virtual const std::vector<Column> &columns() const = 0;
    // The log's alias while the viewer holds it.
    const QString &alias() const { return alias_; }
    // The routine a failure in the grid is logged under ("errorlog", "updatelog", "sqllog").
    const QString &program() const { return program_; }

    int rowCount() const { return int(rows_.size()); }
    uint32_t recnoAt(int row) const { return rows_.at(size_t(row)); }
    // The cell as the grid shows it: text (cut to the column's width), a
    // number, a QDateTime, or nothing for an empty date-time.
    QVariant cell(int row, int column) const;
    // Stores what was typed into an editable cell (text cut to a character
    // column's width); false when the column only shows or the value does not fit its type.
    bool setCell(int row, int column, const QVariant &value);
    // "Clear Log": every row deleted and the table packed, at once.
    void clear();
    // "Close": the log is closed.
    void close();

protected:
    store::Session &session_;
    std::vector<uint32_t> rows_;

private:
    QString alias_;
    QString program_;
};

} // namespace shell
