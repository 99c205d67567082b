#pragma once
// The one shared data session. The public variables the whole program reads
// and sets live here rather than in globals scattered through the code, so a
// test can make a Session of its own and start from a clean state.

#include <QHash>
#include <QString>
#include <QVariant>

namespace store {

class Session {
public:
    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // `_datafolder`: the data root. Always ends in the native separator, so
    // code builds paths by appending a name; empty until start-up sets it.
    const QString &datafolder() const { return datafolder_; }
    // Converts to native separators and adds the trailing one when missing;
    // an empty path leaves the data root unset.
    void setDatafolder(const QString &path);

    // `global`: the short name of the current appraisal.
    QString global;
    // `_noadd`
    bool noadd = false;
    // `multi`: running in multi-user mode.
    bool multi = false;

    // Public variables that have no member of their own. Names are compared
    // without regard to letter case, as the xBase language compares them.
    QVariant var(const QString &name) const;   // invalid when never set
    bool hasVar(const QString &name) const;
    void setVar(const QString &name, const QVariant &value);

    // --- Open tables by alias go here. ---

private:
    static QString key(const QString &name);

    QString datafolder_;
    QHash<QString, QVariant> vars_;
};

// The process-wide session: the one installed with setSession, else a default
// one made on first use.
Session &session();

// Installs a session (nullptr goes back to the default one) and returns the one
// it replaces, or nullptr when that was the default. Does not take ownership.
Session *setSession(Session *session);

} // namespace store
