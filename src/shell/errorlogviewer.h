#pragma once
// The error log viewer `errorlog` ("View Error Log"): the log opened for
// itself, newest row first, cells that edit the fields they show, "Clear Log"
// and "Email Log". The window binds a grid to this; the rules live here.

#include "store/session.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace shell {

// Mails the files of a log table of `sharedfiles` (.dbf, .cdx, .fpt, those
// that exist) through the mail program: the table is closed first so its
// files are whole, and reopened exclusively afterwards whatever happened. A
// hand-off that fails says "Email not sent........". Returns whether the mail
// program took the message.
bool mailLog(store::Session &session, const QString &table);

// "Error log from " + names and company of `company`.
QString logMailSubject(const store::Session &session);

class ErrorLogViewer {
public:
    struct Column {
        QString header;
        const char *field;
        int shown;     // characters shown; 0: the whole value
        bool editable; // bound to the field: typing is stored as typed
    };
    static const std::vector<Column> &columns();

    explicit ErrorLogViewer(store::Session &session);
    ErrorLogViewer(const ErrorLogViewer &) = delete;
    ErrorLogViewer &operator=(const ErrorLogViewer &) = delete;

    // On load: the log opened exclusively (created when missing), its tag
    // built again, rows newest first.
    void load();
    int rowCount() const { return int(rows_.size()); }
    uint32_t recnoAt(int row) const { return rows_.at(size_t(row)); }
    // The cell as the grid shows it: text, or a QDateTime for "Datetime".
    QVariant cell(int row, int column) const;
    // Stores what was typed into an editable cell; false when the column only shows.
    bool setCell(int row, int column, const QVariant &value);
    // "Clear Log": every row deleted and the table packed, at once.
    void clear();
    // "Email Log".
    bool mail();
    // "Close": the log is closed.
    void close();

private:
    void readRows();

    store::Session &session_;
    std::vector<uint32_t> rows_;
};

} // namespace shell
