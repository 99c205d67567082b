#pragma once
// The one shared data session. The public variables the whole program reads
// and sets live here rather than in globals scattered through the code, so a
// test can make a Session of its own and start from a clean state.

#include "platform/dbf/cursor.h"
#include "platform/report/workareas.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QObject>

#include <functional>
#include <map>
#include <memory>

namespace store {

// The report writer reads the session through its work-area interface.
class Session : public platform::report::WorkAreas {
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

    // The main window's title; the shell listens so the caption follows it.
    const QString &title() const { return title_; }
    void setTitle(const QString &title);
    std::function<void(const QString &)> onTitleChanged;

    // `gotimer`: the backup reminder, once started.
    std::unique_ptr<QObject> gotimer;

    // Public variables that have no member of their own. Names are compared
    // without regard to letter case, as the xBase language compares them.
    QVariant var(const QString &name) const override; // invalid when never set
    bool hasVar(const QString &name) const override;
    void setVar(const QString &name, const QVariant &value) override;
    // xBase RELEASE: the variable no longer exists, hasVar() is false afterwards.
    void releaseVar(const QString &name);

    // The open tables, each in its work area under an alias (its file name
    // unless told otherwise). Aliases are compared without regard to case.
    // Opening under an alias that is in use closes the table that had it.
    platform::dbf::Cursor &open(const QString &path, platform::dbf::OpenMode mode,
                                const std::vector<platform::dbf::TagDef> &tags = {}, const QString &alias = {});
    platform::dbf::Cursor &adopt(std::shared_ptr<platform::dbf::Table> table, const QString &alias = {});
    bool isOpen(const QString &alias) const;
    // The work area of an alias; throws common::Error naming the alias when it is not open.
    platform::dbf::Cursor &area(const QString &alias) const;
    platform::dbf::Cursor *find(const QString &alias) const override;
    void close(const QString &alias);
    void closeAll();
    QStringList aliases() const;

private:
    static QString key(const QString &name);

    QString datafolder_;
    QString title_;
    QHash<QString, QVariant> vars_;
    std::map<QString, std::unique_ptr<platform::dbf::Cursor>> areas_;
};

// The process-wide session: the one installed with setSession, else a default
// one made on first use.
Session &session();

// Installs a session (nullptr goes back to the default one) and returns the one
// it replaces, or nullptr when that was the default. Does not take ownership.
Session *setSession(Session *session);

} // namespace store
