#include "store/session.h"

#include <QDir>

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
