#pragma once
// The error log viewer `errorlog` ("View Error Log"): the log opened for
// itself, newest row first, cells that edit the fields they show, "Clear Log"
// and "Email Log". The window binds a grid to this; the rules live here.

#include "shell/logtable.h"

namespace shell {

// Mails the files of a log table of `sharedfiles` (.dbf, .cdx, .fpt, those
// that exist) through the mail program: the table is closed first so its
// files are whole, and reopened exclusively afterwards whatever happened. A
// hand-off that fails says "Email not sent........". Returns whether the mail
// program took the message.
bool mailLog(store::Session &session, const QString &table);

// "Error log from " + names and company of `company`.
QString logMailSubject(const store::Session &session);

class ErrorLogViewer : public LogTable {
public:
    explicit ErrorLogViewer(store::Session &session);

    const std::vector<Column> &columns() const override;

    // On load: the log opened exclusively (created when missing), its tag
    // built again, rows newest first.
    void load();
    // "Email Log".
    bool mail();

private:
    void readRows();
};

} // namespace shell
