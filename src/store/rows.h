#pragma once
// The current-row service: every tab, grid and dialog of the workspace reads
// the current row of a table through here and moves it through here, so they
// all agree on one position and each hears when it changes. It holds no rows
// and no positions of its own: each call goes to the session's work area of
// that alias (the Cursor keeps the order, the filter and the before-first and
// past-last positions), which is also why it survives the tables being closed
// and opened again under the same aliases.
//
// Code that moves or writes a work area directly (the window's routines work
// on the session) says so afterwards with moved() or changed(), and the
// controls showing that table redraw.

#include "store/session.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace store {

class Rows : public QObject {
    Q_OBJECT
public:
    explicit Rows(Session &session, QObject *parent = nullptr);

    Session &session() const { return session_; }
    // The work area of an alias; common::Error when it is not open.
    platform::dbf::Cursor &area(const QString &alias) const;
    bool isOpen(const QString &alias) const { return session_.isOpen(alias); }

    // Moving. Each tells the listeners of that alias.
    void goTop(const QString &alias);
    void goBottom(const QString &alias);
    void skip(const QString &alias, int n = 1);
    void go(const QString &alias, uint32_t recno);
    bool seek(const QString &alias, const platform::dbf::Value &key, bool exact = false);
    bool locate(const QString &alias, const platform::dbf::Cursor::Predicate &match);
    void setOrder(const QString &alias, const std::string &tag);
    void setFilter(const QString &alias, platform::dbf::Cursor::Predicate filter);
    void clearFilter(const QString &alias);

    // Where the work area stands.
    bool bof(const QString &alias) const { return area(alias).bof(); }
    bool eof(const QString &alias) const { return area(alias).eof(); }
    bool atRow(const QString &alias) const { return area(alias).atRow(); }
    uint32_t recno(const QString &alias) const { return area(alias).recno(); }

    // The current row's value; a blank value of the column's kind past the
    // last row, and an invalid Value when the alias is not open.
    platform::dbf::Value value(const QString &alias, const std::string &field) const;
    // Writes one field of the current row to the table at once. Without a
    // current row (an empty table, past the last row) nothing is written and
    // false is returned.
    bool write(const QString &alias, const std::string &field, const platform::dbf::Value &value);

    // Public variables, with the same notice to the controls bound to them.
    QVariant var(const QString &name) const { return session_.var(name); }
    void setVar(const QString &name, const QVariant &value);

    // For code that moved a work area or changed its rows without this service.
    void moved(const QString &alias);
    void changed(const QString &alias, const std::string &field);
    void varChanged(const QString &name);
    // Everything may have changed (a routine rewrote several tables, the
    // tables were reopened): every bound control redraws.
    void refreshAll();

signals:
    // The current row, the order or the filter of the alias changed.
    void positionChanged(const QString &alias);
    // One field of the alias' current row was written.
    void valueChanged(const QString &alias, const QString &field);
    void variableChanged(const QString &name);
    void everythingChanged();

private:
    static QString key(const QString &alias) { return alias.toLower(); }
    Session &session_;
};

// The one service of a session, made on first use and kept until the session
// goes (it holds nothing but its listeners).
Rows &rows(Session &session);
// The session is going: its service goes with it. Every control bound
// through it must be gone already.
void forgetRows(const Session &session);
// The service of the process-wide session.
Rows &rows();

} // namespace store
