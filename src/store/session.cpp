#include "store/session.h"

#include "common/errors.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>

namespace store {

namespace {
std::atomic<Session *> current{nullptr};
}

void Session::setDatafolder(const QString &path)
{
    QString folder = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    if (!folder.isEmpty() && !folder.endsWith(separator))
        folder += separator;
    datafolder_ = folder;
}

void Session::setTitle(const QString &title)
{
    title_ = title;
    if (onTitleChanged)
        onTitleChanged(title_);
}

QString Session::key(const QString &name)
{
    return name.toCaseFolded();
}

QVariant Session::var(const QString &name) const
{
    return vars_.value(key(name));
}

bool Session::hasVar(const QString &name) const
{
    return vars_.contains(key(name));
}

void Session::setVar(const QString &name, const QVariant &value)
{
    vars_.insert(key(name), value);
}

void Session::releaseVar(const QString &name)
{
    vars_.remove(key(name));
}

platform::dbf::Cursor &Session::open(const QString &path, platform::dbf::OpenMode mode,
                                     const std::vector<platform::dbf::TagDef> &tags, const QString &alias)
{
    // Let go of the alias first: its table may be this very file, opened exclusively.
    const QString name = alias.isEmpty() ? QFileInfo(path).completeBaseName().toLower() : alias;
    close(name);
    return adopt(platform::dbf::Table::open(path, mode, tags), name);
}

platform::dbf::Cursor &Session::adopt(std::shared_ptr<platform::dbf::Table> table, const QString &alias)
{
    const QString name = alias.isEmpty() ? table->name() : alias;
    close(name);
    auto cursor = std::make_unique<platform::dbf::Cursor>(std::move(table), name);
    platform::dbf::Cursor &ref = *cursor;
    areas_[key(name)] = std::move(cursor);
    return ref;
}

bool Session::isOpen(const QString &alias) const
{
    return areas_.count(key(alias)) > 0;
}

platform::dbf::Cursor *Session::find(const QString &alias) const
{
    auto it = areas_.find(key(alias));
    return it == areas_.end() ? nullptr : it->second.get();
}

platform::dbf::Cursor &Session::area(const QString &alias) const
{
    if (platform::dbf::Cursor *c = find(alias))
        return *c;
    throw common::Error("Alias '" + alias.toStdString() + "' is not found");
}

void Session::close(const QString &alias)
{
    auto it = areas_.find(key(alias));
    if (it == areas_.end())
        return;
    // A table open in a second work area (the command window's USE ... AGAIN)
    // stays open for that area.
    const platform::dbf::Table *table = &it->second->table();
    bool elsewhere = false;
    for (const auto &[name, cursor] : areas_)
        if (cursor != it->second && &cursor->table() == table)
            elsewhere = true;
    if (!elsewhere)
        it->second->table().close();
    areas_.erase(it);
}

void Session::closeAll()
{
    for (auto &[name, cursor] : areas_)
        cursor->table().close();
    areas_.clear();
}

QStringList Session::aliases() const
{
    QStringList out;
    for (const auto &[name, cursor] : areas_)
        out << cursor->alias();
    return out;
}

Session &session()
{
    static Session fallback;
    Session *installed = current.load();
    return installed ? *installed : fallback;
}

Session *setSession(Session *session)
{
    return current.exchange(session);
}

} // namespace store
