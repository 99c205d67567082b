#include "binding/variables.h"

#include "platform/os/files.h"

#include <QFileInfo>

namespace workspace::frame {

using platform::dbf::Decimal;

Decimal amount(const store::Session &s, const QString &name)
{
    const QVariant v = s.var(name);
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    return Decimal::fromInt(v.toLongLong());
}

qint64 count(const store::Session &s, const QString &name)
{
    return s.var(name).toLongLong();
}

bool fileExists(const QString &path)
{
    const QString p = path.trimmed();
    if (p.isEmpty())
        return false;
    return QFileInfo(platform::os::resolveCaseInsensitive(p)).isFile();
}

} // namespace workspace::frame
